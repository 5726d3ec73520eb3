/*
 * Builds the Finishing page: separation and rotate-180 button groups plus four switched sections
 * (tri-fold, bi-fold, punch, staple), each a check button whose dependent labels and combo boxes
 * follow it. Bound controls are loaded and stored by the shared page protocol. The page adds the
 * fold logic, where the two fold switches together stand for the single FldA option, and resets a
 * section's combo boxes when its switch goes off. reloadPage sets the switches from stored values
 * before the protocol's reload, collectOptions overrides bound values with FldA and "None" for
 * switched-off sections, and a separate fold conflict flag joins the protocol's in hasConflict.
 */
#include "finishingtab.h"

#include "caption.h"
#include "comboboxex.h"
#include "errormark.h"
#include "framelines.h"
#include "globals.h"
#include "iconcache.h"
#include "optionmodel.h"
#include "rotatelabel.h"
#include "settingsfiles.h"
#include "velbuttongroup.h"
#include "velcheckboxbutton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

const QString kNone = QStringLiteral("None");
const QString kNoDefault = QStringLiteral("no_default");

// Null without a current option model; otherwise the model's entry for the keyword, which callers
// test to see whether the printer offers the option.
zOption *modelOption(const QString &keyword)
{
    return currentOptionModel ? currentOptionModel->option(keyword) : nullptr;
}

QString storedValue(const QString &keyword)
{
    // Reads the value stored for the current printer; without a model a null printer name is
    // passed.
    return readValueForKey(currentOptionModel ? currentOptionModel->printerName() : QString(), keyword);
}

// True when any part occurs anywhere in the value, so "FrontLeft" matches "Front"; an empty list
// gives false.
bool containsAny(const QString &value, const QStringList &parts)
{
    for (const QString &part : parts) {
        if (value.contains(part))
            return true;
    }
    return false;
}

void selectIfPresent(const QString &keyword, const QString &choice)
{
    if (currentOptionModel)
        currentOptionModel->selectChoice(keyword, choice);
}

void markFoldLabel(QLabel *label)
{
    // Rich text is needed to show the mark's image; any earlier mark is stripped first, so the
    // label carries at most one.
    label->setTextFormat(Qt::RichText);
    label->setText(withoutErrorMarker(label->text()) + errorMarker());
}

QLabel *newLabel(const QString &text, const char *name, QWidget *parent)
{
    QLabel *label = new QLabel(text, parent);
    label->setAccessibleName(QLatin1String(name));
    return label;
}

ComboBoxEx *newCombo(const char *name, QWidget *parent, int fixedWidth = 0)
{
    ComboBoxEx *combo = new ComboBoxEx(parent);
    combo->setAccessibleName(QLatin1String(name));
    // A width of 0 leaves sizing to the layout; only the fold combo boxes are given 200 pixels.
    if (fixedWidth > 0)
        combo->setFixedWidth(fixedWidth);
    return combo;
}

VelCheckBoxButton *newCheckButton(const char *name, const char *icon, QWidget *parent)
{
    VelCheckBoxButton *button = new VelCheckBoxButton(parent, QLatin1String(name), QIcon(QLatin1String(icon)));
    button->setAccessibleName(QLatin1String(name));
    return button;
}

} // namespace

