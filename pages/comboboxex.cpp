/*
 * Widens a combo box so its items show whole: the size hints add the width the style's edit field
 * lacks for the widest item, and showPopup fixes the popup window to popupWidth first. Both
 * measure item text plus any icon, and the popup also reserves room for a scroll bar once it holds
 * more than ten items.
 */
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
    // Each icon adds its width and a 4-pixel gap; 16-pixel icons add 20.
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
    // The style turns the widest item's width into a whole box width, frame and arrow included.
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
        // The option is filled from the bar's own state, so the style reports the extent it would
        // draw.
        scrollBarAllowance = style()->pixelMetric(QStyle::PM_ScrollBarExtent, &barOption, bar);
    }
    // A 150-pixel box whose items need 120 plus a 14-pixel bar keeps 150.
    return qMax(width(), contentWidth + scrollBarAllowance);
}

// How much wider than `hint` the box must be for its widest item to show whole.
static int missingTextWidth(const ComboBoxEx *combo, QStyleOptionComboBox option, const QSize &hint)
{
    if (combo->isEditable())
        return 0;
    const QFontMetrics metrics(combo->font());
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i) {
        int width = metrics.horizontalAdvance(combo->itemText(i));
        if (!combo->itemIcon(i).isNull())
            width += combo->iconSize().width() + 4;
        widest = qMax(widest, width);
    }
    // The field is measured as if the box were exactly the hinted size.
    option.rect = QRect(QPoint(0, 0), hint);
    // The label is drawn one pixel inside the field on either side.
    const int field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width() - 2;
    // Never negative: items that already fit add nothing.
    return qMax(0, widest - field);
}

QSize ComboBoxEx::sizeHint() const
{
    QSize hint = QComboBox::sizeHint();
    // AdjustToContentsOnFirstShow widens only this hint; minimumSizeHint widens only under
    // AdjustToContents.
    if (sizeAdjustPolicy() == AdjustToContents || sizeAdjustPolicy() == AdjustToContentsOnFirstShow) {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        hint.rwidth() += missingTextWidth(this, option, hint);
    }
    return hint;
}

QSize ComboBoxEx::minimumSizeHint() const
{
    QSize hint = QComboBox::minimumSizeHint();
    if (sizeAdjustPolicy() == AdjustToContents) {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        hint.rwidth() += missingTextWidth(this, option, hint);
    }
    return hint;
}

void ComboBoxEx::showPopup()
{
    // The width is fixed before QComboBox::showPopup places and shows the window.
    if (QAbstractItemView *itemView = view())
        itemView->window()->setFixedWidth(popupWidth());
    QComboBox::showPopup();
}
