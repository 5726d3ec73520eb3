/*
 * Builds and runs the Watermark page: the watermark switch with its text, font, size, colour,
 * angle, style, fill and repeat controls, an editor for named custom watermarks, and the super
 * watermark switch with its list. Each option control is bound to a PPD keyword in m_bindings,
 * which collectOptions walks to build the option values. A reload clears the records in
 * customWatermarks and reads them back from the stored "CustomWatermarkStore" lines, or seeds one
 * from the PPD defaults. It then lists them after a separator in the text combo and loads the
 * selection into the editor. Collecting first saves the editor into the selected record, then
 * sends a custom text quoted for lpoptions and returns every record and the selection as extra
 * values to store.
 */
#include "watermarktab.h"

#include "caption.h"
#include "comboboxex.h"
#include "globals.h"
#include "iconcache.h"
#include "optionmodel.h"
#include "settingsfiles.h"
#include "velcheckboxbutton.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolTip>

#include <initializer_list>

namespace {

// Preset texts as shown in the text combo; isPresetWatermarkText keeps them out of the custom list
// and out of the quoted text sent with the options.
const char *const kPresetTexts[] = {"CONFIDENTIAL", "ORIGINAL", "COPY", "DO NOT PHOTOCOPY", "DRAFT", "FINAL", "PROOF"};
// PPD choice keywords of the presets; a Wtxt default equal to one of them names no custom
// watermark.
const char *const kPresetKeywords[] = {"Confidential", "Original", "Copy", "DoNotPhotoCopy", "Draft", "Final", "Proof"};
// A custom text stands in the PPD as its name behind a prefix of this length.
const int kCustomKeywordPrefix = 7;

const QString kWtxt = QStringLiteral("Wtxt");
const QString kSuper = QStringLiteral("ZVSuperWatermark");

bool isPresetKeyword(const QString &keyword)
{
    for (const char *preset : kPresetKeywords) {
        if (keyword == QLatin1String(preset))
            return true;
    }
    return false;
}

// True only with a model loaded, which is why callers such as fillColorCombo may use
// currentOptionModel after it.
bool hasOption(const char *keyword)
{
    return currentOptionModel && currentOptionModel->option(QLatin1String(keyword));
}

// Index of the first item whose shown text equals text exactly, case included, or -1 when none
// does.
int itemWithText(const ComboBoxEx *combo, const QString &text)
{
    return combo->findData(text, Qt::DisplayRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

// The saved value of key for the current printer, read with an empty printer name when no model is
// loaded.
QString storedValue(const QString &key)
{
    return readValueForKey(currentOptionModel ? currentOptionModel->printerName() : QString(), key);
}

} // namespace

// Widgets must exist before connectOptionSignals and before the grid places them. Column 0 holds
// the two switches, each over two rows, and column 1 the controls they govern. The stretch on
// column 3 and row 17 keeps everything packed at the top left.
WatermarkTab::WatermarkTab(QWidget *parent)
    : Tab(parent)
{
    createWidgets();
    connectOptionSignals();

    QGridLayout *grid = new QGridLayout(this);
    const Qt::Alignment captionAlign = Qt::AlignLeft | Qt::AlignBottom;
    const Qt::Alignment comboAlign = Qt::AlignLeft | Qt::AlignTop;
    grid->addWidget(lblWatermark, 0, 0, 1, 2);
    grid->addWidget(chkButWatermark, 1, 0, 2, 1);
    grid->addWidget(lblWtxt, 1, 1, 1, 2, captionAlign);
    grid->addWidget(cmbBxWtxt, 2, 1, 1, 2, comboAlign);

    QGridLayout *details = new QGridLayout;
    details->addWidget(lblWFnt, 0, 0);
    details->addWidget(cmbBxWFnt, 1, 0);
    details->addWidget(lblWSze, 0, 1);
    details->addWidget(cmbBxWsze, 1, 1);
    details->addWidget(lblWClr, 2, 0);
    details->addWidget(cmbBxClr, 3, 0);
    details->addWidget(lblWang, 2, 1);
    details->addWidget(cmbBxWang, 3, 1);
    grid->addLayout(details, 3, 1, 1, 2, Qt::AlignLeft);

    grid->addWidget(lblWtrans, 4, 1, captionAlign);
    grid->addWidget(cmbBxWtrans, 5, 1, comboAlign);
    grid->addWidget(lblWtyp, 6, 1, captionAlign);
    grid->addWidget(cmbBxWtyp, 7, 1, comboAlign);
    grid->addWidget(lblCustomWatermark, 8, 1, 1, 2, captionAlign);
    grid->addWidget(lnEditCustomWatermark, 9, 1, 1, 2, comboAlign);
    grid->addWidget(chkBxWFlg, 10, 1, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
    QHBoxLayout *buttons = new QHBoxLayout;
    buttons->addWidget(butNewCustomWatermark);
    buttons->addWidget(butDeleteCustomWatermark);
    buttons->addWidget(butSaveCustomWatermark);
    grid->addLayout(buttons, 11, 1, 1, 2, Qt::AlignLeft);

    QFrame *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    grid->addWidget(line, 12, 0, 1, 3);
    grid->addWidget(chkButSuperWatermark, 13, 0, 2, 1);
    grid->addWidget(lblSuperWatermark, 13, 1);
    grid->addWidget(cmbBxSuperWatermark, 14, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(17, 1);
}

void WatermarkTab::initTabName()
{
    m_tabName = tr("Watermark");
    m_tabName = tabName();
}

// Creates every control and registers each option-bound one in m_bindings (keyword to widget) and
// its label in m_captions. It then ties the dependent controls to the two switches and wires the
// slots. The name field takes at most 32 characters.
void WatermarkTab::createWidgets()
{
    initTabName();
    const QString noDefault = QStringLiteral("no_default");

    cmbBxWtxt = new ComboBoxEx(this);
    lnEditCustomWatermark = new QLineEdit(this);
    lnEditCustomWatermark->setAccessibleName(QStringLiteral("lnEditCustomWatermark"));
    lnEditCustomWatermark->setMaxLength(32);
    // lpoptions writes a text without blanks or quotes unquoted, and CUPS
    // then reads a leading "{" as the start of a collection that swallows
    // the options after it; "#" starts a comment there.
    lnEditCustomWatermark->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\\s{][^#]*")), lnEditCustomWatermark));
    // Shows the rule just below the field whenever the validator refuses a keystroke.
    connect(lnEditCustomWatermark, &QLineEdit::inputRejected, this, [this] {
        QToolTip::showText(lnEditCustomWatermark->mapToGlobal(QPoint(0, lnEditCustomWatermark->height())),
                           tr("A watermark text cannot begin with a blank or \"{\" and cannot hold \"#\"."),
                           lnEditCustomWatermark);
    });
    butNewCustomWatermark = new QPushButton(tr("New"), this);
    butNewCustomWatermark->setAccessibleName(QStringLiteral("butNewCustomWatermark"));
    butSaveCustomWatermark = new QPushButton(tr("Save"), this);
    butSaveCustomWatermark->setAccessibleName(QStringLiteral("butSaveCustomWatermark"));
    butDeleteCustomWatermark = new QPushButton(tr("Delete"), this);
    butDeleteCustomWatermark->setAccessibleName(QStringLiteral("butDeleteCustomWatermark"));
    chkBxWFlg = new QCheckBox(tr("Repeat watermark"), this);
    chkBxWFlg->setAccessibleName(QStringLiteral("chkBxWFlg"));
    lblWtxt = new QLabel(withColon(tr("Text")), this);
    lblWtxt->setAccessibleName(QStringLiteral("lblWtxt"));
    lblWatermark = new QLabel(tr("Watermark/Stamp"), this);
    lblWatermark->setAccessibleName(QStringLiteral("lblWatermark"));
    chkButWatermark = new VelCheckBoxButton(this, tr("Watermark"), QIcon(QStringLiteral(":/icons/watermark.svg")));
    chkButWatermark->setAccessibleName(QStringLiteral("chkButWatermark"));

    m_bindings.insert(QStringLiteral("Wren"), chkButWatermark);
    m_captions.insert(QStringLiteral("Wren"), chkButWatermark);
    m_bindings.insert(kWtxt, cmbBxWtxt);
    m_captions.insert(kWtxt, lblWtxt);

    // One row per option-bound detail combo: its keyword, the members that receive the new label
    // and combo, their accessible names and the label text.
    struct Detail
    {
        const char *keyword;
        QLabel **caption;
        ComboBoxEx **combo;
        const char *captionName;
        const char *comboName;
        QString text;
    };
    const Detail details[] = {
        {"Wfnt", &lblWFnt, &cmbBxWFnt, "lblWFnt", "cmbBxWFnt", tr("Font")},
        {"Wsze", &lblWSze, &cmbBxWsze, "lblWSze", "cmbBxWsze", tr("Size")},
        {"Wclr", &lblWClr, &cmbBxClr, "lblWClr", "cmbBxClr", tr("Color")},
        {"Wang", &lblWang, &cmbBxWang, "lblWang", "cmbBxWang", tr("Angle")},
        {"Wtrans", &lblWtrans, &cmbBxWtrans, "lblWtrans", "cmbBxWtrans", tr("Style")},
        {"Wtyp", &lblWtyp, &cmbBxWtyp, "lblWtyp", "cmbBxWtyp", tr("Fill")},
    };
    // Creates each label and combo through the stored member addresses, so the members are set
    // before the dependents list below reads them.
    for (const Detail &detail : details) {
        *detail.caption = new QLabel(withColon(detail.text), this);
        (*detail.caption)->setAccessibleName(QLatin1String(detail.captionName));
        *detail.combo = new ComboBoxEx(this);
        (*detail.combo)->setAccessibleName(QLatin1String(detail.comboName));
        m_bindings.insert(QLatin1String(detail.keyword), *detail.combo);
        m_captions.insert(QLatin1String(detail.keyword), *detail.caption);
    }
    lblCustomWatermark = new QLabel(tr("Custom watermark:"), this);
    lblCustomWatermark->setAccessibleName(QStringLiteral("lblCustomWatermark"));
    chkButSuperWatermark =
        new VelCheckBoxButton(this, tr("Super watermark"), QIcon(QStringLiteral(":/icons/super-watermark.svg")));
    chkButSuperWatermark->setAccessibleName(QStringLiteral("chkButSuperWatermark"));
    lblSuperWatermark = new QLabel(withColon(tr("Super watermark")), this);
    lblSuperWatermark->setAccessibleName(QStringLiteral("lblSuperWatermark"));
    cmbBxSuperWatermark = new ComboBoxEx(this);
    cmbBxSuperWatermark->setAccessibleName(QStringLiteral("cmbBxSuperWatermark"));

    m_bindings.insert(QStringLiteral("Wflg"), chkBxWFlg);
    m_captions.insert(QStringLiteral("Wflg"), chkBxWFlg);
    m_bindings.insert(QStringLiteral("cSuper"), chkButSuperWatermark);
    // Bound only so that a reload blocks its signals too.
    m_bindings.insert(QStringLiteral("cCustom"), lnEditCustomWatermark);
    m_bindings.insert(kSuper, cmbBxSuperWatermark);
    m_captions.insert(kSuper, lblSuperWatermark);

    for (QWidget *dependent : std::initializer_list<QWidget *>{
             butNewCustomWatermark, butSaveCustomWatermark, butDeleteCustomWatermark, lblWtxt, cmbBxWtxt, lblWFnt,
             cmbBxWFnt, lblWSze, cmbBxWsze, lblWClr, cmbBxClr, lblWang, cmbBxWang, lblWtrans, cmbBxWtrans, lblWtyp,
             cmbBxWtyp, lblCustomWatermark, lnEditCustomWatermark, chkBxWFlg})
        chkButWatermark->addDependent(dependent, noDefault);
    chkButSuperWatermark->addDependent(lblSuperWatermark, noDefault);
    // Worded apart: some languages give "None" the gender of the watermark.
    chkButSuperWatermark->addDependent(cmbBxSuperWatermark, tr("None", "super watermark"), QStringLiteral("None"));
    m_checkButtons.append(chkButSuperWatermark);

    connect(lnEditCustomWatermark, SIGNAL(textChanged(QString)), this, SLOT(handleCustomWatermarkTextEdit()));
    connect(butNewCustomWatermark, SIGNAL(clicked()), this, SLOT(createNewCustomWatermark()));
    connect(butDeleteCustomWatermark, SIGNAL(clicked()), this, SLOT(deleteCustomWatermark()));
    connect(butSaveCustomWatermark, SIGNAL(clicked()), this, SLOT(editCustomWatermark()));
    // The text combo's currentIndexChanged(QString) hands the newly current item's text to
    // handleWatermarkSelection.
    connect(cmbBxWtxt, SIGNAL(currentIndexChanged(QString)), this, SLOT(handleWatermarkSelection(QString)));
    connect(chkButWatermark, SIGNAL(toggled(bool)), this, SLOT(toggleWatermarkSection(bool)));
    connect(chkButSuperWatermark, SIGNAL(toggled(bool)), this, SLOT(toggleSuperWatermark(bool)));
}

// Before each reload, forbids the red, green and blue watermark colours while ColorModel is Gray,
// one constraint per colour. Nothing is added unless both options exist and are valid.
void WatermarkTab::beforeReload()
{
    if (!currentOptionModel)
        return;
    const zOption *colorModel = currentOptionModel->option(QStringLiteral("ColorModel"));
    const zOption *color = currentOptionModel->option(QStringLiteral("Wclr"));
    if (!colorModel || !color || !colorModel->isValid() || !color->isValid())
        return;
    for (const char *blocked : {"Red", "Green", "Blue"})
        currentOptionModel->addConstraint(QStringLiteral("ColorModel"), QStringLiteral("Gray"), QStringLiteral("Wclr"),
                                          QLatin1String(blocked));
}

QIcon WatermarkTab::tabIcon()
{
    return cachedIcon(QStringLiteral(":/icons/tab-watermark.svg"));
}

QIcon WatermarkTab::constraintTabIcon()
{
    return cachedIcon(QStringLiteral(":/icons/tab-watermark-constraint.svg"));
}

bool WatermarkTab::isSupported()
{
    return anyBoundOptionPresent();
}

// Compares with the shown preset texts, not the PPD keywords: "DO NOT PHOTOCOPY" matches,
// "DoNotPhotoCopy" does not.
bool WatermarkTab::isPresetWatermarkText(const QString &text)
{
    for (const char *preset : kPresetTexts) {
        if (text == QLatin1String(preset))
            return true;
    }
    return false;
}

// Order matters. Signals stay blocked so none of the programmatic changes below reach the slots.
// customWatermarks is cleared first, so loadCustomWatermarks always reads the stored records back
// here. The colour list is completed before the records are listed. The editor is loaded from the
// resulting selection, and only then does toggleWatermarkSection set the enabled states.
void WatermarkTab::reloadPage()
{
    blockAllSignals(true);
    beforeReload();
    m_customMarks.clear();
    updateSuperWatermarkState();
    initTabName();
    applyOptionStates();
    loadOptions();
    lnEditCustomWatermark->clear();
    customWatermarks.clear();
    removeCustomEntry();
    fillColorCombo();
    loadCustomWatermarks();
    handleWatermarkSelection(cmbBxWtxt->currentText());
    markAllOptions();
    toggleWatermarkSection(chkButWatermark->isChecked());
    blockAllSignals(false);
}

// Removes the first text item shown as the translated "Custom", if there is one.
void WatermarkTab::removeCustomEntry()
{
    const int item = itemWithText(cmbBxWtxt, tr("Custom"));
    if (item >= 0)
        cmbBxWtxt->removeItem(item);
}

// Gives the colour combo a "Black" item when the printer has a watermark switch but its colour
// option is missing or offers a single choice; the forced-black paths find that item by its text.
void WatermarkTab::fillColorCombo()
{
    if (!hasOption("Wren"))
        return;
    const zOption *color = currentOptionModel->option(QStringLiteral("Wclr"));
    if (!color || color->choiceCount() == 1)
        cmbBxClr->addItem(tr("Black"));
}

// With no super watermark option the switch is unchecked and disabled. Otherwise it is checked
// when the value saved for this printer holds "UF" or "SF" anywhere in it.
void WatermarkTab::updateSuperWatermarkState()
{
    if (!currentOptionModel || !currentOptionModel->option(kSuper)) {
        chkButSuperWatermark->setChecked(false);
        chkButSuperWatermark->setEnabled(false);
        return;
    }
    chkButSuperWatermark->setEnabled(true);
    const QString stored = storedValue(kSuper);
    chkButSuperWatermark->setChecked(stored.contains(QLatin1String("UF")) || stored.contains(QLatin1String("SF")));
}

void WatermarkTab::toggleWatermarkSection(bool on)
{
    // Reset comes first when switching off, so the editor is back at its defaults and the text
    // combo on its first item before the controls are greyed.
    if (!on)
        resetCustomEditor();
    // Keeps the model's Wren choice in step with the switch.
    if (currentOptionModel)
        currentOptionModel->selectChoice(QStringLiteral("Wren"), on ? QStringLiteral("True") : QStringLiteral("False"));
    for (QWidget *control : std::initializer_list<QWidget *>{lblWtxt, cmbBxWtxt, lblWFnt, cmbBxWFnt, lblWSze, cmbBxWsze})
        control->setEnabled(on);
    // Colour follows the switch only on printers with a ColorModel option. Elsewhere it stays
    // disabled on Black, or on no item (index -1) if the list has no Black.
    if (hasOption("ColorModel")) {
        cmbBxClr->setEnabled(on);
        lblWClr->setEnabled(on);
    } else {
        cmbBxClr->setEnabled(false);
        lblWClr->setEnabled(false);
        cmbBxClr->setCurrentIndex(itemWithText(cmbBxClr, tr("Black")));
    }
    // Switching on refreshes the buttons and reloads the editor from the selected text; switching
    // off returns the text combo to its first item.
    if (on) {
        updateCustomWatermarkButtons();
        handleWatermarkSelection(cmbBxWtxt->currentText());
    } else {
        cmbBxWtxt->setCurrentIndex(0);
    }
    for (QWidget *control : std::initializer_list<QWidget *>{lblWang, cmbBxWang, lblWtrans, cmbBxWtrans, lblWtyp,
                                                            cmbBxWtyp, lblCustomWatermark, lnEditCustomWatermark,
                                                            chkBxWFlg})
        control->setEnabled(on);
}

// Unchecking returns the super watermark list to its first item, and only when the printer has
// that option; checking changes nothing.
void WatermarkTab::toggleSuperWatermark(bool on)
{
    if (!on && currentOptionModel && currentOptionModel->option(kSuper))
        cmbBxSuperWatermark->setCurrentIndex(0);
}

void WatermarkTab::handleCustomWatermarkTextEdit()
{
    updateCustomWatermarkButtons();
}

// New needs a non-empty name that is not already an item of the text combo, preset or custom. Save
// needs the watermark switch on. Delete needs the name to have a record. Example: typing "Mine"
// with the switch on and no such record enables New and Save only.
void WatermarkTab::updateCustomWatermarkButtons()
{
    const QString name = lnEditCustomWatermark->text();
    // Nor a name set from elsewhere that CUPS could not hold (see the field's validator).
    const bool newEnabled = !name.isEmpty() && !name.startsWith(QLatin1Char('{')) && itemWithText(cmbBxWtxt, name) < 0;
    const bool saveEnabled = chkButWatermark->isChecked();
    const bool deleteEnabled = customWatermarks.contains(name);
    butNewCustomWatermark->setEnabled(newEnabled);
    butSaveCustomWatermark->setEnabled(saveEnabled);
    butDeleteCustomWatermark->setEnabled(deleteEnabled);

    // Tab order runs from the name field through the enabled buttons to the repeat box. Only the
    // three button combinations tested here are chained; any other goes straight from the field to
    // the check box.
    QList<QWidget *> chain{lnEditCustomWatermark};
    if (newEnabled && !saveEnabled && !deleteEnabled)
        chain << butNewCustomWatermark;
    else if (newEnabled && saveEnabled && !deleteEnabled)
        chain << butNewCustomWatermark << butSaveCustomWatermark;
    else if (!newEnabled && saveEnabled && deleteEnabled)
        chain << butDeleteCustomWatermark << butSaveCustomWatermark;
    chain << chkBxWFlg;
    for (int i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
}

// ---- Custom watermark records ---------------------------------------------

WatermarkRecord WatermarkTab::recordFromEditor() const
{
    // Same order as the first six entries of watermarkRecordFields; each value is the combo's
    // current index, -1 when nothing is selected.
    const ComboBoxEx *combos[] = {cmbBxWFnt, cmbBxWsze, cmbBxClr, cmbBxWang, cmbBxWtrans, cmbBxWtyp};
    WatermarkRecord record;
    for (int i = 0; i < 6; ++i)
        record.insert(QLatin1String(watermarkRecordFields[i]), combos[i]->currentIndex());
    record.insert(QStringLiteral("repeat"), chkBxWFlg->isChecked() ? 1 : 0);
    return record;
}

void WatermarkTab::storeRecord(const QString &name, const WatermarkRecord &record)
{
    // An empty name would be listed as an item that looks like the separator.
    if (!name.isEmpty())
        customWatermarks.insert(name, record);
}

void WatermarkTab::selectTextItem(const QString &text)
{
    // An empty text selects nothing instead of the separator; a name not in the list also gives
    // -1.
    cmbBxWtxt->setCurrentIndex(text.isEmpty() ? -1 : itemWithText(cmbBxWtxt, text));
}

void WatermarkTab::createNewCustomWatermark()
{
    // Refilling the combo re-selects and so rewrites the edit: take the name first.
    const QString name = lnEditCustomWatermark->text();
    // A record already stored under this name is replaced.
    storeRecord(name, recordFromEditor());
    fillWatermarkCombo();
    updateCustomWatermarkButtons();
    selectTextItem(name);
}

// Its name is the typed text, or the selected text when nothing is typed. The record under the
// selected text is removed first, so selecting "Mine", typing "Ours" and saving renames it. With a
// preset selected and nothing typed, the record is kept under the preset's name; such records are
// stored and reloaded but not listed.
void WatermarkTab::editCustomWatermark()
{
    const QString typed = lnEditCustomWatermark->text();
    const QString selected = cmbBxWtxt->currentText();
    const QString name = typed.isEmpty() ? selected : typed;
    if (name.isEmpty())
        return;
    // Read before the relisting, which may change the selection and with it the editor's values.
    const WatermarkRecord record = recordFromEditor();
    customWatermarks.remove(selected);
    storeRecord(name, record);
    fillWatermarkCombo();
    updateCustomWatermarkButtons();
    selectTextItem(name);
}

void WatermarkTab::deleteCustomWatermark()
{
    // Removes the record named in the edit field, not the selected one, then goes back to the
    // first text.
    customWatermarks.remove(lnEditCustomWatermark->text());
    fillWatermarkCombo();
    updateCustomWatermarkButtons();
    cmbBxWtxt->setCurrentIndex(0);
}

// Loads the editor for text. The name field shows the name only when the current item is a
// non-preset record. A text without a record gets defaults, each only where its option exists:
// font 0, size item 8, angle item 23, style and fill 0, repeat off. Colour gets item 3 when the
// colour option has more than one choice, else 0. A record's fields load as saved, and absent ones
// as 0.
void WatermarkTab::handleWatermarkSelection(const QString &text)
{
    const QString current = cmbBxWtxt->currentText();
    if (customWatermarks.contains(current) && !isPresetWatermarkText(current))
        lnEditCustomWatermark->setText(text);
    else
        lnEditCustomWatermark->clear();

    if (!customWatermarks.contains(text)) {
        if (hasOption("Wfnt"))
            cmbBxWFnt->setCurrentIndex(0);
        if (hasOption("Wsze"))
            cmbBxWsze->setCurrentIndex(8);
        const zOption *color = currentOptionModel ? currentOptionModel->option(QStringLiteral("Wclr")) : nullptr;
        cmbBxClr->setCurrentIndex(color && color->choiceCount() > 1 ? 3 : 0);
        if (hasOption("Wang"))
            cmbBxWang->setCurrentIndex(23);
        if (hasOption("Wtrans"))
            cmbBxWtrans->setCurrentIndex(0);
        if (hasOption("Wtyp"))
            cmbBxWtyp->setCurrentIndex(0);
        if (hasOption("Wflg"))
            chkBxWFlg->setChecked(false);
    } else {
        const WatermarkRecord record = customWatermarks.value(text);
        cmbBxWFnt->setCurrentIndex(record.value(QStringLiteral("font")));
        cmbBxWsze->setCurrentIndex(record.value(QStringLiteral("size")));
        // A saved colour is used only while exactly four colours are listed. Otherwise the first
        // is taken, so a record with colour 3 on a black-only list selects item 0.
        const bool fourColors = cmbBxClr->count() == 4;
        cmbBxClr->setCurrentIndex(record.contains(QStringLiteral("color")) && fourColors
                                      ? record.value(QStringLiteral("color"))
                                      : 0);
        cmbBxWang->setCurrentIndex(record.value(QStringLiteral("angle")));
        cmbBxWtrans->setCurrentIndex(record.value(QStringLiteral("style")));
        cmbBxWtyp->setCurrentIndex(record.value(QStringLiteral("fill")));
        chkBxWFlg->setChecked(record.value(QStringLiteral("repeat")) != 0);
    }
    // A printer without colour modes prints its watermark in black, whatever was saved.
    if (currentOptionModel && !hasOption("ColorModel"))
        cmbBxClr->setCurrentIndex(itemWithText(cmbBxClr, tr("Black")));
    // Called here as well, since with signals blocked a change of the name field does not reach
    // handleCustomWatermarkTextEdit.
    updateCustomWatermarkButtons();
}

// Sets fixed defaults without checking which options exist, unlike handleWatermarkSelection;
// colour item 3 is chosen whatever the list holds.
void WatermarkTab::resetCustomEditor()
{
    lnEditCustomWatermark->clear();
    chkBxWFlg->setChecked(false);
    cmbBxWtxt->setCurrentIndex(0);
    cmbBxWFnt->setCurrentIndex(0);
    cmbBxWsze->setCurrentIndex(8);
    cmbBxClr->setCurrentIndex(3);
    cmbBxWang->setCurrentIndex(23);
    cmbBxWtrans->setCurrentIndex(0);
    cmbBxWtyp->setCurrentIndex(0);
}

void WatermarkTab::fillWatermarkCombo()
{
    // Cuts the list at its first empty-text item after index 0, the separator before the custom
    // names, and keeps the items above it. Example: [None, Draft, "", Mine] leaves [None, Draft].
    for (int i = cmbBxWtxt->count() - 1; i >= 1; --i) {
        if (!cmbBxWtxt->itemText(i).isEmpty())
            continue;
        while (cmbBxWtxt->count() > i)
            cmbBxWtxt->removeItem(cmbBxWtxt->count() - 1);
    }
    if (!customWatermarks.isEmpty()) {
        cmbBxWtxt->insertSeparator(cmbBxWtxt->count());
        // QMap keeps its names sorted by UTF-16 code units.
        for (auto it = customWatermarks.constBegin(); it != customWatermarks.constEnd(); ++it) {
            // Records named like a preset are left out of the list.
            if (!isPresetWatermarkText(it.key()))
                cmbBxWtxt->addItem(it.key());
        }
    }
    // Choosing the selection: a stored CustomWatermarkSet wins, with no item selected if that name
    // is gone. Otherwise a stored text value or a preset default leaves the current item, and only
    // then is the custom name in the PPD default selected.
    const zOption *text = currentOptionModel ? currentOptionModel->option(kWtxt) : nullptr;
    if (!text)
        return;
    const QString set = storedValue(QStringLiteral("CustomWatermarkSet"));
    if (!set.isEmpty()) {
        cmbBxWtxt->setCurrentIndex(itemWithText(cmbBxWtxt, set));
        return;
    }
    const QString def = text->defaultChoiceKeyword();
    if (isPresetKeyword(def) || !storedValue(kWtxt).isEmpty())
        return;
    // Without a default, or with one too short to name a text, there is nothing
    // to select (an empty name would be the separator).
    const QString name = def.mid(kCustomKeywordPrefix);
    if (!text->defaultChoice() || name.isEmpty())
        return;
    // Example: with the prefix length 7, a default keyword of ten characters names the custom text
    // made of its last three.
    const int item = itemWithText(cmbBxWtxt, name);
    if (item >= 0)
        cmbBxWtxt->setCurrentIndex(item);
}

// Expects a model with a Wtxt option, which loadCustomWatermarks checks before calling. Builds a
// record for the custom text named by the PPD default from the other options' default keywords.
// Each keyword becomes the index of the combo item with exactly that text, or -1 if there is none.
void WatermarkTab::seedRecordFromDefaults()
{
    const zOption *text = currentOptionModel->option(kWtxt);
    const QString def = text->defaultChoiceKeyword();
    const QString name = def.mid(kCustomKeywordPrefix);
    if (isPresetKeyword(def) || !text->defaultChoice() || name.isEmpty())
        return;
    const struct
    {
        const char *keyword;
        const ComboBoxEx *combo;
        const char *field;
    } sources[] = {{"Wfnt", cmbBxWFnt, "font"},   {"Wsze", cmbBxWsze, "size"},     {"Wclr", cmbBxClr, "color"},
                   {"Wang", cmbBxWang, "angle"}, {"Wtrans", cmbBxWtrans, "style"}, {"Wtyp", cmbBxWtyp, "fill"}};
    WatermarkRecord record;
    for (const auto &source : sources) {
        if (const zOption *option = currentOptionModel->option(QLatin1String(source.keyword)))
            record.insert(QLatin1String(source.field), itemWithText(source.combo, option->defaultChoiceKeyword()));
    }
    // Repeat is off only when Wflg exists and defaults to "False"; a printer without Wflg gets 1.
    const zOption *repeat = currentOptionModel->option(QStringLiteral("Wflg"));
    record.insert(QStringLiteral("repeat"),
                  repeat && repeat->defaultChoiceKeyword() == QLatin1String("False") ? 0 : 1);
    customWatermarks.insert(name, record);
}

// Records still in memory are only relisted. Otherwise the stored lines are read with an empty
// printer name rather than the current printer's. With none stored and a Wtxt option, one record
// is seeded from the PPD defaults.
void WatermarkTab::loadCustomWatermarks()
{
    if (!customWatermarks.isEmpty()) {
        fillWatermarkCombo();
        updateCustomWatermarkButtons();
        return;
    }
    const QStringList values = readValuesForKey(QString(), QStringLiteral("CustomWatermarkStore"));
    if (values.isEmpty()) {
        if (!hasOption("Wtxt"))
            return;
        seedRecordFromDefaults();
    }
    // A later line with the same name replaces an earlier one.
    for (const QString &value : values) {
        QString name;
        WatermarkRecord record;
        // Lines that are not ours are passed over.
        if (parseWatermarkRecordLine(value, &name, &record))
            customWatermarks.insert(name, record);
    }
    fillWatermarkCombo();
    updateCustomWatermarkButtons();
}

void WatermarkTab::saveEditorBeforeCollecting()
{
    // Runs only with a Wtxt option and the switch on.
    if (!hasOption("Wtxt") || !chkButWatermark->isChecked())
        return;
    const bool wasBlocked = cmbBxWtxt->signalsBlocked();
    const int selectedBefore = cmbBxWtxt->currentIndex();
    const QString textBefore = cmbBxWtxt->currentText();
    blockAllSignals(true);
    editCustomWatermark();
    // Only another selected entry is loaded into the editor: reading back the
    // record just saved would put a colour list of other than four entries
    // back on its first colour behind the model's back.
    if (cmbBxWtxt->currentIndex() != selectedBefore || cmbBxWtxt->currentText() != textBefore)
        handleWatermarkSelection(cmbBxWtxt->currentText());
    // The earlier blocking state is restored, not cleared, so a caller that had signals blocked
    // keeps them blocked.
    blockAllSignals(wasBlocked);
}

OptionMap WatermarkTab::collectOptions()
{
    // m_collected is rebuilt on each call; with no model it comes back empty.
    m_collected.clear();
    if (!currentOptionModel)
        return m_collected;
    // Saved first, so that the text sent to CUPS and the stored records agree.
    saveEditorBeforeCollecting();
    for (const auto &entry : m_bindings) {
        zOption *option = currentOptionModel->option(entry.first);
        if (!option)
            continue;
        // An enabled but unchecked super switch sends "None", whatever the list shows.
        if (entry.first == kSuper && chkButSuperWatermark->isEnabled() && !chkButSuperWatermark->isChecked()) {
            m_collected.insert(entry.first, QStringLiteral("None"));
            continue;
        }
        const QString value = widgetValue(entry.second, option);
        // Empty values are not sent.
        if (!value.isEmpty())
            m_collected.insert(entry.first, value);
    }
    // The records stay while another printer is chosen; one without a text
    // option must not be handed the last printer's text.
    const QString text = cmbBxWtxt->currentText();
    if (currentOptionModel->option(kWtxt) && customWatermarks.contains(text) && !isPresetWatermarkText(text))
        m_collected.insert(kWtxt, quotedWatermarkText(text));
    return m_collected;
}

// Values stored besides printer options: one CustomWatermarkStore value per record, kept side by
// side by insertMulti. CustomWatermarkSet names the selected text when it has a record, preset or
// not. Nothing is returned without a Wtxt option.
OptionMap WatermarkTab::collectExtraOptions()
{
    OptionMap extra;
    if (!hasOption("Wtxt"))
        return extra;
    saveEditorBeforeCollecting();
    for (auto it = customWatermarks.constBegin(); it != customWatermarks.constEnd(); ++it)
        extra.insertMulti(QStringLiteral("CustomWatermarkStore"), watermarkRecordLine(it.key(), it.value()));
    const QString text = cmbBxWtxt->currentText();
    if (customWatermarks.contains(text))
        extra.insert(QStringLiteral("CustomWatermarkSet"), text);
    return extra;
}

// Retranslates the tab name, the custom caption and the three buttons.
void WatermarkTab::updateTexts()
{
    initTabName();
    lblCustomWatermark->setText(tr("Custom watermark:"));
    butNewCustomWatermark->setText(tr("New"));
    butSaveCustomWatermark->setText(tr("Save"));
    butDeleteCustomWatermark->setText(tr("Delete"));
}
