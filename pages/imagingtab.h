/*
 * Declares the Imaging page as a Tab subclass. It overrides the page hooks for building widgets,
 * reloading, collecting printer and additional options, enabling options and clearing constraint
 * marks. It adds slots for EcoPrint, for showing the adjustment dialog and for clearing dialog
 * settings. It holds its widgets as member pointers, each starting as nullptr, and hands out the
 * colour-mode group and the two adjustment dialogs through accessors.
 */
#pragma once

#include "tab.h"

class QLabel;
class QPushButton;
class adjustmentDialog;
class monoDialog;

// The "Imaging" page: print quality and colour options, EcoPrint with its
// level, and the colour or monochrome adjustment dialog of the colour mode.
class ImagingTab : public Tab
{
    Q_OBJECT

public:
    explicit ImagingTab(QWidget *parent);

    void initTabName() override;
    void createWidgets() override;
    QIcon tabIcon() override;
    QIcon constraintTabIcon() override;
    bool isSupported() override;
    void reloadPage() override;
    OptionMap collectOptions() override;
    OptionMap collectExtraOptions() override;
    void clearConstraintMarks() override;
    void updateTexts() override;

    // These return the stored pointer unchanged, which is nullptr until one has been assigned.
    VelButtonGroup *colorModeButtons() const { return colorModeGroup; }
    adjustmentDialog *colorDialog() const { return colorAdjustmentDialog; }
    monoDialog *monochromeDialog() const { return monoAdjustmentDialog; }

public slots:
    void ecoprintButtonToggled();
    void ecoprintComboBoxChanged();
    void showAdjustmentDialog();
    bool enableOptions() override;
    bool enableOptionsForButtonGroup(VelButtonGroup *group, zOption *option) override;
    // There are two overloads: one takes a mode, the other takes none.
    void clearDialogSettings(int mode);
    void clearDialogSettings();

private:
    void loadAdjustmentState();
    void loadResolutionFallback();
    void enableQualityWidgets();
    void applySingleColorModel();
    void loadEcoprintState();

    adjustmentDialog *colorAdjustmentDialog = nullptr;
    monoDialog *monoAdjustmentDialog = nullptr;
    QLabel *printQualityLabel = nullptr;
    QLabel *trapLabel = nullptr;
    QLabel *printQualityIcon = nullptr;
    ComboBoxEx *trapCombo = nullptr;
    VelButtonGroup *colorModeGroup = nullptr;
    QCheckBox *grayBox = nullptr;
    QLabel *resolutionLabel = nullptr;
    ComboBoxEx *resolutionCombo = nullptr;
    QCheckBox *smoothingBox = nullptr;
    ComboBoxEx *ecoprintLevelCombo = nullptr;
    VelButtonGroup *ecoprintGroup = nullptr;
    QCheckBox *glossBox = nullptr;
    QLabel *adjustmentLabel = nullptr;
    QPushButton *adjustmentButton = nullptr;
    QLabel *screenLabel = nullptr;
    ComboBoxEx *screenCombo = nullptr;
    QLabel *crepLabel = nullptr;
    ComboBoxEx *crepCombo = nullptr;
    QLabel *rcmLabel = nullptr;
    ComboBoxEx *rcmCombo = nullptr;
    QLabel *cieLabel = nullptr;
    ComboBoxEx *cieCombo = nullptr;
};
