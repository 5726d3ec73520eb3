/*
 * Builds the "Imaging" page and binds its combos, check boxes and colour group to model keywords,
 * for the inherited Tab machinery to use. EcoPrint is handled by the page itself: its Off/On group
 * and level combo are turned into "Off", "On" or "LevelN" choices on the model's Ecop option. This
 * happens when the user clicks, on reload (from the printer's saved value or the option's
 * default), during the constraint pass and on collect. Two adjustment dialogs add their option
 * pairs on collect unless the model has a driver filter. A click on the colour group resets the
 * dialog of the mode just left. reloadPage runs its loaders in a fixed order with signals blocked.
 */
#include "imagingtab.h"

#include "adjustmentdialog.h"
#include "caption.h"
#include "comboboxex.h"
#include "framelines.h"
#include "globals.h"
#include "iconcache.h"
#include "monodialog.h"
#include "optionmodel.h"
#include "settingsfiles.h"
#include "velbuttongroup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {


// Returns null when no model is loaded or the model lacks the keyword, and every caller checks for
// null before use.
zOption *modelOption(const char *keyword)
{
    return currentOptionModel ? currentOptionModel->option(QLatin1String(keyword)) : nullptr;
}

// Matches "On" exactly, or any keyword containing "Level". For example, "Level2" is true, while
// "Off" and the empty string are false.
bool isOnOrLevel(const QString &keyword)
{
    return keyword == QLatin1String("On") || keyword.contains(QLatin1String("Level"));
}

} // namespace

ImagingTab::ImagingTab(QWidget *parent)
    : Tab(parent)
{
    // The widgets must exist before the option signals are connected and the grids below
    // dereference them.
    createWidgets();
    connectOptionSignals();

    QGridLayout *left = new QGridLayout;
    QGridLayout *right = new QGridLayout;
    layOutTwoColumns(this, left, right);

    const Qt::Alignment align = Qt::AlignLeft;
    // The quality icon spans two rows beside the title and the trapping caption, and the controls
    // sit in columns 1 and 2.
    left->addWidget(printQualityIcon, 0, 0, 2, 1, align);
    left->addWidget(printQualityLabel, 0, 1, 1, 2, align);
    left->addWidget(trapLabel, 1, 1, 1, 2, align);
    left->addWidget(trapCombo, 2, 1, 1, 2, align);
    left->addWidget(glossBox, 3, 1, 1, 2, align);
    left->addWidget(cieLabel, 4, 1, 1, 2, align);
    left->addWidget(cieCombo, 5, 1, 1, 2, align);
    left->addWidget(screenLabel, 6, 1, 1, 2, align);
    left->addWidget(screenCombo, 7, 1, 1, 2, align);
    left->addWidget(resolutionLabel, 8, 1, 1, 2, align);
    left->addWidget(resolutionCombo, 9, 1, 1, 2, align);
    left->addWidget(newSectionLine(this, QFrame::HLine), 10, 0, 1, 6);
    // EcoPrint gets its own grid, spanning four columns of the left grid, so its group and level
    // combo are not held to the left grid's column widths.
    QGridLayout *eco = new QGridLayout;
    eco->addWidget(ecoprintGroup, 0, 0, 1, 2, align);
    // Below the buttons: beside them, the caption's "Off" in Italian,
    // Portuguese or Spanish made the page wider than the dialog.
    eco->addWidget(ecoprintLevelCombo, 1, 0, 1, 2, align);
    eco->setColumnStretch(4, 1);
    left->addLayout(eco, 11, 0, 1, 4);
    left->setColumnStretch(5, 1);
    left->setRowStretch(17, 1);

    right->addWidget(colorModeGroup, 0, 1, 1, 2, align);
    right->addWidget(newSectionLine(this, QFrame::HLine), 1, 0, 1, 4);
    right->addWidget(adjustmentLabel, 2, 1, 1, 2, align);
    right->addWidget(adjustmentButton, 3, 1, align);
    right->addWidget(crepLabel, 4, 1, align);
    right->addWidget(crepCombo, 5, 1, align);
    right->addWidget(rcmLabel, 6, 1, align);
    right->addWidget(rcmCombo, 7, 1, align);
    right->addWidget(newSectionLine(this, QFrame::HLine), 8, 0, 1, 4);
    // Row 9 is left empty, which leaves a gap under the section line before the check boxes.
    right->addWidget(smoothingBox, 10, 1, align);
    right->addWidget(grayBox, 11, 1, 1, 2, align);
    right->setColumnStretch(2, 1);
    right->setRowStretch(12, 1);
}