FinishingTab::FinishingTab(QWidget *parent)
    : Tab(parent)
{
    // connectSignals needs the widgets createWidgets has just made.
    createWidgets();
    connectSignals();

    QGridLayout *left = new QGridLayout;
    QGridLayout *right = new QGridLayout;
    layOutTwoColumns(this, left, right);

    left->addWidget(butGroupSep, 0, 0, 1, 2, Qt::AlignLeft);
    left->addWidget(newSectionLine(this, QFrame::HLine), 1, 0, 1, 4);
    left->addWidget(lblTriFld, 2, 0, 1, 2, Qt::AlignLeft);
    // Each switch spans two rows in column 0, beside its section's labels and combo boxes in
    // column 1.
    left->addWidget(chkButTriFld, 3, 0, 2, 1, Qt::AlignLeft);
    left->addWidget(lblFldB, 3, 1, Qt::AlignLeft);
    left->addWidget(cmbBxFldB, 4, 1, Qt::AlignLeft);
    left->addWidget(lblFldC, 5, 1, Qt::AlignLeft);
    left->addWidget(cmbBxFldC, 6, 1, Qt::AlignLeft);
    left->addWidget(lblFldD, 7, 1, Qt::AlignLeft);
    left->addWidget(cmbBxFldD, 8, 1, Qt::AlignLeft);
    left->addWidget(newSectionLine(this, QFrame::HLine), 9, 0, 1, 4);
    left->addWidget(lblBiFld, 10, 0, 1, 2, Qt::AlignLeft);
    left->addWidget(chkButBiFld, 11, 0, 2, 1, Qt::AlignLeft);
    left->addWidget(lblBiFldSheets, 11, 1, Qt::AlignLeft);
    left->addWidget(cmbBxFldA, 12, 1, Qt::AlignLeft);
    // Stretching the empty column 3 and row 15 keeps the controls packed at the top left.
    left->setColumnStretch(3, 1);
    left->setRowStretch(15, 1);

    right->addWidget(lblStaple, 0, 0, 1, 2, Qt::AlignLeft | Qt::AlignBottom);
    right->addWidget(chkButStpl, 1, 0, 2, 1, Qt::AlignLeft | Qt::AlignTop);
    right->addWidget(lblStpl, 1, 1, Qt::AlignLeft | Qt::AlignVCenter);
    right->addWidget(cmbBxStpl, 2, 1, Qt::AlignLeft | Qt::AlignVCenter);
    right->addWidget(lblScnt, 3, 1, Qt::AlignLeft | Qt::AlignBottom);
    right->addWidget(cmbBxScnt, 4, 1, Qt::AlignLeft | Qt::AlignTop);
    right->addWidget(newSectionLine(this, QFrame::HLine), 5, 0, 1, 4);
    right->addWidget(lblHolePunch, 6, 0, 1, 2, Qt::AlignLeft);
    right->addWidget(chkButPnch, 7, 0, 2, 1, Qt::AlignLeft);
    right->addWidget(lblPnch, 7, 1, 1, 2, Qt::AlignLeft | Qt::AlignBottom);
    right->addWidget(cmbBxPnch, 8, 1, Qt::AlignLeft | Qt::AlignVCenter);
    right->addWidget(newSectionLine(this, QFrame::HLine), 9, 0, 1, 4);
    right->addWidget(butGroupRot, 10, 0, 1, 2);
    // The same stretch on the right grid, with column 2 and row 12 left empty.
    right->setColumnStretch(2, 1);
    right->setRowStretch(12, 1);
}

void FinishingTab::initTabName()
{
    m_tabName = tr("Finishing");
}

