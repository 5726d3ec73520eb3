/*
 * Builds the "Basic" page and ties its four combos and three button groups to model keywords
 * through m_bindings and m_captions; the inherited Tab methods load, mark, enable and collect the
 * controls from those maps. On top of that, the page keeps any "Custom" size out of the size list
 * and collects the media size under four extra keys. Conflicts on those keys are shown on the size
 * caption. A colour model with one choice, or none, is shown as "Black & white". The constructor
 * builds the widgets, connects the option signals and lays them out, in that order. The colour
 * group's link to the parent's toggleColorMode is added last.
 */
#include "generaltab.h"

#include "caption.h"
#include "comboboxex.h"
#include "framelines.h"
#include "globals.h"
#include "iconcache.h"
#include "optionmodel.h"
#include "velbuttongroup.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// The media size travels under these keys as well.
const char *const kPageSizeCopies[] = {"PageRegion", "ImageableArea", "PaperDimension", "MediaSize"};

} // namespace

GeneralTab::GeneralTab(QWidget *parent)
    : Tab(parent)
{
    // The layout code below dereferences every widget pointer, and each one stays null until
    // createWidgets has run.
    createWidgets();
    connectOptionSignals();

    QGridLayout *left = new QGridLayout;
    QGridLayout *right = new QGridLayout;
    layOutTwoColumns(this, left, right);

    // Labels hug the bottom of their cell and combos the top, so each caption sits right against
    // the combo in the row below it.
    const Qt::Alignment labelAlign = Qt::AlignLeft | Qt::AlignBottom;
    const Qt::Alignment comboAlign = Qt::AlignLeft | Qt::AlignTop;
    left->addWidget(lblPageSize, 0, 1, labelAlign);
    left->addWidget(cmbBxPageSize, 1, 1, comboAlign);
    left->addWidget(lblMediaType, 2, 1, labelAlign);
    left->addWidget(cmbBxMediaType, 3, 1, comboAlign);
    left->addWidget(lblInputSlot, 4, 1, labelAlign);
    left->addWidget(cmbBxInputSlot, 5, 1, comboAlign);
    // Row 6 is left empty, which leaves a gap between the source and destination pairs.
    left->addWidget(lblOutputBin, 7, 1, labelAlign);
    left->addWidget(cmbBxOutputBin, 8, 1, comboAlign);
    // The stretch column 2 and row 12 take up spare space, which keeps the sections packed at the
    // top left.
    left->setColumnStretch(2, 1);
    left->setRowStretch(12, 1);

    right->addWidget(butGroupCol, 0, 0, 1, 2, Qt::AlignLeft);
    right->addWidget(newSectionLine(this, QFrame::HLine), 1, 0, 1, 4);
    right->addWidget(butGroupDuplex, 2, 0, 1, 3, Qt::AlignLeft);
    right->addWidget(newSectionLine(this, QFrame::HLine), 3, 0, 1, 4);
    right->addWidget(butGroupColorModelGeneral, 4, 0, 1, 2, Qt::AlignLeft);
    right->setColumnStretch(2, 1);
    right->setRowStretch(9, 1);

    // Only the duplex and colour groups get this style; the collate group keeps its default look.
    const QString groupStyle =
        QStringLiteral("VelButtonGroup{ none; margin-top: 8px; margin-bottom: 8px } QPushButton { border: none; outline: } ");
    butGroupDuplex->setStyleSheet(groupStyle);
    butGroupColorModelGeneral->setStyleSheet(groupStyle);

    // The tab order runs through the four combos and then into the two collate buttons, by their
    // positions 0 and 1.
    setTabOrder(cmbBxPageSize, cmbBxMediaType);
    setTabOrder(cmbBxMediaType, cmbBxInputSlot);
    setTabOrder(cmbBxInputSlot, cmbBxOutputBin);
    setTabOrder(cmbBxOutputBin, butGroupCol->buttonAt(0));
    setTabOrder(butGroupCol->buttonAt(0), butGroupCol->buttonAt(1));

    // After the protocol's connections: the choice is stored and checked
    // before the other page's colour group follows.
    if (parent)
        connect(butGroupColorModelGeneral, SIGNAL(buttonClicked(int)), parent, SLOT(toggleColorMode()));
}

void GeneralTab::initTabName()
{
    m_tabName = tr("Basic");
}

