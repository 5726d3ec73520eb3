#include "jobtab.h"

#include "comboboxex.h"
#include "credentialcipher.h"
#include "errormark.h"
#include "globals.h"
#include "iconcache.h"
#include "messagestyle.h"
#include "optionmodel.h"
#include "settingsfiles.h"
#include "velcheckboxbutton.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTableWidget>

#include <algorithm>

namespace {

const QString kNoDefault = QStringLiteral("no_default");

QString stored(const QString &key)
{
    return readValueForKey(currentOptionModel ? currentOptionModel->printerName() : QString(), key);
}

zOption *modelOption(const QString &keyword)
{
    return currentOptionModel ? currentOptionModel->option(keyword) : nullptr;
}

int itemIndex(const QComboBox *combo, const QString &text)
{
    return combo->findData(text, Qt::DisplayRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void selectText(QComboBox *combo, const QString &text)
{
    combo->setCurrentIndex(itemIndex(combo, text));
}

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
    caption.replace(QLatin1String("\\n"), QLatin1String("<br>"));
    return QLatin1String("<font>") + caption + QLatin1String("</font>");
}

QRegularExpressionValidator *newValidator(const QString &pattern, QObject *parent,
                                          QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption)
{
    return new QRegularExpressionValidator(QRegularExpression(pattern, options), parent);
}

// No double quote anywhere, no leading blank, at most 64 characters; shorter
// texts are partial matches, which typing accepts.
QString namePattern()
{
    return QStringLiteral("^[^\" ][^\"]{63}$");
}

void removeLabelMarker(QLabel *label)
{
    label->setText(withoutErrorMarker(label->text()));
}

} // namespace

JobTab::JobTab(QWidget *parentDialog)
    : Tab(parentDialog)
{
    createWidgets();
    layOutPage();
    connectControls();
}

void JobTab::initTabName()
{
    m_tabName = tr("Job");
}

QIcon JobTab::tabIcon()
{
    return cachedIcon(QStringLiteral(":/icons/tab-job"));
}

QIcon JobTab::constraintTabIcon()
{
    return cachedIcon(QStringLiteral(":/icons/tab-job-constraint"));
}

// ---- Construction ----------------------------------------------------------

void JobTab::createWidgets()
{
    const QString messageStyle = redMessageStyle(this);
    setStyleSheet(QStringLiteral("QLineEdit:disabled{background-color: rgba(204, 204, 204, 100) }"));
    initTabName();
    digitsValidator = newValidator(QStringLiteral("[0-9]*"), this);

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
    m_captions.insert(QStringLiteral("ZVCollate1"), lblZVCollate1);
    m_captions.insert(QStringLiteral("QxManagment"), lblQxManagment);
    m_presence.insert(QStringLiteral("QxManagment"), iconQxManagment);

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
    lblZVCollate1 = new QLabel(tr("Job settings") + QLatin1Char(':'), this);
    cmbBxJobStorage = new ComboBoxEx(this);
    cmbBxJobStorage->setMinimumWidth(180);
    cmbBxJobStorage->setMaximumWidth(180);
    lblAccesCodeLabel = new QLabel(tr("Access code") + QLatin1Char(':'), this);
    lnEditJobStorage = new QLineEdit(this);
    lnEditJobStorage->setMaxLength(4);
    lnEditJobStorage->setEchoMode(QLineEdit::Password);
    lblBoxNumber = new QLabel(tr("Box number") + QLatin1Char(':'), this);
    lnEditBoxNumber = new QLineEdit(this);
    lnEditBoxNumber->setMaxLength(4);
    lnEditBoxNumber->setValidator(digitsValidator);
    lblBoxPassword = new QLabel(tr("Password") + QLatin1Char(':'), this);
    lnEditBoxPassword = new QLineEdit(this);
    lnEditBoxPassword->setEchoMode(QLineEdit::Password);
    lnEditBoxPassword->setMaxLength(16);
    lblStorageErrorMessage = new QLabel(this);
    lblStorageErrorMessage->setStyleSheet(messageStyle);
    lblStorageErrorMessage->setWordWrap(true);
    chkButZVCollate1 = new VelCheckBoxButton(this, QStringLiteral("Job storage:"), QIcon(QStringLiteral(":/icons/storage")));

    chkButZVCollate1->addDependent(cmbBxJobStorage, tr("None"));
    for (QWidget *dependent : {static_cast<QWidget *>(lblAccesCodeLabel), static_cast<QWidget *>(lnEditJobStorage),
                               static_cast<QWidget *>(lblBoxNumber), static_cast<QWidget *>(lnEditBoxNumber),
                               static_cast<QWidget *>(lblStorageErrorMessage), static_cast<QWidget *>(lblBoxPassword),
                               static_cast<QWidget *>(lnEditBoxPassword)})
        chkButZVCollate1->addDependent(dependent, kNoDefault);
    m_checkButtons.append(chkButZVCollate1);
}

void JobTab::createAccountingSection(const QString &messageStyle)
{
    lblQxManagment = new QLabel(tr("Job accounting") + QLatin1Char(':'), this);
    // Never shown; it stands for the section's presence.
    iconQxManagment = new QLabel(this);
    iconQxManagment->setPixmap(QPixmap(QStringLiteral(":/icons/jobaccounting")));
    iconQxManagment->hide();
    lnEditAccountID = new QLineEdit(this);
    lnEditAccountID->setMaxLength(8);
    lnEditAccountID->setValidator(digitsValidator);
    lblAccountIDError = new QLabel(tr("Account ID must be 1 to 8 numbers in length"), this);
    lblAccountIDError->setStyleSheet(messageStyle);
    lblAccountIDError->setWordWrap(true);
    lblSelectAccountID = new QLabel(tr("Select account ID"), this);
    lblSelectAccountID->hide();
    cmbBxAccountID = new ComboBoxEx(this);
    cmbBxAccountID->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    butAccountID = new QPushButton(tr("Account ID List"), this);
    cmbBxQxManagment = new ComboBoxEx(this);
    cmbBxQxManagment->addItem(QIcon(), tr("Use specific account ID"));
    cmbBxQxManagment->addItem(QIcon(), tr("Select account ID"));
    cmbBxQxManagment->setCurrentIndex(0);
    cmbBxQxManagment->setMaximumWidth(180);
    chkButQxManagment = new VelCheckBoxButton(this, QStringLiteral("Job accounting"), QIcon(QStringLiteral(":/icons/accounting")));

    for (QWidget *dependent :
         {static_cast<QWidget *>(cmbBxQxManagment), static_cast<QWidget *>(lnEditAccountID),
          static_cast<QWidget *>(lblAccountIDError), static_cast<QWidget *>(lblSelectAccountID),
          static_cast<QWidget *>(cmbBxAccountID), static_cast<QWidget *>(butAccountID)})
        chkButQxManagment->addDependent(dependent, kNoDefault);
    m_checkButtons.append(chkButQxManagment);
}

void JobTab::createAccountDialogs()
{
    const Qt::WindowFlags noHints = Qt::WindowContextHelpButtonHint | Qt::WindowMinimizeButtonHint
                                  | Qt::WindowMaximizeButtonHint;

    dlgCustomAccountID = new QDialog(this);
    dlgCustomAccountID->setWindowTitle(tr("Account ID"));
    dlgCustomAccountID->setFixedSize(400, 200);
    tblCustomAccountID = new QTableWidget(0, 2, dlgCustomAccountID);
    tblCustomAccountID->setHorizontalHeaderItem(0, new QTableWidgetItem(tr("Account ID")));
    tblCustomAccountID->setHorizontalHeaderItem(1, new QTableWidgetItem(tr("Description")));
    tblCustomAccountID->setColumnWidth(0, 143);
    // The last column stretches over what the first leaves; a fixed width of
    // its own would push it past the table's edge in this dialog's size.
    tblCustomAccountID->verticalHeader()->hide();
    tblCustomAccountID->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblCustomAccountID->setSelectionMode(QAbstractItemView::SingleSelection);
    tblCustomAccountID->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblCustomAccountID->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    tblCustomAccountID->horizontalHeader()->setStretchLastSection(true);
    tblCustomAccountID->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    tblCustomAccountID->setStyleSheet(errorToolTipStyle());
    tblCustomAccountID->setSortingEnabled(true);
    tblCustomAccountID->setTabKeyNavigation(false);
    tblCustomAccountID->sortByColumn(0, Qt::AscendingOrder);
    butNewCustomAccountID = new QPushButton(tr("New"), dlgCustomAccountID);
    butEditCustomAccountID = new QPushButton(tr("Edit"), dlgCustomAccountID);
    butDeleteCustomAccountID = new QPushButton(tr("Delete"), dlgCustomAccountID);
    butBoxCustomAccountID = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dlgCustomAccountID);

