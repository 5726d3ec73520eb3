/*
 * Builds the Publishing page's cover-mode, page-insert and transparency-interleaving sections,
 * each led by a check button with dependent widgets, and keeps them in step with the option model
 * and the per-printer saved values. reloadPage() reads the saved "Qx" values back into the widgets
 * with signals blocked, and collectExtraOptions() writes them out again as strings.
 * checkPageInsertInputText() validates the page field and sets pageListError and the expanded
 * pageNumbers list, which hasConflict() and collectExtraOptions() read. beforeConstraintCheck()
 * marks interleaving combined with another section, and the section buttons and page field trigger
 * the parent dialog's setConstraints().
 */
#include "publishingtab.h"

#include "framelines.h"
#include "iconcache.h"

#include "comboboxex.h"
#include "errormark.h"
#include "globals.h"
#include "optionmodel.h"
#include "settingsfiles.h"
#include "velcheckboxbutton.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegExp>
#include <QRegExpValidator>

#include <algorithm>
#include <tuple>

namespace {

const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");
const QString kNoDefault = QStringLiteral("no_default");

// These are only marked for translation here. markPageList passes them through tr() at display
// time, so the context string must stay "PublishingTab".
const char *const kTypePageRange = QT_TRANSLATE_NOOP("PublishingTab", "Please type a page range.");
const char *const kEnterPages = QT_TRANSLATE_NOOP("PublishingTab", "Please enter your specified pages.");
const char *const kAtMostFifty = QT_TRANSLATE_NOOP("PublishingTab", "You can only insert up to 50 pages.");
// Used when both sides of the front cover are printed, which rules out page 2 as well.
const char *const kFromThree = QT_TRANSLATE_NOOP("PublishingTab", "You can only enter page numbers between 3 and 511");
const char *const kFromTwo = QT_TRANSLATE_NOOP("PublishingTab", "You can only enter page numbers between 2 and 511");

// The first is the limit on distinct pages once ranges are expanded and repeats merged; the second
// is the highest page number accepted.
const int kMaxPages = 50;
const int kHighestPage = 511;

// A whole range with blanks allowed around both numbers and the hyphen.
const QString kCompleteRange = QStringLiteral("( *\\d+ *\\- *\\d+ *$)");

// Without an option model, the lookup runs with an empty printer name.
QString savedValue(const QString &key)
{
    return readValueForKey(currentOptionModel ? currentOptionModel->printerName() : QString(), key);
}

QString trueFalse(bool on)
{
    return on ? kTrue : kFalse;
}

} // namespace

PublishingTab::PublishingTab(QWidget *parentDialog)
    : Tab(parentDialog)
{
    // createWidgets fills the pointers that every later step here uses, so it has to come first.
    createWidgets();
    connectOptionSignals();
    setStyleSheet(QStringLiteral("ComboBoxEx{ margin-bottom: 0px }VelButtonGroup{ margin-bottom: 0px }"
                                 "QCheckBox{ margin-bottom: 0px }VelCheckBoxButton{ margin-bottom: 0px; }"));
    layOut();
    connectPageSignals();
}

void PublishingTab::initTabName()
{
    // Restores the base class's name, whereas createWidgets and updateTexts set the translated
    // "Publishing".
    m_tabName = Tab::tabName();
}