void ImagingTab::initTabName()
{
    m_tabName = tr("Imaging");
}

void ImagingTab::createWidgets()
{
    initTabName();

    printQualityLabel = new QLabel(withColon(tr("Print quality")), this);
    trapLabel = new QLabel(withColon(tr("Trapping")), this);
    trapCombo = new ComboBoxEx(this);
    printQualityIcon = new QLabel(this);
    printQualityIcon->setPixmap(QPixmap(QStringLiteral(":/icons/print-quality.svg")));
    colorModeGroup = new VelButtonGroup(this, withColon(tr("Color")) + QLatin1Char(' '));
    colorModeGroup->addButton(tr("Full color"), QStringLiteral(":/icons/color.svg"), QStringLiteral("Full color"));
    colorModeGroup->addButton(tr("Black & white"), QStringLiteral(":/icons/monochrome.svg"), QStringLiteral("Black & white"));
    grayBox = new QCheckBox(tr("Print grays with black toner"), this);
    resolutionLabel = new QLabel(withColon(tr("Resolution")), this);
    resolutionCombo = new ComboBoxEx(this);
    smoothingBox = new QCheckBox(tr("ZIR"), this);
    ecoprintGroup = new VelButtonGroup(this, withColon(tr("EcoPrint")));
    ecoprintGroup->addButton(tr("Off"), QStringLiteral(":/icons/ecoprint-off.svg"), QStringLiteral("Off"));
    ecoprintGroup->addButton(tr("On"), QStringLiteral(":/icons/ecoprint-on.svg"), QStringLiteral("On"));
    ecoprintLevelCombo = new ComboBoxEx(this);
    glossBox = new QCheckBox(tr("Gloss mode"), this);
    adjustmentLabel = new QLabel(withColon(tr("Adjustment")), this);
    adjustmentButton = new QPushButton(tr("Settings..."), this);
    screenLabel = new QLabel(withColon(tr("Halftone screen")), this);
    screenCombo = new ComboBoxEx(this);
    crepLabel = new QLabel(withColon(tr("Color reproduction")), this);
    crepCombo = new ComboBoxEx(this);
    rcmLabel = new QLabel(withColon(tr("Color conversion")), this);
    rcmCombo = new ComboBoxEx(this);
    cieLabel = new QLabel(withColon(tr("CIE optimization")), this);
    cieCombo = new ComboBoxEx(this);
    // A fixed width of 175 aligns the six combos, whatever their item texts are.
    for (ComboBoxEx *combo : {trapCombo, resolutionCombo, screenCombo, crepCombo, rcmCombo, cieCombo})
        combo->setFixedWidth(175);
    // Both dialogs are created once, with the page as parent, and live as long as the page.
    colorAdjustmentDialog = new adjustmentDialog(this);
    monoAdjustmentDialog = new monoDialog(this);

    // The binding for the level combo is keyed "cEcop", while its caption below is keyed "Ecop"
    // and points at the group. "Resolution" has a binding but no caption, and "Cadj" has a caption
    // (the adjustment label) but no bound control.
    m_bindings.insert(QStringLiteral("ZSCREENMODE"), screenCombo);
    m_bindings.insert(QStringLiteral("Trap"), trapCombo);
    m_bindings.insert(QStringLiteral("ColorModel"), colorModeGroup);
    m_bindings.insert(QStringLiteral("GBTn"), grayBox);
    m_bindings.insert(QStringLiteral("Resolution"), resolutionCombo);
    m_bindings.insert(QStringLiteral("Smoothing"), smoothingBox);
    // Names no option: the page fills and collects the level itself.
    m_bindings.insert(QStringLiteral("cEcop"), ecoprintLevelCombo);
    m_bindings.insert(QStringLiteral("ZVGlossmode"), glossBox);
    m_bindings.insert(QStringLiteral("Crep"), crepCombo);
    m_bindings.insert(QStringLiteral("RCM"), rcmCombo);
    m_bindings.insert(QStringLiteral("CIE"), cieCombo);

    m_captions.insert(QStringLiteral("ZSCREENMODE"), screenLabel);
    m_captions.insert(QStringLiteral("Trap"), trapLabel);
    m_captions.insert(QStringLiteral("ColorModel"), colorModeGroup);
    m_captions.insert(QStringLiteral("GBTn"), grayBox);
    m_captions.insert(QStringLiteral("Smoothing"), smoothingBox);
    m_captions.insert(QStringLiteral("Ecop"), ecoprintGroup);
    m_captions.insert(QStringLiteral("ZVGlossmode"), glossBox);
    m_captions.insert(QStringLiteral("Crep"), crepLabel);
    m_captions.insert(QStringLiteral("RCM"), rcmLabel);
    m_captions.insert(QStringLiteral("CIE"), cieLabel);
    m_captions.insert(QStringLiteral("Cadj"), adjustmentLabel);

    printQualityIcon->setAccessibleName(QStringLiteral("iconTrapping"));
    printQualityLabel->setAccessibleName(QStringLiteral("lblPrintQuality"));
    trapLabel->setAccessibleName(QStringLiteral("lblTrap"));
    trapCombo->setAccessibleName(QStringLiteral("cmbBxTrap"));
    glossBox->setAccessibleName(QStringLiteral("chkBxZVGlossMode"));
    cieLabel->setAccessibleName(QStringLiteral("lblCIE"));
    cieCombo->setAccessibleName(QStringLiteral("cmbBxCIE"));
    screenLabel->setAccessibleName(QStringLiteral("lblZVSCREENMODE"));
    screenCombo->setAccessibleName(QStringLiteral("cmbBxZVSCREENMODE"));
    resolutionLabel->setAccessibleName(QStringLiteral("lblResolution"));
    resolutionCombo->setAccessibleName(QStringLiteral("cmbBxResolution"));
    ecoprintGroup->setAccessibleName(QStringLiteral("butGroupEcop"));
    ecoprintLevelCombo->setAccessibleName(QStringLiteral("cmbBxEcop"));
    adjustmentLabel->setAccessibleName(QStringLiteral("lblAdjustment"));
    adjustmentButton->setAccessibleName(QStringLiteral("butAdjustment"));
    crepLabel->setAccessibleName(QStringLiteral("lblCrep"));
    crepCombo->setAccessibleName(QStringLiteral("cmbBxCrep"));
    rcmLabel->setAccessibleName(QStringLiteral("lblRCM"));
    rcmCombo->setAccessibleName(QStringLiteral("cmbBxRCM"));
    smoothingBox->setAccessibleName(QStringLiteral("chkBxSmoothing"));
    grayBox->setAccessibleName(QStringLiteral("chkBxGBTn"));

    // Before the protocol's connections: the page's own slots run first.
    connect(ecoprintGroup, SIGNAL(buttonClicked(int)), this, SLOT(ecoprintButtonToggled()));
    if (m_parentDialog)
        connect(ecoprintGroup, SIGNAL(buttonClicked(int)), m_parentDialog, SLOT(setConstraints()));
    connect(ecoprintLevelCombo, SIGNAL(currentIndexChanged(int)), this, SLOT(ecoprintComboBoxChanged()));
    if (m_parentDialog)
        connect(ecoprintLevelCombo, SIGNAL(currentIndexChanged(int)), m_parentDialog, SLOT(setConstraints()));
    // The colour-mode click goes to the parent's toggleColorMode before this page clears the
    // adjustment of the mode just left.
    connect(adjustmentButton, SIGNAL(clicked()), this, SLOT(showAdjustmentDialog()));
    if (m_parentDialog)
        connect(colorModeGroup, SIGNAL(buttonClicked(int)), m_parentDialog, SLOT(toggleColorMode()));
    connect(colorModeGroup, SIGNAL(buttonClicked(int)), this, SLOT(clearDialogSettings()));
}

