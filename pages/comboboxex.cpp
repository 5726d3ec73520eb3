#include "comboboxex.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionSlider>

ComboBoxEx::ComboBoxEx(QWidget *parent)
    : QComboBox(parent)
{
}

int ComboBoxEx::popupWidth() const
{
    const int iconAllowance = iconSize().width() + 4;
    const QFontMetrics metrics(font());
    int widest = 0;
    for (int i = 0; i < count(); ++i) {
        int width = metrics.horizontalAdvance(itemText(i));
        if (!itemIcon(i).isNull())
            width += iconAllowance;
        widest = qMax(widest, width);
    }

    QStyleOptionComboBox comboOption;
    initStyleOption(&comboOption);
    const int contentWidth =
        style()->sizeFromContents(QStyle::CT_ComboBox, &comboOption, QSize(widest, 0), this).width();

    // Past ten items the popup scrolls, and the bar takes room from the text.
    int scrollBarAllowance = 0;
    QAbstractItemView *itemView = view();
    if (itemView && count() > 10) {
        const QScrollBar *bar = itemView->verticalScrollBar();
        QStyleOptionSlider barOption;
        barOption.initFrom(bar);
        barOption.subControls = QStyle::SC_None;
        barOption.activeSubControls = QStyle::SC_None;
        barOption.orientation = Qt::Vertical;
        barOption.minimum = bar->minimum();
        barOption.maximum = bar->maximum();
        barOption.sliderPosition = bar->sliderPosition();
        barOption.sliderValue = bar->value();
        barOption.singleStep = bar->singleStep();
        barOption.pageStep = bar->pageStep();
        barOption.upsideDown = bar->invertedAppearance();
        scrollBarAllowance = style()->pixelMetric(QStyle::PM_ScrollBarExtent, &barOption, bar);
    }
    return qMax(width(), contentWidth + scrollBarAllowance);
}

void ComboBoxEx::showPopup()
{
    if (QAbstractItemView *itemView = view())
        itemView->window()->setFixedWidth(popupWidth());
    QComboBox::showPopup();
}
