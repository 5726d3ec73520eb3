#include "qtxtab.h"

#include "caption.h"
#include "credentialcipher.h"
#include "globals.h"
#include "iconcache.h"
#include "optionmodel.h"
#include "settingsfiles.h"
#include "titleroom.h"
#include "velbuttongroup.h"
#include "zcurl.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegExp>
#include <QRegExpValidator>
#include <QSslError>

namespace {

const QString kOn = QStringLiteral("ON");
const QString kOff = QStringLiteral("OFF");
const QString kChoiceOn = QStringLiteral("On");
const QString kChoiceOff = QStringLiteral("Off");
const QString kToggle = QStringLiteral("QTXToggle");
const QString kColor = QStringLiteral("QTXColorMode");
const QString kEcoprint = QStringLiteral("QTXEcoprint");
const QString kDuplex = QStringLiteral("QTXDuplex");
const QString kDefaultPort = QStringLiteral("9094");
const QString kTitle = QStringLiteral("Quorvane");
// "<host> <port> <SHA-256 of the trusted certificate, hex>", the host as contacted.
const QString kPinKey = QStringLiteral("QTX_pin");

// The policies of the service's answer: JSON key in "Policies", the value
// that turns the policy on, and the model option it drives.
struct PolicyRow
{
    const char *jsonKey;
    const char *trigger;
    const char *option;
};
const PolicyRow kPolicyRows[] = {
    {"JE.FullColorPrint", "ON", "QTXColorMode"},
    {"DR.EcoPrintRestriction", "PV.On", "QTXEcoprint"},
    {"DR.DuplexRestriction", "PV.On", "QTXDuplex"},
};

QString stored(const QString &key)
{
    return readValueForKey(currentOptionModel ? currentOptionModel->printerName() : QString(), key);
}

QRegExpValidator *validator(const QString &pattern, QObject *parent)
{
    return new QRegExpValidator(QRegExp(pattern, Qt::CaseSensitive, QRegExp::RegExp), parent);
}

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

} // namespace

QTXTab::QTXTab(QWidget *parent)
    : Tab(parent)
{
    createWidgets();
    connectSignals();
    initTabName();

    auto *grid = new QGridLayout(this);
    grid->addWidget(toggleGroup, 0, 0, 1, 4);
    grid->addWidget(serverLabel, 1, 0, 1, 6);
    grid->addWidget(serverEdit, 2, 0, 1, 6);
    grid->addWidget(portLabel, 1, 7, 1, 3);
    grid->addWidget(portEdit, 2, 7, 1, 3);
    grid->addWidget(userLabel, 3, 0, 1, 10);
    grid->addWidget(userEdit, 4, 0, 1, 10);
    grid->addWidget(passwordLabel, 5, 0, 1, 10);
    grid->addWidget(passwordEdit, 6, 0, 1, 10);
    // The whole row: its text is long in some languages, and a narrower span
    // would widen the columns the port field shares with it.
    grid->addWidget(conflictCheckBox, 7, 0, 1, 10);
    grid->addWidget(continueRadio, 8, 1, 1, 3);
    grid->addWidget(cancelRadio, 9, 1, 1, 3);
    grid->addWidget(verifyButton, 10, 0, 1, 2);
    grid->setColumnStretch(10, 1);
    grid->setRowStretch(15, 1);
}

void QTXTab::initTabName()
{
    m_tabName = kTitle;
}

