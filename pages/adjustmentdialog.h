#pragma once

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

class ComboBoxEx;
class QCheckBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;

// Colour adjustment of a colour printer: the "Custom" switch ("Cadj"), the
// colour space ("CaColorSpace": HSL or colour balance) and thirteen rows of
// label, line edit and slider, keyed by their PPD option keyword.
class adjustmentDialog : public QDialog
{
    Q_OBJECT

public:
    explicit adjustmentDialog(QWidget *parent);

    QString storedValue(const QString &key) const;
    void loadFromProfile();
    void loadFromOptions();
    QList<QPair<QString, QString>> optionPairs() const;

public slots:
    int exec() override;
    void saveSettings();
    void resetStates();
    void checkAdjustmentSettings();
    void hueSelectedChanged(const QString &text);
    void setLineEditText(int value);
    void setSliderValue();
    void markCaColorSpace();
    void clearMasterSliderValue();
    void clearOtherSliderValues();
    void clearHSLSettings();
    void clearColorBalanceSettings();

private:
    // One adjustment row's widgets; balance rows also have a right-hand label.
    struct Row
    {
        QLabel *label = nullptr;
        QLineEdit *edit = nullptr;
        QLabel *rightLabel = nullptr;
        QSlider *slider = nullptr;
    };

    void setupUi();
    void connectSignals();
    void buildWidgetMaps();
    void blockAllSignals(bool on);
    void hideAllHueWidgets();
    void showHueRow(const QString &text);
    QString colorSpaceValue() const;
    QSlider *slider(const char *key) const;

    int sliderScale = 100;
    int hueIndex = 0;
    QHash<QString, QSlider *> slidersByKey;
    QHash<QString, QLineEdit *> editsByKey;
    QHash<QString, QString> hueKeysByText;
    QHash<QString, QLabel *> labelsByKey;
    QList<QPair<QString, double>> savedValues;
    QLabel *pictureLabel = nullptr;
    QCheckBox *customBox = nullptr;
    QRadioButton *hslRadio = nullptr;
    QRadioButton *balanceRadio = nullptr;
    QGroupBox *hslGroup = nullptr;
    QLabel *modifyLabel = nullptr;
    ComboBoxEx *hueSelector = nullptr;
    QList<Row> rows;
    QGroupBox *balanceGroup = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
    // While one side of the master/per-hue exclusion clears the other, the
    // other side's clearing must not answer back.
    bool clearingHueRows = false;
    // Set by OK while the dialog is open: anything else restores what was accepted.
    bool okPressed = false;
};
