#include "veltabwidget.h"

#include <QPainter>
#include <QStyleOptionTab>

VelTabBar::VelTabBar(QWidget *parent)
    : QTabBar(parent)
{
}

void VelTabBar::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab option;
        initStyleOption(&option, i);
        const QIcon icon = tabIcon(i);
        const QString text = tabText(i);
        const QRect rect = tabRect(i);

        option.icon = QIcon();
        option.text = QString();
        style()->drawControl(QStyle::CE_TabBarTab, &option, &painter, this);

        painter.setPen(isTabEnabled(i) ? QColor(Qt::white) : QColor(0, 0, 0, 0));
        painter.setFont(QFont(QStringLiteral("Arial"), 12));
        QRect textRect = rect.adjusted(0, 3, 0, -3);
        textRect.setLeft(rect.left() + option.iconSize.width() + 17);
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);

        QRect iconRect = textRect;
        iconRect.setLeft(rect.left() + 7);
        icon.paint(&painter, iconRect, Qt::AlignLeft | Qt::AlignVCenter, QIcon::Normal, QIcon::Off);
    }
}

VelTabWidget::VelTabWidget(QWidget *parent)
    : QTabWidget(parent)
{
    setTabBar(new VelTabBar(this));
}

void VelTabWidget::paintEvent(QPaintEvent *event)
{
    QTabWidget::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(QRect(QPoint(0, tabBar()->height()), QPoint(tabBar()->width() - 1, height() - 1)),
                     QBrush(QColor(0, 0, 0, 127)));
}