QIcon ImagingTab::tabIcon()
{
    return cachedIcon(QStringLiteral(":/icons/tab-imaging.svg"));
}

QIcon ImagingTab::constraintTabIcon()
{
    return cachedIcon(QStringLiteral(":/icons/tab-imaging-constraint.svg"));
}

bool ImagingTab::isSupported()
{
    // The page is offered only when the model has at least one option bound here.
    return anyBoundOptionPresent();
}

// Rewrites the three captions and the button text with their current translations.
void ImagingTab::updateTexts()
{
    adjustmentLabel->setText(withColon(tr("Adjustment")));
    adjustmentButton->setText(tr("Settings..."));
    resolutionLabel->setText(withColon(tr("Resolution")));
}

void ImagingTab::clearConstraintMarks()
{
    Tab::clearConstraintMarks();
    // A disabled colour group is skipped, so it keeps its error mark.
    if (colorModeGroup->isEnabled())
        colorModeGroup->markError(false);
}

// ---- Reload ----------------------------------------------------------------

void ImagingTab::reloadPage()
{
    // Signals stay blocked throughout, so selections made while loading do not reach
    // setConstraints or toggleColorMode. The EcoPrint, resolution and colour steps run after
    // loadOptions, so their settings override what that pass left. markAllOptions runs last, over
    // the final state.
    blockAllSignals(true);
    initTabName();
    m_customMarks.clear();
    clearConstraintMarks();
    applyOptionStates();
    loadAdjustmentState();
    colorAdjustmentDialog->loadFromProfile();
    monoAdjustmentDialog->loadFromProfile();
    enableQualityWidgets();
    loadOptions();
    loadEcoprintState();
    loadResolutionFallback();
    applySingleColorModel();
    markAllOptions();
    blockAllSignals(false);
}

