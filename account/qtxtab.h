#pragma once

#include "tab.h"
#include "zcurl.h"

#include <QHash>
#include <QString>

#include <QByteArray>

#include <functional>
#include <memory>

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
    // The service's refusal marker anywhere, as written or in a JSON string
    // once its escapes are decoded, decides: Refused, whatever else the body
    // holds. Otherwise a NUL byte makes it Unreadable, and then the policies
    // decide. The policy map is "Off" unless Verified.
    Answer judgeAnswer(const QString &body);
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
    // The values one of the user's own checks was made with.
    struct UserCheck
    {
        QString server;
        QString port;
        QString user;
        QByteArray passwordTag;
        QByteArray pin;
        // The request's serial; 0 while the check waits for the user's trust.
        quint64 serial = 0;
        // Held by the trust question's box: gone once the box is, answered
        // or dropped unasked.
        std::weak_ptr<char> question;
        // The fields the user fills in.
        bool sameFields(const UserCheck &other) const
        {
            return server == other.server && port == other.port && user == other.user
                   && passwordTag == other.passwordTag;
        }
        bool sameValues(const UserCheck &other) const { return sameFields(other) && pin == other.pin; }
    };
    UserCheck valuesShown() const;
    void userCheckEnded(quint64 serial);
    // The user's checks under way (Verify, and the trust question of its
    // answer). A click on values one of them was made with joins it, so the
    // password goes once for them; other values get a check of their own.
    QList<UserCheck> userChecks;
    // The values of the last check whose outcome the page took in; the mark
    // tells that outcome until a field is edited. Cleared by a reload.
    bool answered = false;
    bool answeredOn = false;
    UserCheck answeredValues;
    void noteAnswered(const LoginOrigin &origin);
    bool answeredValuesShown() const;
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
    // The last answer received, or the last failure, was the server's
    // answer in a form that could not be read as the service's.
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
