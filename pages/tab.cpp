/*
 * Implements the shared behaviour of option pages: each control is bound to an option keyword
 * through m_bindings, filled from the saved setting or the option default, and written back into
 * the current model when it changes. connectOptionSignals routes every control change both to
 * markOption on the page and to the dialog's setConstraints pass. Check-buttons govern dependent
 * combo boxes: while one is unchecked, the model and the collected map hold a paired choice
 * instead of what the combo box shows. reloadPage runs the load steps in a fixed order with the
 * bound controls' signals blocked, and collectOptions turns the controls into keyword-to-choice
 * pairs.
 */
#include "tab.h"
#include "tab_p.h"

#include "caption.h"
#include "comboboxex.h"
#include "errormark.h"
#include "globals.h"
#include "iconcache.h"
#include "optionmodel.h"
#include "settingsfiles.h"
#include "velbuttongroup.h"
#include "velcheckboxbutton.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QSlider>
#include <QStandardItemModel>

using namespace tabdetail;

namespace {

// Asks for the saved setting of the option's keyword, passing the current model's printer name, or
// an empty name when no model is loaded.
QString savedValue(const zOption *option)
{
    return readValueForKey(currentOptionModel ? currentOptionModel->printerName() : QString(), option->keyword());
}

// The choice the settings file names, else the option's default (maybe none).
const zChoice *savedOrDefaultChoice(const zOption *option)
{
    const QString saved = savedValue(option);
    // An empty saved value skips the lookup, and a saved value that names no choice falls through
    // to the default as well.
    const zChoice *choice = saved.isEmpty() ? nullptr : option->findChoice(saved);
    return choice ? choice : option->defaultChoice();
}

// Slider positions stand for choice texts: tenths of a degree for the hue,
// one decimal place for every other option.
QString sliderText(const QString &keyword, int value)
{
    // Worked values: for the hue, position 12 becomes "120"; for any other keyword, 12 becomes
    // "12.0" and 0 becomes plain "0".
    if (keyword == QLatin1String("CaHueMaster"))
        return QString::number(value * 10);
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value) + QLatin1String(".0");
}

} // namespace

// The parent is kept as the dialog that receives constraint-pass connections; the style sheet
// gives each control class the pages use the same bottom spacing.
Tab::Tab(QWidget *parent)
    : QWidget(parent), m_parentDialog(parent)
{
    setStyleSheet(QStringLiteral("ComboBoxEx{ margin-bottom: 8px }VelButtonGroup{ margin-bottom: 8px }"
                                 "QCheckBox{ margin-bottom: 8px }VelCheckBoxButton{ margin-bottom: 8px }"));
    setContentsMargins(10, 10, 10, 10);
}

Tab::~Tab() = default;

QString Tab::tabName()
{
    // Pages set m_tabName in initTabName; if it is still empty, a modal box blocks until dismissed
    // and "ERROR" is returned in place of a name.
    if (m_tabName.isEmpty()) {
        QMessageBox box(QMessageBox::NoIcon, QString(), QStringLiteral("ERROR: tabName not init'd!"));
        box.exec();
        return QStringLiteral("ERROR");
    }
    return m_tabName;
}

void Tab::setConflictFlag(bool on)
{
    m_conflict = on;
}

void Tab::blockAllSignals(bool block)
{
    // Only bound controls are affected; a check-button kept in m_checkButtons but not bound keeps
    // emitting.
    for (const auto &entry : m_bindings)
        entry.second->blockSignals(block);
}

void Tab::connectToPageAndDialog(QObject *control, const char *signal, const char *pageSlot)
{
    // UniqueConnection makes repeated calls harmless. The page slot is connected first, so for one
    // emission the page updates the model before the dialog's setConstraints runs; with no parent
    // dialog, only the page is wired.
    connect(control, signal, this, pageSlot, Qt::UniqueConnection);
    if (m_parentDialog)
        connect(control, signal, m_parentDialog, SLOT(setConstraints()), Qt::UniqueConnection);
}

