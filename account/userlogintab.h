#pragma once

#include "tab.h"

class QLabel;
class QLineEdit;
class VelCheckBoxButton;

// A user login that print jobs carry: a switch, a name and a password,
// checked while the user types and stored encrypted under the keys the Job
// page uses. The main dialog keeps one, hidden: it is never a tab, and the
// login that reaches files and CUPS comes from the Job page.
class UserLoginTab : public Tab
{
    Q_OBJECT

public:
    explicit UserLoginTab(QWidget *parent);

    void initTabName() override;
    void createWidgets() override;
    bool isSupported() override;
    void reloadPage() override;
    OptionMap collectExtraOptions() override;
    bool hasConflict() override;
    void updateTexts() override;

    void loadCredentials();

public slots:
    void verifyPJL(const QString &text);
    void verifyPJL(bool on);

private:
    QLabel *sectionLabel = nullptr;
    QLabel *nameLabel = nullptr;
    QLineEdit *nameEdit = nullptr;
    QLabel *passwordLabel = nullptr;
    QLineEdit *passwordEdit = nullptr;
    QLabel *messageLabel = nullptr;
    VelCheckBoxButton *loginSwitch = nullptr;
    // A stored name or password did not decrypt: shown until entered again.
    bool unreadable = false;
};