void FinishingTab::createWidgets()
{
    initTabName();

    butGroupSep = new VelButtonGroup(this, withColon(tr("Separation")) + QLatin1Char(' '));
    butGroupSep->setAccessibleName(QStringLiteral("butGroupSep"));
    butGroupSep->addButton(tr("Off"), QStringLiteral(":/icons/separation-off.svg"), QStringLiteral("Off"));
    butGroupSep->addButton(tr("Offset jobs"), QStringLiteral(":/icons/separation-offset.svg"), QStringLiteral("Offset jobs"));
    butGroupSep->addButton(tr("Rotate copies"), QStringLiteral(":/icons/separation-rotate.svg"), QStringLiteral("Rotate copies"));

    lblTriFld = newLabel(withColon(tr("Tri-Fold")), "lblTriFld", this);
    chkButTriFld = newCheckButton("chkButTriFld", ":/icons/trifold.svg", this);
    lblFldB = newLabel(withColon(tr("Print side")), "lblFldB", this);
    cmbBxFldB = newCombo("cmbBxFldB", this, 200);
    lblFldC = newLabel(withColon(tr("Direction of fold")), "lblFldC", this);
    cmbBxFldC = newCombo("cmbBxFldC", this, 200);
    lblFldD = newLabel(withColon(tr("Number of sheets")), "lblFldD", this);
    cmbBxFldD = newCombo("cmbBxFldD", this, 200);

    lblBiFld = newLabel(withColon(tr("Bi-Fold")), "lblBiFld", this);
    chkButBiFld = newCheckButton("chkButBiFld", ":/icons/bifold.svg", this);
    // Shares its accessible name with the tri-fold side label.
    lblBiFldSheets = newLabel(withColon(tr("Number of sheets")), "lblFldB", this);
    cmbBxFldA = newCombo("cmbBxFldA", this, 200);

    lblHolePunch = newLabel(withColon(tr("Punch")) + QLatin1Char(' '), "lblHolePunch", this);
    lblPnch = newLabel(tr("Punch Method:"), "lblPnch", this);
    chkButPnch = newCheckButton("chkButPnch", ":/icons/punch.svg", this);
    cmbBxPnch = newCombo("cmbBxPnch", this);

    lblStaple = newLabel(tr("Staple:"), "lblStaple", this);
    lblStpl = newLabel(tr("Staple location:"), "lblStpl", this);
    chkButStpl = newCheckButton("chkButStpl", ":/icons/staple.svg", this);
    cmbBxStpl = newCombo("cmbBxStpl", this);
    lblScnt = newLabel(tr("Staple method"), "lblScnt", this);
    cmbBxScnt = newCombo("cmbBxScnt", this);

    butGroupRot = new VelButtonGroup(this, withColon(rotate180Label()) + QLatin1Char(' '));
    butGroupRot->setAccessibleName(QStringLiteral("butGroupRot"));
    butGroupRot->addButton(tr("Off"), QStringLiteral(":/icons/Rotate-180-off.svg"), QStringLiteral("Off"));
    butGroupRot->addButton(tr("On"), QStringLiteral(":/icons/Rotate-180-on.svg"), QStringLiteral("On"));

    // The four c-keywords bind the switches themselves, so their synthetic options are stored like
    // any other; FldA has no control and is written by markFold and collectOptions.
    m_bindings.insert(QStringLiteral("Sep"), butGroupSep);
    m_bindings.insert(QStringLiteral("FldB"), cmbBxFldB);
    m_bindings.insert(QStringLiteral("FldC"), cmbBxFldC);
    m_bindings.insert(QStringLiteral("FldD"), cmbBxFldD);
    m_bindings.insert(QStringLiteral("BFpS"), cmbBxFldA);
    m_bindings.insert(QStringLiteral("Rotate"), butGroupRot);
    m_bindings.insert(QStringLiteral("Pnch"), cmbBxPnch);
    m_bindings.insert(QStringLiteral("Stpl"), cmbBxStpl);
    m_bindings.insert(QStringLiteral("Scnt"), cmbBxScnt);
    m_bindings.insert(QStringLiteral("cTriFld"), chkButTriFld);
    m_bindings.insert(QStringLiteral("cBiFld"), chkButBiFld);
    m_bindings.insert(QStringLiteral("cHole"), chkButPnch);
    m_bindings.insert(QStringLiteral("cStpl"), chkButStpl);

    // Only these keywords have a caption to mark; a FldA conflict is marked on the fold labels by
    // markOptionConflict.
    m_captions.insert(QStringLiteral("Sep"), butGroupSep);
    m_captions.insert(QStringLiteral("Pnch"), lblPnch);
    m_captions.insert(QStringLiteral("Stpl"), lblStaple);
    m_captions.insert(QStringLiteral("Scnt"), lblScnt);
    m_captions.insert(QStringLiteral("Rotate"), butGroupRot);

    // collectOptions walks this list to write "None" for each switched-off section.
    m_checkButtons << chkButPnch << chkButStpl << chkButTriFld << chkButBiFld;

    // Combo boxes pair with the off choice, so the switch stands for it.
    const QString off = tr("Off");
    const QString offSource = QStringLiteral("Off");
    // Each label and combo box becomes a dependent of its switch; collectOptions reads these lists
    // back through dependents().
    chkButTriFld->addDependent(lblFldB, kNoDefault);
    chkButTriFld->addDependent(cmbBxFldB, off, offSource);
    chkButTriFld->addDependent(lblFldC, kNoDefault);
    chkButTriFld->addDependent(cmbBxFldC, off, offSource);
    chkButTriFld->addDependent(lblFldD, kNoDefault);
    chkButTriFld->addDependent(cmbBxFldD, off, offSource);
    chkButBiFld->addDependent(lblBiFldSheets, kNoDefault);
    chkButBiFld->addDependent(cmbBxFldA, off, offSource);
    chkButPnch->addDependent(lblPnch, kNoDefault);
    chkButPnch->addDependent(cmbBxPnch, off, offSource);
    chkButStpl->addDependent(lblScnt, kNoDefault);
    chkButStpl->addDependent(cmbBxScnt, off, offSource);
    chkButStpl->addDependent(lblStpl, kNoDefault);
    chkButStpl->addDependent(cmbBxStpl, off, offSource);

    // No fold conflict until markOptionConflict reports one for FldA.
    m_foldConflict = false;
}

