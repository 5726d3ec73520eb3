/*
 * Builds the Quorvane settings page: its controls, their layout and their links to the parent
 * dialog. loadSettings fills the controls from the stored keys and records those values as the
 * last verified ones, and collectOptions turns the controls back into keys, the certificate pin
 * included. markCustomConstraints compares the controls with the verified values and with the
 * result flags of the last check to choose the single error mark shown on the toggle group.
 * Turning the service on or off also sets the matching choices in the current option model, when
 * there is one.
 */
#include "qtxtab.h"

#include "caption.h"
#include "credentialcipher.h"
#include "globals.h"
#include "iconcache.h"
#include "optionmodel.h"
#include "qtxtab_p.h"
#include "settingsfiles.h"
#include "velbuttongroup.h"
#include "zcurl.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegExp>
#include <QRegExpValidator>

namespace {

using namespace qtxtab;

const QString kOff = QStringLiteral("OFF");
const QString kToggle = QStringLiteral("QTXToggle");
const QString kColor = QStringLiteral("QTXColorMode");
const QString kEcoprint = QStringLiteral("QTXEcoprint");
const QString kDuplex = QStringLiteral("QTXDuplex");
// Put into an empty port field whenever the service is switched on.
const QString kDefaultPort = QStringLiteral("9094");
// "<host> <port> <SHA-256 of the trusted certificate, hex>", the host as contacted.
const QString kPinKey = QStringLiteral("QTX_pin");

// The pattern must match the whole field for the text to be acceptable.
QRegExpValidator *validator(const QString &pattern, QObject *parent)
{
    return new QRegExpValidator(QRegExp(pattern, Qt::CaseSensitive, QRegExp::RegExp), parent);
}

} // namespace

QTXTab::QTXTab(QWidget *parent)
    : Tab(parent)
{
    createWidgets();
    connectSignals();
    initTabName();

    // Ten columns, 0 to 9: the server spans 0 to 5 and the port 7 to 9, leaving column 6 as a gap,
    // while the other rows take all ten.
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
    // Starting at column 1 sets the two radio buttons in under the check box they depend on.
    grid->addWidget(continueRadio, 8, 1, 1, 3);
    grid->addWidget(cancelRadio, 9, 1, 1, 3);
    grid->addWidget(verifyButton, 10, 0, 1, 2);
    // The empty column 10 and row 15 take all spare room, so the controls stay packed at the top
    // left.
    grid->setColumnStretch(10, 1);
    grid->setRowStretch(15, 1);
}

void QTXTab::initTabName()
{
    m_tabName = kTitle;
}

void QTXTab::createWidgets()
{
    // The service's name and its caption are the same in every language,
    // colon included.
    toggleGroup = new VelButtonGroup(this, QStringLiteral("Quorvane:"));
    toggleGroup->addButton(tr("Off"), QStringLiteral(":/icons/qtx-off.svg"), QStringLiteral("Off"));
    toggleGroup->addButton(tr("On"), QStringLiteral(":/icons/qtx-on.svg"), QStringLiteral("On"));
    toggleGroup->selectByName(tr("Off"));
    initTabName();

    serverLabel = new QLabel(withColon(tr("Server")), this);
    serverEdit = new QLineEdit(this);
    // Up to 260 characters, none of them white space.
    serverEdit->setValidator(validator(QStringLiteral("\\S{,260}"), serverEdit));
    portLabel = new QLabel(withColon(tr("Port")), this);
    portEdit = new QLineEdit(this);
    // Digits only, at most 16; this bounds the form of the text, not the value of the port.
    portEdit->setValidator(validator(QStringLiteral("[0-9]{,16}"), portEdit));
    userLabel = new QLabel(withColon(tr("Login user name")), this);
    userEdit = new QLineEdit(this);
    userEdit->setValidator(validator(QStringLiteral("^[\\w][\\w ]{63}$"), userEdit));
    passwordLabel = new QLabel(withColon(tr("Password")), this);
    passwordEdit = new QLineEdit(this);
    // Any characters, at most 64.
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

    // Fixed, untranslated names, so anything that finds controls by accessible name sees the same
    // ones in every language.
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

    // verified starts true but clears no mark alone: markCustomConstraints needs replyReceived as
    // well.
    changed = false;
    m_conflict = false;
    verified = true;
    replyReceived = false;
    // Every policy row starts at the Off choice.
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
    // Without a parent dialog the page keeps only its own links; UniqueConnection keeps a repeated
    // call from linking any pair twice.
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
    // An empty stored value is returned as is, without passing it to clearPageCredential.
    const QString password = stored(QStringLiteral("QTX_password"));
    return password.isEmpty() ? password : clearPageCredential(password);
}