void PublishingTab::createWidgets()
{
    m_tabName = tr("Publishing");

    lblCvrMode = new QLabel(this);
    rdButCvrFront = new QRadioButton(this);
    rdButCvrFrontBack = new QRadioButton(this);
    lblCvrPrintOnto = new QLabel(this);
    lblCvrFront = new QLabel(this);
    chkBxCvrFrontOut = new QCheckBox(this);
    chkBxCvrFrontIn = new QCheckBox(this);
    lblCvrBack = new QLabel(this);
    chkBxCvrBackOut = new QCheckBox(this);
    chkBxCvrBackIn = new QCheckBox(this);
    lblCvrM = new QLabel(this);
    cmbBxCvrM = new ComboBoxEx(this);
    chkButCvr = new VelCheckBoxButton(this, QStringLiteral("chkButCvr"), QIcon(QStringLiteral(":/icons/covermode.svg")));
    lblPins = new QLabel(this);
    chkBxPinsPrintOntoFront = new QCheckBox(this);
    chkBxPinsPrintOntoBack = new QCheckBox(this);
    lblPinsPage = new QLabel(this);
    lnEditPinsPage = new QLineEdit(this);
    lblPMed = new QLabel(this);
    cmbBxPMed = new ComboBoxEx(this);
    chkButPins = new VelCheckBoxButton(this, QStringLiteral("chkButPins"), QIcon(QStringLiteral(":/icons/pageinsert.svg")));
    lblTint = new QLabel(this);
    chkBxTintPrintOnto = new QCheckBox(this);
    lblTMed = new QLabel(this);
    cmbBxTMed = new ComboBoxEx(this);
    chkButTint =
        new VelCheckBoxButton(this, QStringLiteral("chkButTint"), QIcon(QStringLiteral(":/icons/transparency.svg")));

    const QList<QPair<QWidget *, const char *>> names = {
        {lblCvrMode, "lblCvrMode"},
        {rdButCvrFront, "rdButCvrFront"},
        {rdButCvrFrontBack, "rdButCvrFrontBack"},
        {lblCvrPrintOnto, "lblCvrPrintOnto"},
        {lblCvrFront, "lblCvrFront"},
        {chkBxCvrFrontOut, "chkBxCvrFrontOut"},
        {chkBxCvrFrontIn, "chkBxCvrFrontIn"},
        {lblCvrBack, "lblCvrBack"},
        {chkBxCvrBackOut, "chkBxCvrBackOut"},
        {chkBxCvrBackIn, "chkBxCvrBackIn"},
        {lblCvrM, "lblCvrM"},
        {cmbBxCvrM, "cmbBxCvrM"},
        {chkButCvr, "chkButCvr"},
        {lblPins, "lblPins"},
        {chkBxPinsPrintOntoFront, "chkBxPinsPrintOntoFront"},
        {chkBxPinsPrintOntoBack, "chkBxPinsPrintOntoBack"},
        {lblPinsPage, "lblPinsPage"},
        {lnEditPinsPage, "lnEditPinsPage"},
        {lblPMed, "lblPMed"},
        {cmbBxPMed, "cmbBxPMed"},
        {chkButPins, "chkButPins"},
        {lblTint, "lblTint"},
        {chkBxTintPrintOnto, "chkBxTintPrintOnto"},
        {lblTMed, "lblTMed"},
        {cmbBxTMed, "cmbBxTMed"},
        {chkButTint, "chkButTint"},
    };
    for (const auto &name : names)
        name.first->setAccessibleName(QLatin1String(name.second));
    setTexts();

    for (QWidget *wide : {static_cast<QWidget *>(cmbBxCvrM), static_cast<QWidget *>(lnEditPinsPage),
                          static_cast<QWidget *>(cmbBxPMed), static_cast<QWidget *>(cmbBxTMed)})
        wide->setMinimumWidth(185);
    // The first character must be a digit, followed by digits, blanks, commas and hyphens. setText
    // bypasses the validator, which is why checkPageInsertInputText tests the characters again.
    lnEditPinsPage->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("\\d[\\d ,-]*")), this));
    // There is no error until the page field is first checked.
    pageListError = false;

    // Each section's widgets are registered as dependents of that section's check button. The
    // section captions lblCvrMode, lblPins and lblTint are left out.
    for (QWidget *dependent : {static_cast<QWidget *>(rdButCvrFront), static_cast<QWidget *>(rdButCvrFrontBack),
                               static_cast<QWidget *>(lblCvrPrintOnto), static_cast<QWidget *>(lblCvrFront),
                               static_cast<QWidget *>(chkBxCvrFrontOut), static_cast<QWidget *>(chkBxCvrFrontIn),
                               static_cast<QWidget *>(lblCvrBack), static_cast<QWidget *>(chkBxCvrBackOut),
                               static_cast<QWidget *>(chkBxCvrBackIn), static_cast<QWidget *>(lblCvrM),
                               static_cast<QWidget *>(cmbBxCvrM)})
        chkButCvr->addDependent(dependent, kNoDefault);
    for (QWidget *dependent :
         {static_cast<QWidget *>(chkBxPinsPrintOntoFront), static_cast<QWidget *>(chkBxPinsPrintOntoBack),
          static_cast<QWidget *>(lblPinsPage), static_cast<QWidget *>(lnEditPinsPage),
          static_cast<QWidget *>(lblPMed), static_cast<QWidget *>(cmbBxPMed)})
        chkButPins->addDependent(dependent, kNoDefault);
    for (QWidget *dependent : {static_cast<QWidget *>(chkBxTintPrintOnto), static_cast<QWidget *>(lblTMed),
                               static_cast<QWidget *>(cmbBxTMed)})
        chkButTint->addDependent(dependent, kNoDefault);

    // Option keywords are paired with the widgets that show them; the three media boxes also get
    // their caption labels in m_captions.
    const QList<QPair<const char *, QWidget *>> bindings = {
        {"CvrM", cmbBxCvrM},
        {"Pmed", cmbBxPMed},
        {"Tmed", cmbBxTMed},
        {"cCovBut", chkButCvr},
        {"cCovTRad", rdButCvrFront},
        {"cCovBRad", rdButCvrFrontBack},
        {"cCovPOFO", chkBxCvrFrontOut},
        {"cCovPOFI", chkBxCvrFrontIn},
        {"cCovPOBO", chkBxCvrBackOut},
        {"cCovPOBI", chkBxCvrBackIn},
        {"cInsBut", chkButPins},
        {"cInsPrnF", chkBxPinsPrintOntoFront},
        {"cInsPrnB", chkBxPinsPrintOntoBack},
        {"cIntBut", chkButTint},
        {"cIntPrn", chkBxTintPrintOnto},
    };
    for (const auto &binding : bindings)
        m_bindings.insert(QLatin1String(binding.first), binding.second);
    m_captions.insert(QStringLiteral("CvrM"), lblCvrM);
    m_captions.insert(QStringLiteral("Pmed"), lblPMed);
    m_captions.insert(QStringLiteral("Tmed"), lblTMed);
    m_checkButtons << chkButCvr << chkButPins << chkButTint;
}