void FinishingTab::connectSignals()
{
    // The page's own slots first, then the protocol's store and pass.
    connect(chkButPnch, SIGNAL(toggled(bool)), this, SLOT(togglePunch(bool)), Qt::UniqueConnection);
    connect(chkButStpl, SIGNAL(toggled(bool)), this, SLOT(toggleStaple(bool)), Qt::UniqueConnection);
    // Slots run in connection order: markFold writes FldA, checkFoldConstraints marks the both-on
    // state, then the section is reset if the switch went off.
    connect(chkButTriFld, SIGNAL(toggled(bool)), this, SLOT(markFold()), Qt::UniqueConnection);
    connect(chkButTriFld, SIGNAL(toggled(bool)), this, SLOT(checkFoldConstraints()), Qt::UniqueConnection);
    connect(chkButTriFld, SIGNAL(toggled(bool)), this, SLOT(toggleTriFold(bool)), Qt::UniqueConnection);
    connect(chkButBiFld, SIGNAL(toggled(bool)), this, SLOT(markFold()), Qt::UniqueConnection);
    connect(chkButBiFld, SIGNAL(toggled(bool)), this, SLOT(checkFoldConstraints()), Qt::UniqueConnection);
    connect(chkButBiFld, SIGNAL(toggled(bool)), this, SLOT(toggleBiFold(bool)), Qt::UniqueConnection);
    connectOptionSignals();
}

QIcon FinishingTab::tabIcon()
{
    return cachedIcon(QStringLiteral(":/icons/tab-finishing.svg"));
}

QIcon FinishingTab::constraintTabIcon()
{
    return cachedIcon(QStringLiteral(":/icons/tab-finishing-constraint.svg"));
}

bool FinishingTab::isSupported()
{
    return anyBoundOptionPresent();
}

void FinishingTab::markFold()
{
    // The printer may be gone while its page is still on screen.
    if (!currentOptionModel)
        return;
    const bool triFold = chkButTriFld->isChecked();
    const bool biFold = chkButBiFld->isChecked();
    // Both switches on is the state checkFoldConstraints marks; FldA is left as it was until one
    // is switched off.
    if (triFold && biFold)
        return;
    // Checking tri-fold selects FldA=Trifold and cTriFld=True; the other switch's synthetic option
    // is not touched here.
    if (triFold) {
        selectIfPresent(QStringLiteral("FldA"), QStringLiteral("Trifold"));
        selectIfPresent(QStringLiteral("cTriFld"), QStringLiteral("True"));
    } else if (biFold) {
        selectIfPresent(QStringLiteral("FldA"), QStringLiteral("Bifold"));
        selectIfPresent(QStringLiteral("cBiFld"), QStringLiteral("True"));
    } else {
        // With neither switch on, FldA and every fold detail option go to None and both synthetic
        // switches to False.
        for (const char *keyword : {"FldA", "FldB", "FldC", "FldD", "BFpS"})
            selectIfPresent(QLatin1String(keyword), kNone);
        selectIfPresent(QStringLiteral("cBiFld"), QStringLiteral("False"));
        selectIfPresent(QStringLiteral("cTriFld"), QStringLiteral("False"));
    }
}

