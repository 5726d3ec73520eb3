/*
 * Builds thirteen adjustment rows from a fixed table, keeps each row's slider and line edit
 * showing the same value, and moves values between those widgets, a saved list of keyword/value
 * pairs, the current printer's option model and values read per printer by key. loadFromProfile
 * fills the saved list and the model's Cadj and CaColorSpace choices, then loadFromOptions pushes
 * model state and saved values into the widgets; OK runs saveSettings, which writes the widgets
 * back, and optionPairs reports the current widgets as keyword/value pairs. exec reloads the
 * widgets before showing and again when the dialog closes without OK. Signals are blocked while
 * one widget updates its partner, and clearingHueRows stops the master and per-hue rows from
 * clearing each other in a loop.
 */
#include "adjustmentdialog.h"

#include "adjustmentvalue.h"
#include "caption.h"
#include "comboboxex.h"
#include "globals.h"
#include "optionmodel.h"
#include "settingsfiles.h"
#include "titleroom.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegExpValidator>
#include <QSlider>

namespace {

// Decides a row's group and wiring: a MasterRow clears the per-hue rows and counts whole units, a
// PerHueRow clears the master, and only a BalanceRow goes into the colour balance group with a
// right-hand caption.
enum RowKind { MasterRow, PerHueRow, HslRow, BalanceRow };

// One row's table entry: key names the model option and the widget maps, settingsKey names the
// stored value and the second value optionPairs reports, and rightCaption is null except on
// balance rows.
struct RowDef
{
    const char *key;
    const char *settingsKey;
    const char *caption;
    const char *rightCaption;
    RowKind kind;
};

// The thirteen rows in their fixed order; the key is the PPD option keyword.
const RowDef kRows[] = {
    {"CaHueMaster", "fCaHueMaster", QT_TRANSLATE_NOOP("adjustmentDialog", "Master"), nullptr, MasterRow},
    {"CaHr", "fCaHr", QT_TRANSLATE_NOOP("adjustmentDialog", "Red"), nullptr, PerHueRow},
    {"CaHy", "fCaHy", QT_TRANSLATE_NOOP("adjustmentDialog", "Yellow"), nullptr, PerHueRow},
    {"CaHg", "fCaHg", QT_TRANSLATE_NOOP("adjustmentDialog", "Green"), nullptr, PerHueRow},
    {"CaHc", "fCaHc", QT_TRANSLATE_NOOP("adjustmentDialog", "Cyan"), nullptr, PerHueRow},
    {"CaHb", "fCaHb", QT_TRANSLATE_NOOP("adjustmentDialog", "Blue"), nullptr, PerHueRow},
    {"CaHm", "fCaHm", QT_TRANSLATE_NOOP("adjustmentDialog", "Magenta"), nullptr, PerHueRow},
    {"Cast", "fCast", QT_TRANSLATE_NOOP("adjustmentDialog", "Saturation"), nullptr, HslRow},
    {"Cabt", "fCabt", QT_TRANSLATE_NOOP("adjustmentDialog", "Lightness"), nullptr, HslRow},
    {"Cact", "fCact", QT_TRANSLATE_NOOP("adjustmentDialog", "Contrast"), nullptr, HslRow},
    {"CaCR", "fCaCR", QT_TRANSLATE_NOOP("adjustmentDialog", "Cyan"), QT_TRANSLATE_NOOP("adjustmentDialog", "Red"),
     BalanceRow},
    {"CaMG", "fCaMG", QT_TRANSLATE_NOOP("adjustmentDialog", "Magenta"),
     QT_TRANSLATE_NOOP("adjustmentDialog", "Green"), BalanceRow},
    {"CaYB", "fCaYB", QT_TRANSLATE_NOOP("adjustmentDialog", "Yellow"), QT_TRANSLATE_NOOP("adjustmentDialog", "Blue"),
     BalanceRow},
};
// Loops index rows by table position, so rows[i] always belongs to kRows[i] and the counts below
// depend on the table's order.
const int kRowCount = int(sizeof(kRows) / sizeof(kRows[0]));
const int kHueRows = 7;    // master and the six per-hue rows
const int kHslRows = 10;   // the rows of the HSL group
// The master slider runs from -180 to 180 in whole units; every other slider runs from -10 *
// sliderScale to 10 * sliderScale, that is -1000 to 1000 for -10.00 to 10.00.
const int kMasterRange = 180;
const int kEditWidth = 55;

// The master pattern takes an optional minus and 0 to 179, or 180 and -180; the level pattern
// takes one digit with up to two decimals, or 10 and -10. Both also match an empty text and a lone
// minus, so a value can be typed from scratch.
const char *const kHuePattern = "-?(([0-9]|[0-9][0-9]|1[0-7][0-9])?)|180|-180";
const char *const kLevelPattern = "-?([0-9])?(\\.([0-9]|[0-9][0-9]))?|10|-10";

// The HSL group's clearing order.
const char *const kHslClearOrder[] = {"CaHueMaster", "CaHr", "CaHy", "CaHg", "CaHb", "CaHc", "CaHm",
                                      "Cast", "Cabt", "Cact"};

// Does nothing while no printer model is current, so saving or resetting then leaves only the
// widgets and saved values changed.
void selectIfModel(const QString &keyword, const QString &choice)
{
    if (currentOptionModel)
        currentOptionModel->selectChoice(keyword, choice);
}

// Null without a model or when the printer lacks the option; callers then skip that option's row.
zOption *modelOption(const QString &keyword)
{
    return currentOptionModel ? currentOptionModel->option(keyword) : nullptr;
}

} // namespace

