#pragma once

#include "tab.h"
#include "zcurl.h"

#include <QHash>
#include <QString>

#include <QByteArray>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMessageBox;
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

    // A box the page has for the user: the answer of a check it started
    // earlier, or a question about it.
    struct Box
    {
        QString title;
        QString text;
        QString details;
        // Boxes about one server; a box that `replaces` makes those of its
        // group still waiting unneeded.
        QString group;
        bool replaces = false;
        // Fills the box further; gets it back once the user closed it. A box
        // that is never shown (its window closes) gets nothing back.
        std::function<void(QMessageBox &)> dress;
        std::function<void(QMessageBox &)> answered;
    };
    // Where the page's boxes go: the window it sits in shows them when it is
    // free. Without a road the page shows each box at once.
    void setBoxRoad(std::function<void(const Box &)> road) { boxRoad = std::move(road); }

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
    // Verified: a JSON object whose "Policies" is an object. Refused: a JSON
    // object without "Policies" (or text with no JSON in it at all).
    // Unreadable: JSON that breaks off or does not parse, or "Policies" that
    // is not an object.
    enum class Answer { Verified, Refused, Unreadable };
    Answer parsePolicies(const QString &body);
    // Asks whether to trust the certificate of a peer whose identity could
    // not be confirmed; once trusted, Verify runs again with it pinned.
    void askToTrust(const LoginOrigin &origin);
    void showBox(const QString &text, const QString &details, const LoginOrigin &origin);
    void sendBox(const Box &box);
    // The digest pinned for the server and port; empty when none is.
    QByteArray pinFor(const QString &server, const QString &port) const;
    // `interactive`: the answer is to the user's Verify.
    void showVerifyResult(const QString &body, Answer answer, bool interactive);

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
    std::function<void(const Box &)> boxRoad;
    // The user's own check (Verify, and the trust question of its answer)
    // is under way: one at a time, so the password goes once per click.
    bool userCheckRunning = false;
    // The last request Verify sent: an older silent check's answer is out of date.
    quint64 lastUserRequest = 0;

    bool changed = false;
    bool verifiedOn = false;
    QString verifiedServer;
    QString verifiedPort;
    QString verifiedUser;
    QString verifiedPassword;
    QHash<QString, QString> policies;
    bool verified = true;
    bool replyReceived = false;
    // The last answer received could not be read as the service's.
    bool answerUnreadable = false;
    // The last failure was a peer whose certificate neither verified nor
    // matched its pin; nothing was sent to it.
    bool identityUnconfirmed = false;
    // Why the last check named no server or port to contact; empty otherwise.
    QString endpointProblem;
    // The one certificate the user trusted, for the endpoint it came from.
    LoginEndpoint pinnedEndpoint;
    QByteArray pinnedDigest;
};