bool QTXTab::serviceOn() const
{
    // Index 1 is the On button, the second one added in createWidgets.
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
    // Does nothing without an option model, so the page works with none loaded.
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
    // Both false leaves neither checked; loadSettings gets that for a blocking value other than ON
    // or OFF.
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
        // Switching on never overwrites a port already in the field.
        if (portEdit->text().isEmpty())
            portEdit->setText(kDefaultPort);
    } else {
        // Switching off turns the colour, Ecoprint and duplex choices off in the model as well.
        for (const QString &keyword : {kColor, kEcoprint, kDuplex})
            selectModelChoice(keyword, kChoiceOff);
    }
}

void QTXTab::toggleQTX()
{
    // Each click of the toggle resets the notification choice to checked with Continue, whatever
    // was set before.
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
    // A pair that cannot be chosen always shows Continue.
    if (!offered)
        setRadios(true, false);
}

void QTXTab::checkForChanges()
{
    // changed is true when any of these differs from the values loadSettings recorded as verified.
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
    // Results of any earlier check are cleared before verifySilently, so no stale flag decides the
    // next mark.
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

    // Any stored value other than ON, empty included, shows the service as off.
    toggleGroup->setButton(enabled == kOn ? 1 : 0);
    verifiedOn = enabled == kOn;
    serverEdit->setText(server);
    portEdit->setText(port);
    userEdit->setText(user);
    verifiedServer = server;
    verifiedPort = port;
    verifiedUser = user;
    // The field and its verified copy both take the decrypted text, so an untouched field does not
    // count as changed.
    const QString clear = storedPassword();
    passwordEdit->setText(clear);
    verifiedPassword = clear;

    const QString pin = stored(kPinKey);
    // A missing or malformed entry yields an empty digest or an invalid endpoint, which the check
    // below turns into no pin.
    pinnedEndpoint = zcurl::endpoint(pin.section(QLatin1Char(' '), 0, 0), pin.section(QLatin1Char(' '), 1, 1));
    pinnedDigest = QByteArray::fromHex(pin.section(QLatin1Char(' '), 2, 2).toLatin1());
    // A SHA-256 digest is 32 bytes: 64 hex digits decode to 32; any other length, or an invalid
    // endpoint, drops the pin.
    if (pinnedDigest.size() != 32 || !pinnedEndpoint.isValid())
        pinnedDigest.clear();

    conflictCheckBox->setChecked(notify == kOn);
    // Blocking OFF checks Continue and ON checks Cancel.
    setRadios(blocking == kOff, blocking == kOn);
    applyServiceState();
    toggleNotifications();
}

OptionMap QTXTab::collectOptions()
{
    // Cleared first so keys from an earlier call do not linger.
    m_collected.clear();
    // Any index but 0 counts as on here.
    const bool on = toggleGroup->checkedIndex() != 0;
    m_collected.insert(QStringLiteral("QTX_enabled"), on ? kOn : kOff);
    m_collected.insert(QStringLiteral("QTX_notify"), conflictCheckBox->isChecked() ? kOn : kOff);
    m_collected.insert(QStringLiteral("QTX_server"), serverEdit->text());
    // Blocking is ON only when notifications are on and Cancel is chosen; unchecking the box
    // stores OFF whatever the radio shows.
    m_collected.insert(QStringLiteral("QTX_blocking"),
                       conflictCheckBox->isChecked() && cancelRadio->isChecked() ? kOn : kOff);
    m_collected.insert(QStringLiteral("QTX_port"), portEdit->text());
    m_collected.insert(QStringLiteral("QTX_username"), userEdit->text());
    // Turning the service off stores an empty password; when on, a password for which
    // storedPageCredential gives empty text adds no QTX_password key at all.
    if (!on) {
        m_collected.insert(QStringLiteral("QTX_password"), QString());
    } else {
        const QString password = storedPageCredential(passwordEdit->text());
        if (!password.isEmpty())
            m_collected.insert(QStringLiteral("QTX_password"), password);
    }
    // A pin is kept only with the server it was made for.
    const QByteArray pin = pinFor(serverEdit->text(), portEdit->text());
    // The entry is written with pinnedEndpoint's host and port as loaded, not with the text now in
    // the fields.
    if (!pin.isEmpty())
        m_collected.insert(kPinKey, pinnedEndpoint.host + QLatin1Char(' ') + QString::number(pinnedEndpoint.port)
                                        + QLatin1Char(' ') + QString::fromLatin1(pin.toHex()));
    return m_collected;
}

void QTXTab::markCustomConstraints()
{
    checkForChanges();
    // m_conflict stays true on every path except the service being off or a verified reply.
    m_conflict = true;
    if (!serviceOn()) {
        setWidgetErrorMark(toggleGroup, QString(), false);
        m_conflict = false;
        return;
    }
    // Verify stays disabled while any field is empty, and this mark comes before every other.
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
    // colorchanged reaches the parent dialog's toggleColorMode when connectSignals linked it.
    if (policies.value(kColor) == kChoiceOn)
        emit colorchanged();
    selectModelChoice(kEcoprint, policies.value(kEcoprint));
    selectModelChoice(kDuplex, policies.value(kDuplex));
}

// Emits the same signal applyPolicies sends for the colour policy.
void QTXTab::emit_colorchanged()
{
    emit colorchanged();
}
