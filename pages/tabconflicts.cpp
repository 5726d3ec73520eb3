/*
 * Reconciles a page's bound controls with option constraints and draws conflict marks on their
 * captions. enableOptions walks the keyword-to-control bindings against the current option model
 * and hands each control to a handler for its type. Each handler disables blocked choices, moves a
 * selection off a blocked one, and stores the new value where it moved. Marks go on widgets from
 * two maps: m_captions, holding per-option captions, and m_customMarks, holding extra widgets
 * given to addCustomMark. A marker is stripped before it is added, so repeated marking does not
 * stack; markOptionConflict and markCustomConstraints raise m_conflict as they go.
 */
#include "tab.h"
#include "tab_p.h"

#include "comboboxex.h"
#include "errormark.h"
#include "globals.h"
#include "optionmodel.h"
#include "velbuttongroup.h"
#include "velcheckboxbutton.h"

#include <QCheckBox>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QSlider>
#include <QStandardItemModel>

using namespace tabdetail;

namespace {

QIcon errorIcon()
{
    // Rendered once at the picture's own size, as every mark shows it, on the
    // first mark: a pixmap's type comes from its bytes, so the name needs no
    // suffix. Never destroyed: icons must not outlive the application object.
    static const QIcon *icon = new QIcon(QPixmap(QStringLiteral(":/icons/error")));
    return *icon;
}

// Stripping any earlier marker first keeps a label marked once, however often conflicts are marked
// again.
void markLabel(QLabel *label)
{
    label->setTextFormat(Qt::RichText);
    label->setText(withoutErrorMarker(label->text()) + errorMarker());
}

} // namespace

// ---- Conflict display ------------------------------------------------------

bool Tab::enableOptions()
{
    // Without a model there is nothing to check, so nothing changes.
    if (!currentOptionModel)
        return false;
    bool changed = false;
    // Each binding maps an option keyword to its control, and keywords the model does not know are
    // skipped. The casts are not chained with else, so a control goes to every handler whose type
    // it has. The result is true when any handler moved a control's value.
    for (const auto &entry : m_bindings) {
        zOption *option = currentOptionModel->option(entry.first);
        if (!option)
            continue;
        QWidget *control = entry.second;
        if (ComboBoxEx *combo = qobject_cast<ComboBoxEx *>(control))
            changed |= enableOptionsForComboBox(combo, option);
        if (QCheckBox *box = qobject_cast<QCheckBox *>(control))
            changed |= enableOptionsForCheckBox(box, option);
        if (VelCheckBoxButton *button = qobject_cast<VelCheckBoxButton *>(control))
            changed |= enableOptionsForCheckBoxButton(button, option);
        if (VelButtonGroup *group = qobject_cast<VelButtonGroup *>(control))
            changed |= enableOptionsForButtonGroup(group, option);
    }
    return changed;
}

// Returns true only when the current item was blocked and a free item could take its place. When
// every listed choice is blocked, index 0 is shown, nothing is stored and the result is false.
bool Tab::enableOptionsForComboBox(ComboBoxEx *combo, zOption *option)
{
    if (!combo || !option || !combo->isEnabled())
        return false;
    bool inConflict = false;
    int firstFree = -1;
    // Choices whose text has no identical item in the combo are ignored. Example: items A, B, C,
    // with A current and blocked and C blocked. A and C are greyed, firstFree becomes B's index 1,
    // and the combo moves to B.
    for (const zChoice *choice : option->choices()) {
        const int item = findItemByText(combo, choice->text());
        if (item < 0)
            continue;
        const bool blocked = choice->isConstrained();
        if (item == combo->currentIndex() && blocked)
            inConflict = true;
        else if (!blocked && firstFree < 0)
            firstFree = item;
        setComboItemDisabled(item, combo, blocked);
    }
    if (!inConflict)
        return false;

    // Restored rather than unblocked: inside a reload the page keeps them blocked.
    const bool wasBlocked = combo->blockSignals(true);
    bool moved = false;
    if (firstFree >= 0) {
        combo->setCurrentIndex(firstFree);
        // With signals blocked the combo raises no change signal, so the new position is handed to
        // storeControlValue here instead.
        storeControlValue(firstFree, combo);
        moved = true;
    } else {
        combo->setCurrentIndex(0);
    }
    combo->blockSignals(wasBlocked);
    return moved;
}

