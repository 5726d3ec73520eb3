/*
 * The user-login page: a switch enables name and password fields, and one red message under them
 * names the first problem found, either a double quote in either field, a stored login that could
 * not be read, or an empty name. The page counts as in conflict while that message shows, or while
 * the switch is on with no name. A reload fills the fields from stored values through
 * clearCredential, and collecting options passes the typed values through storedCredential. Edits
 * and the switch re-run the message check and, when there is a parent dialog, its setConstraints.
 */
#include "userlogintab.h"

#include "credentialcipher.h"
#include "globals.h"
#include "messagestyle.h"
#include "optionmodel.h"
#include "settingsfiles.h"
#include "velcheckboxbutton.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Reads the key for the current model's printer, or for an empty printer name when no model is
// set.
QString storedValue(const QString &key)
{
    return readValueForKey(currentOptionModel ? currentOptionModel->printerName() : QString(), key);
}

} // namespace

UserLoginTab::UserLoginTab(QWidget *parent)
    : Tab(parent)
{
    createWidgets();
    connectOptionSignals();

    // The switch spans rows 1–2 of column 0 and the fields stack in column 1, while column 2 and
    // row 6 take the spare space so the controls stay at the top left.
    QGridLayout *grid = new QGridLayout(this);
    // Across the columns, and sizing none of them: a column that had to hold
    // a title wider than the switch would push the fields right.
    sectionLabel->setSizePolicy(QSizePolicy::Ignored, sectionLabel->sizePolicy().verticalPolicy());
    grid->addWidget(sectionLabel, 0, 0, 1, 3, Qt::AlignVCenter);
    grid->addWidget(loginSwitch, 1, 0, 2, 1, Qt::AlignLeft);
    grid->addWidget(nameLabel, 1, 1, 1, 1, Qt::AlignLeft);
    grid->addWidget(nameEdit, 2, 1, 1, 1, Qt::AlignLeft);
    grid->addWidget(passwordLabel, 3, 1, 1, 1, Qt::AlignLeft);
    grid->addWidget(passwordEdit, 4, 1, 1, 1, Qt::AlignLeft);
    grid->addWidget(messageLabel, 5, 1, 1, 1, Qt::AlignLeft);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(6, 1);

    // Switched off: the stored login goes, so nothing unread can be lost.
    connect(loginSwitch, QOverload<bool>::of(&VelCheckBoxButton::toggled), this, [this](bool on) {
        if (!on)
            unreadable = false;
    });
    for (QWidget *field : {static_cast<QWidget *>(nameLabel), static_cast<QWidget *>(nameEdit),
                           static_cast<QWidget *>(passwordLabel), static_cast<QWidget *>(passwordEdit)})
        connect(loginSwitch, SIGNAL(toggled(bool)), field, SLOT(setEnabled(bool)));
    // The bool overload of verifyPJL re-checks the message whenever the switch flips, so turning
    // it off hides any message.
    connect(loginSwitch, SIGNAL(toggled(bool)), this, SLOT(verifyPJL(bool)));
    for (QLineEdit *edit : {nameEdit, passwordEdit}) {
        // Typed over: the login is entered again. An edit is told before the
        // changed text, so the check below already sees it.
        connect(edit, &QLineEdit::textEdited, this, [this] { unreadable = false; });
        connect(edit, SIGNAL(textEdited(QString)), this, SLOT(verifyPJL(QString)));
        // Without a parent dialog, an edit only updates this page's message.
        if (m_parentDialog)
            connect(edit, SIGNAL(textEdited(QString)), m_parentDialog, SLOT(setConstraints()), Qt::UniqueConnection);
    }
    // Checked and then unchecked so the page starts with the switch off and its handlers have run
    // for the off state: fields disabled and the unreadable flag cleared.
    loginSwitch->setChecked(true);
    loginSwitch->setChecked(false);
    // Connected only after the start-up toggles, so the dialog's constraints are not re-run while
    // the page is built.
    if (m_parentDialog)
        connect(loginSwitch, SIGNAL(toggled(bool)), m_parentDialog, SLOT(setConstraints()), Qt::UniqueConnection);
    messageLabel->hide();
}