void ImagingTab::loadAdjustmentState()
{
    // A printer driven by a raster or PDF filter gets no adjustment pairs
    // (see collectOptions): values set there would be dropped unseen.
    const bool applied =
        (modelOption("Cadj") || modelOption("Madj")) && !currentOptionModel->hasDriverFilter();
    adjustmentButton->setEnabled(applied);
    adjustmentLabel->setEnabled(applied);
}

void ImagingTab::enableQualityWidgets()
{
    // These three are always enabled, whichever options the model offers.
    printQualityIcon->setEnabled(true);
    printQualityLabel->setEnabled(true);
    resolutionLabel->setEnabled(true);
}

void ImagingTab::loadResolutionFallback()
{
    // Without a model Resolution option, the combo shows a single "600 dpi" item in place of model
    // choices.
    if (modelOption("Resolution"))
        return;
    resolutionCombo->clear();
    resolutionCombo->addItem(tr("600 dpi"));
}

void ImagingTab::applySingleColorModel()
{
    const zOption *colorModel = modelOption("ColorModel");
    // With two or more choices, the group is left alone. With no ColorModel option at all, "Black
    // & white" is shown but the group stays enabled, which differs from the one-choice case.
    if (colorModel && colorModel->choiceCount() != 1)
        return;
    colorModeGroup->selectByName(tr("Black & white"));
    if (colorModel)
        colorModeGroup->setEnabled(false);
    colorModeGroup->setCaptionEnabledColor(true);
}

