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
        // A page that does not apply has no room in the strip.
        if (rect.isEmpty())
            continue;

        option.icon = QIcon();
        option.text = QString();
        style()->drawControl(QStyle::CE_TabBarTab, &option, &painter, this);

        painter.setPen(isTabEnabled(i) ? QColor(Qt::white) : QColor(0, 0, 0, 0));
        QRect textRect = rect.adjusted(0, 3, 0, -3);
        textRect.setLeft(rect.left() + option.iconSize.width() + 17);
        // A long title (German "Endverarbeitung") would end a few pixels from
        // the tab's edge: it gets a slightly smaller size instead, down to a
        // floor. The strip may be narrower than its tabs: what shows counts.
        const int room = qMin(rect.right(), width() - 1) + 1 - textRect.left() - kTitleRightRoom;
        QFont font(QStringLiteral("Arial"), 12);
        painter.setFont(font);
        while (font.pointSizeF() > 10 && painter.fontMetrics().horizontalAdvance(text) > room) {
            font.setPointSizeF(font.pointSizeF() - 0.5);
            painter.setFont(font);
        }
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);

        // Icon height only, so an icon is never scaled past its size; a
        // conflict icon is wider and keeps its mark in the gap before the title.
        QRect iconRect(rect.left() + 7, rect.top(), textRect.left() - rect.left() - 7, option.iconSize.height());
        iconRect.moveCenter(QPoint(iconRect.center().x(), rect.center().y()));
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

void VelTabWidget::applyDialogStyle()
{
    tabBar()->setIconSize(QSize(28, 28));
    QPalette shade = palette();
    shade.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(245, 245, 245, 229)));
    setPalette(shade);
    tabBar()->setStyleSheet(QStringLiteral(
        "QTabBar::tab {    background-color: rgba(0,0,0,127);   color: rgba(255,255,255, 255);   width: 180px;   "
        "height: 49px;   padding: 0px;   border: 0px;   margin: 0px;} QTabBar::icon{   margin-top: 10px;   "
        "margin-bottom: 10px;   margin-left: 7px;   margin-right: 7px;}QTabBar::tab:selected{   "
        "background-color: rgba(255,60,60,255);   color: rgba(255,255,255, 255);}QTabBar::tab:disabled{   width: "
        "0;    height: 0;   margin: 0;   padding: 0;   border: none;}QTabBar::scroller {   width: 0px;   padding: "
        "0px;   border: 0px;   margin: 0px;}"));
    setStyleSheet(QStringLiteral("QTabWidget::tab-bar {   left: -7px;   border: 0px;   padding: 0px;   "
                                 "margin: 0px;}QTabWidget::pane{   position: absolute;   left: -7px; ;}"));
}
