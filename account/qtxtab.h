#pragma once

#include "tab.h"
#include "zcurl.h"

#include <QHash>
#include <QString>

#include <QByteArray>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The network-manager page ("Quorvane"): switches the service on, takes its
// server, port and login, verifies them over HTTPS and writes the print
// policies of the answer into the model, where the built-in constraints
// restrict the other pages. While the service is on the page stays in
// conflict until exactly the values shown have been verified.
class QTXTab : public Tab
{
    Q_OBJECT

public:
    explicit QTXTab(QWidget *parent);

    void initTabName() override;
    void createWidgets() override;
    QIcon tabIcon() override;
    QIcon constraintTabIcon() override;
    bool isSupported() override;
    void reloadPage() override;
    OptionMap collectOptions() override;
    bool hasConflict() override;
    virtual void connectSignals();

    zcurl *loginClient() const { return client; }

signals:
    void colorchanged();

public slots:
    void verify();
    void markCustomConstraints() override;
    void toggleQTX();
    void toggleNotifications();
    void checkForChanges();
    void verifySuccess(QString text);
    void verifyFailure(QString text);
    void emit_colorchanged();

private:
    void loadSettings();
    void applyPolicies();
    void verifySilently();
    bool isStaleReply(const LoginOrigin &origin) const;
    bool parsePolicies(const QString &body);
    // Asks whether to trust the certificate of a peer whose identity could
    // not be confirmed; true when the user trusts it.
    bool askToTrust(const LoginOrigin &origin);
    // The digest pinned for the server and port; empty when none is.
    QByteArray pinFor(const QString &server, const QString &port) const;
    // `interactive`: the answer is to the user's Verify.
    void showVerifyResult(const QString &body, bool interactive);

    // The stored password in clear; empty when none is stored or it does not decrypt.
    QString storedPassword() const;
    bool serviceOn() const;
    // Controls, model switch and the usual port as the switch stands.
    void applyServiceState();
    void enableServiceControls(bool on);
    void selectModelChoice(const QString &keyword, const QString &choice);
    void setPoliciesOff();
    void setRadios(bool continuePrinting, bool cancelPrinting);

    VelButtonGroup *toggleGroup = nullptr;
    QLabel *serverLabel = nullptr;
    QLineEdit *serverEdit = nullptr;
    QLabel *portLabel = nullptr;
    QLineEdit *portEdit = nullptr;
    QLabel *userLabel = nullptr;
    QLineEdit *userEdit = nullptr;
    QLabel *passwordLabel = nullptr;
    QLineEdit *passwordEdit = nullptr;
    QCheckBox *conflictCheckBox = nullptr;
    QRadioButton *continueRadio = nullptr;
    QRadioButton *cancelRadio = nullptr;
    QPushButton *verifyButton = nullptr;
    zcurl *client = nullptr;

    bool changed = false;
    bool verifiedOn = false;
    QString verifiedServer;
    QString verifiedPort;
    QString verifiedUser;
    QString verifiedPassword;
    QHash<QString, QString> policies;
    bool verified = true;
    bool replyReceived = false;
    // The last failure was a peer whose certificate neither verified nor
    // matched its pin; nothing was sent to it.
    bool identityUnconfirmed = false;
    // Why the last check named no server or port to contact; empty otherwise.
    QString endpointProblem;
    // The one certificate the user trusted, for the endpoint it came from.
    LoginEndpoint pinnedEndpoint;
    QByteArray pinnedDigest;
};