void PublishingTab::setTexts()
{
    lblCvrMode->setText(tr("Cover mode:"));
    // The disambiguation keeps this radio's translation apart from the "Front" side label.
    rdButCvrFront->setText(tr("Front", "cover mode"));
    rdButCvrFrontBack->setText(tr("Front and back"));
    lblCvrPrintOnto->setText(tr("Print onto:"));
    lblCvrFront->setText(tr("Front"));
    chkBxCvrFrontOut->setText(tr("Outside"));
    chkBxCvrFrontIn->setText(tr("Inside"));
    lblCvrBack->setText(tr("Back"));
    chkBxCvrBackOut->setText(tr("Outside"));
    chkBxCvrBackIn->setText(tr("Inside"));
    lblCvrM->setText(tr("Media for cover:"));
    lblPins->setText(tr("Page insert:"));
    chkBxPinsPrintOntoFront->setText(tr("Print onto front"));
    chkBxPinsPrintOntoBack->setText(tr("Print onto back"));
    lblPinsPage->setText(tr("Insert before pages:"));
    lblPMed->setText(tr("Media for page:"));
    lblTint->setText(tr("Transparency interleaving:"));
    chkBxTintPrintOnto->setText(tr("Print onto backing"));
    lblTMed->setText(tr("Media for backing:"));
}

void PublishingTab::layOut()
{
    QGridLayout *left = new QGridLayout;
    QGridLayout *right = new QGridLayout;
    layOutTwoColumns(this, left, right);

    const QString indented = QStringLiteral("margin-left: 20px");
    const QString boxIndented = QStringLiteral("margin-bottom: 0px; margin-left: 40px");
    lblCvrFront->setStyleSheet(indented);
    lblCvrBack->setStyleSheet(indented);
    for (QCheckBox *box : {chkBxCvrFrontOut, chkBxCvrFrontIn, chkBxCvrBackIn, chkBxCvrBackOut})
        box->setStyleSheet(boxIndented);
    // The extra space below the cover media box sets it off from the section line in row 13.
    cmbBxCvrM->setStyleSheet(QStringLiteral("margin-bottom: 15px"));
    lblTint->setStyleSheet(QStringLiteral("margin-top: 15px; margin-bottom: 0px"));
    // A style sheet's margins count as a frame, and a framed label indents
    // its text by half an "x": the caption would start right of the others.
    lblTint->setIndent(0);

    const Qt::Alignment leftAlign = Qt::AlignLeft;
    // Column 0 holds each section's check button spanning two rows, and columns 1 to 3 hold its
    // dependents; row 4 stays empty.
    left->addWidget(lblCvrMode, 0, 0, 1, 3, leftAlign);
    left->addWidget(chkButCvr, 1, 0, 2, 1, leftAlign);
    left->addWidget(rdButCvrFront, 1, 1, 1, 3, leftAlign);
    left->addWidget(rdButCvrFrontBack, 2, 1, 1, 3, leftAlign);
    left->addWidget(lblCvrPrintOnto, 3, 1, 1, 3, leftAlign);
    left->addWidget(lblCvrFront, 5, 1, 1, 2, leftAlign);
    // Outside above inside on the front, inside above outside on the back:
    // the order a reader meets the sides when turning the covers.
    left->addWidget(chkBxCvrFrontOut, 6, 1, 1, 1, leftAlign);
    left->addWidget(chkBxCvrFrontIn, 7, 1, 1, 1, leftAlign);
    left->addWidget(lblCvrBack, 8, 1, 1, 2, leftAlign);
    left->addWidget(chkBxCvrBackIn, 9, 1, 1, 1, leftAlign);
    left->addWidget(chkBxCvrBackOut, 10, 1, 1, 1, leftAlign);
    left->addWidget(lblCvrM, 11, 1, 1, 3, leftAlign);
    left->addWidget(cmbBxCvrM, 12, 1, 1, 3, leftAlign);
    left->addWidget(newSectionLine(this, QFrame::HLine), 13, 0, 1, 4);
    left->addWidget(lblTint, 14, 0, 1, 3, leftAlign);
    left->addWidget(chkButTint, 15, 0, 2, 1, leftAlign);
    left->addWidget(chkBxTintPrintOnto, 15, 1, 1, 1, leftAlign);
    left->addWidget(lblTMed, 16, 1, 1, 1, leftAlign);
    left->addWidget(cmbBxTMed, 17, 1, 1, 1, leftAlign);
    // The empty column 3 and row 22 take all spare space, keeping the widgets packed at the top
    // left.
    left->setColumnStretch(3, 1);
    left->setRowStretch(22, 1);

    right->addWidget(lblPins, 0, 0, 1, 3, leftAlign);
    right->addWidget(chkButPins, 1, 0, 2, 1, leftAlign);
    right->addWidget(chkBxPinsPrintOntoFront, 1, 1, 1, 2, leftAlign);
    right->addWidget(chkBxPinsPrintOntoBack, 2, 1, 1, 2, leftAlign);
    right->addWidget(lblPinsPage, 3, 1, 1, 2, leftAlign);
    right->addWidget(lnEditPinsPage, 4, 1, 1, 2, leftAlign);
    right->addWidget(lblPMed, 5, 1, 1, 2, leftAlign);
    right->addWidget(cmbBxPMed, 6, 1, 1, 2, leftAlign);
    // Here the empty column 4 and row 15 take the spare space.
    right->setColumnStretch(4, 1);
    right->setRowStretch(15, 1);
}