void QTXTab::createWidgets()
{
    toggleGroup = new VelButtonGroup(this, withColon(QStringLiteral("Quorvane")));
    toggleGroup->addButton(tr("Off"), QStringLiteral(":/icons/qtx-off.svg"), QStringLiteral("Off"));
    toggleGroup->addButton(tr("On"), QStringLiteral(":/icons/qtx-on.svg"), QStringLiteral("On"));
    toggleGroup->selectByName(tr("Off"));
    initTabName();

    serverLabel = new QLabel(withColon(tr("Server")), this);
    serverEdit = new QLineEdit(this);
    serverEdit->setValidator(validator(QStringLiteral("\\S{,260}"), serverEdit));
    portLabel = new QLabel(withColon(tr("Port")), this);
    portEdit = new QLineEdit(this);
    portEdit->setValidator(validator(QStringLiteral("[0-9]{,16}"), portEdit));
    userLabel = new QLabel(withColon(tr("Login user name")), this);
    userEdit = new QLineEdit(this);
    userEdit->setValidator(validator(QStringLiteral("^[\\w][\\w ]{63}$"), userEdit));
    passwordLabel = new QLabel(withColon(tr("Password")), this);
    passwordEdit = new QLineEdit(this);
    passwordEdit->setValidator(validator(QStringLiteral(".{,64}"), passwordEdit));
    passwordEdit->setEchoMode(QLineEdit::Password);
    conflictCheckBox = new QCheckBox(withColon(tr("No notifications for policy conflicts")), this);
    continueRadio = new QRadioButton(tr("Continue printing"), this);
    cancelRadio = new QRadioButton(tr("Cancel printing"), this);
    verifyButton = new QPushButton(tr("Verify"), this);

    // The only control the page protocol loads, stores and greys.
    m_bindings.insert(kToggle, toggleGroup);

    // Owned by the page, so it goes with it; it lives as long.
    client = new zcurl(this);

    toggleGroup->setAccessibleName(QStringLiteral("butGroupQTX"));
    serverLabel->setAccessibleName(QStringLiteral("lblQTXServer"));
    serverEdit->setAccessibleName(QStringLiteral("lnEditQTXServer"));
    portLabel->setAccessibleName(QStringLiteral("lblQTXPort"));
    portEdit->setAccessibleName(QStringLiteral("lnEditQTXPort"));
    userLabel->setAccessibleName(QStringLiteral("lblQTXUser"));
    userEdit->setAccessibleName(QStringLiteral("lnEditQTXUser"));
    passwordLabel->setAccessibleName(QStringLiteral("lblQTXPassword"));
    passwordEdit->setAccessibleName(QStringLiteral("lnEditQTXPassword"));
    conflictCheckBox->setAccessibleName(QStringLiteral("chkBxQTXConflict"));
    continueRadio->setAccessibleName(QStringLiteral("rdButQTXContinue"));
    cancelRadio->setAccessibleName(QStringLiteral("rdButQTXCancel"));
    verifyButton->setAccessibleName(QStringLiteral("butQTXVerify"));

    changed = false;
    m_conflict = false;
    verified = true;
    replyReceived = false;
    setPoliciesOff();
}

void QTXTab::connectSignals()
{
    connect(toggleGroup, SIGNAL(buttonClicked(int)), this, SLOT(toggleQTX()));
    connectOptionSignals();
    connect(verifyButton, SIGNAL(clicked(bool)), this, SLOT(verify()));
    connect(conflictCheckBox, SIGNAL(clicked(bool)), this, SLOT(toggleNotifications()));
    // The page takes the answer in before the dialog's constraint pass looks at it.
    connect(client, SIGNAL(messageReady(QString)), this, SLOT(verifySuccess(QString)), Qt::UniqueConnection);
    connect(client, SIGNAL(errorReady(QString)), this, SLOT(verifyFailure(QString)), Qt::UniqueConnection);
    if (!m_parentDialog)
        return;
    connect(client, SIGNAL(messageReady(QString)), m_parentDialog, SLOT(setConstraints()), Qt::UniqueConnection);
    connect(client, SIGNAL(errorReady(QString)), m_parentDialog, SLOT(setConstraints()), Qt::UniqueConnection);
    connect(toggleGroup, SIGNAL(buttonClicked(int)), m_parentDialog, SLOT(setConstraints()), Qt::UniqueConnection);
    for (QLineEdit *edit : {serverEdit, portEdit, userEdit, passwordEdit})
        connect(edit, SIGNAL(textEdited(QString)), m_parentDialog, SLOT(setConstraints()), Qt::UniqueConnection);
    connect(this, SIGNAL(colorchanged()), m_parentDialog, SLOT(toggleColorMode()), Qt::UniqueConnection);
}

QIcon QTXTab::tabIcon()
{
    return cachedIcon(QStringLiteral(":/icons/tab-qtx.svg"));
}

QIcon QTXTab::constraintTabIcon()
{
    return cachedIcon(QStringLiteral(":/icons/tab-qtx-constraint.svg"));
}

bool QTXTab::isSupported()
{
    return currentOptionModel != nullptr;
}