void Tab::connectOptionSignals()
{
    // Each class test runs on its own rather than as else-if, so a control matching more than one
    // cast gets every matching connection.
    for (const auto &entry : m_bindings) {
        QWidget *control = entry.second;
        if (ComboBoxEx *combo = qobject_cast<ComboBoxEx *>(control))
            connectComboBox(combo);
        if (QCheckBox *box = qobject_cast<QCheckBox *>(control))
            connectCheckBox(box);
        if (QSlider *slider = qobject_cast<QSlider *>(control))
            connectSlider(slider);
        if (VelButtonGroup *group = qobject_cast<VelButtonGroup *>(control))
            connectButtonGroup(group);
        // Bound check-buttons use the int overload of markOption and radio buttons the bool one;
        // both end in storeControlValue.
        if (qobject_cast<VelCheckBoxButton *>(control))
            connectToPageAndDialog(control, SIGNAL(toggled(int)), SLOT(markOption(int)));
        if (qobject_cast<QRadioButton *>(control))
            connectToPageAndDialog(control, SIGNAL(toggled(bool)), SLOT(markOption(bool)));
    }
    // Every listed check-button, bound or not, also starts the dependent-combo pass when toggled.
    for (VelCheckBoxButton *button : qAsConst(m_checkButtons))
        connectToPageAndDialog(button, SIGNAL(toggled(bool)), SLOT(CheckBoxMarkConstraints()));
}

void Tab::connectComboBox(ComboBoxEx *combo)
{
    // AdjustToContents lets the width follow whatever items fillComboBox puts in for the current
    // model.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connectToPageAndDialog(combo, SIGNAL(currentIndexChanged(int)), SLOT(markOption(int)));
}

void Tab::connectCheckBox(QCheckBox *box)
{
    connectToPageAndDialog(box, SIGNAL(stateChanged(int)), SLOT(markOption(int)));
}

void Tab::connectSlider(QSlider *slider)
{
    connectToPageAndDialog(slider, SIGNAL(valueChanged(int)), SLOT(markOption(int)));
}

void Tab::connectButtonGroup(VelButtonGroup *group)
{
    connectToPageAndDialog(group, SIGNAL(buttonClicked(int)), SLOT(markOption(int)));
}

void Tab::markOption(bool value)
{
    // True becomes 1 and false 0. Called directly rather than through a signal, sender() is null
    // and storeControlValue returns at once.
    storeControlValue(value ? 1 : 0, qobject_cast<QWidget *>(sender()));
}

void Tab::markOption(int value)
{
    storeControlValue(value, qobject_cast<QWidget *>(sender()));
}

// ---- Loading ---------------------------------------------------------------

void Tab::loadOptions()
{
    // Without a model, nothing is loaded and the controls keep their previous state.
    if (!currentOptionModel)
        return;
    for (const auto &entry : m_bindings) {
        // option is null when the model lacks this keyword; each loader handles that itself,
        // fillComboBox by leaving the box empty and disabled.
        zOption *option = currentOptionModel->option(entry.first);
        QWidget *control = entry.second;
        if (ComboBoxEx *combo = qobject_cast<ComboBoxEx *>(control))
            fillComboBox(combo, option);
        if (QCheckBox *box = qobject_cast<QCheckBox *>(control))
            loadCheckBox(box, option);
        if (VelButtonGroup *group = qobject_cast<VelButtonGroup *>(control))
            loadButtonGroup(group, option);
        if (VelCheckBoxButton *button = qobject_cast<VelCheckBoxButton *>(control))
            loadCheckBoxButton(button, option);
    }
    // After every combo box is refilled, so pruning sees the new items. The
    // item to take out is the text of the paired choice as the PPD words it.
    for (VelCheckBoxButton *button : qAsConst(m_checkButtons)) {
        // Maps each dependent to its paired choice's text; dependents that are unbound or that
        // have no matching choice are left out.
        QHash<QWidget *, QString> offItems;
        for (QWidget *dependent : button->dependents()) {
            const QString keyword = m_bindings.key(dependent);
            const zOption *option = keyword.isEmpty() ? nullptr : currentOptionModel->option(keyword);
            if (const zChoice *choice = option ? pairedChoice(button, dependent, option) : nullptr)
                offItems.insert(dependent, choice->text());
        }
        button->pruneDependentCombos(offItems);
    }
}

void Tab::fillComboBox(ComboBoxEx *combo, zOption *option)
{
    // Clearing first means a model without the option leaves an empty, disabled box, never the
    // previous model's items.
    combo->clear();
    if (!option) {
        combo->setEnabled(false);
        return;
    }
    combo->setEnabled(true);
    addComboBoxItems(combo, option);
    selectCurrentComboItem(combo, option);
}