void ImagingTab::loadEcoprintState()
{
    zOption *eco = modelOption("Ecop");
    // Without an Ecop option, the group shows "Off", disabled, and the level combo is hidden.
    if (!eco) {
        ecoprintGroup->setEnabled(false);
        ecoprintLevelCombo->setVisible(false);
        ecoprintGroup->selectByName(tr("Off"));
        return;
    }
    // The printer's saved value wins. The option's default is used only when nothing is saved. For
    // example, nothing saved and a default of "Level2" gives "On" with level "Level2". A saved
    // "Off" gives "Off" even when the default is a level.
    const QString saved = readValueForKey(currentOptionModel->printerName(), QStringLiteral("Ecop"));
    const zChoice *defaultChoice = eco->defaultChoice();
    QString level;
    ecoprintGroup->setEnabled(true);
    if (isOnOrLevel(saved)) {
        ecoprintGroup->selectByName(tr("On"));
        // Each branch calls ecoprintButtonToggled so that the model's Ecop choice matches the
        // selected button.
        ecoprintButtonToggled();
        level = saved;
    } else if (saved.isEmpty() && defaultChoice && isOnOrLevel(defaultChoice->keyword())) {
        ecoprintGroup->selectByName(tr("On"));
        ecoprintButtonToggled();
        level = defaultChoice->keyword();
    } else {
        ecoprintGroup->selectByName(tr("Off"));
        ecoprintLevelCombo->setEnabled(false);
        ecoprintButtonToggled();
    }

    const QList<zChoice *> choices = eco->choices();
    // An option with fewer than three choices has no middle levels, so the combo stays hidden.
    if (choices.size() < 3) {
        ecoprintLevelCombo->setVisible(false);
        return;
    }
    ecoprintLevelCombo->setVisible(true);
    ecoprintLevelCombo->clear();
    int index = -1;
    // The first and the last choice (off and on) are the group's, not levels.
    for (int i = 1; i < choices.size() - 1; ++i) {
        // level stays a null string on the "Off" path, so no item is matched then. For example, a
        // saved "Level2" at choice 2 gives combo index 1.
        if (!level.isNull() && choices.at(i)->keyword() == level)
            index = i - 1;
        ecoprintLevelCombo->addItem(choices.at(i)->text());
    }
    // The middle level, or the last one a short list has.
    if (index < 0)
        index = qMin(2, ecoprintLevelCombo->count() - 1);
    ecoprintLevelCombo->setCurrentIndex(index);
}

// ---- EcoPrint --------------------------------------------------------------

void ImagingTab::ecoprintButtonToggled()
{
    // Index 0 is "Off". The combo is disabled before it is moved to index 2, so the
    // currentIndexChanged it emits is ignored by ecoprintComboBoxChanged and the model ends at
    // "Off".
    const int index = ecoprintGroup->checkedPushButtonIndex();
    zOption *eco = modelOption("Ecop");
    if (!eco)
        return;
    if (index == 0) {
        ecoprintLevelCombo->setEnabled(false);
        if (eco->choiceCount() == 6)
            ecoprintLevelCombo->setCurrentIndex(2);
        eco->setCurrentChoice(eco->findChoice(QStringLiteral("Off")));
        return;
    }
    // A two-state option has an "On" choice, and selecting it leaves the combo as it is. Otherwise
    // the model gets "Level3" and the combo becomes usable.
    if (zChoice *on = eco->findChoice(QStringLiteral("On"))) {
        eco->setCurrentChoice(on);
        return;
    }
    eco->setCurrentChoice(eco->findChoice(QStringLiteral("Level3")));
    ecoprintLevelCombo->setEnabled(true);
}

void ImagingTab::ecoprintComboBoxChanged()
{
    // A disabled combo means EcoPrint is off or locked, so its index must not change the model.
    if (!ecoprintLevelCombo->isEnabled())
        return;
    // Combo index i maps to "Level" followed by i+1. For example, index 2 gives "Level3". If the
    // option has no such choice, the model is left unchanged.
    const QString value = QStringLiteral("Level%1").arg(ecoprintLevelCombo->currentIndex() + 1);
    zOption *eco = modelOption("Ecop");
    if (zChoice *choice = eco ? eco->findChoice(value) : nullptr)
        eco->setCurrentChoice(choice);
}

// ---- Constraint pass -------------------------------------------------------

bool ImagingTab::enableOptions()
{
    const bool changed = Tab::enableOptions();
    zOption *eco = modelOption("Ecop");
    if (!eco || eco->choices().isEmpty())
        return changed;
    // A constraint on the first choice ("Off") forces EcoPrint on. Without one, the group is
    // simply re-enabled.
    if (!eco->choices().first()->isConstrained()) {
        ecoprintGroup->setEnabled(true);
        return changed;
    }
    // "Off" is ruled out: EcoPrint is forced on and locked.
    ecoprintGroup->setEnabled(false);
    ecoprintGroup->setCaptionEnabledColor(true);
    // When the group already shows "On", the lock is enough. Otherwise the group is moved to "On",
    // the model gets "On" (two choices) or "Level3", and true reports the change.
    if (ecoprintGroup->checkedIndex() != 0)
        return changed;
    ecoprintGroup->setButton(1);
    currentOptionModel->selectChoice(QStringLiteral("Ecop"),
                                     eco->choiceCount() == 2 ? QStringLiteral("On") : QStringLiteral("Level3"));
    ecoprintButtonToggled();
    return true;
}