    QGridLayout *listGrid = new QGridLayout(dlgCustomAccountID);
    listGrid->addWidget(butNewCustomAccountID, 0, 2);
    listGrid->addWidget(butEditCustomAccountID, 1, 2);
    listGrid->addWidget(butDeleteCustomAccountID, 2, 2);
    listGrid->addWidget(tblCustomAccountID, 0, 0, 4, 2);
    listGrid->addWidget(butBoxCustomAccountID, 4, 1, 1, 2);
    listGrid->setRowStretch(4, 1);
    // The buttons keep their own width; the table takes the rest.
    listGrid->setColumnStretch(0, 1);
    listGrid->setColumnStretch(1, 1);
    dlgCustomAccountID->setWindowModality(Qt::WindowModal);
    dlgCustomAccountID->setWindowFlags(dlgCustomAccountID->windowFlags() & ~noHints);

    dlgEditCustomAccountID = new QDialog(dlgCustomAccountID);
    lblCustomAccountID = new QLabel(tr("Account ID:"), dlgEditCustomAccountID);
    lnEditCustomAccountID = new QLineEdit(dlgEditCustomAccountID);
    lnEditCustomAccountID->setMaxLength(8);
    lnEditCustomAccountID->setValidator(digitsValidator);
    lblCustomAccountIDDescription = new QLabel(tr("Description:"), dlgEditCustomAccountID);
    lnEditCustomAccountIDDescription = new QLineEdit(dlgEditCustomAccountID);
    // At most 31 characters of any kind.
    lnEditCustomAccountIDDescription->setValidator(
        newValidator(QStringLiteral(".{0,31}"), this, QRegularExpression::DotMatchesEverythingOption));
    butBoxEditCustomAccountID =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dlgEditCustomAccountID);

    QGridLayout *editGrid = new QGridLayout(dlgEditCustomAccountID);
    editGrid->addWidget(lblCustomAccountID, 0, 0);
    editGrid->addWidget(lnEditCustomAccountID, 1, 0);
    editGrid->addWidget(lblCustomAccountIDDescription, 2, 0);
    editGrid->addWidget(lnEditCustomAccountIDDescription, 3, 0);
    editGrid->addWidget(butBoxEditCustomAccountID, 4, 0);
    dlgEditCustomAccountID->setWindowFlags(dlgEditCustomAccountID->windowFlags() & ~noHints);
}

void JobTab::createJobNameSection(const QString &messageStyle)
{
    lblJobName = new QLabel(tr("Job name") + QLatin1Char(':'), this);
    iconJobName = new QLabel(this);
    iconJobName->setPixmap(QPixmap(QStringLiteral(":/icons/name")));
    cmbBxJobName = new ComboBoxEx(this);
    cmbBxJobName->addItem(tr("Application defined"));
    cmbBxJobName->addItem(tr("Custom"));
    lnEditJobName = new QLineEdit(this);
    lnEditJobName->setValidator(newValidator(namePattern(), this));
    lblOverwrite = new QLabel(fontCaption(tr("Overwrite job name:")), this);
    lblOverwrite->setTextFormat(Qt::RichText);
    cmbBxOverwrite = new ComboBoxEx(this);
    cmbBxOverwrite->addItem(tr("Use job name + date and time"));
    cmbBxOverwrite->addItem(tr("Replace existing file"));
    cmbBxOverwrite->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cmbBxOverwrite->setMinimumWidth(200);
    // The popup shows the long texts whole; the page must fit the dialog.
    cmbBxOverwrite->setMaximumWidth(200);
    cmbBxJobName->setMaximumWidth(200);
    lblJobNameError = new QLabel(this);
    lblJobNameError->setStyleSheet(messageStyle);
    lblJobNameError->setWordWrap(true);
}

void JobTab::createEmailSection(const QString &messageStyle)
{
    chkButJobEmail = new VelCheckBoxButton(this, tr("Job e-mail notification"), QIcon(QStringLiteral(":/icons/email")));
    lblJobEmail = new QLabel(fontCaption(tr("Job e-mail notification") + QLatin1Char(':')), this);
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
    lblUserLogin = new QLabel(tr("User Login") + QLatin1Char(':'), this);
    lblLoginUserName = new QLabel(tr("Name:"), this);
    lnEditLoginUserName = new QLineEdit(this);
    lnEditLoginUserName->setMaxLength(64);
    lnEditLoginUserName->setValidator(newValidator(namePattern(), this));
    lblLoginPassword = new QLabel(tr("Password:"), this);
    lnEditLoginPassword = new QLineEdit(this);
    lnEditLoginPassword->setEchoMode(QLineEdit::Password);
    lnEditLoginPassword->setMaxLength(64);
    chkButUserLogin = new VelCheckBoxButton(this, tr("User login"), QIcon(QStringLiteral(":/icons/user")));
    for (QWidget *dependent : {static_cast<QWidget *>(lblLoginUserName), static_cast<QWidget *>(lnEditLoginUserName),
                               static_cast<QWidget *>(lblLoginPassword), static_cast<QWidget *>(lnEditLoginPassword)})
        chkButUserLogin->addDependent(dependent, kNoDefault);
}