void Tab::addComboBoxItems(ComboBoxEx *combo, zOption *option)
{
    for (const zChoice *choice : option->choices())
        combo->addItem(choice->text());
}

void Tab::selectCurrentComboItem(ComboBoxEx *combo, zOption *option)
{
    // Preference order: a saved value naming a choice shown in the box, then the default's text,
    // then -1, which leaves no current item.
    int index = -1;
    const QString saved = savedValue(option);
    if (!saved.isEmpty()) {
        if (const zChoice *choice = option->findChoice(saved))
            index = findItemByText(combo, choice->text());
    }
    if (index < 0 && option->defaultChoice())
        index = findItemByText(combo, option->defaultChoice()->text());
    combo->setCurrentIndex(index);
}

void Tab::loadCheckBox(QCheckBox *box, zOption *option)
{
    if (!option)
        return;
    const zChoice *choice = savedOrDefaultChoice(option);
    // Checked only when the chosen choice's keyword equals kTrue; no saved or default choice
    // leaves the box unchecked.
    box->setChecked(choice && choice->keyword() == kTrue);
}

void Tab::loadButtonGroup(VelButtonGroup *group, zOption *option)
{
    if (!option) {
        group->setEnabled(false);
        return;
    }
    group->setEnabled(true);
    const zChoice *choice = savedOrDefaultChoice(option);
    // A missing option, or no saved and no default choice, disables the group without touching its
    // selection.
    if (!choice) {
        group->setEnabled(false);
        return;
    }
    // The button that finds this choice, by the same lookup storing uses.
    const int count = group->buttonNames().size();
    for (int i = 0; i < count; ++i) {
        if (buttonChoice(group, i, option) == choice) {
            group->setButton(i);
            return;
        }
    }
    // When no button's lookup returns this very choice object, the group is selected by the
    // choice's display text instead.
    group->selectByName(choice->text());
}

void Tab::loadCheckBoxButton(VelCheckBoxButton *button, zOption *option)
{
    if (!option)
        return;
    // A saved value that names no choice falls back to the default here too.
    const zChoice *choice = savedOrDefaultChoice(option);
    button->setChecked(choice && choice->keyword() == kTrue);
}

QString Tab::optionCaption(const QString &keyword) const
{
    // The caption widget may be a label, button, button group or group box; any other type, or
    // none, leaves the text empty.
    QWidget *widget = m_captions.value(keyword);
    QString text;
    if (auto *label = qobject_cast<QLabel *>(widget))
        text = label->text();
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        text = button->text();
    else if (auto *group = qobject_cast<VelButtonGroup *>(widget))
        text = group->caption();
    else if (auto *box = qobject_cast<QGroupBox *>(widget))
        text = box->title();
    return withoutColon(withoutErrorMarker(text).trimmed()).trimmed();
}

void Tab::applyOptionStates()
{
    if (!currentOptionModel)
        return;
    // Walks the captions, not the bindings: a keyword's presence widget and caption are enabled
    // only when the model holds that option.
    for (const auto &entry : m_captions) {
        const zOption *option = currentOptionModel->option(entry.first);
        if (QWidget *present = m_presence.value(entry.first))
            present->setEnabled(option != nullptr);
        if (QLabel *label = qobject_cast<QLabel *>(entry.second)) {
            // A present option replaces the label with its model text plus a colon; an absent one
            // keeps the old text but greys it.
            if (option)
                label->setText(withColon(option->text()));
            label->setEnabled(option != nullptr);
        } else if (QCheckBox *box = qobject_cast<QCheckBox *>(entry.second)) {
            // A check-box caption whose option is absent is also unchecked, so it does not show a
            // stale state.
            if (option)
                box->setText(option->text());
            else
                box->setChecked(false);
            box->setEnabled(option != nullptr);
        }
    }
}

// ---- Storing ---------------------------------------------------------------