bool ImagingTab::enableOptionsForButtonGroup(VelButtonGroup *group, zOption *option)
{
    const bool changed = Tab::enableOptionsForButtonGroup(group, option);
    // Only the colour model gets extra handling. Every other group keeps the base result alone.
    if (!option || option->keyword() != QLatin1String("ColorModel"))
        return changed;
    if (option->choiceCount() == 1) {
        colorModeGroup->selectByName(tr("Black & white"));
        colorModeGroup->setEnabled(false);
        colorModeGroup->setCaptionEnabledColor(true);
        return changed;
    }
    // A current keyword of "CMYK" or "RGB" selects button 0 ("Full color"), and any other keyword,
    // such as "Gray", selects button 1.
    if (const zChoice *current = option->currentChoice()) {
        const QString keyword = current->keyword();
        group->setButton(keyword == QLatin1String("CMYK") || keyword == QLatin1String("RGB") ? 0 : 1);
    }
    return changed;
}

// ---- Collecting ------------------------------------------------------------

OptionMap ImagingTab::collectOptions()
{
    // The bound controls as every page collects them; then what the page adds.
    Tab::collectOptions();
    // Without a model, the base collection is returned with nothing added.
    if (!currentOptionModel)
        return m_collected;
    const bool hasColorModel = modelOption("ColorModel") != nullptr;
    // A model without a ColorModel option still gets ColorModel=Gray.
    if (!hasColorModel)
        m_collected.insert(QStringLiteral("ColorModel"), QStringLiteral("Gray"));
    // The value follows the group, not the model's current choice. Button 0 gives "Off", and fewer
    // than three choices give "On". Otherwise the level comes from the combo, for example index 2
    // gives "Level3".
    if (const zOption *eco = modelOption("Ecop")) {
        QString value;
        if (ecoprintGroup->checkedPushButtonIndex() == 0)
            value = QStringLiteral("Off");
        else if (eco->choiceCount() < 3)
            value = QStringLiteral("On");
        else
            value = QStringLiteral("Level%1").arg(ecoprintLevelCombo->currentIndex() + 1);
        m_collected.insert(QStringLiteral("Ecop"), value);
    }
    const bool driverFilter = currentOptionModel->hasDriverFilter();
    // Colour adjustment pairs need a ColorModel option as well as no driver filter. Monochrome
    // pairs need only the absence of a driver filter.
    if (hasColorModel && !driverFilter) {
        for (const auto &pair : colorAdjustmentDialog->optionPairs())
            m_collected.insert(pair.first, pair.second);
    }
    if (!driverFilter) {
        for (const auto &pair : monoAdjustmentDialog->optionPairs())
            m_collected.insert(pair.first, pair.second);
    }
    return m_collected;
}

OptionMap ImagingTab::collectExtraOptions()
{
    // The page adds nothing beyond collectOptions.
    return OptionMap();
}

// ---- Colour mode -----------------------------------------------------------

void ImagingTab::clearDialogSettings(int mode)
{
    // Index 0 is "Full color": leaving black and white resets the monochrome
    // adjustment, leaving colour the colour adjustment.
    if (mode == 0)
        monoAdjustmentDialog->resetStates();
    else
        colorAdjustmentDialog->resetStates();
}

void ImagingTab::clearDialogSettings()
{
    // Connected to the group's click, so the checked index is the mode just chosen.
    clearDialogSettings(colorModeGroup->checkedIndex());
}

void ImagingTab::showAdjustmentDialog()
{
    // exec() blocks until the dialog closes. Index 0 opens the colour dialog, and any other index
    // opens the monochrome one.
    if (colorModeGroup->checkedIndex() == 0)
        colorAdjustmentDialog->exec();
    else
        monoAdjustmentDialog->exec();
}