void JobTab::layOutPage()
{
    QHBoxLayout *layout = new QHBoxLayout(this);
    // The page's own margins are enough; both columns must fit the dialog.
    layout->setContentsMargins(0, 0, 0, 0);
    QGridLayout *left = new QGridLayout;
    QGridLayout *right = new QGridLayout;
    layout->addLayout(left, 0);
    layout->addWidget(newLine(this, QFrame::VLine), 1);
    layout->addLayout(right, 0);

    const Qt::Alignment a = Qt::AlignLeft;
    left->addWidget(lblZVCollate1, 0, 0, 1, 2, a);
    left->addWidget(chkButZVCollate1, 1, 0, 2, 1, a);
    left->addWidget(cmbBxJobStorage, 1, 1, 1, 4, a);
    // One of each pair shows at a time.
    left->addWidget(lblBoxNumber, 2, 1, 1, 2, a);
    left->addWidget(lblAccesCodeLabel, 2, 1, 1, 2, a);
    left->addWidget(lnEditBoxNumber, 3, 1, 1, 2, a);
    left->addWidget(lnEditJobStorage, 3, 1, 1, 2, a);
    left->addWidget(lblBoxPassword, 4, 1, 1, 2, a);
    left->addWidget(lnEditBoxPassword, 5, 1, 1, 2, a);
    left->addWidget(lblStorageErrorMessage, 5, 1, 2, 5, a);
    left->addWidget(newLine(this, QFrame::HLine), 8, 0, 1, 6);
    left->addWidget(lblQxManagment, 9, 0, 1, 4, a);
    left->addWidget(chkButQxManagment, 10, 0, 2, 1, a);
    left->addWidget(cmbBxQxManagment, 10, 1, 1, 1, a);
    left->addWidget(lnEditAccountID, 11, 1, 1, 1, a);
    left->addWidget(cmbBxAccountID, 11, 1, 1, 1, a);
    left->addWidget(butAccountID, 12, 1, 1, 1, a);
    left->addWidget(lblAccountIDError, 13, 1, 1, 1, a);
    left->addWidget(newLine(this, QFrame::HLine), 14, 0, 1, 6);
    left->addWidget(lblUserLogin, 15, 0, 1, 2, a | Qt::AlignVCenter);
    left->addWidget(chkButUserLogin, 16, 0, 2, 1, a);
    left->addWidget(lblLoginUserName, 16, 1, 1, 1, a);
    left->addWidget(lnEditLoginUserName, 17, 1, 1, 1, a);
    left->addWidget(lblLoginPassword, 18, 1, 1, 1, a);
    left->addWidget(lnEditLoginPassword, 19, 1, 1, 1, a);
    lnEditAccountID->hide();
    cmbBxAccountID->hide();
    butAccountID->hide();
    left->setColumnStretch(5, 1);
    left->setRowStretch(20, 1);

    right->addWidget(lblJobName, 0, 0, 1, 2, a);
    right->addWidget(iconJobName, 1, 0, 2, 1, a | Qt::AlignVCenter);
    right->addWidget(cmbBxJobName, 1, 1, 1, 1, a);
    right->addWidget(lnEditJobName, 2, 1, 1, 1, a);
    // The two messages sit under the fields they speak of.
    right->addWidget(lblJobNameError, 3, 1, 1, 5, a);
    right->addWidget(lblOverwrite, 4, 1, 1, 5, a);
    right->addWidget(cmbBxOverwrite, 5, 1, 2, 1, a);
    right->addWidget(newLine(this, QFrame::HLine), 7, 0, 1, 7);
    right->addWidget(lblJobEmail, 8, 0, 2, 5, a);
    right->addWidget(chkButJobEmail, 10, 0, 2, 1, a);
    right->addWidget(lnEditJobEmail, 10, 1, 1, 1, a);
    right->addWidget(lblJobEmailError, 11, 1, 1, 5, a);
    right->setColumnStretch(13, 1);
    right->setRowStretch(14, 1);

    for (QLabel *message : {lblJobEmailError, lblJobNameError, lblStorageErrorMessage, lblAccountIDError})
        message->hide();
}

void JobTab::connectControls()
{
    QWidget *dialog = m_parentDialog;
    const char *constraints = SLOT(setConstraints());
    auto toDialog = [dialog, constraints](QObject *sender, const char *signal, bool unique) {
        if (dialog)
            connect(sender, signal, dialog, constraints, unique ? Qt::UniqueConnection : Qt::AutoConnection);
    };
    QPushButton *listOk = butBoxCustomAccountID->button(QDialogButtonBox::Ok);
    QPushButton *listCancel = butBoxCustomAccountID->button(QDialogButtonBox::Cancel);
    QPushButton *editOk = butBoxEditCustomAccountID->button(QDialogButtonBox::Ok);
    QPushButton *editCancel = butBoxEditCustomAccountID->button(QDialogButtonBox::Cancel);

    // Qt calls the slots of one signal in the order they were connected.
    toDialog(cmbBxJobName, SIGNAL(currentIndexChanged(int)), false);
    connect(cmbBxJobName, SIGNAL(currentIndexChanged(int)), this, SLOT(enableCustomJobNameSettings(int)));
    connect(cmbBxJobName, SIGNAL(currentIndexChanged(int)), this, SLOT(verifyjobName()));
    toDialog(chkButQxManagment, SIGNAL(toggled(bool)), true);
    connect(butAccountID, SIGNAL(clicked()), this, SLOT(showCustomAccountIDDialog()));
    connect(butAccountID, SIGNAL(clicked()), this, SLOT(loadCustomIDTable()));
    connect(butAccountID, SIGNAL(clicked()), this, SLOT(checkCustomIDButtonStates()));
    connect(tblCustomAccountID, SIGNAL(itemSelectionChanged()), this, SLOT(checkCustomIDButtonStates()));
    connect(tblCustomAccountID, SIGNAL(cellDoubleClicked(int,int)), this, SLOT(customAccountIDDoubleClicked(int,int)));
    connect(lnEditCustomAccountID, SIGNAL(textChanged(QString)), this, SLOT(checkCustomIDButtonStates()));
    connect(lnEditCustomAccountIDDescription, SIGNAL(textChanged(QString)), this, SLOT(checkCustomIDButtonStates()));
    connect(butNewCustomAccountID, SIGNAL(clicked()), this, SLOT(showNewCustomAccountIDDialog()));
    connect(butEditCustomAccountID, SIGNAL(clicked()), this, SLOT(editCustomAccountID()));
    connect(editOk, SIGNAL(clicked()), this, SLOT(createNewCustomAccountID()));
    connect(editCancel, SIGNAL(clicked()), dlgEditCustomAccountID, SLOT(hide()));
    connect(butDeleteCustomAccountID, SIGNAL(clicked()), this, SLOT(deleteCustomAccountID()));
    toDialog(lnEditAccountID, SIGNAL(textEdited(QString)), true);
    connect(lnEditAccountID, SIGNAL(textEdited(QString)), this, SLOT(verifySpecificJobAccountID()));
    connect(listOk, SIGNAL(clicked()), this, SLOT(saveTempAccountIDs()));
    connect(listCancel, SIGNAL(clicked()), dlgCustomAccountID, SLOT(hide()));
    toDialog(listOk, SIGNAL(clicked()), true);
    connect(listOk, SIGNAL(clicked()), this, SLOT(verifySpecificJobAccountID()));
    enableCustomJobNameSettings(0);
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
    connect(chkButZVCollate1, SIGNAL(toggled(bool)), this, SLOT(toggleJobSettingsCheckBox(bool)), Qt::UniqueConnection);
    toDialog(chkButZVCollate1, SIGNAL(toggled(bool)), true);
    for (QLineEdit *edit : {lnEditJobStorage, lnEditBoxNumber, lnEditBoxPassword, lnEditJobName})
        toDialog(edit, SIGNAL(textEdited(QString)), true);
    connect(lnEditJobName, SIGNAL(textEdited(QString)), this, SLOT(verifyjobName()));
    toDialog(cmbBxQxManagment, SIGNAL(currentIndexChanged(int)), true);
    connect(cmbBxJobStorage, SIGNAL(currentIndexChanged(QString)), this, SLOT(toggleJobSettingsInput(QString)));
    if (dialog) {
        disconnect(cmbBxJobStorage, SIGNAL(currentIndexChanged(QString)), dialog, constraints);
        connect(cmbBxJobStorage, SIGNAL(currentIndexChanged(QString)), dialog, constraints);
    }
    toDialog(lnEditJobEmail, SIGNAL(textChanged(QString)), true);
    connect(lnEditJobEmail, SIGNAL(textChanged(QString)), this, SLOT(verifyJobEmail()));
    connect(chkButJobEmail, SIGNAL(toggled(bool)), this, SLOT(jobEMailNotificationToggle(bool)));
    toDialog(chkButJobEmail, SIGNAL(toggled(bool)), true);
    connect(chkButJobEmail, SIGNAL(toggled(bool)), this, SLOT(verifyJobEmail()));
}

