/*
 * A Tab subclass for tests that builds one control of each kind, binds each to an option keyword,
 * and records each hook call in its PageHarness so tests can check the order in which Tab calls
 * them. Public flags change outcomes: support, forced conflict, forced change, a toggle from
 * inside enableOptions, extra options and custom marks. addTestPageOptions fills a model with
 * exactly the keywords createWidgets binds, each with a default.
 */
#pragma once

#include "comboboxex.h"
#include "globals.h"
#include "pageharness.h"
#include "pagemodel.h"
#include "tab.h"
#include "velbuttongroup.h"
#include "velcheckboxbutton.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>

// A page holding one control of each kind the protocol knows, which writes
// the protocol calls it receives into its harness's record.
class TestPage : public Tab
{
    Q_OBJECT

public:
    // wire=false leaves out the connectOptionSignals call while still building every control.
    explicit TestPage(PageHarness *harness, bool wire = true)
        : Tab(harness), m_harness(harness)
    {
        createWidgets();
        if (wire)
            connectOptionSignals();
    }

    void initTabName() override
    {
        log(QStringLiteral("initTabName"));
        m_tabName = tabTitle;
    }
    // Builds the controls and fills the lookups: m_bindings maps each option keyword to its
    // control, m_captions maps some keywords to the widget holding their caption, and
    // m_checkButtons lists feature.
    void createWidgets() override
    {
        // Called first so the harness record starts with initTabName and m_tabName is set before
        // any control exists.
        initTabName();
        lblCombo = new QLabel(QStringLiteral("Combo caption"), this);
        combo = new ComboBoxEx(this);
        check = new QCheckBox(this);
        radio = new QRadioButton(this);
        slider = new QSlider(Qt::Horizontal, this);
        slider->setRange(-10, 20);
        group = new VelButtonGroup(this, QStringLiteral("Group:"));
        // The three button texts match the Group option's choice texts.
        for (const char *name : {"Alpha", "Beta", "Gamma"})
            group->addButton(QLatin1String(name), QStringLiteral(":/icons/color.svg"));
        feature = new VelCheckBoxButton(this, QStringLiteral("Feature"), QIcon(QStringLiteral(":/icons/color.svg")));
        lblDetail = new QLabel(QStringLiteral("Detail caption"), this);
        detail = new ComboBoxEx(this);
        // None is also Detail's default keyword in addTestPageOptions.
        feature->addDependent(detail, QStringLiteral("None"));

        // Keys are the keywords addTestPageOptions creates; Radio, Slide and Feature get no
        // caption entry below.
        m_bindings.insert(QStringLiteral("Combo"), combo);
        m_bindings.insert(QStringLiteral("Check"), check);
        m_bindings.insert(QStringLiteral("Radio"), radio);
        m_bindings.insert(QStringLiteral("Slide"), slider);
        m_bindings.insert(QStringLiteral("Group"), group);
        m_bindings.insert(QStringLiteral("Feature"), feature);
        m_bindings.insert(QStringLiteral("Detail"), detail);
        m_captions.insert(QStringLiteral("Combo"), lblCombo);
        // The check box serves as its own caption, and the group carries its Group: label.
        m_captions.insert(QStringLiteral("Check"), check);
        m_captions.insert(QStringLiteral("Group"), group);
        m_captions.insert(QStringLiteral("Detail"), lblDetail);
        m_checkButtons.append(feature);
    }
    // Reports unsupported when the test clears supported or when there is no current option model.
    bool isSupported() override { return supported && currentOptionModel != nullptr; }

