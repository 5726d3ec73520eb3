#pragma once

#include "tab.h"
#include "watermarkrecords.h"

#include <QMap>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The "Watermark" page: the PPD's watermark texts and the user's own named
// custom watermarks, each remembering font, size, colour, angle, style, fill
// and repetition, and the super watermark below them.
class WatermarkTab : public Tab
{
    Q_OBJECT

public:
    explicit WatermarkTab(QWidget *parent);

    void initTabName() override;
    void createWidgets() override;
    void beforeReload() override;
    QIcon tabIcon() override;
    QIcon constraintTabIcon() override;
    bool isSupported() override;
    void reloadPage() override;
    OptionMap collectOptions() override;
    OptionMap collectExtraOptions() override;
    void updateTexts() override;

    bool isPresetWatermarkText(const QString &text);
    void removeCustomEntry();
    void fillColorCombo();
    void updateSuperWatermarkState();
    void updateCustomWatermarkButtons();
    void resetCustomEditor();
    void fillWatermarkCombo();
    void loadCustomWatermarks();

public slots:
    void toggleWatermarkSection(bool on);
    void toggleSuperWatermark(bool on);
    void handleCustomWatermarkTextEdit();
    void createNewCustomWatermark();
    void deleteCustomWatermark();
    void handleWatermarkSelection(const QString &text);
    void editCustomWatermark();

private:
    WatermarkRecord recordFromEditor() const;
    void storeRecord(const QString &name, const WatermarkRecord &record);
    void selectTextItem(const QString &text);
    void seedRecordFromDefaults();
    // Save as the Save button does, before anything is collected, without
    // starting constraint passes in the middle of a collection.
    void saveEditorBeforeCollecting();

    QMap<QString, WatermarkRecord> customWatermarks;
    ComboBoxEx *cmbBxWtxt = nullptr;
    QLineEdit *lnEditCustomWatermark = nullptr;
    QPushButton *butNewCustomWatermark = nullptr;
    QPushButton *butSaveCustomWatermark = nullptr;
    QPushButton *butDeleteCustomWatermark = nullptr;
    QCheckBox *chkBxWFlg = nullptr;
    QLabel *lblWtxt = nullptr;
    QLabel *lblWatermark = nullptr;
    VelCheckBoxButton *chkButWatermark = nullptr;
    QLabel *lblWFnt = nullptr;
    ComboBoxEx *cmbBxWFnt = nullptr;
    QLabel *lblWSze = nullptr;
    ComboBoxEx *cmbBxWsze = nullptr;
    QLabel *lblWClr = nullptr;
    ComboBoxEx *cmbBxClr = nullptr;
    QLabel *lblWang = nullptr;
    ComboBoxEx *cmbBxWang = nullptr;
    QLabel *lblWtrans = nullptr;
    ComboBoxEx *cmbBxWtrans = nullptr;
    QLabel *lblWtyp = nullptr;
    ComboBoxEx *cmbBxWtyp = nullptr;
    QLabel *lblCustomWatermark = nullptr;
    VelCheckBoxButton *chkButSuperWatermark = nullptr;
    QLabel *lblSuperWatermark = nullptr;
    ComboBoxEx *cmbBxSuperWatermark = nullptr;
};