bool JobTab::isSupported()
{
    return anyBoundOptionPresent();
}

// ---- Storage ---------------------------------------------------------------

QString JobTab::jobStorageModeText() const
{
    const zOption *storage = modelOption(QStringLiteral("ZVCollate1"));
    const zChoice *choice = storage ? storage->findChoice(QStringLiteral("JobStorage")) : nullptr;
    return choice ? choice->text() : QString();
}

void JobTab::updateJobStorageModes()
{
    const QString privatePrint = tr("Private print");
    const QString customBox = tr("Custom box");
    auto dropMode = [this](const QString &mode) {
        const int item = itemIndex(cmbBxJobStorage, mode);
        if (item < 0)
            return;
        if (cmbBxJobStorage->currentIndex() == item)
            cmbBxJobStorage->setCurrentIndex(0);
        cmbBxJobStorage->removeItem(itemIndex(cmbBxJobStorage, mode));
    };
    auto offerMode = [this](const QString &mode) {
        if (itemIndex(cmbBxJobStorage, mode) < 0)
            cmbBxJobStorage->addItem(QIcon(), mode);
    };

    if (!modelOption(QStringLiteral("ZVCollate1"))) {
        for (const QString &mode : {privatePrint, customBox}) {
            const int item = itemIndex(cmbBxJobStorage, mode);
            if (item >= 0)
                cmbBxJobStorage->removeItem(item);
        }
        return;
    }
    const zOption *device = modelOption(QStringLiteral("Option18"));
    if (!device || !device->currentChoice())
        return;
    const QString installed = device->currentChoice()->keyword();
    if (modelOption(QStringLiteral("cPrivatePrint"))) {
        if (installed == QLatin1String("None"))
            dropMode(privatePrint);
        else
            offerMode(privatePrint);
    }
    if (!modelOption(QStringLiteral("cCustomBox")))
        return;
    if (installed == QLatin1String("SSDrive") || installed == QLatin1String("HardDisk"))
        offerMode(customBox);
    else
        dropMode(customBox);
}

void JobTab::enableOptionalSections()
{
    const bool email = modelOption(QStringLiteral("cEmail")) != nullptr;
    for (QWidget *widget : {static_cast<QWidget *>(chkButJobEmail), static_cast<QWidget *>(lnEditJobEmail),
                            static_cast<QWidget *>(lblJobEmail)})
        widget->setEnabled(email);
    const bool jobName = modelOption(QStringLiteral("cJobName")) != nullptr;
    for (QWidget *widget : {static_cast<QWidget *>(cmbBxJobName), static_cast<QWidget *>(lblJobName),
                            static_cast<QWidget *>(iconJobName), static_cast<QWidget *>(cmbBxOverwrite),
                            static_cast<QWidget *>(lblOverwrite)})
        widget->setEnabled(jobName);
    if (modelOption(QStringLiteral("QxManagment"))) {
        chkButQxManagment->setEnabled(true);
    } else {
        chkButQxManagment->setChecked(false);
        chkButQxManagment->setEnabled(false);
    }
}

void JobTab::loadSettings()
{
    // E-mail notice.
    auto emailOff = [this] {
        chkButJobEmail->setChecked(false);
        lnEditJobEmail->setEnabled(false);
        lnEditJobEmail->clear();
    };
    if (!modelOption(QStringLiteral("cEmail"))) {
        emailOff();
    } else {
        currentOptionModel->selectChoice(QStringLiteral("cEmail"),
                                         stored(QStringLiteral("cEmail")) == QLatin1String("True") ? QStringLiteral("True")
                                                                                                   : QStringLiteral("False"));
        const zChoice *choice = modelOption(QStringLiteral("cEmail"))->currentChoice();
        const QString key = choice ? choice->keyword() : QString();
        const QString address = stored(QStringLiteral("EMailNotification"));
        if (!choice) {
            emailOff();
        } else if (!address.isEmpty() && address != QLatin1String("False") && address != QLatin1String("off")) {
            chkButJobEmail->setChecked(true);
            lnEditJobEmail->setEnabled(true);
            lnEditJobEmail->setText(address);
        } else if (key != QLatin1String("off") && key != QLatin1String("False") && address.isEmpty()) {
            chkButJobEmail->setChecked(true);
            lnEditJobEmail->setEnabled(true);
            lnEditJobEmail->setText(QString(key).remove(QStringLiteral("Custom.")));
        } else {
            emailOff();
        }
    }

    // Job name.
    const QString custom = stored(QStringLiteral("CustomJobName"));
    const QString date = stored(QStringLiteral("JobDate"));
    const zOption *jobName = modelOption(QStringLiteral("JobName"));
    if (!custom.isEmpty()) {
        selectText(cmbBxJobName, tr("Custom"));
        lnEditJobName->setText(custom);
        lnEditJobName->setEnabled(true);
    } else if (jobName && jobName->defaultChoiceKeyword() != QLatin1String("off") && date.isEmpty()) {
        selectText(cmbBxJobName, tr("Custom"));
        // A PPD custom value is "Custom." and the name.
        lnEditJobName->setText(jobName->defaultChoiceKeyword().mid(7));
        lnEditJobName->setEnabled(true);
    } else {
        selectText(cmbBxJobName, tr("Application defined"));
        lnEditJobName->clear();
        lnEditJobName->setEnabled(false);
    }

    // Overwrite rule.
    bool replace = false;
    if (!date.isEmpty()) {
        replace = date == QLatin1String("false");
    } else {
        const zOption *jobDate = modelOption(QStringLiteral("JobDate"));
        replace = jobDate && jobDate->defaultChoiceKeyword() == QLatin1String("false");
    }
    selectText(cmbBxOverwrite, replace ? tr("Replace existing file") : tr("Use job name + date and time"));

    // Storage.
    updateJobStorageModes();
    if (const zOption *storage = modelOption(QStringLiteral("ZVCollate1"))) {
        const int item = itemIndex(cmbBxJobStorage, storage->defaultChoiceKeyword());
        if (item >= 0 && stored(QStringLiteral("ZVCollate1")).isEmpty()) {
            cmbBxJobStorage->setCurrentIndex(item);
            chkButZVCollate1->setChecked(true);
        }
    }
    if (!stored(QStringLiteral("JobStorage")).isEmpty())
        selectText(cmbBxJobStorage, jobStorageModeText());
    if (!stored(QStringLiteral("PrivatePrint")).isEmpty())
        selectText(cmbBxJobStorage, tr("Private print"));
    const QString accessCode = stored(QStringLiteral("AccessCode"));
    if (!accessCode.isEmpty())
        lnEditJobStorage->setText(QString::fromUtf8(clearCredential(accessCode)));
    const QString box = stored(QStringLiteral("CustomBox"));
    if (!box.isEmpty() && itemIndex(cmbBxJobStorage, tr("Custom box")) >= 0) {
        selectText(cmbBxJobStorage, tr("Custom box"));
        lnEditBoxNumber->setText(box);
    }
    const QString boxPassword = stored(QStringLiteral("CustomBoxPassword"));
    if (!boxPassword.isEmpty())
        lnEditBoxPassword->setText(clearPageCredential(boxPassword));
    loadJobStorage(cmbBxJobStorage->currentText());
}