void PublishingTab::connectPageSignals()
{
    // Without a parent dialog, only the page's own slots are connected.
    QWidget *dialog = parentDialog();
    connect(chkButCvr, SIGNAL(toggled(bool)), this, SLOT(coverModeToggled(bool)));
    if (dialog)
        connect(chkButCvr, SIGNAL(toggled(bool)), dialog, SLOT(setConstraints()));
    // Switching the selection emits toggled from both radios, so coverRadioButtonSelectionChanged
    // runs twice and writes the same choices.
    for (QRadioButton *radio : {rdButCvrFront, rdButCvrFrontBack}) {
        connect(radio, SIGNAL(toggled(bool)), this, SLOT(coverRadioButtonSelectionChanged()));
        // UniqueConnection refuses a second identical connection from the same radio; the two
        // radios are separate senders, so both get connected.
        if (dialog)
            connect(radio, SIGNAL(toggled(bool)), dialog, SLOT(setConstraints()), Qt::UniqueConnection);
    }
    // The constraint pass is connected before interleaveToggled, so it runs before the section's
    // widgets are reset; for chkButCvr the order is the other way round.
    if (dialog)
        connect(chkButTint, SIGNAL(toggled(bool)), dialog, SLOT(setConstraints()));
    connect(chkButTint, SIGNAL(toggled(bool)), this, SLOT(interleaveToggled(bool)));
    connect(chkButPins, SIGNAL(toggled(bool)), this, SLOT(pageInsertToggled(bool)));
    // Checked before the pass that the same edit starts, so the pass sees the outcome.
    connect(lnEditPinsPage, SIGNAL(textEdited(QString)), this, SLOT(checkPageInsertInputText()));
    if (dialog)
        connect(lnEditPinsPage, SIGNAL(textEdited(QString)), dialog, SLOT(setConstraints()));
    // Printing both sides of the front cover moves the lowest page a sheet may go before.
    connect(chkBxCvrFrontIn, SIGNAL(stateChanged(int)), this, SLOT(checkPageInsertInputText()));
    connect(chkBxCvrFrontOut, SIGNAL(stateChanged(int)), this, SLOT(checkPageInsertInputText()));
}

QIcon PublishingTab::tabIcon()
{
    return cachedIcon(QStringLiteral(":/icons/tab-publishing.svg"));
}

QIcon PublishingTab::constraintTabIcon()
{
    return cachedIcon(QStringLiteral(":/icons/tab-publishing-constraint.svg"));
}

bool PublishingTab::isSupported()
{
    return anyBoundOptionPresent();
}

// ---- Reload ----------------------------------------------------------------

