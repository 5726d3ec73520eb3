#pragma once

#include "tab.h"

class QLabel;

// The "Finishing" page: job separation, tri-fold and bi-fold, punching,
// stapling and turning the output by 180 degrees. Folding, punching and
// stapling are switched by check-buttons bound to the model's synthetic
// options, so the model's constraints can grey what cannot be combined.
class FinishingTab : public Tab
{
    Q_OBJECT

public:
    explicit FinishingTab(QWidget *parent);

    void initTabName() override;
    void createWidgets() override;
    QIcon tabIcon() override;
    QIcon constraintTabIcon() override;
    bool isSupported() override;
    void reloadPage() override;
    OptionMap collectOptions() override;
    void markOptionConflict(const QString &keyword, const QString &choice) override;
    void clearConstraintMarks() override;
    bool hasConflict() override;
    void clearUnsupported() override;
    virtual void connectSignals();

public slots:
    void markFold();
    void checkFoldConstraints();
    void toggleStaple(bool on);
    void togglePunch(bool on);
    void toggleTriFold(bool on);
    void toggleBiFold(bool on);

private:
    // A switched-off section shows its first item; its options take their
    // off choices at once, so no constraint pass sees the first item's choice.
    void resetSection(VelCheckBoxButton *button, const QList<ComboBoxEx *> &combos);

    VelButtonGroup *butGroupSep = nullptr;
    QLabel *lblTriFld = nullptr;
    VelCheckBoxButton *chkButTriFld = nullptr;
    QLabel *lblFldB = nullptr;
    ComboBoxEx *cmbBxFldB = nullptr;
    QLabel *lblFldC = nullptr;
    ComboBoxEx *cmbBxFldC = nullptr;
    QLabel *lblFldD = nullptr;
    ComboBoxEx *cmbBxFldD = nullptr;
    QLabel *lblBiFld = nullptr;
    VelCheckBoxButton *chkButBiFld = nullptr;
    QLabel *lblBiFldSheets = nullptr;
    ComboBoxEx *cmbBxFldA = nullptr;
    QLabel *lblHolePunch = nullptr;
    QLabel *lblPnch = nullptr;
    VelCheckBoxButton *chkButPnch = nullptr;
    ComboBoxEx *cmbBxPnch = nullptr;
    QLabel *lblStaple = nullptr;
    QLabel *lblStpl = nullptr;
    VelCheckBoxButton *chkButStpl = nullptr;
    ComboBoxEx *cmbBxStpl = nullptr;
    QLabel *lblScnt = nullptr;
    ComboBoxEx *cmbBxScnt = nullptr;
    VelButtonGroup *butGroupRot = nullptr;
    bool m_foldConflict = false;
};