void FinishingTab::checkFoldConstraints()
{
    // Both switches on is the one fold state the page marks by itself, and the mark always sits on
    // the tri-fold label.
    if (chkButTriFld->isChecked() && chkButBiFld->isChecked())
        addCustomMark(lblTriFld, lblTriFld);
    else
        removeCustomMark(lblTriFld);
}

void FinishingTab::resetSection(VelCheckBoxButton *button, const QList<ComboBoxEx *> &combos)
{
    for (ComboBoxEx *combo : combos) {
        // Signals are blocked so the move to item 0 reaches no connected slot; the earlier
        // blocking state is restored, so a caller that had blocked them keeps them blocked.
        const bool wasBlocked = combo->blockSignals(true);
        combo->setCurrentIndex(0);
        combo->blockSignals(wasBlocked);
    }
    // The switch's constraint marks are re-checked once for the whole section rather than once per
    // combo box.
    CheckBoxMarkConstraintsWithSender(button);
}

void FinishingTab::toggleStaple(bool on)
{
    // Switching off resets both staple boxes to their first item.
    if (!on) {
        resetSection(chkButStpl, {cmbBxStpl, cmbBxScnt});
        return;
    }
    if (!currentOptionModel)
        return;
    // Fewer than three staple methods leave one besides "off": nothing to choose.
    const zOption *count = modelOption(QStringLiteral("Scnt"));
    // An Scnt with two choices disables the method box; without an Scnt option it stays usable.
    const bool usable = !count || count->choiceCount() >= 3;
    cmbBxScnt->setEnabled(usable);
    lblScnt->setEnabled(usable);
}

void FinishingTab::togglePunch(bool on)
{
    if (!on)
        resetSection(chkButPnch, {cmbBxPnch});
}

void FinishingTab::toggleTriFold(bool on)
{
    if (!on)
        resetSection(chkButTriFld, {cmbBxFldC, cmbBxFldD, cmbBxFldB});
}

void FinishingTab::toggleBiFold(bool on)
{
    if (!on)
        resetSection(chkButBiFld, {cmbBxFldA});
}

void FinishingTab::reloadPage()
{
    if (!currentOptionModel)
        return;
    // While switches are set from stored values, their toggled slots do not run, so nothing is
    // stored and no pass starts.
    blockAllSignals(true);

    // The switches follow the PPD options' stored values first; the default
    // reload then lets the synthetic options' own values have the last word.
    const bool hasFold = modelOption(QStringLiteral("FldA")) != nullptr;
    for (QWidget *widget : {static_cast<QWidget *>(chkButBiFld), static_cast<QWidget *>(lblBiFld),
                            static_cast<QWidget *>(chkButTriFld), static_cast<QWidget *>(lblTriFld)})
        widget->setEnabled(hasFold);
    // A stored FldA of "Trifold" checks only tri-fold; any other value, or no FldA option, leaves
    // both unchecked.
    const QString fold = hasFold ? storedValue(QStringLiteral("FldA")) : QString();
    chkButBiFld->setChecked(fold == QLatin1String("Bifold"));
    chkButTriFld->setChecked(fold == QLatin1String("Trifold"));
    // Called directly since signals are blocked; as only one switch can be on here, this clears
    // any earlier mark.
    checkFoldConstraints();

    const bool hasStaple = modelOption(QStringLiteral("Stpl")) != nullptr;
    // Staple is on when its stored value names any of these positions, so "FrontLeft" counts
    // through "Front".
    chkButStpl->setChecked(hasStaple
                           && containsAny(storedValue(QStringLiteral("Stpl")),
                                          {QStringLiteral("Center"), QStringLiteral("Rear"), QStringLiteral("Front"),
                                           QStringLiteral("BookletStitch"), QStringLiteral("Internal")}));

    const bool hasPunch = modelOption(QStringLiteral("Pnch")) != nullptr;
    lblHolePunch->setEnabled(hasPunch);
    // Punch is on when its stored value contains "Hole", as in "2Hole".
    chkButPnch->setChecked(hasPunch && storedValue(QStringLiteral("Pnch")).contains(QLatin1String("Hole")));

    // Without a Rotate option the group shows its first button, Off.
    if (!modelOption(QStringLiteral("Rotate")))
        butGroupRot->setButton(0);

    if (const zOption *separation = modelOption(QStringLiteral("Sep"))) {
        butGroupSep->setEnabled(true);
        // Buttons 1 and 2 are Offset jobs and Rotate copies, in the order createWidgets added
        // them; each is offered only when Sep has its Jog or Rot choice.
        butGroupSep->enableButton(2, separation->hasChoice(QStringLiteral("Rot")));
        butGroupSep->enableButton(1, separation->hasChoice(QStringLiteral("Jog")));
    } else {
        // Without Sep the group shows Off, found by its translated text.
        butGroupSep->selectByName(tr("Off"));
    }
    blockAllSignals(false);

    Tab::reloadPage();

    // After the protocol's reload has set the switches, the punch and staple marks are re-checked
    // and the staple method box enabled for the final state, with slots kept quiet.
    blockAllSignals(true);
    CheckBoxMarkConstraintsWithSender(chkButPnch);
    CheckBoxMarkConstraintsWithSender(chkButStpl);
    toggleStaple(chkButStpl->isChecked());
    blockAllSignals(false);
}