void PublishingTab::BlockAllSignals(bool block)
{
    // These are every input widget of the three sections. The labels are left out because the page
    // listens to no signal of theirs.
    const QList<QObject *> inputs = {rdButCvrFront,           rdButCvrFrontBack,      chkBxCvrFrontOut, chkBxCvrFrontIn,
                                     chkBxCvrBackOut,         chkBxCvrBackIn,         cmbBxCvrM,        chkButCvr,
                                     chkBxPinsPrintOntoFront, chkBxPinsPrintOntoBack, lnEditPinsPage,   cmbBxPMed,
                                     chkButPins,              chkBxTintPrintOnto,     cmbBxTMed,        chkButTint};
    for (QObject *input : inputs)
        input->blockSignals(block);
}

void PublishingTab::reloadPage()
{
    // The constraint pass that follows every reload does the greying.
    BlockAllSignals(true);
    // Cleared first so that a printer with no saved page list shows an empty field.
    lnEditPinsPage->clear();
    initTabName();
    // Custom marks from the previous check are forgotten before the marks themselves are stripped.
    m_customMarks.clear();
    clearConstraintMarks();
    Tab::applyOptionStates();
    loadOptions();
    markAllOptions();
    // The loaders run after loadOptions, so the saved values replace whatever it set in these
    // widgets.
    loadCoverSettings();
    loadPageInsertSettings();
    loadInterleaveSettings();
    BlockAllSignals(false);
}

void PublishingTab::loadCoverSettings()
{
    chkButCvr->setChecked(savedValue(QStringLiteral("QxCoverModeEnabled")) == kTrue);
    if (savedValue(QStringLiteral("QxCovermodeRadioButtonState")) == QLatin1String("2"))
        rdButCvrFrontBack->setChecked(true);
    else
        rdButCvrFront->setChecked(true);
    // The bits are 1 front outside, 2 front inside, 4 back outside and 8 back inside, so "9"
    // checks front outside and back inside. The 16 and 32 that coverValue writes check no box, and
    // a missing value reads as 0.
    const int value = savedValue(QStringLiteral("QxCoverModeValue")).toInt();
    chkBxCvrFrontOut->setChecked(value & 1);
    chkBxCvrFrontIn->setChecked(value & 2);
    chkBxCvrBackOut->setChecked(value & 4);
    chkBxCvrBackIn->setChecked(value & 8);
    // Called directly because signals are blocked. It acts only when cover mode is checked.
    coverRadioButtonSelectionChanged();
}

void PublishingTab::loadPageInsertSettings()
{
    // Set before the page text is tested, since checkPageInsertInputText returns at once while
    // page insert is off.
    chkButPins->setChecked(savedValue(QStringLiteral("QxPageInsertEnabled")) == kTrue);
    const QString pages = savedValue(QStringLiteral("QxPageinsertNums"));
    if (!pages.isEmpty()) {
        lnEditPinsPage->setText(pages);
        checkPageInsertInputText();
    }
    const int value = savedValue(QStringLiteral("QxPageinsertValue")).toInt();
    // The value > 0 guard matters: a disabled section stores -1, and -1 & 1 is 1, which would
    // otherwise check both boxes.
    chkBxPinsPrintOntoFront->setChecked(value > 0 && (value & 1));
    chkBxPinsPrintOntoBack->setChecked(value > 0 && (value & 2));
}

void PublishingTab::loadInterleaveSettings()
{
    chkButTint->setChecked(savedValue(QStringLiteral("QxIntLvEnabled")) == kTrue);
    // "2" means printing onto the backing; "0" and "1" leave the box unchecked.
    chkBxTintPrintOnto->setChecked(savedValue(QStringLiteral("QxIntLvValue")) == QLatin1String("2"));
}

void PublishingTab::clearUnsupported()
{
    // The collection asks every page, supported or not: a printer without
    // these features must not inherit the previous printer's sections.
    BlockAllSignals(true);
    for (VelCheckBoxButton *button : {chkButCvr, chkButPins, chkButTint})
        button->setChecked(false);
    // Called directly because signals are blocked, so each section is reset as if the user had
    // unchecked it.
    coverModeToggled(false);
    pageInsertToggled(false);
    interleaveToggled(false);
    BlockAllSignals(false);
}

// ---- Section slots ---------------------------------------------------------

void PublishingTab::enableCoverModeFeatures() {}

// Acts only while cover mode is on, and changes nothing when neither radio is checked. The model
// gets opposite True/False choices for the two radio keywords, and the back label is enabled only
// for front and back.
void PublishingTab::coverRadioButtonSelectionChanged()
{
    if (!chkButCvr->isChecked())
        return;
    if (rdButCvrFront->isChecked()) {
        lblCvrBack->setEnabled(false);
        if (currentOptionModel) {
            currentOptionModel->selectChoice(QStringLiteral("cCovTRad"), kTrue);
            currentOptionModel->selectChoice(QStringLiteral("cCovBRad"), kFalse);
        }
    }
    if (rdButCvrFrontBack->isChecked()) {
        lblCvrBack->setEnabled(true);
        if (currentOptionModel) {
            currentOptionModel->selectChoice(QStringLiteral("cCovTRad"), kFalse);
            currentOptionModel->selectChoice(QStringLiteral("cCovBRad"), kTrue);
        }
    }
}