void JobTab::showAccessCodeFields(bool on)
{
    lblAccesCodeLabel->setVisible(on);
    lnEditJobStorage->setVisible(on);
}

void JobTab::showBoxFields(bool on)
{
    for (QWidget *widget : {static_cast<QWidget *>(lblBoxNumber), static_cast<QWidget *>(lnEditBoxNumber),
                            static_cast<QWidget *>(lblBoxPassword), static_cast<QWidget *>(lnEditBoxPassword)})
        widget->setVisible(on);
}

void JobTab::setStorageFieldsHidden()
{
    showAccessCodeFields(false);
    showBoxFields(false);
}

void JobTab::loadJobStorage(const QString &mode)
{
    const zOption *storage = modelOption(QStringLiteral("ZVCollate1"));
    QString jobStorage;
    if (!storage) {
        chkButZVCollate1->setEnabled(false);
        chkButZVCollate1->setChecked(false);
    } else {
        chkButZVCollate1->setEnabled(true);
        const QString saved = stored(QStringLiteral("ZVCollate1"));
        const QString defaultKeyword = storage->defaultChoiceKeyword();
        if (saved == QLatin1String("None") || (saved.isEmpty() && defaultKeyword == QLatin1String("None"))) {
            chkButZVCollate1->setChecked(false);
            const int hold = itemIndex(cmbBxJobStorage, tr("Proof and hold"));
            if (hold >= 0)
                cmbBxJobStorage->setCurrentIndex(hold);
        } else if (mode != tr("Job storage") && mode != tr("Private print") && mode != tr("Custom box")) {
            chkButZVCollate1->setChecked(true);
        }
        jobStorage = jobStorageModeText();
    }

    if ((!mode.isEmpty() && mode == jobStorage) || mode == tr("Private print")) {
        showAccessCodeFields(true);
        showBoxFields(false);
        chkButZVCollate1->setChecked(true);
    } else if (mode == tr("Custom box")) {
        showBoxFields(true);
        showAccessCodeFields(false);
        chkButZVCollate1->setChecked(true);
    } else {
        setStorageFieldsHidden();
    }
}

void JobTab::toggleJobSettingsInput(const QString &mode)
{
    // A missing "JobStorage" choice must not make an empty combo look like it.
    const QString jobStorage = jobStorageModeText();
    if ((!mode.isEmpty() && mode == jobStorage) || mode == tr("Private print")) {
        showAccessCodeFields(true);
        lnEditJobStorage->clear();
        showBoxFields(false);
    } else if (mode == tr("Custom box")) {
        showBoxFields(true);
        lnEditBoxPassword->clear();
        lnEditBoxNumber->clear();
        showAccessCodeFields(false);
    } else {
        setStorageFieldsHidden();
    }
}

void JobTab::toggleJobSettingsCheckBox(bool on)
{
    if (on)
        return;
    const bool wasBlocked = cmbBxJobStorage->blockSignals(true);
    const int hold = itemIndex(cmbBxJobStorage, tr("Proof and hold"));
    cmbBxJobStorage->setCurrentIndex(hold >= 0 ? hold : 0);
    if (currentOptionModel)
        currentOptionModel->selectChoice(QStringLiteral("ZVCollate1"), QStringLiteral("None"));
    toggleJobSettingsInput(cmbBxJobStorage->currentText());
    cmbBxJobStorage->blockSignals(wasBlocked);
}

void JobTab::verifyJobStoragePasswordLineEdit()
{
    lnEditJobStorage->setText(lnEditJobStorage->text().remove(QRegularExpression(QStringLiteral("[^0-9]"))));
}

void JobTab::verifyJobStorage()
{
    setWidgetErrorMark(lblZVCollate1, QString(), false);
    if (!chkButZVCollate1->isChecked())
        return;
    const QString mode = cmbBxJobStorage->currentText();
    const QString code = lnEditJobStorage->text();
    const QString jobStorage = jobStorageModeText();
    const QString codeMessage = tr("Access code must be 4 numbers in length.");
    if (!mode.isEmpty() && mode == jobStorage && !code.isEmpty() && code.size() != 4)
        setWidgetErrorMark(lblZVCollate1, codeMessage, true);
    if (mode == tr("Private print") && code.size() != 4)
        setWidgetErrorMark(lblZVCollate1, codeMessage, true);
    if (mode == tr("Custom box")) {
        const int box = lnEditBoxNumber->text().toInt();
        if (box < 1 || box > 1000)
            setWidgetErrorMark(lblZVCollate1, tr("Enter a custom box number between 1 and 1000."), true);
    }
}

bool JobTab::isJobStorageInvalid() const
{
    return chkButZVCollate1->isChecked() && cmbBxJobStorage->currentText() == tr("Custom box")
        && lnEditBoxNumber->text().isEmpty();
}

// ---- E-mail notice and job name --------------------------------------------

void JobTab::jobEMailNotificationToggle(bool on)
{
    lnEditJobEmail->setEnabled(on);
    lnEditJobEmail->clear();
}

void JobTab::verifyJobEmail()
{
    if (!chkButJobEmail->isChecked()) {
        setWidgetErrorMark(lblJobEmail, QString(), false);
        return;
    }
    const QString address = lnEditJobEmail->text();
    if (address.contains(QLatin1Char('"'))) {
        const QString message = tr("Value cannot contain the double quote (\") character.");
        lblJobEmailError->setText(message);
        lblJobEmailError->show();
        // Marked as well: a quote must never reach a settings file or lpoptions.
        setWidgetErrorMark(lblJobEmail, message, true);
        return;
    }
    const QString format = tr("Enter the e-mail address in a valid format.\nFor example: ")
                         + QLatin1String("name@example.com");
    const QByteArray b = address.toUtf8();
    const int at = b.indexOf('@');
    QString tip;
    if (b.isEmpty())
        tip = tr("Enter a valid e-mail address.");
    else if (at < 0)
        tip = format;
    else if (b.contains(' '))
        tip = tr("E-mail address cannot contain any spaces.");
    else if (std::any_of(address.cbegin(), address.cend(), [](QChar c) { return c.unicode() >= 0x80; }))
        tip = tr("E-mail address should use only ASCII characters.");
    else if (at == 0 || at == b.size() - 1 || b.indexOf('@', at + 1) >= 0 || b.left(at).endsWith('.')
             || b.startsWith('.') || b.contains("..") || b.indexOf('.', at + 1) < 0 || b.endsWith('.'))
        tip = format;
    setWidgetErrorMark(lblJobEmail, tip, !tip.isEmpty());
}