OptionMap FinishingTab::collectOptions()
{
    // The bound controls' values go into m_collected first; the lines below override them.
    collectBoundValues();
    if (!currentOptionModel)
        return m_collected;
    // FldA has no control of its own; if both switches are on, bi-fold wins and FldA is Bifold.
    if (modelOption(QStringLiteral("FldA"))) {
        QString fold = kNone;
        if (chkButBiFld->isChecked())
            fold = QStringLiteral("Bifold");
        else if (chkButTriFld->isChecked())
            fold = QStringLiteral("Trifold");
        m_collected.insert(QStringLiteral("FldA"), fold);
    }
    // A switched-off section is "None" for each of its options.
    for (const VelCheckBoxButton *button : qAsConst(m_checkButtons)) {
        if (button->isChecked())
            continue;
        for (QWidget *dependent : button->dependents()) {
            const QString keyword = m_bindings.key(dependent);
            if (!keyword.isEmpty() && modelOption(keyword))
                m_collected.insert(keyword, kNone);
        }
    }
    return m_collected;
}

void FinishingTab::markOptionConflict(const QString &keyword, const QString &choice)
{
    Tab::markOptionConflict(keyword, choice);
    // FldA has no caption, so the label of the fold choice in conflict gets the mark and the fold
    // flag keeps hasConflict true.
    if (keyword != QLatin1String("FldA"))
        return;
    m_foldConflict = true;
    // A conflict on FldA=None sets the flag but marks no label.
    if (choice == QLatin1String("Bifold"))
        markFoldLabel(lblBiFld);
    else if (choice == QLatin1String("Trifold"))
        markFoldLabel(lblTriFld);
}

void FinishingTab::clearConstraintMarks()
{
    Tab::clearConstraintMarks();
    // Strips the marks markFoldLabel added and clears the fold flag, so the next pass starts with
    // neither.
    lblTriFld->setText(withoutErrorMarker(lblTriFld->text()));
    lblBiFld->setText(withoutErrorMarker(lblBiFld->text()));
    m_foldConflict = false;
}

bool FinishingTab::hasConflict()
{
    // An unsupported page never reports a conflict, whatever its flags hold.
    if (!isSupported())
        return false;
    // m_foldConflict is set only for FldA conflicts, alongside the protocol's own flag.
    return m_conflict || m_foldConflict;
}

void FinishingTab::clearUnsupported()
{
    // If signals are live, the toggled slots run too: markFold sets the fold options to None and
    // each section is reset.
    chkButTriFld->setChecked(false);
    chkButBiFld->setChecked(false);
}