void UserLoginTab::createWidgets()
{
    const QString messageStyle = redMessageStyle(this);
    m_tabName = tr("User Login");
    nameLabel = new QLabel(tr("Name:"), this);
    nameEdit = new QLineEdit(this);
    // Both fields take at most 64 characters.
    nameEdit->setMaxLength(64);
    passwordLabel = new QLabel(tr("Password:"), this);
    passwordEdit = new QLineEdit(this);
    passwordEdit->setEchoMode(QLineEdit::Password);
    passwordEdit->setMaxLength(64);
    messageLabel = new QLabel(QString(), this);
    messageLabel->setStyleSheet(messageStyle);
    messageLabel->setWordWrap(true);
    sectionLabel = new QLabel(tr("User login"), this);
    loginSwitch = new VelCheckBoxButton(this, tr("User login"), QIcon(QStringLiteral(":/icons/userlogin.svg")));
    for (QWidget *dependent : {static_cast<QWidget *>(nameLabel), static_cast<QWidget *>(nameEdit),
                               static_cast<QWidget *>(passwordLabel), static_cast<QWidget *>(passwordEdit),
                               static_cast<QWidget *>(messageLabel)})
        loginSwitch->addDependent(dependent, QStringLiteral("no_default"));

    // Names of their own: the Job page's login controls live in the same dialog.
    const QList<QPair<QWidget *, const char *>> names = {
        {sectionLabel, "lblLogin"},       {nameLabel, "lblLoginName"},     {nameEdit, "lnEditLoginName"},
        {passwordLabel, "lblLoginPass"},  {passwordEdit, "lnEditLoginPass"}, {messageLabel, "lblLoginMessage"},
        {loginSwitch, "chkButLogin"},
    };
    for (const auto &name : names)
        name.first->setAccessibleName(QLatin1String(name.second));
}

void UserLoginTab::initTabName()
{
    m_tabName = tabName();
}

void UserLoginTab::updateTexts()
{
    m_tabName = tr("User Login");
    sectionLabel->setText(tr("User Login"));
    nameLabel->setText(tr("Name:"));
    passwordLabel->setText(tr("Password:"));
}

bool UserLoginTab::isSupported()
{
    return false;
}

void UserLoginTab::verifyPJL(const QString &)
{
    // Only the first matching problem is shown. For example, with the switch on, an empty name and
    // a quote in the password, the quote message wins. With the switch off, no message shows at
    // all.
    const bool on = loginSwitch->isChecked();
    QString message;
    if (on && (nameEdit->text().contains(QLatin1Char('"')) || passwordEdit->text().contains(QLatin1Char('"'))))
        message = tr("Value cannot contain the double quote (\") character.");
    else if (on && unreadable)
        message = tr("The stored user name or password could not be read. Enter it again.");
    else if (on && nameEdit->text().isEmpty())
        message = tr("User name must be at least one character long.");
    if (message.isEmpty()) {
        messageLabel->hide();
        return;
    }
    messageLabel->setText(message);
    messageLabel->show();
}

void UserLoginTab::verifyPJL(bool)
{
    verifyPJL(nameEdit->text());
}

bool UserLoginTab::hasConflict()
{
    // Relative to the page: the page itself stays hidden in the main dialog.
    m_conflict = messageLabel->isVisibleTo(this) || (loginSwitch->isChecked() && nameEdit->text().isEmpty());
    return m_conflict;
}

void UserLoginTab::reloadPage()
{
    blockAllSignals(true);
    initTabName();
    m_customMarks.clear();
    Tab::clearConstraintMarks();
    applyOptionStates();
    Tab::loadOptions();
    loadCredentials();
    markAllOptions();
    blockAllSignals(false);
}

void UserLoginTab::loadCredentials()
{
    // Cleared first so a reload never keeps the flag of an earlier load; it is set again below
    // from this load's results.
    unreadable = false;
    bool nameRead = true;
    bool passwordRead = true;
    const QString name = storedValue(QStringLiteral("UserLoginName"));
    // The switch follows only whether a name is stored. A stored password with no stored name
    // still fills the password field while the switch stays off.
    if (!name.isEmpty()) {
        loginSwitch->setChecked(true);
        nameEdit->setText(QString::fromUtf8(clearCredential(name, &nameRead)));
    } else {
        loginSwitch->setChecked(false);
        nameEdit->clear();
    }
    const QString password = storedValue(QStringLiteral("UserLoginPass"));
    if (!password.isEmpty())
        passwordEdit->setText(QString::fromUtf8(clearCredential(password, &passwordRead)));
    else
        passwordEdit->clear();
    // The flag is set if either value failed to be read, so the message asks for the login again.
    unreadable = !nameRead || !passwordRead;
    // Called directly so the message matches the values and flag just loaded.
    verifyPJL(true);
}

OptionMap UserLoginTab::collectExtraOptions()
{
    OptionMap map;
    // With the switch off, the map is empty, so no login is written.
    if (!loginSwitch->isChecked())
        return map;
    // Taken as typed: unlike the Job page, no backslash is doubled.
    const QString name = storedCredential(nameEdit->text().toUtf8());
    // A key is left out when its stored form is empty.
    if (!name.isEmpty())
        map.insert(QStringLiteral("UserLoginName"), name);
    const QString password = storedCredential(passwordEdit->text().toUtf8());
    if (!password.isEmpty())
        map.insert(QStringLiteral("UserLoginPass"), password);
    return map;
}