void PublishingTab::coverModeToggled(bool on)
{
    if (on) {
        coverRadioButtonSelectionChanged();
        return;
    }
    // With the section off, the radio's own slot returns early, so the model's radio choices are
    // left as they were.
    rdButCvrFront->setChecked(true);
    cmbBxCvrM->setCurrentIndex(0);
    // Unchecking the front boxes emits stateChanged, so unless signals are blocked the page list
    // is checked again.
    for (QCheckBox *box : {chkBxCvrFrontOut, chkBxCvrFrontIn, chkBxCvrBackOut, chkBxCvrBackIn})
        box->setChecked(false);
}

void PublishingTab::pageInsertToggled(bool on)
{
    if (on)
        return;
    chkBxPinsPrintOntoFront->setChecked(false);
    chkBxPinsPrintOntoBack->setChecked(false);
    // clear() emits no textEdited, so neither the page-list check nor the constraint pass runs
    // from here. pageNumbers keeps its value but is written only while page insert is on.
    lnEditPinsPage->clear();
    cmbBxPMed->setCurrentIndex(0);
}

void PublishingTab::interleaveToggled(bool on)
{
    if (on)
        return;
    chkBxTintPrintOnto->setChecked(false);
    cmbBxTMed->setCurrentIndex(0);
}

// ---- Collection ------------------------------------------------------------

int PublishingTab::coverValue() const
{
    // Side bits add up; for example, front outside and back inside give 1 + 8 = 9. With no side
    // checked, the radio is encoded instead: 16 for front, 32 for front and back, and 0 if neither
    // radio is checked.
    int value = 0;
    if (chkBxCvrFrontOut->isChecked())
        value += 1;
    if (chkBxCvrFrontIn->isChecked())
        value += 2;
    if (chkBxCvrBackOut->isChecked())
        value += 4;
    if (chkBxCvrBackIn->isChecked())
        value += 8;
    if (value == 0) {
        if (rdButCvrFront->isChecked())
            value = 16;
        else if (rdButCvrFrontBack->isChecked())
            value = 32;
    }
    return value;
}

OptionMap PublishingTab::collectExtraOptions()
{
    OptionMap map;
    const bool cover = chkButCvr->isChecked();
    // With cover mode off, only this Enabled flag is written for the section.
    map.insert(QStringLiteral("QxCoverModeEnabled"), trueFalse(cover));
    if (cover) {
        map.insert(QStringLiteral("QxCoverModeValue"), QString::number(coverValue()));
        // "-1" is written when neither radio is checked.
        const QString state = rdButCvrFront->isChecked() ? QStringLiteral("1")
                              : rdButCvrFrontBack->isChecked() ? QStringLiteral("2")
                                                               : QStringLiteral("-1");
        map.insert(QStringLiteral("QxCovermodeRadioButtonState"), state);
        map.insert(QStringLiteral("QXCoverMedia"), cmbBxCvrM->currentText());
    }

    const bool insert = chkButPins->isChecked();
    map.insert(QStringLiteral("QxPageInsertEnabled"), trueFalse(insert));
    map.insert(QStringLiteral("Pins"), insert ? QStringLiteral("On") : QStringLiteral("Off"));
    // The value is -1 when page insert is off. When it is on, front adds 1 and back adds 2, so
    // both give 3 and neither gives 0.
    int insertValue = -1;
    if (insert)
        insertValue = (chkBxPinsPrintOntoFront->isChecked() ? 1 : 0) + (chkBxPinsPrintOntoBack->isChecked() ? 2 : 0);
    map.insert(QStringLiteral("QxPageinsertValue"), QString::number(insertValue));
    if (insert) {
        // This is the expanded list from the last accepted check, such as "3,4,5,7"; it is empty
        // when the latest check did not accept the text.
        map.insert(QStringLiteral("QxPageinsertNums"), pageNumbers);
        map.insert(QStringLiteral("QXPageinsertMedia"), cmbBxPMed->currentText());
    }

    const bool interleave = chkButTint->isChecked();
    map.insert(QStringLiteral("QxIntLvEnabled"), trueFalse(interleave));
    // The values are "0" for off, "1" for on without the backing and "2" for on with the backing
    // printed.
    QString interleaveValue = QStringLiteral("0");
    if (interleave)
        interleaveValue = chkBxTintPrintOnto->isChecked() ? QStringLiteral("2") : QStringLiteral("1");
    map.insert(QStringLiteral("QxIntLvValue"), interleaveValue);
    if (interleave)
        map.insert(QStringLiteral("QXTransparencyinterleavingMedia"), cmbBxTMed->currentText());
    return map;
}