void Tab::storeControlValue(int value, QWidget *sender)
{
    // Nothing is stored for a control that is not bound, or whose keyword the current model lacks.
    if (!currentOptionModel || !sender)
        return;
    const QString keyword = m_bindings.key(sender);
    zOption *option = keyword.isEmpty() ? nullptr : currentOptionModel->option(keyword);
    if (!option)
        return;

    // Exact class names: a subclass of a known control is not stored here.
    const QLatin1String className(sender->metaObject()->className());
    zChoice *choice = nullptr;
    // For check-buttons the int argument is ignored and isChecked is read instead, whatever
    // toggled(int) sent.
    if (className == QLatin1String("VelCheckBoxButton"))
        choice = option->findChoice(static_cast<VelCheckBoxButton *>(sender)->isChecked() ? kTrue : kFalse);
    else if (className == QLatin1String("QCheckBox") || className == QLatin1String("QRadioButton"))
        choice = option->findChoice(value != 0 ? kTrue : kFalse);
    else if (className == QLatin1String("ComboBoxEx"))
        choice = option->findChoiceByText(static_cast<ComboBoxEx *>(sender)->currentText());
    else if (className == QLatin1String("QSlider"))
        choice = option->findChoiceForText(sliderText(keyword, value), sliderText(keyword, value));
    else if (className == QLatin1String("VelButtonGroup"))
        choice = buttonChoice(static_cast<VelButtonGroup *>(sender),
                              static_cast<VelButtonGroup *>(sender)->checkedIndex(), option);
    else
        return;
    // A failed lookup stores the option's default, possibly null, rather than keeping the previous
    // choice.
    option->setCurrentChoice(choice ? choice : option->defaultChoice());
}

void Tab::markAllOptions()
{
    // Pushes every bound control's shown state into the model; the check-button pass must come
    // after, or the combo boxes' values would overwrite the paired choices.
    for (const auto &entry : m_bindings) {
        QWidget *control = entry.second;
        if (ComboBoxEx *combo = qobject_cast<ComboBoxEx *>(control))
            storeControlValue(combo->currentIndex(), combo);
        if (QCheckBox *box = qobject_cast<QCheckBox *>(control))
            storeControlValue(box->isChecked() ? 1 : 0, box);
        if (QSlider *slider = qobject_cast<QSlider *>(control))
            storeControlValue(slider->value(), slider);
        if (qobject_cast<VelButtonGroup *>(control))
            storeControlValue(0, control);
        if (VelCheckBoxButton *button = qobject_cast<VelCheckBoxButton *>(control))
            storeControlValue(button->isChecked() ? 1 : 0, button);
        if (QRadioButton *radio = qobject_cast<QRadioButton *>(control))
            storeControlValue(radio->isChecked() ? 1 : 0, radio);
    }
    for (VelCheckBoxButton *button : qAsConst(m_checkButtons))
        CheckBoxMarkConstraintsWithSender(button);
}

void Tab::CheckBoxMarkConstraints()
{
    // Only a check-button sender proceeds; a direct call has no sender and does nothing.
    if (VelCheckBoxButton *button = qobject_cast<VelCheckBoxButton *>(sender()))
        CheckBoxMarkConstraintsWithSender(button);
}

void Tab::CheckBoxMarkConstraintsWithSender(VelCheckBoxButton *button)
{
    if (!button)
        return;
    for (QWidget *dependent : button->dependents()) {
        ComboBoxEx *combo = qobject_cast<ComboBoxEx *>(dependent);
        if (!combo)
            continue;
        // Checked: the dependent stores whatever its combo box shows.
        if (button->isChecked()) {
            storeControlValue(combo->currentIndex(), combo);
            continue;
        }
        // Off: the option takes the paired choice; the combo box stays as it is.
        const QString keyword = m_bindings.key(combo);
        // Skipped when there is no model or option; a paired text matching no choice leaves the
        // model's current choice untouched.
        zOption *option = currentOptionModel && !keyword.isEmpty() ? currentOptionModel->option(keyword) : nullptr;
        if (!option)
            continue;
        if (zChoice *choice = pairedChoice(button, combo, option))
            option->setCurrentChoice(choice);
    }
}

// ---- Collecting ------------------------------------------------------------

QString Tab::choiceKeywordForText(zOption *option, const QString &text, const QString &source) const
{
    if (!option)
        return QString();
    const zChoice *choice = option->findChoiceForText(text, source);
    return choice ? choice->keyword() : QString();
}

zChoice *Tab::buttonChoice(const VelButtonGroup *group, int index, const zOption *option)
{
    const QStringList names = group->buttonNames();
    // An index out of range, such as -1 for no checked button, gives null; a missing source name
    // reads as an empty string.
    if (!option || index < 0 || index >= names.size())
        return nullptr;
    return option->findChoiceForText(names.at(index), group->sourceNames().value(index));
}