void GeneralTab::createWidgets()
{
    // createWidgets sets the tab name itself, so the name exists before any layout or reload.
    initTabName();

    lblPageSize = new QLabel(withColon(tr("Media size")), this);
    lblPageSize->setAccessibleName(QStringLiteral("lblPageSize"));
    cmbBxPageSize = new ComboBoxEx(this);
    cmbBxPageSize->setAccessibleName(QStringLiteral("cmbBxPageSize"));
    lblMediaType = new QLabel(withColon(tr("Media type")), this);
    lblMediaType->setAccessibleName(QStringLiteral("lblMediaType"));
    cmbBxMediaType = new ComboBoxEx(this);
    cmbBxMediaType->setAccessibleName(QStringLiteral("cmbBxMediaType"));
    lblInputSlot = new QLabel(withColon(tr("Source")), this);
    lblInputSlot->setAccessibleName(QStringLiteral("lblInputSlot"));
    cmbBxInputSlot = new ComboBoxEx(this);
    cmbBxInputSlot->setAccessibleName(QStringLiteral("cmbBxInputSlot"));
    lblOutputBin = new QLabel(withColon(tr("Destination")), this);
    lblOutputBin->setAccessibleName(QStringLiteral("lblOutputBin"));
    cmbBxOutputBin = new ComboBoxEx(this);
    cmbBxOutputBin->setAccessibleName(QStringLiteral("cmbBxOutputBin"));
    // A fixed width of 215 keeps the four combos the same width, whatever their item texts are.
    for (ComboBoxEx *combo : {cmbBxPageSize, cmbBxMediaType, cmbBxInputSlot, cmbBxOutputBin})
        combo->setFixedWidth(215);

    butGroupCol = new VelButtonGroup(this, withColon(tr("Collate")) + QLatin1Char(' '));
    butGroupCol->setAccessibleName(QStringLiteral("butGroupCol"));
    butGroupCol->addButton(tr("Off"), QStringLiteral(":/icons/collate-off.svg"), QStringLiteral("Off"));
    butGroupCol->addButton(tr("On"), QStringLiteral(":/icons/collate-on.svg"), QStringLiteral("On"));

    butGroupDuplex = new VelButtonGroup(this, withColon(tr("Duplex")) + QLatin1Char(' '));
    butGroupDuplex->setAccessibleName(QStringLiteral("butGroupDuplex"));
    butGroupDuplex->addButton(tr("Off"), QStringLiteral(":/icons/duplex-off.svg"), QStringLiteral("Off"));
    butGroupDuplex->addButton(tr("Long edge"), QStringLiteral(":/icons/duplex-long.svg"), QStringLiteral("Long edge"));
    butGroupDuplex->addButton(tr("Short edge"), QStringLiteral(":/icons/duplex-short.svg"), QStringLiteral("Short edge"));

    butGroupColorModelGeneral = new VelButtonGroup(this, withColon(tr("Color")) + QLatin1Char(' '));
    butGroupColorModelGeneral->setAccessibleName(QStringLiteral("butGroupColorModelGeneral"));
    butGroupColorModelGeneral->setFixedWidth(200);
    butGroupColorModelGeneral->addButton(tr("Full color"), QStringLiteral(":/icons/color.svg"), QStringLiteral("Full color"));
    butGroupColorModelGeneral->addButton(tr("Black & white"), QStringLiteral(":/icons/monochrome.svg"), QStringLiteral("Black & white"));

    // Each entry ties a model keyword to the control that shows and collects it.
    m_bindings.insert(QStringLiteral("PageSize"), cmbBxPageSize);
    m_bindings.insert(QStringLiteral("MediaType"), cmbBxMediaType);
    m_bindings.insert(QStringLiteral("InputSlot"), cmbBxInputSlot);
    m_bindings.insert(QStringLiteral("OutputBin"), cmbBxOutputBin);
    m_bindings.insert(QStringLiteral("Coll"), butGroupCol);
    m_bindings.insert(QStringLiteral("Duplex"), butGroupDuplex);
    m_bindings.insert(QStringLiteral("ColorModel"), butGroupColorModelGeneral);

    // The colour group has no caption entry: it is locked, not marked.
    m_captions.insert(QStringLiteral("PageSize"), lblPageSize);
    m_captions.insert(QStringLiteral("MediaType"), lblMediaType);
    m_captions.insert(QStringLiteral("InputSlot"), lblInputSlot);
    m_captions.insert(QStringLiteral("OutputBin"), lblOutputBin);
    m_captions.insert(QStringLiteral("Coll"), butGroupCol);
    m_captions.insert(QStringLiteral("Duplex"), butGroupDuplex);
}