// Returns true when the box's state was forced to the other value; a forced box is also disabled,
// and a box with no blocked side is enabled again.
bool Tab::enableOptionsForCheckBox(QCheckBox *box, zOption *option)
{
    if (!box || !option)
        return false;
    // By keyword where the option has both, by position (off, on) otherwise.
    zChoice *offChoice = option->findChoice(kFalse);
    zChoice *onChoice = option->findChoice(kTrue);
    // QList::value yields null past the end, so for an option with fewer than two choices the
    // missing side stays null and its test is skipped.
    if (!offChoice || !onChoice) {
        const QList<zChoice *> choices = option->choices();
        offChoice = choices.value(0);
        onChoice = choices.value(1);
    }
    // A blocked on choice takes precedence over a blocked off choice: the box is cleared, and 0 is
    // stored only if it had been checked.
    if (onChoice && onChoice->isConstrained()) {
        const bool wasChecked = box->isChecked();
        if (wasChecked)
            storeControlValue(0, box);
        box->setEnabled(false);
        box->setChecked(false);
        return wasChecked;
    }
    if (!offChoice || !offChoice->isConstrained()) {
        box->setEnabled(true);
        return false;
    }
    const bool wasUnchecked = !box->isChecked();
    if (wasUnchecked)
        storeControlValue(1, box);
    box->setChecked(true);
    box->setEnabled(false);
    return wasUnchecked;
}

// Unlike the plain check box, choices are found only by keyword; with neither keyword found the
// button is simply enabled. Changing its state also enables or disables its dependents through the
// button's own toggled connections.
bool Tab::enableOptionsForCheckBoxButton(VelCheckBoxButton *button, zOption *option)
{
    if (!button || !option)
        return false;
    const zChoice *onChoice = option->findChoice(kTrue);
    const zChoice *offChoice = option->findChoice(kFalse);
    // The check-button's value is read from its state, so the state changes
    // before the value is stored.
    if (onChoice && onChoice->isConstrained()) {
        const bool wasChecked = button->isChecked();
        button->setChecked(false);
        if (wasChecked)
            storeControlValue(0, button);
        button->setEnabled(false);
        return wasChecked;
    }
    if (!offChoice || !offChoice->isConstrained()) {
        button->setEnabled(true);
        return false;
    }
    const bool wasUnchecked = !button->isChecked();
    button->setChecked(true);
    if (wasUnchecked)
        storeControlValue(1, button);
    button->setEnabled(false);
    return wasUnchecked;
}

// Returns whether the current choice was blocked. The group is enabled first because enableButton
// acts only while the group is enabled; the lock further down may disable it again.
bool Tab::enableOptionsForButtonGroup(VelButtonGroup *group, zOption *option)
{
    if (!group || !option)
        return false;
    const QStringList names = group->buttonNames();
    group->setEnabled(true);
    int blockedCount = 0;
    int firstFree = -1;
    zChoice *firstFreeChoice = nullptr;
    bool inConflict = false;
    for (int i = 0; i < names.size(); ++i) {
        // Positions for which buttonChoice finds no choice are neither counted as blocked nor
        // taken as free.
        zChoice *choice = buttonChoice(group, i, option);
        if (!choice)
            continue;
        const bool blocked = choice->isConstrained();
        group->enableButton(i, !blocked);
        if (blocked)
            ++blockedCount;
        else if (firstFree < 0) {
            firstFree = i;
            firstFreeChoice = choice;
        }
        if (blocked && choice == option->currentChoice())
            inConflict = true;
    }
    // The first free button takes over a blocked current choice; with none free, the option is
    // left without a current choice.
    if (inConflict) {
        if (firstFreeChoice) {
            option->setCurrentChoice(firstFreeChoice);
            group->setButton(firstFree);
        } else {
            option->setCurrentChoice(nullptr);
        }
    }
    // Nothing left to choose between: the group is locked, its caption readable.
    const int choiceCount = option->choiceCount();
    // Example: three choices with two blocked leave one free, so the group is disabled around it;
    // with all three blocked, the first choice is selected regardless. setEnabled(false) greys the
    // caption, so the readable colour is set after it.
    if (blockedCount == choiceCount) {
        group->setEnabled(false);
        group->setCaptionEnabledColor(true);
        option->setCurrentChoice(option->choices().value(0));
        group->setButton(0);
    } else if (blockedCount == choiceCount - 1) {
        group->setEnabled(false);
        group->setCaptionEnabledColor(true);
    } else {
        group->setEnabled(true);
    }
    return inConflict;
}