// ---- Conflicts -------------------------------------------------------------

void PublishingTab::clearConstraintMarks()
{
    Tab::clearConstraintMarks();
    // This class marks the three section captions through addCustomMark and markPageList, so their
    // marker is stripped from the text here as well.
    for (QLabel *caption : {lblCvrMode, lblPins, lblTint})
        caption->setText(withoutErrorMarker(caption->text()));
}

void PublishingTab::beforeConstraintCheck()
{
    // Interleaving goes with neither cover mode nor page insert.
    const bool cover = chkButCvr->isChecked();
    const bool insert = chkButPins->isChecked();
    const bool interleave = chkButTint->isChecked();
    // For example, cover mode and interleaving on with page insert off marks cover and
    // interleaving and clears page insert's mark; interleaving alone marks nothing.
    const QList<std::tuple<VelCheckBoxButton *, QLabel *, bool>> marks = {
        std::make_tuple(chkButCvr, lblCvrMode, interleave && cover),
        std::make_tuple(chkButPins, lblPins, interleave && insert),
        std::make_tuple(chkButTint, lblTint, interleave && (cover || insert)),
    };
    for (const auto &mark : marks) {
        if (std::get<2>(mark))
            addCustomMark(std::get<0>(mark), std::get<1>(mark));
        else
            removeCustomMark(std::get<0>(mark));
    }
}

void PublishingTab::markCustomConstraints()
{
    // The page-list check runs after the base pass, so its mark on lblPins is set after the base
    // marks.
    Tab::markCustomConstraints();
    checkPageInsertInputText();
}

bool PublishingTab::hasConflict()
{
    // An unsupported page never reports a conflict, whatever its widgets hold.
    if (!isSupported())
        return false;
    // With page insert on, an empty field or a failed page-list check counts as a conflict even
    // when no option constraint does.
    return m_conflict || (chkButPins->isChecked() && (pageListError || lnEditPinsPage->text().isEmpty()));
}

void PublishingTab::updateTexts()
{
    m_tabName = tr("Publishing");
    setTexts();
}

// ---- Page list -------------------------------------------------------------

void PublishingTab::markPageList(const char *message)
{
    // tr() at display time turns the untranslated message constant into the current language.
    setWidgetErrorMark(lblPins, tr(message), true);
}

bool PublishingTab::hasInvalidPageChars(const QString &text) const
{
    // Only digits, hyphens, commas and blanks are allowed; the empty string matches.
    return !QRegExp(QStringLiteral("(\\d|-|,| )*")).exactMatch(text);
}

QStringList PublishingTab::splitPageList(const QString &text) const
{
    // Empty items are kept: "3,,5" gives "3", "" and "5", and the trailing comma in "3," leaves an
    // empty last item.
    return text.split(QLatin1Char(','));
}

bool PublishingTab::hasBadRange(const QStringList &items) const
{
    QRegExp complete(kCompleteRange);
    // Still being typed: a page from 2 up, without a leading zero, and a hyphen.
    QRegExp unfinished(QStringLiteral(" *([2-9]|[1-9]\\d+) *- *"));
    for (int i = 0; i < items.size(); ++i) {
        const QString &item = items.at(i);
        // Items without a hyphen are left to the other checks. A hyphen item must be a whole range
        // unless it is the last item and still being typed: a final "5-" passes, while "1-", "-5"
        // and "3-4-5" fail.
        if (!item.contains(QLatin1Char('-')) || complete.exactMatch(item))
            continue;
        if (i == items.size() - 1 && unfinished.exactMatch(item))
            continue;
        return true;
    }
    return false;
}

bool PublishingTab::hasItemWithoutDigit(const QStringList &items) const
{
    QRegExp digit(QStringLiteral(".*\\d+.*"));
    // The last item is skipped so that "3," can be typed, but "3, ,5" fails on its blank middle
    // item.
    for (int i = 0; i < items.size() - 1; ++i) {
        if (!digit.exactMatch(items.at(i)))
            return true;
    }
    return false;
}

bool PublishingTab::hasSpaceSeparatedNumbers(const QStringList &items) const
{
    // Two or more numbers with only blanks between them: a comma is missing.
    QRegExp separated(QStringLiteral(" *\\d+( +\\d+)+ *"));
    // For example, "3 4,6" fails on its first item.
    for (const QString &item : items) {
        if (separated.exactMatch(item))
            return true;
    }
    return false;
}

