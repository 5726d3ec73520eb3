/*
 * Builds the Job settings page: it creates the storage, accounting, job-name, e-mail and
 * user-login widgets, places them in two grid columns and wires their signals. The constructor
 * runs creation, layout and wiring in that order, because layout and wiring use the widget
 * pointers that creation fills. Most edits reach the parent dialog's setConstraints slot and then
 * one of the page's verify slots, which set or clear error marks on the section captions. The
 * order of those connections decides which slot runs first. Widgets are also registered in the
 * base class's m_bindings, m_captions and m_presence tables and given accessible names equal to
 * their member names.
 */
#include "jobtab.h"
#include "jobtab_p.h"

#include "caption.h"
#include "comboboxex.h"
#include "errormark.h"
#include "iconcache.h"
#include "messagestyle.h"
#include "velcheckboxbutton.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace jobtab;

namespace {

// Passed to addDependent for the dependents that get no shown text of their own, unlike the
// storage combo, which gets "None".
const QString kNoDefault = QStringLiteral("no_default");

// Returns a plain separator owned by parent: VLine splits the page's two columns, and HLine splits
// the sections within a column.
QFrame *newLine(QWidget *parent, QFrame::Shape shape)
{
    QFrame *line = new QFrame(parent);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

// Captions of several lines: translators break them with a literal "\n".
QString fontCaption(const QString &text)
{
    QString caption = text;
    // Example: a translation reading "Overwrite", a backslash followed by n, then "job name:"
    // becomes "<font>Overwrite<br>job name:</font>". The receiving label must use rich text for
    // the <br> to break the line.
    caption.replace(QLatin1String("\\n"), QLatin1String("<br>"));
    return QLatin1String("<font>") + caption + QLatin1String("</font>");
}

// No double quote anywhere, no leading blank, at most 64 characters; shorter
// texts are partial matches, which typing accepts.
QString namePattern()
{
    // Both the custom job name and the login user name get their own validator built from this
    // pattern.
    return QStringLiteral("^[^\" ][^\"]{63}$");
}

} // namespace

// Creation must come first: layOutPage places and hides the widgets, and connectControls reads the
// dialog button boxes and calls enableCustomJobNameSettings, all through pointers that
// createWidgets sets.
JobTab::JobTab(QWidget *parentDialog)
    : Tab(parentDialog)
{
    createWidgets();
    layOutPage();
    connectControls();
}

void JobTab::initTabName()
{
    // Called from createWidgets, so the name exists before any section is built.
    m_tabName = tr("Job");
}

QIcon JobTab::tabIcon()
{
    return cachedIcon(QStringLiteral(":/icons/tab-job.svg"));
}

QIcon JobTab::constraintTabIcon()
{
    return cachedIcon(QStringLiteral(":/icons/tab-job-constraint.svg"));
}

// ---- Construction ----------------------------------------------------------

void JobTab::createWidgets()
{
    const QString messageStyle = redMessageStyle(this);
    // Gives disabled line edits on this page a translucent grey background.
    setStyleSheet(QStringLiteral("QLineEdit:disabled{background-color: rgba(204, 204, 204, 100) }"));
    initTabName();
    // Must exist before the sections are built: the box number, the account ID and the list
    // editor's ID field all share this one validator. It accepts digits only, and the empty text
    // too.
    digitsValidator = newValidator(QStringLiteral("[0-9]*"), this);

    // Every section must be built before the bindings and the accessible-name list below, because
    // both read all of these pointers.
    createStorageSection(messageStyle);
    createAccountingSection(messageStyle);
    createAccountDialogs();
    createJobNameSection(messageStyle);
    createEmailSection(messageStyle);
    createUserLoginSection();

    // The line edits are bound under keywords that name no option, only so
    // the page's signal blocking covers them.
    m_bindings.insert(QStringLiteral("ZVCollate1"), cmbBxJobStorage);
    m_bindings.insert(QStringLiteral("cJobStore"), chkButZVCollate1);
    m_bindings.insert(QStringLiteral("cJobAccount"), chkButQxManagment);
    m_bindings.insert(QStringLiteral("cJACLE"), lnEditAccountID);
    m_bindings.insert(QStringLiteral("cUserLogin"), chkButUserLogin);
    m_bindings.insert(QStringLiteral("cJULE"), lnEditLoginUserName);
    m_bindings.insert(QStringLiteral("cJPLE"), lnEditLoginPassword);
    m_bindings.insert(QStringLiteral("cEmail"), chkButJobEmail);
    m_bindings.insert(QStringLiteral("cJELE"), lnEditJobEmail);
    // The storage and accounting captions are registered under their option keywords, and the
    // never-shown accounting icon under QxManagment.
    m_captions.insert(QStringLiteral("ZVCollate1"), lblZVCollate1);
    m_captions.insert(QStringLiteral("QxManagment"), lblQxManagment);
    m_presence.insert(QStringLiteral("QxManagment"), iconQxManagment);

    // Each accessible name is the member's own name, so renaming a member means changing its entry
    // here by hand.
    const QList<QPair<QWidget *, const char *>> names = {
        {lblZVCollate1, "lblZVCollate1"},
        {cmbBxJobStorage, "cmbBxJobStorage"},
        {lblAccesCodeLabel, "lblAccesCodeLabel"},
        {lnEditJobStorage, "lnEditJobStorage"},
        {lblBoxNumber, "lblBoxNumber"},
        {lnEditBoxNumber, "lnEditBoxNumber"},
        {lblBoxPassword, "lblBoxPassword"},
        {lnEditBoxPassword, "lnEditBoxPassword"},
        {lblStorageErrorMessage, "lblStorageErrorMessage"},
        {chkButZVCollate1, "chkButZVCollate1"},
        {lblQxManagment, "lblQxManagment"},
        {iconQxManagment, "iconQxManagment"},
        {lnEditAccountID, "lnEditAccountID"},
        {lblAccountIDError, "lblAccountIDError"},
        {lblSelectAccountID, "lblSelectAccountID"},
        {cmbBxAccountID, "cmbBxAccountID"},
        {butAccountID, "butAccountID"},
        {cmbBxQxManagment, "cmbBxQxManagment"},
        {chkButQxManagment, "chkButQxManagment"},
        {dlgCustomAccountID, "dlgCustomAccountID"},
        {tblCustomAccountID, "tblCustomAccountID"},
        {butNewCustomAccountID, "butNewCustomAccountID"},
        {butEditCustomAccountID, "butEditCustomAccountID"},
        {butDeleteCustomAccountID, "butDeleteCustomAccountID"},
        {butBoxCustomAccountID, "butBoxCustomAccountID"},
        {dlgEditCustomAccountID, "dlgEditCustomAccountID"},
        {lblCustomAccountID, "lblCustomAccountID"},
        {lnEditCustomAccountID, "lnEditCustomAccountID"},
        {lblCustomAccountIDDescription, "lblCustomAccountIDDescription"},
        {lnEditCustomAccountIDDescription, "lnEditCustomAccountIDDescription"},
        {butBoxEditCustomAccountID, "butBoxEditCustomAccountID"},
        {lblJobName, "lblJobName"},
        {iconJobName, "iconJobName"},
        {cmbBxJobName, "cmbBxJobName"},
        {lnEditJobName, "lnEditJobName"},
        {lblOverwrite, "lblOverwrite"},
        {cmbBxOverwrite, "cmbBxOverwrite"},
        {lblJobNameError, "lblJobNameError"},
        {chkButJobEmail, "chkButJobEmail"},
        {lblJobEmail, "lblJobEmail"},
        {lnEditJobEmail, "lnEditJobEmail"},
        {lblJobEmailError, "lblJobEmailError"},
        {lblUserLogin, "lblUserLogin"},
        {lblLoginUserName, "lblLoginUserName"},
        {lnEditLoginUserName, "lnEditLoginUserName"},
        {lblLoginPassword, "lblLoginPassword"},
        {lnEditLoginPassword, "lnEditLoginPassword"},
        {chkButUserLogin, "chkButUserLogin"},
    };
    for (const auto &name : names)
        name.first->setAccessibleName(QLatin1String(name.second));
}

void JobTab::createStorageSection(const QString &messageStyle)
{
    lblZVCollate1 = new QLabel(withColon(tr("Job settings")), this);
    cmbBxJobStorage = new ComboBoxEx(this);
    // Keeps the storage combo at least 180 pixels wide; layOutPage also limits how far its item
    // texts may widen it.
    cmbBxJobStorage->setMinimumWidth(180);
    lblAccesCodeLabel = new QLabel(withColon(tr("Access code")), this);
    lnEditJobStorage = new QLineEdit(this);
    // The access code holds at most 4 characters and is masked; unlike the box number, it takes no
    // digit validator.
    lnEditJobStorage->setMaxLength(4);
    lnEditJobStorage->setEchoMode(QLineEdit::Password);
    lblBoxNumber = new QLabel(withColon(tr("Box number")), this);
    lnEditBoxNumber = new QLineEdit(this);
    lnEditBoxNumber->setMaxLength(4);
    lnEditBoxNumber->setValidator(digitsValidator);
    lblBoxPassword = new QLabel(withColon(tr("Password")), this);
    lnEditBoxPassword = new QLineEdit(this);
    lnEditBoxPassword->setEchoMode(QLineEdit::Password);
    // The box password allows up to 16 characters, masked.
    lnEditBoxPassword->setMaxLength(16);
    lblStorageErrorMessage = new QLabel(this);
    lblStorageErrorMessage->setStyleSheet(messageStyle);
    lblStorageErrorMessage->setWordWrap(true);
    chkButZVCollate1 = new VelCheckBoxButton(this, QStringLiteral("Job storage:"), QIcon(QStringLiteral(":/icons/storage.svg")));

    // The storage combo is the only dependent here given a shown text and a value; the fields
    // below get kNoDefault.
    chkButZVCollate1->addDependent(cmbBxJobStorage, tr("None"), QStringLiteral("None"));
    for (QWidget *dependent : {static_cast<QWidget *>(lblAccesCodeLabel), static_cast<QWidget *>(lnEditJobStorage),
                               static_cast<QWidget *>(lblBoxNumber), static_cast<QWidget *>(lnEditBoxNumber),
                               static_cast<QWidget *>(lblStorageErrorMessage), static_cast<QWidget *>(lblBoxPassword),
                               static_cast<QWidget *>(lnEditBoxPassword)})
        chkButZVCollate1->addDependent(dependent, kNoDefault);
    // The storage and accounting buttons go into m_checkButtons; the e-mail and login buttons are
    // not added there in this file.
    m_checkButtons.append(chkButZVCollate1);
}

void JobTab::createAccountingSection(const QString &messageStyle)
{
    lblQxManagment = new QLabel(withColon(tr("Job accounting")), this);
    // Never shown; it stands for the section's presence.
    iconQxManagment = new QLabel(this);
    iconQxManagment->setPixmap(QPixmap(QStringLiteral(":/icons/jobaccounting.svg")));
    iconQxManagment->hide();
    lnEditAccountID = new QLineEdit(this);
    // The account ID takes up to 8 digits. An empty field passes the validator and is caught by
    // verifySpecificJobAccountID instead.
    lnEditAccountID->setMaxLength(8);
    lnEditAccountID->setValidator(digitsValidator);
    // Its fixed text matches the caption mark that verifySpecificJobAccountID sets; layOutPage
    // hides this label.
    lblAccountIDError = new QLabel(tr("Account ID must be 1 to 8 numbers in length"), this);
    lblAccountIDError->setStyleSheet(messageStyle);
    lblAccountIDError->setWordWrap(true);
    lblSelectAccountID = new QLabel(tr("Select account ID"), this);
    // Hidden from the start, and layOutPage places it in neither grid.
    lblSelectAccountID->hide();
    cmbBxAccountID = new ComboBoxEx(this);
    // Widens to its longest ID, and fillAccountIdCombo supplies those items.
    cmbBxAccountID->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    butAccountID = new QPushButton(tr("Account ID List"), this);
    cmbBxQxManagment = new ComboBoxEx(this);
    // Index 0 means a typed specific ID and index 1 means a pick from the list. selectJobAccount,
    // verifySpecificJobAccountID and isAccountIdInvalid all test these indexes.
    cmbBxQxManagment->addItem(QIcon(), tr("Use specific account ID"));
    cmbBxQxManagment->addItem(QIcon(), tr("Select account ID"));
    cmbBxQxManagment->setCurrentIndex(0);
    chkButQxManagment = new VelCheckBoxButton(this, QStringLiteral("Job accounting"), QIcon(QStringLiteral(":/icons/accounting.svg")));

    // Every accounting input, the mode combo included, depends on the accounting check button.
    for (QWidget *dependent :
         {static_cast<QWidget *>(cmbBxQxManagment), static_cast<QWidget *>(lnEditAccountID),
          static_cast<QWidget *>(lblAccountIDError), static_cast<QWidget *>(lblSelectAccountID),
          static_cast<QWidget *>(cmbBxAccountID), static_cast<QWidget *>(butAccountID)})
        chkButQxManagment->addDependent(dependent, kNoDefault);
    m_checkButtons.append(chkButQxManagment);
}


void JobTab::createJobNameSection(const QString &messageStyle)
{
    lblJobName = new QLabel(withColon(tr("Job name")), this);
    iconJobName = new QLabel(this);
    iconJobName->setPixmap(QPixmap(QStringLiteral(":/icons/name.svg")));
    cmbBxJobName = new ComboBoxEx(this);
    // Index 0 is application-defined and index 1 is custom; enableCustomJobNameSettings receives
    // this index.
    cmbBxJobName->addItem(tr("Application defined"));
    cmbBxJobName->addItem(tr("Custom"));
    lnEditJobName = new QLineEdit(this);
    lnEditJobName->setValidator(newValidator(namePattern(), this));
    lblOverwrite = new QLabel(fontCaption(tr("Overwrite job name:")), this);
    // Rich text is needed for the <br> that fontCaption inserts.
    lblOverwrite->setTextFormat(Qt::RichText);
    cmbBxOverwrite = new ComboBoxEx(this);
    cmbBxOverwrite->addItem(tr("Use job name + date and time"));
    cmbBxOverwrite->addItem(tr("Replace existing file"));
    cmbBxOverwrite->setMinimumWidth(200);
    lblJobNameError = new QLabel(this);
    lblJobNameError->setStyleSheet(messageStyle);
    lblJobNameError->setWordWrap(true);
}

void JobTab::createEmailSection(const QString &messageStyle)
{
    chkButJobEmail = new VelCheckBoxButton(this, tr("Job e-mail notification"), QIcon(QStringLiteral(":/icons/email.svg")));
    // withColon runs before fontCaption, so the colon stays inside the font tags.
    lblJobEmail = new QLabel(fontCaption(withColon(tr("Job e-mail notification"))), this);
    lblJobEmail->setTextFormat(Qt::RichText);
    lnEditJobEmail = new QLineEdit(this);
    // ASCII letters, digits, ._% and the range from '+' to '@'; 64 at most.
    lnEditJobEmail->setValidator(newValidator(QStringLiteral("[A-Za-z0-9._%+-@]{64}"), this));
    lblJobEmailError = new QLabel(this);
    lblJobEmailError->setStyleSheet(messageStyle);
    lblJobEmailError->setWordWrap(true);
}

void JobTab::createUserLoginSection()
{
    lblUserLogin = new QLabel(withColon(tr("User Login")), this);
    lblLoginUserName = new QLabel(tr("Name:"), this);
    lnEditLoginUserName = new QLineEdit(this);
    // Both login fields cap at 64 characters. The name also refuses double quotes and a leading
    // blank through namePattern; the password has no validator, so verifyUserLogin checks it for
    // quotes.
    lnEditLoginUserName->setMaxLength(64);
    lnEditLoginUserName->setValidator(newValidator(namePattern(), this));
    lblLoginPassword = new QLabel(tr("Password:"), this);
    lnEditLoginPassword = new QLineEdit(this);
    lnEditLoginPassword->setEchoMode(QLineEdit::Password);
    lnEditLoginPassword->setMaxLength(64);
    chkButUserLogin = new VelCheckBoxButton(this, tr("User login"), QIcon(QStringLiteral(":/icons/user.svg")));
    for (QWidget *dependent : {static_cast<QWidget *>(lblLoginUserName), static_cast<QWidget *>(lnEditLoginUserName),
                               static_cast<QWidget *>(lblLoginPassword), static_cast<QWidget *>(lnEditLoginPassword)})
        chkButUserLogin->addDependent(dependent, kNoDefault);
}

void JobTab::layOutPage()
{
    QHBoxLayout *layout = new QHBoxLayout(this);
    // The page's own margins are enough; both columns must fit the dialog.
    layout->setContentsMargins(0, 0, 0, 0);
    // The left grid holds storage, accounting and login; the right grid holds the job name, the
    // overwrite rule and e-mail.
    QGridLayout *left = new QGridLayout;
    QGridLayout *right = new QGridLayout;
    // The right column takes what its combo boxes' whole texts need, the left
    // one the rest: the left texts are the shorter ones in every language.
    layout->addLayout(left, 1);
    layout->addWidget(newLine(this, QFrame::VLine), 0);
    layout->addLayout(right, 0);
    // These two combos ask for the width of 8 characters plus the icon rather than their longest
    // item, so a long translation does not widen the left column.
    for (ComboBoxEx *combo : {cmbBxJobStorage, cmbBxQxManagment}) {
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(8);
    }
    for (ComboBoxEx *combo : {cmbBxJobName, cmbBxOverwrite})
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    // Two columns per side, the icons and the fields: an empty spanned column
    // would still add its spacing to the width the page asks for.
    const Qt::Alignment a = Qt::AlignLeft;
    // Each section follows one pattern: the caption across both columns, the check button spanning
    // two rows in column 0, and the fields in column 1.
    left->addWidget(lblZVCollate1, 0, 0, 1, 2, a);
    left->addWidget(chkButZVCollate1, 1, 0, 2, 1, a);
    left->addWidget(cmbBxJobStorage, 1, 1, 1, 1);
    // One of each pair shows at a time.
    left->addWidget(lblBoxNumber, 2, 1, 1, 1, a);
    left->addWidget(lblAccesCodeLabel, 2, 1, 1, 1, a);
    left->addWidget(lnEditBoxNumber, 3, 1, 1, 1, a);
    left->addWidget(lnEditJobStorage, 3, 1, 1, 1, a);
    left->addWidget(lblBoxPassword, 4, 1, 1, 1, a);
    left->addWidget(lnEditBoxPassword, 5, 1, 1, 1, a);
    left->addWidget(lblStorageErrorMessage, 5, 1, 2, 1, a);
    left->addWidget(newLine(this, QFrame::HLine), 8, 0, 1, 2);
    left->addWidget(lblQxManagment, 9, 0, 1, 2, a);
    left->addWidget(chkButQxManagment, 10, 0, 2, 1, a);
    left->addWidget(cmbBxQxManagment, 10, 1, 1, 1);
    // The typed ID and the ID combo share one cell; selectJobAccount shows only one of them at a
    // time.
    left->addWidget(lnEditAccountID, 11, 1, 1, 1, a);
    left->addWidget(cmbBxAccountID, 11, 1, 1, 1, a);
    left->addWidget(butAccountID, 12, 1, 1, 1, a);
    left->addWidget(lblAccountIDError, 13, 1, 1, 1, a);
    left->addWidget(newLine(this, QFrame::HLine), 14, 0, 1, 2);
    left->addWidget(lblUserLogin, 15, 0, 1, 2, a | Qt::AlignVCenter);
    left->addWidget(chkButUserLogin, 16, 0, 2, 1, a);
    left->addWidget(lblLoginUserName, 16, 1, 1, 1, a);
    left->addWidget(lnEditLoginUserName, 17, 1, 1, 1, a);
    left->addWidget(lblLoginPassword, 18, 1, 1, 1, a);
    left->addWidget(lnEditLoginPassword, 19, 1, 1, 1, a);
    // These start hidden; selectJobAccount later shows the ones the current mode needs.
    lnEditAccountID->hide();
    cmbBxAccountID->hide();
    butAccountID->hide();
    // Column 1 takes any extra width. Row 20, below all content, takes any extra height, keeping
    // the sections packed at the top.
    left->setColumnStretch(1, 1);
    left->setRowStretch(20, 1);

    right->addWidget(lblJobName, 0, 0, 1, 2, a);
    right->addWidget(iconJobName, 1, 0, 2, 1, a | Qt::AlignVCenter);
    right->addWidget(cmbBxJobName, 1, 1, 1, 1);
    right->addWidget(lnEditJobName, 2, 1, 1, 1, a);
    // The two messages sit under the fields they speak of.
    right->addWidget(lblJobNameError, 3, 1, 1, 1, a);
    // The overwrite rule takes the whole column, under the icon too: its
    // choices are the longest texts of the page.
    right->addWidget(lblOverwrite, 4, 0, 1, 2, a);
    right->addWidget(cmbBxOverwrite, 5, 0, 2, 2);
    right->addWidget(newLine(this, QFrame::HLine), 7, 0, 1, 2);
    right->addWidget(lblJobEmail, 8, 0, 2, 2, a);
    right->addWidget(chkButJobEmail, 10, 0, 2, 1, a);
    right->addWidget(lnEditJobEmail, 10, 1, 1, 1, a);
    right->addWidget(lblJobEmailError, 11, 1, 1, 1, a);
    right->setColumnStretch(1, 1);
    // Row 14 lies below the last used row, 11, so spare height gathers under the e-mail fields.
    right->setRowStretch(14, 1);

    // Hidden after placement, so each message keeps its grid cell for when it is shown later.
    for (QLabel *message : {lblJobEmailError, lblJobNameError, lblStorageErrorMessage, lblAccountIDError})
        message->hide();
}

void JobTab::connectControls()
{
    // m_parentDialog may be null. toDialog then connects nothing, while the page's own slots are
    // still connected.
    QWidget *dialog = m_parentDialog;
    // A string-based slot: Qt resolves it at run time on the object m_parentDialog points to, so
    // that object must declare setConstraints().
    const char *constraints = SLOT(setConstraints());
    // Passing true selects Qt::UniqueConnection, which refuses a second identical sender, signal,
    // receiver and slot link; false always adds another link.
    auto toDialog = [dialog, constraints](QObject *sender, const char *signal, bool unique) {
        if (dialog)
            connect(sender, signal, dialog, constraints, unique ? Qt::UniqueConnection : Qt::AutoConnection);
    };
    // These are the standard buttons of the two button boxes made in createAccountDialogs, which
    // is why wiring must follow widget creation.
    QPushButton *listOk = butBoxCustomAccountID->button(QDialogButtonBox::Ok);
    QPushButton *listCancel = butBoxCustomAccountID->button(QDialogButtonBox::Cancel);
    QPushButton *editOk = butBoxEditCustomAccountID->button(QDialogButtonBox::Ok);
    QPushButton *editCancel = butBoxEditCustomAccountID->button(QDialogButtonBox::Cancel);

    // Qt calls the slots of one signal in the order they were connected.
    toDialog(cmbBxJobName, SIGNAL(currentIndexChanged(int)), false);
    connect(cmbBxJobName, SIGNAL(currentIndexChanged(int)), this, SLOT(enableCustomJobNameSettings(int)));
    connect(cmbBxJobName, SIGNAL(currentIndexChanged(int)), this, SLOT(verifyjobName()));
    toDialog(chkButQxManagment, SIGNAL(toggled(bool)), true);
    // One click runs three slots in this order: copy the saved IDs into the working list, fill the
    // table from that copy, then set the Edit and Delete buttons.
    connect(butAccountID, SIGNAL(clicked()), this, SLOT(showCustomAccountIDDialog()));
    connect(butAccountID, SIGNAL(clicked()), this, SLOT(loadCustomIDTable()));
    connect(butAccountID, SIGNAL(clicked()), this, SLOT(checkCustomIDButtonStates()));
    connect(tblCustomAccountID, SIGNAL(itemSelectionChanged()), this, SLOT(checkCustomIDButtonStates()));
    connect(tblCustomAccountID, SIGNAL(cellDoubleClicked(int,int)), this, SLOT(customAccountIDDoubleClicked(int,int)));
    connect(lnEditCustomAccountID, SIGNAL(textChanged(QString)), this, SLOT(checkCustomIDButtonStates()));
    connect(lnEditCustomAccountIDDescription, SIGNAL(textChanged(QString)), this, SLOT(checkCustomIDButtonStates()));
    connect(butNewCustomAccountID, SIGNAL(clicked()), this, SLOT(showNewCustomAccountIDDialog()));
    connect(butEditCustomAccountID, SIGNAL(clicked()), this, SLOT(editCustomAccountID()));
    // OK in the editor goes to createNewCustomAccountID, which closes the editor only when the ID
    // is accepted; Cancel just hides it.
    connect(editOk, SIGNAL(clicked()), this, SLOT(createNewCustomAccountID()));
    connect(editCancel, SIGNAL(clicked()), dlgEditCustomAccountID, SLOT(hide()));
    connect(butDeleteCustomAccountID, SIGNAL(clicked()), this, SLOT(deleteCustomAccountID()));
    toDialog(lnEditAccountID, SIGNAL(textEdited(QString)), true);
    connect(lnEditAccountID, SIGNAL(textEdited(QString)), this, SLOT(verifySpecificJobAccountID()));
    // OK in the list dialog commits the working list first, so the constraint pass and the account
    // check that follow see the refreshed combo.
    connect(listOk, SIGNAL(clicked()), this, SLOT(saveTempAccountIDs()));
    connect(listCancel, SIGNAL(clicked()), dlgCustomAccountID, SLOT(hide()));
    toDialog(listOk, SIGNAL(clicked()), true);
    connect(listOk, SIGNAL(clicked()), this, SLOT(verifySpecificJobAccountID()));
    // Puts the job-name fields into the state of the combo's first item, "Application defined",
    // because no index change has fired yet.
    enableCustomJobNameSettings(0);
    // For the mode combo, the visible widgets change first, so the later account check reads the
    // widget that is now shown.
    connect(cmbBxQxManagment, SIGNAL(currentIndexChanged(int)), this, SLOT(selectJobAccount()), Qt::UniqueConnection);
    toDialog(cmbBxQxManagment, SIGNAL(currentIndexChanged(int)), true);
    connect(cmbBxQxManagment, SIGNAL(currentIndexChanged(int)), this, SLOT(verifySpecificJobAccountID()),
            Qt::UniqueConnection);
    toDialog(chkButQxManagment, SIGNAL(toggled(bool)), false);
    connect(chkButQxManagment, SIGNAL(toggled(bool)), this, SLOT(verifySpecificJobAccountID()));
    toDialog(chkButUserLogin, SIGNAL(toggled(bool)), false);
    connect(chkButUserLogin, SIGNAL(toggled(bool)), this, SLOT(toggleUserLogin()));
    toDialog(lnEditLoginUserName, SIGNAL(textChanged(QString)), false);
    connect(lnEditLoginUserName, SIGNAL(textChanged(QString)), this, SLOT(verifyUserLogin()));
    toDialog(lnEditLoginPassword, SIGNAL(textChanged(QString)), false);
    connect(lnEditLoginPassword, SIGNAL(textChanged(QString)), this, SLOT(verifyUserLogin()));
    // A line edit tells of an edit before it tells of the changed text, so
    // the pass that follows already sees the login as entered again.
    for (QLineEdit *edit : {lnEditLoginUserName, lnEditLoginPassword})
        connect(edit, &QLineEdit::textEdited, this, [this] { forgetUnreadableLogin(); });
    connectOptionSignals();
    // For storage, the page's toggle slot runs before the dialog's constraint pass.
    connect(chkButZVCollate1, SIGNAL(toggled(bool)), this, SLOT(toggleJobSettingsCheckBox(bool)), Qt::UniqueConnection);
    toDialog(chkButZVCollate1, SIGNAL(toggled(bool)), true);
    // Typing in any storage field or in the custom job name triggers the constraint pass.
    for (QLineEdit *edit : {lnEditJobStorage, lnEditBoxNumber, lnEditBoxPassword, lnEditJobName})
        toDialog(edit, SIGNAL(textEdited(QString)), true);
    connect(lnEditJobName, SIGNAL(textEdited(QString)), this, SLOT(verifyjobName()));
    toDialog(cmbBxQxManagment, SIGNAL(currentIndexChanged(int)), true);
    // The combo's text, not its index, is what toggleJobSettingsInput receives.
    connect(cmbBxJobStorage, SIGNAL(currentIndexChanged(QString)), this, SLOT(toggleJobSettingsInput(QString)));
    // Disconnecting first and then connecting leaves exactly one link from the storage combo's
    // text signal to the dialog, even if one existed already.
    if (dialog) {
        disconnect(cmbBxJobStorage, SIGNAL(currentIndexChanged(QString)), dialog, constraints);
        connect(cmbBxJobStorage, SIGNAL(currentIndexChanged(QString)), dialog, constraints);
    }
    toDialog(lnEditJobEmail, SIGNAL(textChanged(QString)), true);
    connect(lnEditJobEmail, SIGNAL(textChanged(QString)), this, SLOT(verifyJobEmail()));
    // For the e-mail toggle, the page slot runs first, then the constraint pass, then the address
    // check.
    connect(chkButJobEmail, SIGNAL(toggled(bool)), this, SLOT(jobEMailNotificationToggle(bool)));
    toDialog(chkButJobEmail, SIGNAL(toggled(bool)), true);
    connect(chkButJobEmail, SIGNAL(toggled(bool)), this, SLOT(verifyJobEmail()));
}

bool JobTab::isSupported()
{
    // Support is decided by anyBoundOptionPresent(); the page adds no test of its own.
    return anyBoundOptionPresent();
}