// Works only when the combo's model is a QStandardItemModel; another model, or a missing row,
// leaves the item untouched. Re-enabling sets the flags to exactly Selectable and Enabled and
// clears the foreground, so the default text colour returns.
void Tab::setComboItemDisabled(int index, ComboBoxEx *combo, bool disabled)
{
    QStandardItemModel *model = combo ? qobject_cast<QStandardItemModel *>(combo->model()) : nullptr;
    QStandardItem *item = model ? model->item(index, 0) : nullptr;
    if (!item)
        return;
    if (disabled) {
        item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
        item->setData(combo->palette().color(QPalette::Disabled, QPalette::Text), Qt::ForegroundRole);
    } else {
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        item->setData(QVariant(), Qt::ForegroundRole);
    }
}

// Tries, in order: a QLabel caption; the bound QCheckBox unless the keyword is Cadj; a
// VelButtonGroup caption; then a VelCheckBoxButton control, which raises m_conflict without
// drawing a mark. When none applies, m_conflict is left as it is.
void Tab::markOptionConflict(const QString &keyword, const QString &choice)
{
    Q_UNUSED(choice)
    QWidget *caption = m_captions.value(keyword);
    QWidget *control = m_bindings.value(keyword);
    QCheckBox *box = qobject_cast<QCheckBox *>(control);
    if (QLabel *label = qobject_cast<QLabel *>(caption)) {
        m_conflict = true;
        markLabel(label);
    } else if (box && keyword != QLatin1String("Cadj")) {
        m_conflict = true;
        box->setIcon(errorIcon());
    } else if (VelButtonGroup *group = qobject_cast<VelButtonGroup *>(caption)) {
        m_conflict = true;
        group->markError(true);
    } else if (qobject_cast<VelCheckBoxButton *>(control)) {
        m_conflict = true;
    }
}

void Tab::addCustomMark(QWidget *control, QWidget *mark)
{
    m_customMarks.insert(control, mark);
}

void Tab::removeCustomMark(QWidget *control)
{
    m_customMarks.remove(control);
}

// Any registered mark raises m_conflict, whether or not its type gets a visible mark below.
void Tab::markCustomConstraints()
{
    for (const auto &entry : m_customMarks) {
        m_conflict = true;
        QWidget *mark = entry.second;
        if (QLabel *label = qobject_cast<QLabel *>(mark))
            markLabel(label);
        if (QCheckBox *box = qobject_cast<QCheckBox *>(mark))
            box->setIcon(errorIcon());
        if (VelButtonGroup *group = qobject_cast<VelButtonGroup *>(mark))
            group->markError(true);
    }
}

// Only widgets in m_captions are cleared; a check-box caption loses both its error icon and any
// marker in its text.
void Tab::clearConstraintMarks()
{
    for (const auto &entry : m_captions) {
        QWidget *caption = entry.second;
        if (QLabel *label = qobject_cast<QLabel *>(caption))
            label->setText(withoutErrorMarker(label->text()));
        if (QCheckBox *box = qobject_cast<QCheckBox *>(caption)) {
            box->setIcon(QIcon());
            box->setText(withoutErrorMarker(box->text()));
        }
        if (VelButtonGroup *group = qobject_cast<VelButtonGroup *>(caption))
            group->markError(false);
    }
}

// Turning a mark on strips any earlier marker first, so repeated calls leave one; button groups
// keep their tip and marker through setError and clearError.
void Tab::setWidgetErrorMark(QWidget *widget, const QString &tip, bool on)
{
    if (QLabel *label = qobject_cast<QLabel *>(widget)) {
        if (on) {
            label->setTextFormat(Qt::RichText);
            label->setText(withoutErrorMarker(label->text()) + errorMarker());
            label->setToolTip(tip);
            label->setStyleSheet(errorToolTipStyle());
        } else {
            // The caption may carry a conflict mark drawn in the same pass;
            // marks leave captions only through clearConstraintMarks.
            label->setToolTip(QString());
        }
    } else if (VelButtonGroup *group = qobject_cast<VelButtonGroup *>(widget)) {
        if (on)
            group->setError(tip);
        else
            group->clearError();
    }
}

// True as soon as the current model knows one bound keyword; false without a model or without
// bindings.
bool Tab::anyBoundOptionPresent() const
{
    if (!currentOptionModel)
        return false;
    for (const auto &entry : m_bindings) {
        if (currentOptionModel->option(entry.first))
            return true;
    }
    return false;
}