void PublishingTab::expandRange(const QString &item, PageSpans &spans) const
{
    QRegExp complete(kCompleteRange);
    // An unfinished last range such as "5-" adds no span.
    if (!complete.exactMatch(item))
        return;
    const int hyphen = item.indexOf(QLatin1Char('-'));
    // Digits too many for a page number read as 0, which no limit lets through.
    const qint64 from = item.left(hyphen).trimmed().toInt();
    const qint64 to = item.mid(hyphen + 1).trimmed().toInt();
    // A reversed range is turned round, so "9-4" gives 4 to 9.
    spans.append({qMin(from, to), qMax(from, to)});
}

PublishingTab::PageSpans PublishingTab::parsePageList(const QStringList &items) const
{
    PageSpans spans;
    for (const QString &item : items) {
        const QString page = item.trimmed();
        // Blank items, such as the one after a trailing comma, add nothing.
        if (page.isEmpty())
            continue;
        if (page.contains(QLatin1Char('-'))) {
            expandRange(item, spans);
        } else {
            // A number too long for int reads as 0 and later fails the lower limit.
            const qint64 number = page.toInt();
            spans.append({number, number});
        }
    }
    // Sorted and merged, so repeats count once and no range is ever listed.
    std::sort(spans.begin(), spans.end(), [](const PageSpan &a, const PageSpan &b) { return a.first < b.first; });
    // Overlapping or touching spans join: "5,3-4,4-8,10" sorts to 3-4, 4-8, 5-5 and 10-10 and
    // merges to 3-8 and 10-10, and an added "9" would join those two as well.
    PageSpans merged;
    for (const PageSpan &span : qAsConst(spans)) {
        if (!merged.isEmpty() && span.first <= merged.last().last + 1)
            merged.last().last = qMax(merged.last().last, span.last);
        else
            merged.append(span);
    }
    return merged;
}

void PublishingTab::storePageNumbers(const PageSpans &merged)
{
    QStringList pages;
    for (const PageSpan &span : merged) {
        // Expands each span into single pages clamped to 2 through 511. The caller here passes
        // spans already inside that range, so 3-8 and 10 give "3,4,5,6,7,8,10".
        for (qint64 page = qMax<qint64>(span.first, 2); page <= qMin<qint64>(span.last, kHighestPage); ++page)
            pages.append(QString::number(page));
    }
    pageNumbers = pages.join(QLatin1Char(','));
}

void PublishingTab::checkPageInsertInputText()
{
    // With page insert off nothing changes, not even pageNumbers or pageListError.
    if (!chkButPins->isChecked())
        return;
    pageNumbers.clear();
    // The check counts as failed until the end, so every early return leaves the error set.
    pageListError = true;

    const QString text = lnEditPinsPage->text();
    if (text.isEmpty()) {
        markPageList(kTypePageRange);
        return;
    }
    if (hasInvalidPageChars(text)) {
        markPageList(kEnterPages);
        return;
    }
    const QStringList items = splitPageList(text);
    if (hasBadRange(items) || hasItemWithoutDigit(items) || hasSpaceSeparatedNumbers(items)) {
        markPageList(kEnterPages);
        return;
    }
    const PageSpans merged = parsePageList(items);
    // This is reached with a lone unfinished range such as "5-". pageListError stays true, so
    // hasConflict still reports a conflict although no mark shows.
    if (merged.isEmpty()) {
        // Only an unfinished range so far: nothing to complain about yet.
        setWidgetErrorMark(lblPins, QString(), false);
        return;
    }
    // Counts distinct pages: 3-8 and 10 give 6 + 1 = 7.
    qint64 count = 0;
    for (const PageSpan &span : merged)
        count += span.last - span.first + 1;
    if (count > kMaxPages) {
        markPageList(kAtMostFifty);
        return;
    }
    // The spans are sorted and merged, so the first start and the last end bound every page.
    const qint64 lowest = merged.first().first;
    const qint64 highest = merged.last().last;
    // For example, "2,6" with both front sides printed fails here rather than with the 2 to 511
    // message.
    if (lowest <= 2 && chkBxCvrFrontIn->isChecked() && chkBxCvrFrontOut->isChecked()) {
        markPageList(kFromThree);
        return;
    }
    if (highest <= kHighestPage && lowest >= 2) {
        // A trailing comma means the next page is still to come.
        if (QRegExp(QStringLiteral(".*\\d.*")).exactMatch(items.last())) {
            storePageNumbers(merged);
            pageListError = false;
            setWidgetErrorMark(lblPins, QString(), false);
        }
        // After a trailing comma such as "3,", nothing is stored, the error flag stays set and the
        // caption mark is left as it was.
        return;
    }
    // Any page below 2 or above 511, for example "0" or "600", ends here.
    markPageList(kFromTwo);
}
