/*
 * Edits black-and-white brightness and contrast through a Custom check box and two rows, each a
 * text field and a slider kept in step both ways. exec() first loads the widgets from the option
 * model's "Madj" choice and the savedValues list, and loads them again if the dialog closes
 * without OK. saveSettings() writes "Madj" to the model and refills savedValues from the text
 * fields. loadFromProfile() fills both from the printer's stored settings. optionPairs() builds
 * its pairs from the check box and the slider positions, not from savedValues.
 */
#include "monodialog.h"

#include "adjustmentvalue.h"
#include "caption.h"
#include "globals.h"
#include "optionmodel.h"
#include "settingsfiles.h"
#include "titleroom.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExpValidator>
#include <QSlider>
#include <QSpacerItem>

namespace {

// This is the slider range of both rows; the validator's pattern accepts the same -100 to 100.
const int kMin = -100;
const int kMax = 100;

// Null and "-" alone read as 0.
int editValue(const QLineEdit *edit)
{
    return edit->text().toInt();
}

// Does nothing without a current option model, so callers need no check of their own.
void selectIfModel(const QString &keyword, const QString &choice)
{
    if (currentOptionModel)
        currentOptionModel->selectChoice(keyword, choice);
}

} // namespace

monoDialog::monoDialog(QWidget *parent)
    : QDialog(parent)
{
    setupUi();
    connectSignals();

    // Each edit shares its label's row but is centred across three columns while the label sits
    // left in column 0. The spacer in row 5 holds the buttons away from the contrast slider.
    QGridLayout *grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(customBox, 0, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(brightnessLabel, 1, 0, Qt::AlignLeft);
    grid->addWidget(brightnessEdit, 1, 0, 1, 3, Qt::AlignHCenter);
    grid->addWidget(brightnessSlider, 2, 0, 1, 2);
    grid->addWidget(contrastLabel, 3, 0, Qt::AlignLeft);
    grid->addWidget(contrastEdit, 3, 0, 1, 3, Qt::AlignHCenter);
    grid->addWidget(contrastSlider, 4, 0, 1, 2);
    grid->addItem(new QSpacerItem(25, 25, QSizePolicy::Expanding, QSizePolicy::Fixed), 5, 1);
    grid->addWidget(buttonBox, 6, 1, 2, 1, Qt::AlignBottom);
}

void monoDialog::setupUi()
{
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                                     | Qt::WindowContextHelpButtonHint));
    setWindowTitle(tr("Adjustment Settings"));
    fitTitle(this);

    customBox = new QCheckBox(tr("Custom"), this);
    // Accepts an optional minus and then 0 to 100 without a leading zero, so "", "-" and "-100"
    // can be typed but "101" and "007" cannot.
    const QRegExp pattern(QStringLiteral("-?([0-9]|[1-9][0-9]|100)?"), Qt::CaseSensitive);
    auto makeRow = [this, &pattern](const QString &caption, QLabel *&label, QLineEdit *&edit, QSlider *&slider) {
        label = new QLabel(withColon(caption), this);
        edit = new QLineEdit(this);
        edit->setValidator(new QRegExpValidator(pattern, this));
        edit->setMaxLength(6);
        edit->setMaximumWidth(45);
        slider = new QSlider(Qt::Horizontal, this);
        slider->setRange(kMin, kMax);
        slider->setFixedWidth(250);
    };
    makeRow(tr("Brightness"), brightnessLabel, brightnessEdit, brightnessSlider);
    makeRow(tr("Contrast"), contrastLabel, contrastEdit, contrastSlider);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    customBox->setObjectName(QStringLiteral("customBox"));
    brightnessEdit->setObjectName(QStringLiteral("brightnessEdit"));
    brightnessSlider->setObjectName(QStringLiteral("brightnessSlider"));
    contrastEdit->setObjectName(QStringLiteral("contrastEdit"));
    contrastSlider->setObjectName(QStringLiteral("contrastSlider"));
}

void monoDialog::connectSignals()
{
    connect(customBox, SIGNAL(toggled(bool)), this, SLOT(toggleAdjustment(bool)));
    connect(brightnessSlider, SIGNAL(valueChanged(int)), this, SLOT(setLineEditText(int)));
    connect(contrastSlider, SIGNAL(valueChanged(int)), this, SLOT(setLineEditText(int)));
    connect(brightnessEdit, SIGNAL(textChanged(QString)), this, SLOT(setSliderValue()));
    connect(contrastEdit, SIGNAL(textChanged(QString)), this, SLOT(setSliderValue()));
    QPushButton *ok = buttonBox->button(QDialogButtonBox::Ok);
    connect(ok, SIGNAL(clicked()), this, SLOT(saveSettings()));
    // This is connected after saveSettings, so okPressed is set and the values are stored before
    // the dialog closes and exec() returns.
    connect(ok, SIGNAL(clicked()), this, SLOT(close()));
    connect(buttonBox->button(QDialogButtonBox::Cancel), SIGNAL(clicked()), this, SLOT(close()));
}

// Only the sliders are blocked. An edit's textChanged still reaches setSliderValue, but the slider
// it moves emits no valueChanged back, so the two cannot loop.
void monoDialog::blockAllSignals(bool block)
{
    contrastSlider->blockSignals(block);
    brightnessSlider->blockSignals(block);
}

void monoDialog::setLineEditText(int value)
{
    blockAllSignals(true);
    // Any sender other than the contrast slider, including a direct call with no sender, writes
    // the brightness field.
    QLineEdit *target = qobject_cast<QSlider *>(sender()) == contrastSlider ? contrastEdit : brightnessEdit;
    target->setText(QString::number(value));
    blockAllSignals(false);
}