// setupUi must come first: connectSignals and buildWidgetMaps walk the rows it creates.
adjustmentDialog::adjustmentDialog(QWidget *parent)
    : QDialog(parent)
{
    setupUi();
    connectSignals();
    buildWidgetMaps();

    QGridLayout *grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(customBox, 0, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(pictureLabel, 1, 0, 2, 1, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(hslRadio, 1, 1, 1, 1, Qt::AlignLeft);
    grid->addWidget(balanceRadio, 2, 1, 1, 1);
    // Both groups share one cell; the radio buttons keep only one of them visible.
    grid->addWidget(hslGroup, 3, 1, 1, 1);
    grid->addWidget(balanceGroup, 3, 1, 1, 1);
    grid->addWidget(buttonBox, 4, 1, 1, 1);

    QGridLayout *hsl = new QGridLayout(hslGroup);
    hsl->addWidget(modifyLabel, 0, 0, Qt::AlignLeft);
    hsl->addWidget(hueSelector, 1, 0, Qt::AlignLeft);
    for (int i = 0; i < kHslRows; ++i) {
        // The seven hue rows share rows 2 and 3; the selector shows one of them.
        const int row = i < kHueRows ? 2 : 4 + 2 * (i - kHueRows);
        // The value sits beside its caption, never over it: captions are longer in some languages.
        hsl->addWidget(rows[i].label, row, 0, Qt::AlignLeft);
        hsl->addWidget(rows[i].edit, row, 1, Qt::AlignRight);
        // The slider goes on the line below its label and spans both columns.
        hsl->addWidget(rows[i].slider, row + 1, 0, 1, 2);
    }
    // Table rows 7, 8 and 9 put their labels on grid rows 4, 6 and 8 and their sliders on 5, 7 and
    // 9, so row 9 is the last slider row and takes any spare height.
    hsl->setRowStretch(9, 1);

    QGridLayout *balance = new QGridLayout(balanceGroup);
    for (int i = kHslRows; i < kRowCount; ++i) {
        // Table rows 10, 11 and 12 land on grid rows 0, 2 and 4, with their sliders on 1, 3 and 5
        // spanning all three columns.
        const int row = 2 * (i - kHslRows);
        balance->addWidget(rows[i].label, row, 0, Qt::AlignLeft);
        balance->addWidget(rows[i].edit, row, 1, Qt::AlignHCenter);
        balance->addWidget(rows[i].rightLabel, row, 2, Qt::AlignRight);
        balance->addWidget(rows[i].slider, row + 1, 0, 1, 3);
    }
    // A defined start: no hue row until the selector names one.
    hideAllHueWidgets();
}

void adjustmentDialog::setupUi()
{
    sliderScale = 100;
    // Leaves only the close button in the title bar.
    setWindowFlags(windowFlags() & ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinimizeButtonHint
                                     | Qt::WindowMaximizeButtonHint));
    setWindowTitle(tr("Adjustment Settings"));
    fitTitle(this);

    pictureLabel = new QLabel(this);
    pictureLabel->setPixmap(QPixmap(QStringLiteral(":/icons/adjustment")));
    customBox = new QCheckBox(tr("Custom"), this);
    hslRadio = new QRadioButton(tr("HSL(hue, saturation and lightness)"), this);
    balanceRadio = new QRadioButton(tr("Color balance"), this);

    hslGroup = new QGroupBox(tr("Hue Adjustment"), this);
    modifyLabel = new QLabel(withColon(tr("Modify")), hslGroup);
    hueSelector = new ComboBoxEx(hslGroup);
    balanceGroup = new QGroupBox(withColon(tr("Color levels")), this);

    const QRegExp huePattern(QLatin1String(kHuePattern), Qt::CaseSensitive);
    const QRegExp levelPattern = localizedNumberPattern(QLatin1String(kLevelPattern));
    // Rows are appended in table order, which is what lets rows[i] stand for kRows[i] everywhere
    // else.
    for (const RowDef &def : kRows) {
        QGroupBox *group = def.kind == BalanceRow ? balanceGroup : hslGroup;
        const bool master = def.kind == MasterRow;
        Row row;
        const QString caption = tr(def.caption);
        // Balance captions sit at the ends of their slider and are shown without a colon.
        row.label = new QLabel(def.kind == BalanceRow ? caption : withColon(caption), group);
        row.edit = new QLineEdit(group);
        // Wide enough for "-9.99" in the dialog's font; 45 pixels cut off its sign.
        row.edit->setMaximumWidth(kEditWidth);
        // The validator belongs to the dialog, not the edit; master rows get the degree pattern
        // and all others the level pattern.
        row.edit->setValidator(new QRegExpValidator(master ? huePattern : levelPattern, this));
        row.edit->setMaxLength(master ? 7 : 6);
        if (def.rightCaption)
            row.rightLabel = new QLabel(tr(def.rightCaption), group);
        row.slider = new QSlider(Qt::Horizontal, group);
        // With sliderScale 100 a level row's slider counts hundredths: 1.25 sits at 125.
        const int range = master ? kMasterRange : 10 * sliderScale;
        row.slider->setRange(-range, range);
        row.slider->setFixedWidth(250);
        // Object names for finding a row's widgets; the rows have no accessible names.
        row.edit->setObjectName(QLatin1String(def.key) + QLatin1String("Edit"));
        row.slider->setObjectName(QLatin1String(def.key) + QLatin1String("Slider"));
        rows.append(row);
    }
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    customBox->setObjectName(QStringLiteral("customBox"));
    hslRadio->setObjectName(QStringLiteral("hslRadio"));
    balanceRadio->setObjectName(QStringLiteral("balanceRadio"));
    hslGroup->setObjectName(QStringLiteral("hslGroup"));
    balanceGroup->setObjectName(QStringLiteral("balanceGroup"));
    hueSelector->setObjectName(QStringLiteral("hueSelector"));
}

// Radio buttons are exclusive within their parent, so a switch makes both of them emit toggled;
// since these slots ignore the bool, every switch runs both clearing slots and zeroes every row.
void adjustmentDialog::connectSignals()
{
    connect(hslRadio, SIGNAL(toggled(bool)), hslGroup, SLOT(show()));
    connect(hslRadio, SIGNAL(toggled(bool)), balanceGroup, SLOT(hide()));
    connect(hslRadio, SIGNAL(toggled(bool)), this, SLOT(markCaColorSpace()));
    connect(hslRadio, SIGNAL(toggled(bool)), this, SLOT(clearColorBalanceSettings()));
    connect(balanceRadio, SIGNAL(toggled(bool)), hslGroup, SLOT(hide()));
    connect(balanceRadio, SIGNAL(toggled(bool)), balanceGroup, SLOT(show()));
    connect(balanceRadio, SIGNAL(toggled(bool)), this, SLOT(markCaColorSpace()));
    connect(balanceRadio, SIGNAL(toggled(bool)), this, SLOT(clearHSLSettings()));
    // Custom enables or disables both radios and both groups together.
    for (QWidget *target : {static_cast<QWidget *>(hslRadio), static_cast<QWidget *>(hslGroup),
                            static_cast<QWidget *>(balanceRadio), static_cast<QWidget *>(balanceGroup)})
        connect(customBox, SIGNAL(toggled(bool)), target, SLOT(setEnabled(bool)));
    connect(customBox, SIGNAL(toggled(bool)), this, SLOT(markCaColorSpace()));
    connect(hueSelector, SIGNAL(currentIndexChanged(QString)), this, SLOT(hueSelectedChanged(QString)));
    for (int i = 0; i < kRowCount; ++i) {
        const RowKind kind = kRows[i].kind;
        // Every slider updates its edit; the master and per-hue sliders also clear the other side
        // of their exclusion.
        connect(rows[i].slider, SIGNAL(valueChanged(int)), this, SLOT(setLineEditText(int)));
        if (kind == MasterRow)
            connect(rows[i].slider, SIGNAL(valueChanged(int)), this, SLOT(clearOtherSliderValues()));
        else if (kind == PerHueRow)
            connect(rows[i].slider, SIGNAL(valueChanged(int)), this, SLOT(clearMasterSliderValue()));
    }
    for (int i = 0; i < kRowCount; ++i) {
        const RowKind kind = kRows[i].kind;
        // Every edit updates its slider, with the same exclusion wiring as the sliders.
        connect(rows[i].edit, SIGNAL(textChanged(QString)), this, SLOT(setSliderValue()));
        if (kind == MasterRow)
            connect(rows[i].edit, SIGNAL(textChanged(QString)), this, SLOT(clearOtherSliderValues()));
        else if (kind == PerHueRow)
            connect(rows[i].edit, SIGNAL(textChanged(QString)), this, SLOT(clearMasterSliderValue()));
    }
    QPushButton *ok = buttonBox->button(QDialogButtonBox::Ok);
    // saveSettings must run before close: close ends exec, which reads okPressed to decide whether
    // to restore the accepted values.
    connect(ok, SIGNAL(clicked()), this, SLOT(saveSettings()));
    connect(ok, SIGNAL(clicked()), this, SLOT(close()));
    connect(buttonBox->button(QDialogButtonBox::Cancel), SIGNAL(clicked()), this, SLOT(close()));
}

// Labels are mapped only for the ten HSL rows, the only ones showHueRow hides and shows.
void adjustmentDialog::buildWidgetMaps()
{
    for (int i = 0; i < kRowCount; ++i) {
        const QString key = QLatin1String(kRows[i].key);
        slidersByKey.insert(key, rows[i].slider);
        editsByKey.insert(key, rows[i].edit);
        if (i < kHslRows)
            labelsByKey.insert(key, rows[i].label);
    }
}

// Null for a key not in the table; clearHSLSettings depends on every key of its order list being
// there.
QSlider *adjustmentDialog::slider(const char *key) const
{
    return slidersByKey.value(QLatin1String(key));
}

// Covers the rows' sliders and edits and the two radios, not the Custom box or the hue selector,
// so a programmatic change in one widget does not bounce back through its partner.
void adjustmentDialog::blockAllSignals(bool on)
{
    for (const Row &row : qAsConst(rows)) {
        row.slider->blockSignals(on);
        row.edit->blockSignals(on);
    }
    hslRadio->blockSignals(on);
    balanceRadio->blockSignals(on);
}

void adjustmentDialog::hideAllHueWidgets()
{
    for (int i = 0; i < kHueRows; ++i) {
        rows[i].label->hide();
        rows[i].edit->hide();
        rows[i].slider->hide();
    }
}

// Text that names no hue row gives an empty key, the maps return null, and nothing is shown.
void adjustmentDialog::showHueRow(const QString &text)
{
    const QString key = hueKeysByText.value(text);
    if (QSlider *s = slidersByKey.value(key))
        s->show();
    if (QLineEdit *e = editsByKey.value(key))
        e->show();
    if (QLabel *l = labelsByKey.value(key))
        l->show();
}

// Clearing the selector emits an empty text; ignoring it keeps the current row visible until a
// real choice arrives.
void adjustmentDialog::hueSelectedChanged(const QString &text)
{
    if (text.isEmpty())
        return;
    hideAllHueWidgets();
    showHueRow(text);
}

// Finds which row moved by a reverse lookup of the sender in the slider map. The master shows the
// slider value as is; other rows divide by sliderScale, so 125 becomes 1.25.
void adjustmentDialog::setLineEditText(int value)
{
    blockAllSignals(true);
    const QString key = slidersByKey.key(qobject_cast<QSlider *>(sender()));
    if (QLineEdit *edit = editsByKey.value(key)) {
        if (key == QLatin1String("CaHueMaster"))
            edit->setText(shownNumber(value));
        else
            edit->setText(shownNumber(value / double(sliderScale)));
    }
    blockAllSignals(false);
}

// With signals blocked, the edit's own setText below does not call back into this slot.
void adjustmentDialog::setSliderValue()
{
    blockAllSignals(true);
    QLineEdit *edit = qobject_cast<QLineEdit *>(sender());
    const QString key = editsByKey.key(edit);
    if (QSlider *target = slidersByKey.value(key)) {
        const double value = typedNumber(edit->text());
        // A typedNumber result of 999 puts both the slider and the edit back to 0.
        if (value == 999) {
            target->setValue(0);
            edit->setText(QStringLiteral("0"));
        } else {
            // Rounded, not truncated: 0.29 * 100 is 28.999..., which must still be 29.
            const double scale = key == QLatin1String("CaHueMaster") ? 1.0 : double(sliderScale);
            // The slider's own bounds are passed along with the scale: "0.29" with scale 100 gives
            // 29.
            target->setValue(toSliderUnits(value, scale, target->minimum(), target->maximum()));
        }
    }
    blockAllSignals(false);
}

// Zeroes the master when any of rows 1 to 6 is non-zero; row 0 is always the master.
void adjustmentDialog::clearMasterSliderValue()
{
    if (clearingHueRows)
        return;
    bool anySet = false;
    for (int i = 1; i < kHueRows; ++i)
        anySet |= rows[i].slider->value() != 0;
    if (!anySet)
        return;
    clearingHueRows = true;
    rows[0].slider->setValue(0);
    clearingHueRows = false;
}

// A non-zero master zeroes all six per-hue rows; a master at 0 leaves them alone.
void adjustmentDialog::clearOtherSliderValues()
{
    // Without the guard, zeroing the first of two set hue rows would find the
    // second still set and wipe the master value the user just chose.
    if (clearingHueRows || rows[0].slider->value() == 0)
        return;
    clearingHueRows = true;
    for (int i = 1; i < kHueRows; ++i)
        rows[i].slider->setValue(0);
    clearingHueRows = false;
}

// Each setValue also rewrites the row's edit through setLineEditText; the selector goes back to
// its first entry.
void adjustmentDialog::clearHSLSettings()
{
    for (const char *key : kHslClearOrder)
        slider(key)->setValue(0);
    hueIndex = 0;
    hueSelector->setCurrentIndex(0);
}

void adjustmentDialog::clearColorBalanceSettings()
{
    for (int i = kHslRows; i < kRowCount; ++i)
        rows[i].slider->setValue(0);
}

// Acts only while Custom is off: both groups are zeroed and HSL is selected. If balance was
// checked, selecting HSL re-enters this slot once, which finds HSL already checked and stops.
void adjustmentDialog::markCaColorSpace()
{
    if (customBox->isChecked())
        return;
    clearHSLSettings();
    clearColorBalanceSettings();
    hslRadio->setChecked(true);
}

int adjustmentDialog::exec()
{
    loadFromOptions();
    // Remembers the accepted hue, because loadFromOptions and the clearing slots may change
    // hueIndex while the dialog is open.
    const int acceptedHue = hueIndex;
    okPressed = false;
    const int result = QDialog::exec();
    // Closed without OK: the widgets go back to what was accepted, so a later
    // Apply does not write the abandoned edit.
    if (!okPressed) {
        hueIndex = acceptedHue;
        loadFromOptions();
    }
    return result;
}

// An empty stored value reads as "0", so a missing setting starts its row at zero.
QString adjustmentDialog::storedValue(const QString &key) const
{
    const QString value = readValueForKey(currentOptionModel ? currentOptionModel->printerName() : QString(), key);
    return value.isEmpty() ? QStringLiteral("0") : value;
}

// Without a model nothing is read. Saved values come from each row's settingsKey as doubles; text
// that does not parse gives 0.
void adjustmentDialog::loadFromProfile()
{
    if (!currentOptionModel)
        return;
    savedValues.clear();
    for (const RowDef &def : kRows)
        savedValues.append(qMakePair(QLatin1String(def.key), storedValue(QLatin1String(def.settingsKey)).toDouble()));
    const QString printer = currentOptionModel->printerName();
    const QString adjust = readValueForKey(printer, QStringLiteral("Cadj"));
    // Missing settings fall back to Custom off ("False") and no colour space ("-1").
    selectIfModel(QStringLiteral("Cadj"), adjust.isEmpty() ? QStringLiteral("False") : adjust);
    const QString space = readValueForKey(printer, QStringLiteral("CaColorSpace"));
    selectIfModel(QStringLiteral("CaColorSpace"), space.isEmpty() ? QStringLiteral("-1") : space);
    const QString hue = readValueForKey(printer, QStringLiteral("HueIndex"));
    // A missing or non-numeric hue index gives 0, the first selector entry.
    hueIndex = hue.isEmpty() ? 0 : hue.toInt(nullptr, 10);
    loadFromOptions();
}

// Sets the model and every row back to off, no colour space and zero, then refreshes the widgets.
void adjustmentDialog::resetStates()
{
    selectIfModel(QStringLiteral("Cadj"), QStringLiteral("False"));
    selectIfModel(QStringLiteral("CaColorSpace"), QStringLiteral("-1"));
    savedValues.clear();
    for (const RowDef &def : kRows)
        savedValues.append(qMakePair(QLatin1String(def.key), 0.0));
    loadFromOptions();
}

// "-1" when Custom is off, "0" for HSL and "1" for colour balance; loadFromOptions treats only "1"
// as balance.
QString adjustmentDialog::colorSpaceValue() const
{
    if (!customBox->isChecked())
        return QStringLiteral("-1");
    return hslRadio->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
}

// Values are taken from the edits' text, not from the sliders, and the hue index from the
// selector.
void adjustmentDialog::saveSettings()
{
    okPressed = true;
    selectIfModel(QStringLiteral("Cadj"), customBox->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
    selectIfModel(QStringLiteral("CaColorSpace"), colorSpaceValue());
    savedValues.clear();
    for (int i = 0; i < kRowCount; ++i)
        savedValues.append(qMakePair(QLatin1String(kRows[i].key), typedNumber(rows[i].edit->text())));
    hueIndex = hueSelector->currentIndex();
}

void adjustmentDialog::loadFromOptions()
{
    // The index to show is the accepted one: switching the radio buttons
    // below clears the HSL rows, and with them this index, on the way.
    const int wantedHue = hueIndex;
    hueKeysByText.clear();
    // Emits an empty current text, which hueSelectedChanged ignores.
    hueSelector->clear();

    if (const zOption *adjust = modelOption(QStringLiteral("Cadj"))) {
        // A change here fires the Custom box's toggled connections, including markCaColorSpace.
        customBox->setChecked(adjust->currentChoice() && adjust->currentChoice()->keyword() == QLatin1String("True"));
        const bool on = customBox->isChecked();
        // Set again directly because setChecked emits nothing when the state does not change.
        hslRadio->setEnabled(on);
        hslGroup->setEnabled(on);
        balanceRadio->setEnabled(on);
    }
    if (const zOption *space = modelOption(QStringLiteral("CaColorSpace"))) {
        const QList<zChoice *> choices = space->choices();
        // Choices 1 and 2 give the radio texts for HSL and balance when the option has at least
        // three choices.
        if (choices.size() >= 3) {
            hslRadio->setText(choices.at(1)->text());
            balanceRadio->setText(choices.at(2)->text());
        }
        QString value = space->currentChoice() ? space->currentChoice()->keyword() : QString();
        // With no current choice, the option's default keyword decides.
        if (value.isEmpty())
            value = space->defaultChoiceKeyword();
        // Any value but "1", including "-1" and "0", shows the HSL side.
        const bool balance = value == QLatin1String("1");
        hslRadio->setChecked(!balance);
        balanceRadio->setChecked(balance);
        hslGroup->setVisible(!balance);
        balanceGroup->setVisible(balance);
    }

    // Rows the printer lacks are not loaded: they start from 0 rather than
    // keep a previous printer's values, which would be collected for this one.
    blockAllSignals(true);
    for (const Row &row : qAsConst(rows)) {
        row.slider->setValue(0);
        row.edit->setText(QStringLiteral("0"));
    }
    blockAllSignals(false);

    // Saved values follow the table order, so the selector lists the printer's hue rows in that
    // order, master first.
    for (const auto &saved : qAsConst(savedValues)) {
        const zOption *option = modelOption(saved.first);
        QSlider *rowSlider = slidersByKey.value(saved.first);
        QLineEdit *rowEdit = editsByKey.value(saved.first);
        if (!option || !rowSlider || !rowEdit)
            continue;
        // Matches CaHueMaster and the six CaH per-hue keys, and no others, so only those rows
        // become selector entries.
        if (saved.first.contains(QLatin1String("CaH")))
            hueSelector->addItem(option->text());
        hueKeysByText.insert(option->text(), option->keyword());
        // The master keeps whole units; other values are scaled: 1.25 becomes 125. Signals are
        // live here, so these sets also run the mirroring and exclusion slots before the edit is
        // set to the exact saved value.
        const double scale = saved.first == QLatin1String("CaHueMaster") ? 1.0 : double(sliderScale);
        rowSlider->setValue(toSliderUnits(saved.second, scale, rowSlider->minimum(), rowSlider->maximum()));
        rowEdit->setText(shownNumber(saved.second));
    }

    hueIndex = wantedHue;
    hueSelector->setCurrentIndex(hueIndex);
    // Out of range or no hue options at all: no row, rather than the first
    // one or all seven on top of each other.
    hideAllHueWidgets();
    // An out-of-range index leaves the selector with empty text, which maps to no row.
    showHueRow(hueSelector->currentText());
}

// Reports each keyword twice in effect: a coarse value under the option keyword and the exact
// slider value under its settings key.
QList<QPair<QString, QString>> adjustmentDialog::optionPairs() const
{
    const QString space = colorSpaceValue();
    QList<QPair<QString, QString>> pairs;
    pairs.append({QStringLiteral("Cadj"), customBox->isChecked() ? QStringLiteral("True") : QStringLiteral("False")});
    pairs.append({QStringLiteral("CaColorSpace"), space});
    // The hue index counts only for HSL; any other colour space reports 0.
    pairs.append({QStringLiteral("HueIndex"),
                  space == QLatin1String("0") ? QString::number(hueSelector->currentIndex()) : QStringLiteral("0")});
    // Whole tens of the master: slider 37 gives 37 / 10 = 3, written as "30"; -37 gives "-30".
    pairs.append({QStringLiteral("CaHueMaster"), QString::number(rows[0].slider->value() / 10) + QLatin1Char('0')});
    for (int i = 1; i < kRowCount; ++i)
        pairs.append({QLatin1String(kRows[i].key), QString::number(rows[i].slider->value() / 100) + QLatin1String(".0")});
    pairs.append({QStringLiteral("fCaHueMaster"), QString::number(double(rows[0].slider->value()), 'g', 6)});
    for (int i = 1; i < kRowCount; ++i)
        pairs.append({QLatin1String(kRows[i].settingsKey), QString::number(rows[i].slider->value() / 100.0, 'g', 6)});
    return pairs;
}

// Unlike loadFromOptions, this has no fallback to the default choice: without a current choice the
// HSL radio is checked.
void adjustmentDialog::checkAdjustmentSettings()
{
    const bool on = customBox->isChecked();
    hslRadio->setEnabled(on);
    hslGroup->setEnabled(on);
    balanceRadio->setEnabled(on);
    balanceGroup->setEnabled(on);
    const zOption *space = modelOption(QStringLiteral("CaColorSpace"));
    if (!space)
        return;
    const bool balance = space->currentChoice() && space->currentChoice()->keyword() == QLatin1String("1");
    hslRadio->setChecked(!balance);
    balanceRadio->setChecked(balance);
}