bool QTXTab::hasConflict()
{
    return m_conflict;
}

QString QTXTab::storedPassword() const
{
    const QString password = stored(QStringLiteral("QTX_password"));
    return password.isEmpty() ? password : clearPageCredential(password);
}

bool QTXTab::serviceOn() const
{
    return toggleGroup->checkedIndex() == 1;
}

void QTXTab::enableServiceControls(bool on)
{
    const QList<QWidget *> controls = {serverLabel, portLabel, userLabel, passwordLabel, serverEdit,
                                       portEdit, userEdit, passwordEdit, conflictCheckBox, continueRadio,
                                       cancelRadio, verifyButton};
    for (QWidget *control : controls)
        control->setEnabled(on);
}

void QTXTab::selectModelChoice(const QString &keyword, const QString &choice)
{
    if (currentOptionModel)
        currentOptionModel->selectChoice(keyword, choice);
}

void QTXTab::setPoliciesOff()
{
    for (const PolicyRow &row : kPolicyRows)
        policies.insert(QLatin1String(row.option), kChoiceOff);
}

void QTXTab::setRadios(bool continuePrinting, bool cancelPrinting)
{
    // Exclusive radio buttons cannot be unchecked one by one.
    continueRadio->setAutoExclusive(false);
    cancelRadio->setAutoExclusive(false);
    continueRadio->setChecked(continuePrinting);
    cancelRadio->setChecked(cancelPrinting);
    continueRadio->setAutoExclusive(true);
    cancelRadio->setAutoExclusive(true);
}

void QTXTab::applyServiceState()
{
    const bool on = serviceOn();
    enableServiceControls(on);
    selectModelChoice(kToggle, on ? kChoiceOn : kChoiceOff);
    if (on) {
        if (portEdit->text().isEmpty())
            portEdit->setText(kDefaultPort);
    } else {
        for (const QString &keyword : {kColor, kEcoprint, kDuplex})
            selectModelChoice(keyword, kChoiceOff);
    }
}

void QTXTab::toggleQTX()
{
    conflictCheckBox->setChecked(true);
    setRadios(true, false);
    applyServiceState();
    toggleNotifications();
}

void QTXTab::toggleNotifications()
{
    const bool offered = conflictCheckBox->isChecked() && serviceOn();
    continueRadio->setEnabled(offered);
    cancelRadio->setEnabled(offered);
    if (!offered)
        setRadios(true, false);
}

void QTXTab::checkForChanges()
{
    changed = toggleGroup->isEnabled() != verifiedOn || serverEdit->text() != verifiedServer
              || portEdit->text() != verifiedPort || userEdit->text() != verifiedUser
              || passwordEdit->text() != verifiedPassword;
}

void QTXTab::reloadPage()
{
    // The page has no before-reload step, so the base reload is all of it.
    Tab::reloadPage();
    blockAllSignals(true);
    loadSettings();
    replyReceived = false;
    answerUnreadable = false;
    identityUnconfirmed = false;
    endpointProblem.clear();
    answered = false;
    verifySilently();
    applyPolicies();
    blockAllSignals(false);
}

void QTXTab::loadSettings()
{
    const QString enabled = stored(QStringLiteral("QTX_enabled"));
    const QString notify = stored(QStringLiteral("QTX_notify"));
    const QString server = stored(QStringLiteral("QTX_server"));
    const QString blocking = stored(QStringLiteral("QTX_blocking"));
    const QString port = stored(QStringLiteral("QTX_port"));
    const QString user = stored(QStringLiteral("QTX_username"));

    toggleGroup->setButton(enabled == kOn ? 1 : 0);
    verifiedOn = enabled == kOn;
    serverEdit->setText(server);
    portEdit->setText(port);
    userEdit->setText(user);
    verifiedServer = server;
    verifiedPort = port;
    verifiedUser = user;
    const QString clear = storedPassword();
    passwordEdit->setText(clear);
    verifiedPassword = clear;

    const QString pin = stored(kPinKey);
    pinnedEndpoint = zcurl::endpoint(pin.section(QLatin1Char(' '), 0, 0), pin.section(QLatin1Char(' '), 1, 1));
    pinnedDigest = QByteArray::fromHex(pin.section(QLatin1Char(' '), 2, 2).toLatin1());
    if (pinnedDigest.size() != 32 || !pinnedEndpoint.isValid())
        pinnedDigest.clear();

    conflictCheckBox->setChecked(notify == kOn);
    setRadios(blocking == kOff, blocking == kOn);
    applyServiceState();
    toggleNotifications();
}