    // Both reload hooks only record their call, so tests can check where they fall in the
    // sequence.
    void beforeReload() override { log(QStringLiteral("beforeReload")); }
    void afterReload() override { log(QStringLiteral("afterReload")); }
    // These overrides record the call and then defer to Tab, so behaviour stays Tab's and only the
    // order is observed.
    void loadOptions() override
    {
        log(QStringLiteral("loadOptions"));
        Tab::loadOptions();
    }
    void markAllOptions() override
    {
        log(QStringLiteral("markAllOptions"));
        Tab::markAllOptions();
    }
    void clearConstraintMarks() override
    {
        log(QStringLiteral("clearConstraintMarks"));
        Tab::clearConstraintMarks();
    }
    bool enableOptions() override
    {
        log(QStringLiteral("enableOptions"));
        // With toggleInEnable set, toggling the check box here fires its signal while a pass is
        // still running.
        if (toggleInEnable)
            check->toggle(); // signals live: a pass from inside the pass
        // Tab::enableOptions is evaluated first, so it always runs; alwaysChanged only forces the
        // result to true.
        return Tab::enableOptions() || alwaysChanged;
    }
    // forcedConflict short-circuits, so Tab::hasConflict is not called while it is set.
    bool hasConflict() override { return forcedConflict || Tab::hasConflict(); }
    void beforeConstraintCheck() override
    {
        // Adds one custom mark per marksToAdd entry, control to mark widget, in the hash's
        // unspecified order.
        for (QWidget *control : marksToAdd.keys())
            addCustomMark(control, marksToAdd.value(control));
    }
    OptionMap collectExtraOptions() override { return extras; }
    void storeControlValue(int value, QWidget *sender) override
    {
        // Records store: plus the keyword bound to the sender before Tab stores the value.
        log(QStringLiteral("store:") + m_bindings.key(sender));
        Tab::storeControlValue(value, sender);
    }

    // Exposed for the tests.
    using Tab::m_bindings;
    using Tab::m_captions;
    using Tab::m_customMarks;
    using Tab::m_presence;

    // Read by initTabName, so a changed title takes effect only on its next call.
    QString tabTitle = QStringLiteral("Test");
    bool supported = true;
    // Control to mark-widget pairs applied at each beforeConstraintCheck.
    QHash<QWidget *, QWidget *> marksToAdd;
    // Returned as is by collectExtraOptions.
    OptionMap extras;
    bool alwaysChanged = false;
    bool toggleInEnable = false;
    bool forcedConflict = false;

    // Controls made by createWidgets, each with the page as its Qt parent.
    QLabel *lblCombo;
    ComboBoxEx *combo;
    QCheckBox *check;
    QRadioButton *radio;
    QSlider *slider;
    VelButtonGroup *group;
    VelCheckBoxButton *feature;
    QLabel *lblDetail;
    ComboBoxEx *detail;

private:
    // Does nothing when the page was built with a null harness.
    void log(const QString &entry)
    {
        if (m_harness)
            m_harness->record(entry);
    }

    PageHarness *m_harness;
};

// The options TestPage binds, each with a default, as a loaded PPD gives them.
inline void addTestPageOptions(OptionModel *model)
{
    // Two-choice list shared by the three on/off options.
    const QList<ChoiceDef> boolean = {{"False", "No"}, {"True", "Yes"}};
    addTextOption(model, "Combo", "Combo text", {{"c1", "One"}, {"c2", "Two"}, {"c3", "Three"}}, "c2");
    addTextOption(model, "Check", "Check text", boolean, "False");
    addTextOption(model, "Radio", "Radio text", boolean, "False");
    // Slide keywords are not numbers; only the texts, 0, 5.0 and -3.0, are, and all lie inside the
    // slider's -10 to 20 range.
    addTextOption(model, "Slide", "Slide text", {{"s0", "0"}, {"s5", "5.0"}, {"sm3", "-3.0"}}, "s0");
    addTextOption(model, "Group", "Group text", {{"a", "Alpha"}, {"b", "Beta"}, {"g", "Gamma"}}, "a");
    addTextOption(model, "Feature", "Feature text", boolean, "False");
    addTextOption(model, "Detail", "Detail text", {{"None", "None"}, {"Fine", "Fine"}, {"Coarse", "Coarse"}}, "None");
}