void JobTab::enableCustomJobNameSettings(int index)
{
    if (index == 1) {
        lnEditJobName->setEnabled(true);
        return;
    }
    lnEditJobName->setEnabled(false);
    lnEditJobName->clear();
}

void JobTab::verifyjobName()
{
    const bool empty = cmbBxJobName->currentIndex() != 0 && lnEditJobName->text().isEmpty();
    setWidgetErrorMark(lblJobName, empty ? tr("The custom job name field requires a name within a 64 character limit.")
                                         : QString(),
                       empty);
}

bool JobTab::isJobNameInvalid() const
{
    return cmbBxJobName->currentIndex() == 1 && lnEditJobName->text().trimmed().isEmpty();
}

// ---- Accounting and user login ---------------------------------------------

void JobTab::selectJobAccount()
{
    const bool specific = cmbBxQxManagment->currentIndex() == 0;
    lnEditAccountID->setVisible(specific);
    cmbBxAccountID->setVisible(!specific);
    butAccountID->setVisible(!specific);
    if (!specific)
        lnEditAccountID->clear();
}

void JobTab::verifySpecificJobAccountID()
{
    if (!chkButQxManagment->isChecked()) {
        lnEditAccountID->clear();
        setWidgetErrorMark(lblQxManagment, QString(), false);
        return;
    }
    const int mode = cmbBxQxManagment->currentIndex();
    if (mode == 0 && lnEditAccountID->text().isEmpty())
        setWidgetErrorMark(lblQxManagment, tr("Account ID must be 1 to 8 numbers in length"), true);
    else if (mode == 1 && cmbBxAccountID->currentText().isEmpty())
        setWidgetErrorMark(lblQxManagment, tr("You must add an account ID to the list."), true);
    else
        setWidgetErrorMark(lblQxManagment, QString(), false);
}

bool JobTab::isAccountIdInvalid() const
{
    if (!chkButQxManagment->isChecked())
        return false;
    switch (cmbBxQxManagment->currentIndex()) {
    case 0:
        return lnEditAccountID->text().isEmpty();
    case 1:
        return cmbBxAccountID->currentText().isEmpty();
    default:
        return false;
    }
}

void JobTab::fillAccountIdCombo()
{
    cmbBxAccountID->clear();
    QStringList ids = accountIds.keys();
    ids.sort();
    for (const QString &id : qAsConst(ids))
        cmbBxAccountID->addItem(id);
}

void JobTab::loadAccountSettings()
{
    const QString storedMode = stored(QStringLiteral("QxManagment"));
    const zOption *accounting = modelOption(QStringLiteral("QxManagment"));
    if (!accounting) {
        cmbBxAccountID->clear();
        // The list belongs to the settings read; the last printer's stays out.
        accountIds.clear();
        return;
    }
    QString value = QStringLiteral("Default");
    if (storedMode.isEmpty() && accounting->defaultChoice())
        value = accounting->defaultChoice()->keyword();
    if (storedMode != QLatin1String("Default"))
        chkButQxManagment->setChecked(true);

    accountIds.clear();
    lnEditAccountID->setText(QString());
    const QString printer = currentOptionModel->printerName();
    for (const QString &entry : readValuesForKey(printer, QStringLiteral("CustomAccountIDStore"))) {
        // A description may hold "=" itself.
        const QString id = entry.section(QLatin1Char('='), 0, 0);
        // A line without an ID could only ever show as an empty item.
        if (!id.isEmpty())
            accountIds.insert(id, entry.section(QLatin1Char('='), 1));
    }
    fillAccountIdCombo();

    const QString id = stored(QStringLiteral("CustomAccountID"));
    if (id.isEmpty()) {
        if (value == QLatin1String("Default")) {
            chkButQxManagment->setChecked(false);
            cmbBxQxManagment->setCurrentIndex(1);
        } else {
            // A PPD default such as "MG0042" or "Custom.0042" names the ID.
            lnEditAccountID->setText(QString(value).remove(QStringLiteral("MG")).remove(QStringLiteral("Custom.")));
            cmbBxQxManagment->setCurrentIndex(0);
        }
    } else if (accountIds.contains(id)) {
        cmbBxQxManagment->setCurrentIndex(1);
        cmbBxAccountID->setCurrentIndex(itemIndex(cmbBxAccountID, id));
    } else {
        lnEditAccountID->setText(id);
        cmbBxQxManagment->setCurrentIndex(0);
    }
    // The mode combo is quiet during a reload.
    selectJobAccount();
}

void JobTab::toggleUserLogin()
{
    if (chkButUserLogin->isChecked())
        return;
    lnEditLoginUserName->clear();
    lnEditLoginPassword->clear();
    // Off writes no login at all, so nothing unread can be lost.
    loginUnreadable = false;
}

void JobTab::forgetUnreadableLogin()
{
    if (!loginUnreadable)
        return;
    loginUnreadable = false;
    verifyUserLogin();
}

void JobTab::loadUserLogin()
{
    loginUnreadable = false;
    QWidget *const section[] = {lblUserLogin, lblLoginUserName, lnEditLoginUserName, lblLoginPassword,
                                lnEditLoginPassword};
    if (!modelOption(QStringLiteral("cUserLogin"))) {
        chkButUserLogin->setEnabled(false);
        chkButUserLogin->setChecked(false);
        for (QWidget *widget : section)
            widget->setEnabled(false);
        lnEditLoginUserName->clear();
        lnEditLoginPassword->clear();
        return;
    }
    chkButUserLogin->setEnabled(true);
    chkButUserLogin->setChecked(false);
    lblUserLogin->setEnabled(true);
    for (QLineEdit *edit : {lnEditLoginUserName, lnEditLoginPassword}) {
        edit->setEnabled(true);
        edit->clear();
    }

    // The switch follows the stored name alone.
    const QString name = stored(QStringLiteral("UserLoginName"));
    if (name.isEmpty()) {
        chkButUserLogin->setChecked(false);
        lnEditLoginUserName->clear();
        lnEditLoginUserName->setEnabled(false);
        lblLoginUserName->setEnabled(false);
    } else {
        chkButUserLogin->setChecked(true);
        bool ok = false;
        lnEditLoginUserName->setText(clearPageCredential(name, &ok));
        loginUnreadable = !ok;
    }
    const QString password = stored(QStringLiteral("UserLoginPass"));
    if (password.isEmpty()) {
        lnEditLoginPassword->clear();
        lnEditLoginPassword->setEnabled(false);
        lblLoginPassword->setEnabled(false);
    } else {
        bool ok = false;
        lnEditLoginPassword->setText(clearPageCredential(password, &ok));
        loginUnreadable = loginUnreadable || !ok;
    }
}