zChoice *Tab::pairedChoice(const VelCheckBoxButton *button, QWidget *dependent, const zOption *option)
{
    if (!option)
        return nullptr;
    // The check-button holds display and source texts for each dependent; the lookup resolves them
    // against that dependent's option.
    return option->findChoiceForText(button->valueFor(dependent), button->sourceValueFor(dependent));
}

QString Tab::widgetValue(QWidget *control, zOption *option) const
{
    QString value;
    if (!option || !control)
        return value;
    // A later matching cast overwrites an earlier value. Combo boxes and groups yield a choice
    // keyword, empty when their text matches no choice; check boxes yield kTrue or kFalse; sliders
    // yield the sliderText string itself.
    if (ComboBoxEx *combo = qobject_cast<ComboBoxEx *>(control))
        value = choiceKeywordForText(option, combo->currentText());
    if (QCheckBox *box = qobject_cast<QCheckBox *>(control))
        value = box->isChecked() ? kTrue : kFalse;
    if (QSlider *slider = qobject_cast<QSlider *>(control))
        value = sliderText(option->keyword(), slider->value());
    if (VelButtonGroup *group = qobject_cast<VelButtonGroup *>(control))
        value = choiceKeywordForText(option, group->checkedName(), group->checkedSourceName());
    if (VelCheckBoxButton *button = qobject_cast<VelCheckBoxButton *>(control))
        value = button->isChecked() ? kTrue : kFalse;
    return value;
}

void Tab::collectBoundValues()
{
    m_collected.clear();
    if (!currentOptionModel)
        return;
    for (const auto &entry : m_bindings) {
        zOption *option = currentOptionModel->option(entry.first);
        if (!option)
            continue;
        const QString value = widgetValue(entry.second, option);
        // Empty values, such as a combo box text that matches no choice, are left out of the map.
        if (!value.isEmpty())
            m_collected.insert(entry.first, value);
    }
}

OptionMap Tab::collectOptions()
{
    collectBoundValues();
    if (!currentOptionModel)
        return m_collected;
    // An unchecked check-button stands for its dependents' off choices, which
    // the model holds while their combo boxes still show another item.
    for (const VelCheckBoxButton *button : qAsConst(m_checkButtons)) {
        if (button->isChecked())
            continue;
        for (QWidget *dependent : button->dependents()) {
            const QString keyword = m_bindings.key(dependent);
            const QString paired = button->valueFor(dependent);
            // "no_default" marks a dependent without an off value; it, and unbound dependents,
            // keep the value collected from their combo box.
            if (keyword.isEmpty() || paired == QLatin1String("no_default"))
                continue;
            const QString offValue = choiceKeywordForText(currentOptionModel->option(keyword), paired,
                                                          button->sourceValueFor(dependent));
            // Replaces the combo box's collected value; if the paired text matches no choice, the
            // combo value stays.
            if (!offValue.isEmpty())
                m_collected.insert(keyword, offValue);
        }
    }
    return m_collected;
}

OptionMap Tab::collectExtraOptions()
{
    // The base page adds nothing beyond its bindings; PublishingTab overrides this.
    return OptionMap();
}

// ---- Protocol defaults -----------------------------------------------------

void Tab::afterReload() {}
void Tab::beforeReload() {}
void Tab::beforeConstraintCheck() {}
void Tab::updateTexts() {}
void Tab::clearUnsupported() {}

QIcon Tab::tabIcon()
{
    return cachedIcon(QStringLiteral(":/icons/tab-basic.svg"));
}

QIcon Tab::constraintTabIcon()
{
    return cachedIcon(QStringLiteral(":/icons/tab-basic-constraint.svg"));
}

bool Tab::hasConflict()
{
    // Reports the flag last set through setConflictFlag.
    return m_conflict;
}

void Tab::reloadPage()
{
    // Loading and greying must not start constraint passes; markAllOptions
    // brings the model in step instead.
    blockAllSignals(true);
    // Runs first so tabName has a value for every later step.
    initTabName();
    // Custom marks from the previous model are dropped before clearConstraintMarks runs.
    m_customMarks.clear();
    beforeReload();
    clearConstraintMarks();
    // Captions and presence are set before loading, so labels already name the new model's options
    // when controls are filled.
    applyOptionStates();
    loadOptions();
    // Needed because blocked signals kept markOption from storing what loadOptions just put into
    // the controls.
    markAllOptions();
    afterReload();
    // Runs after afterReload, so the page's own adjustments are in place before items are enabled
    // or greyed.
    enableOptions();
    blockAllSignals(false);
}
