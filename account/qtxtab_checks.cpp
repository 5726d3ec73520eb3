// The page's checks against the service: the fields each was sent with,
// clicks joined to a check under way, what an answer or a failure tells,
// and the boxes that say so.
#include "qtxtab.h"

#include "qtxtab_p.h"
#include "titleroom.h"
#include "velbuttongroup.h"
#include "zcurl.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSslError>

#include <memory>

namespace {

using namespace qtxtab;

const QLatin1String kRefusalMarker("INVALID_USER_NAME_OR_PASSWORD");

// The boxes of one server's checks, as its texts name it.
QString groupOf(const LoginOrigin &origin)
{
    return QLatin1String("login ") + origin.server + QLatin1Char(' ') + origin.port;
}

// "AB:CD:…", as certificate viewers show it.
QString colonHex(const QByteArray &digest)
{
    QString text;
    for (int i = 0; i < digest.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(':');
        text += QString::number(quint8(digest.at(i)), 16).rightJustified(2, QLatin1Char('0')).toUpper();
    }
    return text;
}

int hexValue(QChar c)
{
    const char digit = c.toLatin1();
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

// The text of a JSON string from its opening quote at `at`, escapes
// decoded; `at` ends on its closing quote (or the body's end).
QString decodedString(const QString &body, int &at)
{
    QString text;
    for (++at; at < body.size() && body.at(at) != QLatin1Char('"'); ++at) {
        const QChar c = body.at(at);
        if (c != QLatin1Char('\\') || at + 1 >= body.size()) {
            text += c;
            continue;
        }
        const char escaped = body.at(++at).toLatin1();
        if (escaped == 'u') {
            // Four hex digits make one UTF-16 unit; a pair of them, one character.
            ushort code = 0;
            int digits = 0;
            for (; digits < 4 && at + 1 + digits < body.size(); ++digits) {
                const int value = hexValue(body.at(at + 1 + digits));
                if (value < 0)
                    break;
                code = ushort(code * 16 + value);
            }
            if (digits == 4) {
                text += QChar(code);
                at += 4;
                continue;
            }
        }
        switch (escaped) {
        case 'b': text += QLatin1Char('\b'); break;
        case 'f': text += QLatin1Char('\f'); break;
        case 'n': text += QLatin1Char('\n'); break;
        case 'r': text += QLatin1Char('\r'); break;
        case 't': text += QLatin1Char('\t'); break;
        default: text += body.at(at); break;
        }
    }
    return text;
}

// The marker as written, or in any quoted string once its escapes are
// decoded, whether or not the whole body parses.
bool holdsRefusal(const QString &body)
{
    if (body.contains(kRefusalMarker))
        return true;
    if (!body.contains(QLatin1Char('\\')))
        return false;
    for (int at = body.indexOf(QLatin1Char('"')); at >= 0 && at < body.size();
         at = body.indexOf(QLatin1Char('"'), at + 1)) {
        if (decodedString(body, at).contains(kRefusalMarker))
            return true;
    }
    return false;
}

} // namespace

QTXTab::UserCheck QTXTab::valuesShown() const
{
    UserCheck values;
    values.server = serverEdit->text();
    values.port = portEdit->text();
    values.user = userEdit->text();
    values.passwordTag = zcurl::passwordTag(passwordEdit->text());
    values.pin = pinFor(values.server, values.port);
    return values;
}

void QTXTab::userCheckEnded(quint64 serial)
{
    for (int i = 0; i < userChecks.size(); ++i) {
        if (userChecks.at(i).serial == serial) {
            userChecks.removeAt(i);
            return;
        }
    }
}

void QTXTab::verify()
{
    verified = false;
    UserCheck check = valuesShown();
    // A question the window dropped unasked stands for nothing any more.
    for (int i = userChecks.size() - 1; i >= 0; --i) {
        if (userChecks.at(i).serial == 0 && userChecks.at(i).question.expired())
            userChecks.removeAt(i);
    }
    // A second click on the same values while their check runs is answered
    // by that check: the password goes no second time.
    for (const UserCheck &running : userChecks) {
        if (running.sameValues(check))
            return;
    }
    check.serial = client->loginPost(check.server, check.port, check.user, passwordEdit->text(), check.pin, true);
    lastUserRequest = check.serial;
    userChecks.append(check);
}

void QTXTab::verifySilently()
{
    const QString enabled = stored(QStringLiteral("QTX_enabled"));
    const QString server = stored(QStringLiteral("QTX_server"));
    const QString port = stored(QStringLiteral("QTX_port"));
    const QString user = stored(QStringLiteral("QTX_username"));
    if (enabled == kOn) {
        verified = false;
        client->loginPost(server, port, user, storedPassword(), pinFor(server, port));
    }
    setPoliciesOff();
}

bool QTXTab::isStaleReply(const LoginOrigin &origin) const
{
    // An origin of no request (all empty) carries no tag: it stands for an empty password.
    const bool otherPassword = origin.passwordTag.isEmpty()
                                   ? !passwordEdit->text().isEmpty()
                                   : origin.passwordTag != zcurl::passwordTag(passwordEdit->text());
    return origin.server != serverEdit->text() || origin.port != portEdit->text() || origin.user != userEdit->text()
           || otherPassword;
}

void QTXTab::noteAnswered(const LoginOrigin &origin)
{
    answered = true;
    answeredOn = toggleGroup->isEnabled();
    answeredValues.server = origin.server;
    answeredValues.port = origin.port;
    answeredValues.user = origin.user;
    answeredValues.passwordTag = zcurl::passwordTag(passwordEdit->text());
}

bool QTXTab::answeredValuesShown() const
{
    return answered && answeredOn == toggleGroup->isEnabled() && answeredValues.sameFields(valuesShown());
}

void QTXTab::verifySuccess(QString text)
{
    // Taken now: a message box below may run an event loop in which other
    // replies arrive.
    const LoginOrigin origin = client->replyOrigin();
    if (origin.interactive)
        userCheckEnded(origin.serial);
    if (isStaleReply(origin) || (!origin.interactive && origin.serial < lastUserRequest))
        return;
    const QString body = text.startsWith(origin.prefix) ? text.mid(origin.prefix.size()) : text;
    const Answer answer = judgeAnswer(body);
    verified = answer == Answer::Verified;
    replyReceived = true;
    answerUnreadable = answer == Answer::Unreadable;
    identityUnconfirmed = false;
    endpointProblem.clear();
    noteAnswered(origin);
    applyPolicies();
    showVerifyResult(body, answer, origin.interactive);
    if (verified) {
        changed = false;
        verifiedOn = toggleGroup->isEnabled();
        verifiedServer = serverEdit->text();
        verifiedPort = portEdit->text();
        verifiedUser = userEdit->text();
        verifiedPassword = passwordEdit->text();
    }
}

void QTXTab::verifyFailure(QString text)
{
    Q_UNUSED(text)
    // Taken now: a message box below may run an event loop in which other
    // replies arrive.
    const LoginOrigin origin = client->replyOrigin();
    if (origin.interactive)
        userCheckEnded(origin.serial);
    // A silent check sent before the user's own Verify: that one answers.
    if (isStaleReply(origin) || (!origin.interactive && origin.serial < lastUserRequest))
        return;
    replyReceived = false;
    // The server did answer, in a size or coding the page cannot read.
    answerUnreadable = origin.failure == LoginOrigin::TooLarge || origin.failure == LoginOrigin::Coded;
    identityUnconfirmed = !origin.sslErrors.isEmpty();
    const bool nothingToContact = origin.failure == LoginOrigin::BadServer || origin.failure == LoginOrigin::BadPort;
    endpointProblem = nothingToContact ? origin.reason : QString();
    noteAnswered(origin);
    applyPolicies();
    if (nothingToContact) {
        showBox(endpointProblem, QString(), origin);
        return;
    }
    if (answerUnreadable) {
        showBox(tr("The server's answer could not be read."), origin.reason, origin);
        return;
    }
    if (!identityUnconfirmed) {
        showBox(tr("Unable to connect to the server."), origin.reason, origin);
        return;
    }
    // Only the user, on Verify, may trust a peer the system does not; an
    // answer to another check running meanwhile does not ask.
    if (!origin.interactive || origin.certificate.isNull()) {
        showBox(tr("The identity of the server could not be confirmed."), origin.reason, origin);
        return;
    }
    askToTrust(origin);
}

void QTXTab::showBox(const QString &text, const QString &details, const LoginOrigin &origin)
{
    Box box;
    box.title = kTitle;
    box.text = text;
    box.details = details;
    box.group = groupOf(origin);
    // The user's own check answers for the server; what a silent check
    // still had to say of it is out of date.
    box.replaces = origin.interactive;
    sendBox(box);
}

void QTXTab::sendBox(const Box &box)
{
    if (boxRoad) {
        boxRoad(box);
        return;
    }
    QMessageBox shown;
    shown.setWindowTitle(box.title);
    fitTitle(&shown);
    shown.setText(box.text);
    shown.setDetailedText(box.details);
    if (box.dress)
        box.dress(shown);
    shown.exec();
    if (box.answered)
        box.answered(shown);
}

QByteArray QTXTab::pinFor(const QString &server, const QString &port) const
{
    // Compared as contacted, so two spellings of one endpoint share its pin
    // and nothing else does.
    const LoginEndpoint endpoint = zcurl::endpoint(server, port);
    const bool same = endpoint.isValid() && pinnedEndpoint.isValid() && endpoint.host == pinnedEndpoint.host
                      && endpoint.port == pinnedEndpoint.port;
    return same ? pinnedDigest : QByteArray();
}

void QTXTab::askToTrust(const LoginOrigin &origin)
{
    QString text = tr("The identity of the server %1 could not be confirmed:").arg(origin.endpoint.display());
    // A long chain repeats its reasons once per certificate: each is named
    // once, so the box stays as tall as the kinds of fault, never the chain.
    QStringList reasons;
    QList<int> counts;
    for (const QSslError &error : origin.sslErrors) {
        const QString reason = zcurl::sslErrorText(error);
        const int at = reasons.indexOf(reason);
        if (at >= 0) {
            ++counts[at];
        } else {
            reasons.append(reason);
            counts.append(1);
        }
    }
    for (int i = 0; i < reasons.size(); ++i) {
        text += QStringLiteral("\n\u2022 ")
                + (counts[i] > 1 ? tr("%1 (%2 certificates)").arg(reasons[i]).arg(counts[i]) : reasons[i]);
    }
    if (!pinFor(origin.server, origin.port).isEmpty())
        text += QStringLiteral("\n\u2022 ") + tr("It differs from the certificate trusted before for this server.");
    text += QLatin1String("\n\n") + tr("SHA-256 fingerprint of its certificate:") + QLatin1Char('\n')
            + colonHex(zcurl::fingerprint(origin.certificate)) + QLatin1String("\n\n")
            + tr("Nothing has been sent to the server. Trust this certificate only if you know that it belongs to "
                 "the server; it is then accepted for this server from now on.");

    const QString trustText = tr("Trust this certificate");
    const QString cancelText = tr("Cancel");
    Box box;
    box.title = kTitle;
    box.text = text;
    box.group = groupOf(origin);
    box.replaces = true;
    box.dress = [trustText, cancelText](QMessageBox &shown) {
        shown.setIcon(QMessageBox::Warning);
        // The texts come partly from the peer's certificate checks: never markup.
        shown.setTextFormat(Qt::PlainText);
        QPushButton *trust = shown.addButton(trustText, QMessageBox::AcceptRole);
        trust->setAccessibleName(QStringLiteral("butQTXTrustCertificate"));
        QPushButton *cancel = shown.addButton(cancelText, QMessageBox::RejectRole);
        shown.setDefaultButton(cancel);
        shown.setEscapeButton(cancel);
    };
    const LoginEndpoint endpoint = origin.endpoint;
    const QByteArray digest = zcurl::fingerprint(origin.certificate);
    // Until the user answered, the question stands for the check of these values.
    UserCheck question;
    question.server = origin.server;
    question.port = origin.port;
    question.user = origin.user;
    question.passwordTag = origin.passwordTag;
    question.pin = pinFor(origin.server, origin.port);
    const auto asked = std::make_shared<char>(0);
    question.question = asked;
    userChecks.append(question);
    box.answered = [this, endpoint, digest, question, asked](QMessageBox &shown) {
        for (int i = 0; i < userChecks.size(); ++i) {
            if (userChecks.at(i).serial == 0 && userChecks.at(i).question.lock() == asked) {
                userChecks.removeAt(i);
                break;
            }
        }
        const QAbstractButton *clicked = shown.clickedButton();
        if (!clicked || clicked->accessibleName() != QLatin1String("butQTXTrustCertificate"))
            return;
        pinnedEndpoint = endpoint;
        pinnedDigest = digest;
        // The check goes on for the values it was made with; once they are
        // edited its answer would no longer be theirs.
        if (valuesShown().sameFields(question))
            verify();
    };
    sendBox(box);
}

QTXTab::Answer QTXTab::judgeAnswer(const QString &body)
{
    const bool refused = holdsRefusal(body);
    if (refused || body.contains(QChar(0))) {
        setPoliciesOff();
        return refused ? Answer::Refused : Answer::Unreadable;
    }
    return parsePolicies(body);
}

QTXTab::Answer QTXTab::parsePolicies(const QString &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body.toUtf8(), &error);
    const QJsonObject root = document.object();
    const QJsonValue given = root.value(QLatin1String("Policies"));
    if (!given.isObject()) {
        setPoliciesOff();
        // Text without a brace never tried to be JSON: the service's plain
        // refusal, not an answer cut or garbled on its way.
        const bool triedJson = body.contains(QLatin1Char('{'));
        const bool broken = triedJson && (error.error != QJsonParseError::NoError || !document.isObject());
        return broken || root.contains(QLatin1String("Policies")) ? Answer::Unreadable : Answer::Refused;
    }
    const QJsonObject policyValues = given.toObject();
    for (const PolicyRow &row : kPolicyRows) {
        const QString key = QLatin1String(row.jsonKey);
        if (policyValues.contains(key)) {
            const bool on = policyValues.value(key).toString() == QLatin1String(row.trigger);
            policies.insert(QLatin1String(row.option), on ? kChoiceOn : kChoiceOff);
        }
    }
    return Answer::Verified;
}

void QTXTab::showVerifyResult(const QString &body, Answer answer, bool interactive)
{
    const QString unspecified = QStringLiteral("An unspecified error occured.");
    QString message = unspecified;
    // Only the user's own check speaks of an answer it could not read; a
    // silent one leaves that to the page's mark.
    if (answer == Answer::Unreadable && interactive)
        message = tr("The server's answer could not be read.");
    // Success is told only for an answer whose policies were taken in.
    if (answer == Answer::Verified && interactive)
        message = tr("Server and user credentials have been authenticated and policies have been applied.")
                  + QLatin1String("\n\n") + tr("Credentials and policies will be checked again during printing.")
                  + QLatin1Char('\n');
    if (body.contains(QLatin1String("\"JE.MonoPrint\":\"ON\"")))
        message = tr("You do not have permission to print.");
    // The service's refusal decides, whatever else the body holds.
    if (answer == Answer::Refused && holdsRefusal(body))
        message = tr("Login failed. The user name or password you entered is incorrect.");
    if (message == unspecified && !interactive)
        return;
    showBox(message, QString(), client->replyOrigin());
}
