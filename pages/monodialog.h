#pragma once

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSlider;

// Brightness and contrast of black-and-white printing ("Madj", "Malt",
// "Mact"); the exact values are kept under "fMalt" and "fMact".
class monoDialog : public QDialog
{
    Q_OBJECT

public:
    explicit monoDialog(QWidget *parent);

    void loadFromProfile();
    QList<QPair<QString, QString>> optionPairs() const;

public slots:
    int exec() override;
    void saveSettings();
    void resetStates();
    void setLineEditText(int value);
    void setSliderValue();
    void toggleAdjustment(bool enabled);

private:
    void setupUi();
    void connectSignals();
    void blockAllSignals(bool block);
    void loadFromOptions();

    QCheckBox *customBox = nullptr;
    QLabel *brightnessLabel = nullptr;
    QLineEdit *brightnessEdit = nullptr;
    QSlider *brightnessSlider = nullptr;
    QLabel *contrastLabel = nullptr;
    QLineEdit *contrastEdit = nullptr;
    QSlider *contrastSlider = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
    QList<QPair<QString, int>> savedValues;
    // Set by OK while the dialog is open: anything else restores what was accepted.
    bool okPressed = false;
};