// Choices are added in model order, and only those whose keyword is exactly "Custom" are left out.
// For example, choices A4, Letter and Custom give a combo with the two items A4 and Letter.
void GeneralTab::addComboBoxItems(ComboBoxEx *combo, zOption *option)
{
    // The page never offers a custom size; only the keyword tells it apart.
    for (const zChoice *choice : option->choices()) {
        if (choice->keyword() == QLatin1String("Custom"))
            continue;
        combo->addItem(choice->text());
    }
}

QIcon GeneralTab::tabIcon()
{
    return cachedIcon(QStringLiteral(":/icons/tab-basic.svg"));
}

QIcon GeneralTab::constraintTabIcon()
{
    return cachedIcon(QStringLiteral(":/icons/tab-basic-constraint.svg"));
}

// The page applies whenever a model is loaded, whichever options the model has.
bool GeneralTab::isSupported()
{
    return currentOptionModel != nullptr;
}

// Option states are applied first, and then the captions are rewritten. After this the size
// caption reads "Print size" instead of the "Media size" set at creation.
void GeneralTab::updateLabels()
{
    applyOptionStates();
    lblOutputBin->setText(withColon(tr("Destination")));
    lblInputSlot->setText(withColon(tr("Source")));
    lblPageSize->setText(withColon(tr("Print size")));
}

// The selection is made in every case, but the group is disabled only when asked.
// setCaptionEnabledColor keeps the caption drawn in its enabled colour even while the group is
// disabled.
void GeneralTab::lockSingleColorMode(bool disable)
{
    butGroupColorModelGeneral->selectByName(tr("Black & white"));
    if (disable)
        butGroupColorModelGeneral->setEnabled(false);
    butGroupColorModelGeneral->setCaptionEnabledColor(true);
}

void GeneralTab::reloadPage()
{
    // Signals stay blocked for the whole reload, so loading choices into the controls does not
    // fire slots such as the parent's toggleColorMode.
    blockAllSignals(true);
    initTabName();
    m_customMarks.clear();
    clearConstraintMarks();
    updateLabels();
    loadOptions();
    markAllOptions();
    enableOptions();

    // The colour lock comes after loadOptions and enableOptions, so it overrides whatever those
    // passes set on the group.
    const zOption *colorModel = currentOptionModel ? currentOptionModel->option(QStringLiteral("ColorModel")) : nullptr;
    if (!colorModel)
        lockSingleColorMode(false); // the load has disabled the group already
    else if (colorModel->choiceCount() == 1)
        lockSingleColorMode(true);
    // update() repaints the group after the lock has changed its selection and caption colour.
    butGroupColorModelGeneral->update();
    blockAllSignals(false);
}

OptionMap GeneralTab::collectOptions()
{
    // m_collected is rebuilt from the base map on every call, so keys from an earlier call do not
    // carry over.
    const OptionMap collected = Tab::collectOptions();
    m_collected.clear();
    for (const OptionMap::Entry &entry : collected) {
        m_collected.insert(entry.first, entry.second);
        // For example, PageSize=A4 also adds PageRegion, ImageableArea, PaperDimension and
        // MediaSize, each set to A4.
        if (entry.first == QLatin1String("PageSize")) {
            for (const char *key : kPageSizeCopies)
                m_collected.insert(QLatin1String(key), entry.second);
        }
    }
    return m_collected;
}

QString GeneralTab::optionCaption(const QString &keyword) const
{
    // A conflict reported on any of the four copy keys points at the size caption instead of
    // finding no caption of its own.
    for (const char *key : kPageSizeCopies) {
        if (keyword == QLatin1String(key))
            return Tab::optionCaption(QStringLiteral("PageSize"));
    }
    return Tab::optionCaption(keyword);
}

void GeneralTab::clearConstraintMarks()
{
    Tab::clearConstraintMarks();
    // The colour group has no caption entry, so its error mark is cleared here, apart from the
    // base pass.
    butGroupColorModelGeneral->markError(false);
}

bool GeneralTab::enableOptionsForButtonGroup(VelButtonGroup *group, zOption *option)
{
    // The base result is returned unchanged. After the base pass has enabled the group, a
    // ColorModel option with one choice is locked again.
    const bool moved = Tab::enableOptionsForButtonGroup(group, option);
    if (option && option->keyword() == QLatin1String("ColorModel") && option->choiceCount() == 1)
        lockSingleColorMode(true);
    return moved;
}
