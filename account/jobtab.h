#pragma once

#include "tab.h"

#include <QHash>
#include <QString>

class ComboBoxEx;
class QDialog;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRegularExpressionValidator;
class QTableWidget;
class VelCheckBoxButton;

// The "Job" page: job storage (access code, custom box), job accounting, user
// login, a custom job name with its overwrite rule, and the e-mail notice at
// the end of a job. Most of its values are checked by the page itself and
// shown as marks on the section captions.
class JobTab : public Tab
{
    Q_OBJECT

public:
    explicit JobTab(QWidget *parentDialog);

    void initTabName() override;
    void createWidgets() override;
    QIcon tabIcon() override;
    QIcon constraintTabIcon() override;
    bool isSupported() override;
    void reloadPage() override;
    OptionMap collectOptions() override;
    OptionMap collectExtraOptions() override;
    void clearConstraintMarks() override;
    void beforeConstraintCheck() override;
    bool hasConflict() override;
    void updateTexts() override;
    void markCustomConstraints() override;

    // Reload steps and the checks that hasConflict() uses.
    void updateJobStorageModes();
    void enableOptionalSections();
    void loadSettings();
    void loadJobStorage(const QString &mode);
    bool isJobNameInvalid() const;
    bool isJobStorageInvalid() const;
    bool isAccountIdInvalid() const;
    void fillAccountIdCombo();
    void loadAccountSettings();
    void loadUserLogin();

public slots:
    void verifyJobEmail();
    void verifyjobName();
    void verifyJobStorage();
    void verifySpecificJobAccountID();
    void verifyUserLogin();
    void enableCustomJobNameSettings(int index);
    void toggleJobSettingsInput(const QString &mode);
    void toggleJobSettingsCheckBox(bool on);
    void toggleUserLogin();
    void loadCustomIDTable();
    void customAccountIDDoubleClicked(int row, int column);
    void checkCustomIDButtonStates();
    void createNewCustomAccountID();
    void deleteCustomAccountID();
    void editCustomAccountID();
    void jobEMailNotificationToggle(bool on);
    void showNewCustomAccountIDDialog();
    void showCustomAccountIDDialog();
    void saveTempAccountIDs();
    void selectJobAccount();
    void verifyJobStoragePasswordLineEdit();

private:
    void createStorageSection(const QString &messageStyle);
    void createAccountingSection(const QString &messageStyle);
    void createAccountDialogs();
    void fitAccountIdEditor();
    void createJobNameSection(const QString &messageStyle);
    void createEmailSection(const QString &messageStyle);
    void createUserLoginSection();
    void layOutPage();
    void connectControls();
    // The text of ZVCollate1's "JobStorage" choice; empty without one.
    QString jobStorageModeText() const;
    QString storageModeText(const QString &shown, const QString &source) const;
    void showAccessCodeFields(bool on);
    void showBoxFields(bool on);
    void setStorageFieldsHidden();
    // The user has typed over a stored login that did not decrypt.
    void forgetUnreadableLogin();

    bool accountIdEditorMode = false;
    QString editedAccountId;
    QHash<QString, QString> accountIds;
    QHash<QString, QString> tempAccountIds;
    // A stored login name or password did not decrypt: marked until the user
    // enters it again, so an empty value never silently replaces it.
    bool loginUnreadable = false;

    QRegularExpressionValidator *digitsValidator = nullptr;

    QLabel *lblZVCollate1 = nullptr;
    ComboBoxEx *cmbBxJobStorage = nullptr;
    QLabel *lblAccesCodeLabel = nullptr;
    QLineEdit *lnEditJobStorage = nullptr;
    QLabel *lblBoxNumber = nullptr;
    QLineEdit *lnEditBoxNumber = nullptr;
    QLabel *lblBoxPassword = nullptr;
    QLineEdit *lnEditBoxPassword = nullptr;
    QLabel *lblStorageErrorMessage = nullptr;
    VelCheckBoxButton *chkButZVCollate1 = nullptr;

    QLabel *lblQxManagment = nullptr;
    QLabel *iconQxManagment = nullptr;
    QLineEdit *lnEditAccountID = nullptr;
    QLabel *lblAccountIDError = nullptr;
    QLabel *lblSelectAccountID = nullptr;
    ComboBoxEx *cmbBxAccountID = nullptr;
    QPushButton *butAccountID = nullptr;
    ComboBoxEx *cmbBxQxManagment = nullptr;
    VelCheckBoxButton *chkButQxManagment = nullptr;

    QDialog *dlgCustomAccountID = nullptr;
    QTableWidget *tblCustomAccountID = nullptr;
    QPushButton *butNewCustomAccountID = nullptr;
    QPushButton *butEditCustomAccountID = nullptr;
    QPushButton *butDeleteCustomAccountID = nullptr;
    QDialogButtonBox *butBoxCustomAccountID = nullptr;

    QDialog *dlgEditCustomAccountID = nullptr;
    QLabel *lblCustomAccountID = nullptr;
    QLineEdit *lnEditCustomAccountID = nullptr;
    QLabel *lblCustomAccountIDDescription = nullptr;
    QLineEdit *lnEditCustomAccountIDDescription = nullptr;
    QDialogButtonBox *butBoxEditCustomAccountID = nullptr;

    QLabel *lblJobName = nullptr;
    QLabel *iconJobName = nullptr;
    ComboBoxEx *cmbBxJobName = nullptr;
    QLineEdit *lnEditJobName = nullptr;
    QLabel *lblOverwrite = nullptr;
    ComboBoxEx *cmbBxOverwrite = nullptr;
    QLabel *lblJobNameError = nullptr;

    VelCheckBoxButton *chkButJobEmail = nullptr;
    QLabel *lblJobEmail = nullptr;
    QLineEdit *lnEditJobEmail = nullptr;
    QLabel *lblJobEmailError = nullptr;

    QLabel *lblUserLogin = nullptr;
    QLabel *lblLoginUserName = nullptr;
    QLineEdit *lnEditLoginUserName = nullptr;
    QLabel *lblLoginPassword = nullptr;
    QLineEdit *lnEditLoginPassword = nullptr;
    VelCheckBoxButton *chkButUserLogin = nullptr;
};