void JobTab::verifyUserLogin()
{
    const bool on = chkButUserLogin->isChecked();
    if (on && (lnEditLoginUserName->text().contains(QLatin1Char('"')) || lnEditLoginPassword->text().contains(QLatin1Char('"'))))
        setWidgetErrorMark(lblUserLogin, tr("Value cannot contain the double quote (\") character."), true);
    else if (on && loginUnreadable)
        setWidgetErrorMark(lblUserLogin, tr("The stored user name or password could not be read. Enter it again."), true);
    else if (on && lnEditLoginUserName->text().isEmpty())
        setWidgetErrorMark(lblUserLogin, tr("User name must be at least one character long."), true);
    else
        setWidgetErrorMark(lblUserLogin, QString(), false);
}

// The account-ID list and its editor.

void JobTab::showCustomAccountIDDialog()
{
    tempAccountIds = accountIds;
    dlgCustomAccountID->show();
}

void JobTab::loadCustomIDTable()
{
    tblCustomAccountID->setRowCount(0);
    QHeaderView *header = tblCustomAccountID->horizontalHeader();
    const int section = header->sortIndicatorSection();
    const Qt::SortOrder order = header->sortIndicatorOrder();
    tblCustomAccountID->setSortingEnabled(false);
    QStringList ids = tempAccountIds.keys();
    ids.sort();
    for (const QString &id : qAsConst(ids)) {
        const int row = tblCustomAccountID->rowCount();
        tblCustomAccountID->insertRow(row);
        tblCustomAccountID->setItem(row, 0, new QTableWidgetItem(id));
        tblCustomAccountID->setItem(row, 1, new QTableWidgetItem(tempAccountIds.value(id)));
    }
    tblCustomAccountID->setSortingEnabled(true);
    tblCustomAccountID->sortByColumn(section, order);
}

void JobTab::checkCustomIDButtonStates()
{
    const bool onRow = tblCustomAccountID->rowCount() > 0 && tblCustomAccountID->currentRow() >= 0;
    butEditCustomAccountID->setEnabled(onRow);
    butDeleteCustomAccountID->setEnabled(onRow);
}

void JobTab::showNewCustomAccountIDDialog()
{
    dlgEditCustomAccountID->setWindowTitle(tr("New Account ID"));
    lnEditCustomAccountID->setEnabled(true);
    lnEditCustomAccountID->clear();
    lnEditCustomAccountIDDescription->clear();
    dlgEditCustomAccountID->setWindowModality(Qt::WindowModal);
    dlgEditCustomAccountID->setFixedSize(300, 165);
    dlgEditCustomAccountID->adjustSize();
    dlgEditCustomAccountID->show();
    accountIdEditorMode = true;
    editedAccountId.clear();
}

void JobTab::editCustomAccountID()
{
    const int row = tblCustomAccountID->currentRow();
    const QTableWidgetItem *id = tblCustomAccountID->item(row, 0);
    const QTableWidgetItem *description = tblCustomAccountID->item(row, 1);
    if (!id)
        return;
    dlgEditCustomAccountID->setWindowTitle(tr("Edit Account ID"));
    lnEditCustomAccountID->setText(id->text());
    lnEditCustomAccountIDDescription->setText(description ? description->text() : QString());
    dlgEditCustomAccountID->setWindowModality(Qt::WindowModal);
    dlgEditCustomAccountID->show();
    loadCustomIDTable();
    checkCustomIDButtonStates();
    accountIdEditorMode = false;
    editedAccountId = lnEditCustomAccountID->text();
}

void JobTab::customAccountIDDoubleClicked(int, int)
{
    editCustomAccountID();
}

void JobTab::createNewCustomAccountID()
{
    const QString id = lnEditCustomAccountID->text();
    const bool changed = !accountIdEditorMode && editedAccountId != id;
    auto refuse = [](const QString &text) {
        QMessageBox box;
        box.setWindowTitle(tr("Account ID Error"));
        box.setText(text);
        box.exec();
    };
    if (id.isEmpty()) {
        refuse(tr("Account ID must be 1 to 8 numbers in length"));
        return;
    }
    if (tempAccountIds.contains(id)) {
        if (accountIdEditorMode || changed) {
            refuse(tr("This Account ID already exists."));
            return;
        }
    } else if (changed) {
        tempAccountIds.remove(editedAccountId);
    }
    tempAccountIds.insert(id, lnEditCustomAccountIDDescription->text());
    loadCustomIDTable();
    checkCustomIDButtonStates();
    dlgEditCustomAccountID->close();
}

void JobTab::deleteCustomAccountID()
{
    const QTableWidgetItem *id = tblCustomAccountID->item(tblCustomAccountID->currentRow(), 0);
    if (id)
        tempAccountIds.remove(id->text());
    loadCustomIDTable();
    checkCustomIDButtonStates();
    fillAccountIdCombo();
}

void JobTab::saveTempAccountIDs()
{
    accountIds = tempAccountIds;
    dlgCustomAccountID->hide();
    fillAccountIdCombo();
}

// ---- Page protocol ---------------------------------------------------------

void JobTab::reloadPage()
{
    blockAllSignals(true);
    cmbBxQxManagment->blockSignals(true);
    cmbBxJobName->blockSignals(true);
    for (QLabel *message : {lblStorageErrorMessage, lblAccountIDError, lblJobNameError, lblJobEmailError})
        message->setVisible(false);
    initTabName();
    m_customMarks.clear();
    clearConstraintMarks();
    applyOptionStates();
    loadOptions();
    updateJobStorageModes();
    enableOptionalSections();
    loadSettings();
    loadAccountSettings();
    loadUserLogin();
    markAllOptions();
    verifyJobEmail();
    cmbBxQxManagment->blockSignals(false);
    cmbBxJobName->blockSignals(false);
    blockAllSignals(false);
}

OptionMap JobTab::collectOptions()
{
    m_collected.clear();
    // An unsupported page is never reloaded: its controls still hold the
    // last printer's job settings, which are not this printer's.
    if (!isSupported())
        return m_collected;
    const QStringList extraModes{tr("Job storage"), tr("Private print"), tr("Custom box")};
    for (const auto &entry : m_bindings) {
        // Those modes travel in the page's own settings.
        if (entry.second == cmbBxJobStorage && extraModes.contains(cmbBxJobStorage->currentText(), Qt::CaseInsensitive))
            continue;
        zOption *option = currentOptionModel->option(entry.first);
        if (!option)
            continue;
        const QString value = widgetValue(entry.second, option);
        if (!value.isEmpty())
            m_collected.insert(entry.first, value);
    }
    m_collected.insert(QStringLiteral("JobDate"), cmbBxOverwrite->currentText() == tr("Replace existing file")
                                                      ? QStringLiteral("false")
                                                      : QStringLiteral("true"));
    for (const VelCheckBoxButton *button : {chkButZVCollate1, chkButQxManagment}) {
        if (button->isChecked())
            continue;
        for (QWidget *dependent : button->dependents()) {
            const QString keyword = m_bindings.key(dependent);
            const zOption *option = keyword.isEmpty() ? nullptr : currentOptionModel->option(keyword);
            if (option && !option->choices().isEmpty())
                m_collected.insert(keyword, option->choices().first()->keyword());
        }
    }
    m_collected.insert(QStringLiteral("Email"),
                       chkButJobEmail->isChecked() ? lnEditJobEmail->text() : QStringLiteral("off"));
    if (cmbBxJobName->currentText() != tr("Custom"))
        m_collected.insert(QStringLiteral("JobName"), QStringLiteral("off"));
    return m_collected;
}