OptionMap QTXTab::collectOptions()
{
    m_collected.clear();
    const bool on = toggleGroup->checkedIndex() != 0;
    m_collected.insert(QStringLiteral("QTX_enabled"), on ? kOn : kOff);
    m_collected.insert(QStringLiteral("QTX_notify"), conflictCheckBox->isChecked() ? kOn : kOff);
    m_collected.insert(QStringLiteral("QTX_server"), serverEdit->text());
    m_collected.insert(QStringLiteral("QTX_blocking"),
                       conflictCheckBox->isChecked() && cancelRadio->isChecked() ? kOn : kOff);
    m_collected.insert(QStringLiteral("QTX_port"), portEdit->text());
    m_collected.insert(QStringLiteral("QTX_username"), userEdit->text());
    if (!on) {
        m_collected.insert(QStringLiteral("QTX_password"), QString());
    } else {
        const QString password = storedPageCredential(passwordEdit->text());
        if (!password.isEmpty())
            m_collected.insert(QStringLiteral("QTX_password"), password);
    }
    // A pin is kept only with the server it was made for.
    const QByteArray pin = pinFor(serverEdit->text(), portEdit->text());
    if (!pin.isEmpty())
        m_collected.insert(kPinKey, pinnedEndpoint.host + QLatin1Char(' ') + QString::number(pinnedEndpoint.port)
                                        + QLatin1Char(' ') + QString::fromLatin1(pin.toHex()));
    return m_collected;
}

void QTXTab::markCustomConstraints()
{
    checkForChanges();
    m_conflict = true;
    if (!serviceOn()) {
        setWidgetErrorMark(toggleGroup, QString(), false);
        m_conflict = false;
        return;
    }
    verifyButton->setEnabled(false);
    for (const QLineEdit *edit : {serverEdit, portEdit, userEdit, passwordEdit}) {
        if (edit->text().isEmpty()) {
            setWidgetErrorMark(toggleGroup, tr("Server, Port, and Login user information must be filled out."), true);
            return;
        }
    }
    verifyButton->setEnabled(true);
    // Values just checked and refused or not reached are not "changed" for
    // the user: the mark tells what their check found.
    if (changed && !answeredValuesShown()) {
        setWidgetErrorMark(toggleGroup, tr("You must click Verify after making changes."), true);
    } else if (replyReceived && verified) {
        setWidgetErrorMark(toggleGroup, QString(), false);
        m_conflict = false;
    } else if (answerUnreadable) {
        setWidgetErrorMark(toggleGroup, tr("The server's answer could not be read."), true);
    } else if (replyReceived) {
        setWidgetErrorMark(toggleGroup, tr("Login failed. The user name or password you entered is incorrect."), true);
    } else if (!endpointProblem.isEmpty()) {
        setWidgetErrorMark(toggleGroup, endpointProblem, true);
    } else if (identityUnconfirmed) {
        setWidgetErrorMark(toggleGroup, tr("The identity of the server could not be confirmed."), true);
    } else {
        setWidgetErrorMark(toggleGroup, tr("Unable to connect to the server."), true);
    }
}

void QTXTab::applyPolicies()
{
    if (!currentOptionModel)
        return;
    selectModelChoice(kColor, policies.value(kColor));
    if (policies.value(kColor) == kChoiceOn)
        emit colorchanged();
    selectModelChoice(kEcoprint, policies.value(kEcoprint));
    selectModelChoice(kDuplex, policies.value(kDuplex));
}

void QTXTab::emit_colorchanged()
{
    emit colorchanged();
}

// ---- The exchange with the service -----------------------------------------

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
    const bool refused = body.contains(QLatin1String("INVALID_USER_NAME_OR_PASSWORD"));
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
    if (answer == Answer::Refused && body.contains(QLatin1String("INVALID_USER_NAME_OR_PASSWORD")))
        message = tr("Login failed. The user name or password you entered is incorrect.");
    if (message == unspecified && !interactive)
        return;
    showBox(message, QString(), client->replyOrigin());
}