void monoDialog::setSliderValue()
{
    blockAllSignals(true);
    QLineEdit *edit = qobject_cast<QLineEdit *>(sender());
    if (edit) {
        QSlider *target = edit == contrastEdit ? contrastSlider : brightnessSlider;
        // For example, "-" reads as 0 and centres the slider, and "45" moves it to 45.
        target->setValue(editValue(edit));
    }
    blockAllSignals(false);
}

void monoDialog::toggleAdjustment(bool enabled)
{
    for (QWidget *widget : {static_cast<QWidget *>(brightnessLabel), static_cast<QWidget *>(contrastLabel),
                            static_cast<QWidget *>(brightnessEdit), static_cast<QWidget *>(contrastEdit),
                            static_cast<QWidget *>(brightnessSlider), static_cast<QWidget *>(contrastSlider)})
        widget->setEnabled(enabled);
    // Turning Custom on keeps the current values; turning it off resets both rows to 0.
    if (enabled)
        return;
    brightnessEdit->setText(QStringLiteral("0"));
    brightnessSlider->setValue(0);
    contrastEdit->setText(QStringLiteral("0"));
    contrastSlider->setValue(0);
}

void monoDialog::loadFromOptions()
{
    const zOption *adjust = currentOptionModel ? currentOptionModel->option(QStringLiteral("Madj")) : nullptr;
    // The box is left untouched when the model lacks "Madj". A missing choice or any choice other
    // than "True" unchecks it.
    if (adjust)
        customBox->setChecked(adjust->currentChoice() && adjust->currentChoice()->keyword() == QLatin1String("True"));
    // With nothing saved, both rows show 0; otherwise the loop sets each row from its pair.
    if (savedValues.isEmpty()) {
        contrastEdit->setText(QStringLiteral("0"));
        contrastSlider->setValue(0);
        brightnessEdit->setText(QStringLiteral("0"));
        brightnessSlider->setValue(0);
    }
    for (const auto &pair : qAsConst(savedValues)) {
        // Any key other than "Mact" is taken as brightness.
        const bool contrast = pair.first == QLatin1String("Mact");
        (contrast ? contrastEdit : brightnessEdit)->setText(QString::number(pair.second));
        (contrast ? contrastSlider : brightnessSlider)->setValue(pair.second);
    }
    // This is called directly because setChecked emits toggled only on a change, and the rows must
    // still be zeroed and disabled when Custom stays off.
    toggleAdjustment(customBox->isChecked());
}

int monoDialog::exec()
{
    loadFromOptions();
    okPressed = false;
    const int result = QDialog::exec();
    // Closed without OK: the widgets go back to what was accepted, so a later
    // Apply does not write the abandoned edit.
    if (!okPressed)
        loadFromOptions();
    return result;
}

void monoDialog::saveSettings()
{
    okPressed = true;
    // The list is rebuilt rather than appended to, so after OK it holds exactly these two pairs.
    savedValues.clear();
    selectIfModel(QStringLiteral("Madj"), customBox->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
    savedValues.append(qMakePair(QStringLiteral("Malt"), editValue(brightnessEdit)));
    savedValues.append(qMakePair(QStringLiteral("Mact"), editValue(contrastEdit)));
}

void monoDialog::resetStates()
{
    // Unchecks Custom in the model and drops the saved values, so the reload shows both rows at 0
    // and disabled.
    selectIfModel(QStringLiteral("Madj"), QStringLiteral("False"));
    savedValues.clear();
    loadFromOptions();
}

void monoDialog::loadFromProfile()
{
    if (!currentOptionModel)
        return;
    const QString printer = currentOptionModel->printerName();
    const QString adjust = readValueForKey(printer, QStringLiteral("Madj"));
    selectIfModel(QStringLiteral("Madj"), adjust.isEmpty() ? QStringLiteral("False") : adjust);
    // Each reload replaces the values: the list does not grow with every reload.
    savedValues.clear();
    for (const char *name : {"Malt", "Mact"}) {
        // Reads the "f"-prefixed keys that optionPairs writes; a missing key gives 0.
        const QString key = QLatin1Char('f') + QLatin1String(name);
        const QString stored = readValueForKey(printer, key);
        // Rounded, not truncated: the stored tenths come back as the same slider position.
        const int value = stored.isEmpty() ? 0 : toSliderUnits(stored.toDouble(), 10.0, kMin, kMax);
        savedValues.append(qMakePair(QLatin1String(name), value));
    }
    loadFromOptions();
}

QList<QPair<QString, QString>> monoDialog::optionPairs() const
{
    const int brightness = brightnessSlider->value();
    const int contrast = contrastSlider->value();
    // Malt and Mact use integer division, which drops the remainder toward zero: slider 47 gives
    // "4.0", -15 gives "-1.0" and 5 gives "0.0". fMalt and fMact keep the tenths: 47 gives "4.7",
    // -15 gives "-1.5" and 0 gives "0".
    return {
        {QStringLiteral("Madj"), customBox->isChecked() ? QStringLiteral("True") : QStringLiteral("False")},
        {QStringLiteral("Malt"), QString::number(brightness / 10) + QLatin1String(".0")},
        {QStringLiteral("Mact"), QString::number(contrast / 10) + QLatin1String(".0")},
        {QStringLiteral("fMalt"), QString::number(brightness / 10.0, 'g', 6)},
        {QStringLiteral("fMact"), QString::number(contrast / 10.0, 'g', 6)},
    };
}
