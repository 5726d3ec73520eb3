#pragma once

#include "tab.h"

class QLabel;

// The "Basic" page: media size, type, source and destination, collation,
// two-sided printing and colour mode. It applies to every printer.
class GeneralTab : public Tab
{
    Q_OBJECT

public:
    explicit GeneralTab(QWidget *parent);

    void initTabName() override;
    void addComboBoxItems(ComboBoxEx *combo, zOption *option) override;
    void createWidgets() override;
    QIcon tabIcon() override;
    QIcon constraintTabIcon() override;
    bool isSupported() override;
    void reloadPage() override;
    OptionMap collectOptions() override;
    // The keys the media size travels under are the one setting the page shows.
    QString optionCaption(const QString &keyword) const override;
    void clearConstraintMarks() override;
    virtual void updateLabels();
    VelButtonGroup *colorModeButtons() const { return butGroupColorModelGeneral; }

public slots:
    bool enableOptionsForButtonGroup(VelButtonGroup *group, zOption *option) override;

private:
    // Shows "Black & white", locked, with a caption that stays readable.
    void lockSingleColorMode(bool disable);

    QLabel *lblPageSize = nullptr;
    ComboBoxEx *cmbBxPageSize = nullptr;
    QLabel *lblMediaType = nullptr;
    ComboBoxEx *cmbBxMediaType = nullptr;
    QLabel *lblInputSlot = nullptr;
    ComboBoxEx *cmbBxInputSlot = nullptr;
    QLabel *lblOutputBin = nullptr;
    ComboBoxEx *cmbBxOutputBin = nullptr;
    VelButtonGroup *butGroupCol = nullptr;
    VelButtonGroup *butGroupDuplex = nullptr;
    VelButtonGroup *butGroupColorModelGeneral = nullptr;
};