OptionMap JobTab::collectExtraOptions()
{
    OptionMap map;
    // Never the last printer's accounts and login for a printer without the page.
    if (!isSupported())
        return map;
    // Stored only when encryption gave a value: never the clear text.
    auto insertCredential = [&map](const QString &key, const QString &clear) {
        const QString hex = storedPageCredential(clear);
        if (!hex.isEmpty())
            map.insert(key, hex);
    };
    const QString off = QStringLiteral("off");
    map.insert(QStringLiteral("EMailNotification"), chkButJobEmail->isChecked() ? lnEditJobEmail->text() : off);
    if (cmbBxJobName->currentText() == tr("Custom"))
        map.insert(QStringLiteral("CustomJobName"), QString::fromUtf8(lnEditJobName->text().toUtf8()));
    if (cmbBxOverwrite->currentText() == tr("Replace existing file")) {
        map.insert(QStringLiteral("ReplaceJob"), QStringLiteral("true"));
        map.insert(QStringLiteral("JobDate"), QStringLiteral("false"));
    }

    if (chkButZVCollate1->isChecked()) {
        const QString mode = cmbBxJobStorage->currentText();
        const QString zv = QStringLiteral("ZVCollate1");
        // A combo left without a mode is no job storage, even without that choice.
        if (!mode.isEmpty() && mode.compare(jobStorageModeText(), Qt::CaseInsensitive) == 0) {
            map.insert(QStringLiteral("JobStorage"), QStringLiteral("True"));
            map.insert(zv, QStringLiteral("JobStorage"));
            if (lnEditJobStorage->text().size() == 4)
                insertCredential(QStringLiteral("AccessCode"), lnEditJobStorage->text());
        } else if (mode.compare(tr("Private print"), Qt::CaseInsensitive) == 0) {
            map.insert(QStringLiteral("PrivatePrint"), QStringLiteral("True"));
            map.insert(zv, QStringLiteral("Custom1"));
            insertCredential(QStringLiteral("AccessCode"), lnEditJobStorage->text());
        } else if (mode.compare(tr("Custom box"), Qt::CaseInsensitive) == 0) {
            // The field keeps the padded number.
            QString box = lnEditBoxNumber->text();
            while (box.size() < 4)
                box.prepend(QLatin1Char('0'));
            lnEditBoxNumber->setText(box);
            map.insert(QStringLiteral("CustomBox"), box);
            map.insert(zv, QStringLiteral("Custom2"));
            if (lnEditBoxPassword->text().isEmpty())
                map.insert(QStringLiteral("CustomBoxPassword"), QString());
            else
                insertCredential(QStringLiteral("CustomBoxPassword"), lnEditBoxPassword->text());
        }
    }

    if (modelOption(QStringLiteral("QxManagment"))) {
        if (!chkButQxManagment->isEnabled() || !chkButQxManagment->isChecked()) {
            map.insert(QStringLiteral("QxManagment"), QStringLiteral("Default"));
        } else {
            QString id;
            if (cmbBxQxManagment->currentIndex() == 0)
                id = lnEditAccountID->text();
            else if (cmbBxQxManagment->currentIndex() == 1)
                id = cmbBxAccountID->currentText();
            if (!id.isEmpty()) {
                map.insert(QStringLiteral("CustomAccountID"), id);
                map.insert(QStringLiteral("QxManagment"), id);
            }
        }
    }
    // The list is kept whatever the accounting state, in the order it shows.
    QStringList ids = accountIds.keys();
    ids.sort();
    for (const QString &id : qAsConst(ids))
        map.insertMulti(QStringLiteral("CustomAccountIDStore"), id + QLatin1Char('=') + accountIds.value(id));

    if (!chkButUserLogin->isChecked()) {
        map.insert(QStringLiteral("UserLogin"), QStringLiteral("False"));
    } else {
        map.insert(QStringLiteral("UserLogin"), QStringLiteral("True"));
        insertCredential(QStringLiteral("UserLoginName"), lnEditLoginUserName->text());
        insertCredential(QStringLiteral("UserLoginPass"), lnEditLoginPassword->text());
    }
    return map;
}

void JobTab::beforeConstraintCheck()
{
    updateJobStorageModes();
    verifyjobName();
    verifyJobStoragePasswordLineEdit();
}

void JobTab::markCustomConstraints()
{
    Tab::markCustomConstraints();
    verifyJobStorage();
    verifyJobEmail();
    verifyUserLogin();
    verifySpecificJobAccountID();
    verifyjobName();
}

void JobTab::clearConstraintMarks()
{
    Tab::clearConstraintMarks();
    // The whole marker with its blank, so a caption does not gather blanks.
    for (QLabel *caption : {lblQxManagment, lblUserLogin, lblJobEmail, lblJobName})
        removeLabelMarker(caption);
}

bool JobTab::hasConflict()
{
    const bool storage = !lblZVCollate1->toolTip().isEmpty() && chkButZVCollate1->isChecked();
    const bool email = chkButJobEmail->isChecked() && (!lblJobEmail->toolTip().isEmpty() || lnEditJobEmail->text().isEmpty());
    const bool login = chkButUserLogin->isChecked() && (lnEditLoginUserName->text().isEmpty() || loginUnreadable);
    if (!isSupported())
        return false;
    if (!storage && !email && !login && !isJobNameInvalid() && !isJobStorageInvalid() && !isAccountIdInvalid())
        return m_conflict;
    m_conflict = true;
    return true;
}

void JobTab::updateTexts()
{
    QList<QObject *> quiet{butAccountID,   dlgCustomAccountID, tblCustomAccountID, butNewCustomAccountID,
                           butEditCustomAccountID, butDeleteCustomAccountID, cmbBxJobName, cmbBxOverwrite,
                           chkButJobEmail, cmbBxQxManagment};
    for (QObject *object : quiet)
        object->blockSignals(true);

    butAccountID->setText(tr("Account ID List"));
    dlgCustomAccountID->setWindowTitle(tr("Account ID"));
    tblCustomAccountID->setHorizontalHeaderItem(0, new QTableWidgetItem(tr("Account ID")));
    tblCustomAccountID->setHorizontalHeaderItem(1, new QTableWidgetItem(tr("Description")));
    butNewCustomAccountID->setText(tr("New"));
    butEditCustomAccountID->setText(tr("Edit"));
    butDeleteCustomAccountID->setText(tr("Delete"));

    lblJobName->setText(tr("Job name:"));
    cmbBxJobName->clear();
    cmbBxJobName->addItems({tr("Application defined"), tr("Custom")});
    cmbBxOverwrite->clear();
    cmbBxOverwrite->addItems({tr("Use job name + date and time"), tr("Replace existing file")});

    lblSelectAccountID->setText(tr("Select account ID"));
    butAccountID->setText(tr("Account ID List"));
    lblAccesCodeLabel->setText(tr("Access code:"));
    lblBoxNumber->setText(tr("Box number") + QLatin1Char(':'));
    lblBoxPassword->setText(tr("Password") + QLatin1Char(':'));

    cmbBxQxManagment->clear();
    cmbBxQxManagment->addItems({tr("Use specific account ID"), tr("Select account ID")});

    lblCustomAccountID->setText(tr("Account ID:"));
    lblCustomAccountIDDescription->setText(tr("Description:"));

    for (QObject *object : quiet)
        object->blockSignals(false);
}
