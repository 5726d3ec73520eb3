/*
 * Handles the accounting and user-login parts of the Job page and the two dialogs that manage the
 * account-ID list. Saved IDs live in accountIds, keyed by ID with the description as value. The
 * list dialog works on a copy, tempAccountIds, which the editor dialog changes and which only the
 * list's OK button copies back. loadAccountSettings and loadUserLogin read stored values into the
 * widgets, and the verify slots set or clear error marks on the section captions. The combo and
 * the table's ID column both order IDs with accountIdLess, so they agree.
 */
#include "jobtab.h"
#include "jobtab_p.h"

#include "comboboxex.h"
#include "credentialcipher.h"
#include "errormark.h"
#include "titleroom.h"
#include "velcheckboxbutton.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

using namespace jobtab;

namespace {

// Digits only, without leading zeros; empty for any other text.
QString numberDigits(const QString &id)
{
    if (id.isEmpty())
        return QString();
    for (const QChar c : id) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QString();
    }
    int zeros = 0;
    // Example: "0042" gives "42", and "000" gives "0" because the loop always keeps the last
    // character. "4a" and "" already returned empty above.
    while (zeros < id.size() - 1 && id.at(zeros) == QLatin1Char('0'))
        ++zeros;
    return id.mid(zeros);
}

// The list's ID column sorts as the combo does, also when the user sorts it
// by its header.
class AccountIdItem : public QTableWidgetItem
{
public:
    explicit AccountIdItem(const QString &id)
        : QTableWidgetItem(id)
    {
    }
    // QTableWidget calls this while sorting, so the ID column follows accountIdLess; the
    // description column keeps the default text comparison.
    bool operator<(const QTableWidgetItem &other) const override { return accountIdLess(text(), other.text()); }
};

} // namespace

namespace jobtab {

// Numeric IDs come before any other text. Between numeric IDs, the one with fewer significant
// digits is smaller, and equal lengths compare as digit text. Example: "9" < "10" because 1 digit
// is fewer than 2. "042" and "42" strip to the same digits and fall back to plain text order, so
// "042" comes first. Two non-numeric IDs compare as plain text.
bool accountIdLess(const QString &a, const QString &b)
{
    const QString x = numberDigits(a);
    const QString y = numberDigits(b);
    if (x.isEmpty() != y.isEmpty())
        return !x.isEmpty();
    if (!x.isEmpty() && x != y)
        return x.size() != y.size() ? x.size() < y.size() : x < y;
    return a < b;
}

// Takes the list by value and returns the sorted copy.
QStringList sortedAccountIds(QStringList ids)
{
    std::sort(ids.begin(), ids.end(), accountIdLess);
    return ids;
}

} // namespace jobtab

// ---- Accounting and user login ---------------------------------------------

void JobTab::selectJobAccount()
{
    // Index 0 is the typed-ID mode. Any other index, including -1 for an empty combo, counts as
    // list mode.
    const bool specific = cmbBxQxManagment->currentIndex() == 0;
    lnEditAccountID->setVisible(specific);
    cmbBxAccountID->setVisible(!specific);
    butAccountID->setVisible(!specific);
    if (!specific)
        lnEditAccountID->clear();
}

void JobTab::verifySpecificJobAccountID()
{
    // With accounting off, the typed ID is cleared and any caption mark removed; nothing else is
    // checked.
    if (!chkButQxManagment->isChecked()) {
        lnEditAccountID->clear();
        setWidgetErrorMark(lblQxManagment, QString(), false);
        return;
    }
    const int mode = cmbBxQxManagment->currentIndex();
    // Example: with accounting on, mode 0 and an empty field mark the caption with the length
    // message; mode 1 with an empty ID list marks it with the list message.
    if (mode == 0 && lnEditAccountID->text().isEmpty())
        setWidgetErrorMark(lblQxManagment, tr("Account ID must be 1 to 8 numbers in length"), true);
    else if (mode == 1 && cmbBxAccountID->currentText().isEmpty())
        setWidgetErrorMark(lblQxManagment, tr("You must add an account ID to the list."), true);
    else
        setWidgetErrorMark(lblQxManagment, QString(), false);
}

bool JobTab::isAccountIdInvalid() const
{
    // Same rules as verifySpecificJobAccountID, but it touches no widget; an index other than 0 or
    // 1 is never invalid.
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
    // Always rebuilt from accountIds, the saved list, not from the working copy.
    cmbBxAccountID->clear();
    const QStringList ids = sortedAccountIds(accountIds.keys());
    for (const QString &id : ids)
        cmbBxAccountID->addItem(id);
}

void JobTab::loadAccountSettings()
{
    const QString storedMode = stored(QStringLiteral("QxManagment"));
    const zOption *accounting = modelOption(QStringLiteral("QxManagment"));
    // Without the option, the page keeps no account data for this printer.
    if (!accounting) {
        cmbBxAccountID->clear();
        // The list belongs to the settings read; the last printer's stays out.
        accountIds.clear();
        return;
    }
    // Starts as "Default" and takes the option's default keyword only when nothing is stored.
    QString value = QStringLiteral("Default");
    if (storedMode.isEmpty() && accounting->defaultChoice())
        value = accounting->defaultChoice()->keyword();
    // An empty stored mode also checks the box; the no-ID branch below unchecks it again when the
    // value stayed "Default".
    if (storedMode != QLatin1String("Default"))
        chkButQxManagment->setChecked(true);

    accountIds.clear();
    lnEditAccountID->setText(QString());
    const QString printer = currentOptionModel->printerName();
    // Each entry is "id=description". Example: "42=Sales=East" gives the ID "42" and the
    // description "Sales=East".
    for (const QString &entry : readValuesForKey(printer, QStringLiteral("CustomAccountIDStore"))) {
        // A description may hold "=" itself.
        const QString id = entry.section(QLatin1Char('='), 0, 0);
        // A line without an ID could only ever show as an empty item.
        if (!id.isEmpty())
            accountIds.insert(id, entry.section(QLatin1Char('='), 1));
    }
    fillAccountIdCombo();

    // The stored ID picks the mode. With no ID, the default value decides; an ID found in the list
    // selects list mode; any other ID is shown as a typed ID.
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
    // Turning the login on keeps whatever the fields hold.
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
    // Reset first, so the flag reflects only this load.
    loginUnreadable = false;
    QWidget *const section[] = {lblUserLogin, lblLoginUserName, lnEditLoginUserName, lblLoginPassword,
                                lnEditLoginPassword};
    // Without the cUserLogin option, the whole section is disabled and emptied.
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
    // Starts unchecked; the stored name below decides the final state.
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
        // clearPageCredential reports through ok whether the stored text could be read. A failure
        // sets loginUnreadable, so verifyUserLogin keeps the caption marked until the user types
        // again.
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
        // Either field failing is enough; a readable password does not clear a failed name.
        loginUnreadable = loginUnreadable || !ok;
    }
}

void JobTab::verifyUserLogin()
{
    const bool on = chkButUserLogin->isChecked();
    // The checks run in priority order: a quote in either field, then an unreadable stored login,
    // then an empty name. With the switch off, the caption mark is always cleared.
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

void JobTab::createAccountDialogs()
{
    // These title-bar hints are removed from both dialogs.
    const Qt::WindowFlags noHints = Qt::WindowContextHelpButtonHint | Qt::WindowMinimizeButtonHint
                                  | Qt::WindowMaximizeButtonHint;

    dlgCustomAccountID = new QDialog(this);
    dlgCustomAccountID->setWindowTitle(tr("Account ID"));
    fitTitle(dlgCustomAccountID);
    // The list dialog keeps a fixed size of 400 by 200.
    dlgCustomAccountID->setFixedSize(400, 200);
    tblCustomAccountID = new QTableWidget(0, 2, dlgCustomAccountID);
    tblCustomAccountID->setHorizontalHeaderItem(0, new QTableWidgetItem(tr("Account ID")));
    tblCustomAccountID->setHorizontalHeaderItem(1, new QTableWidgetItem(tr("Description")));
    // The ID column starts 143 pixels wide, and the header stays resizable by the user.
    tblCustomAccountID->setColumnWidth(0, 143);
    // The last column stretches over what the first leaves; a fixed width of
    // its own would push it past the table's edge in this dialog's size.
    tblCustomAccountID->verticalHeader()->hide();
    tblCustomAccountID->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblCustomAccountID->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are read-only; every change goes through the editor dialog.
    tblCustomAccountID->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblCustomAccountID->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    tblCustomAccountID->horizontalHeader()->setStretchLastSection(true);
    tblCustomAccountID->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    tblCustomAccountID->setStyleSheet(errorToolTipStyle());
    // Sorting starts ascending on the ID column; loadCustomIDTable later restores whatever order
    // the header indicator holds.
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
    // WindowModal blocks the page's window while the list is open.
    dlgCustomAccountID->setWindowModality(Qt::WindowModal);
    dlgCustomAccountID->setWindowFlags(dlgCustomAccountID->windowFlags() & ~noHints);

    // The editor is a child of the list dialog, so its window modality blocks the list.
    dlgEditCustomAccountID = new QDialog(dlgCustomAccountID);
    fitTitle(dlgEditCustomAccountID);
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
void JobTab::showCustomAccountIDDialog()
{
    // The dialog edits a copy, so Cancel leaves accountIds as it was, and the next opening copies
    // the saved list afresh.
    tempAccountIds = accountIds;
    dlgCustomAccountID->show();
}

void JobTab::loadCustomIDTable()
{
    // Clears the rows and remembers the user's chosen sort before refilling.
    tblCustomAccountID->setRowCount(0);
    QHeaderView *header = tblCustomAccountID->horizontalHeader();
    const int section = header->sortIndicatorSection();
    const Qt::SortOrder order = header->sortIndicatorOrder();
    // Sorting stays off while rows are filled. With it on, the table could re-sort after each
    // setItem, and a description could land in another row.
    tblCustomAccountID->setSortingEnabled(false);
    const QStringList ids = sortedAccountIds(tempAccountIds.keys());
    for (const QString &id : ids) {
        const int row = tblCustomAccountID->rowCount();
        tblCustomAccountID->insertRow(row);
        tblCustomAccountID->setItem(row, 0, new AccountIdItem(id));
        tblCustomAccountID->setItem(row, 1, new QTableWidgetItem(tempAccountIds.value(id)));
    }
    tblCustomAccountID->setSortingEnabled(true);
    // Reapplies the column and order the user last picked in the header.
    tblCustomAccountID->sortByColumn(section, order);
}

void JobTab::checkCustomIDButtonStates()
{
    // Edit and Delete need a current row; an empty table or no current row disables both.
    const bool onRow = tblCustomAccountID->rowCount() > 0 && tblCustomAccountID->currentRow() >= 0;
    butEditCustomAccountID->setEnabled(onRow);
    butDeleteCustomAccountID->setEnabled(onRow);
}

// As tall as its fields and buttons need with the layout's margins round
// them: a fixed height below that pressed the buttons against the bottom edge.
void JobTab::fitAccountIdEditor()
{
    const QSize need = dlgEditCustomAccountID->sizeHint();
    // The width is at least 300 pixels, and the height is exactly what the layout asks for.
    dlgEditCustomAccountID->setFixedSize(qMax(300, need.width()), need.height());
}

void JobTab::showNewCustomAccountIDDialog()
{
    dlgEditCustomAccountID->setWindowTitle(tr("New Account ID"));
    lnEditCustomAccountID->setEnabled(true);
    lnEditCustomAccountID->clear();
    lnEditCustomAccountIDDescription->clear();
    dlgEditCustomAccountID->setWindowModality(Qt::WindowModal);
    fitAccountIdEditor();
    dlgEditCustomAccountID->show();
    // true marks a new ID, so createNewCustomAccountID refuses any ID already in the list.
    accountIdEditorMode = true;
    editedAccountId.clear();
}

void JobTab::editCustomAccountID()
{
    const int row = tblCustomAccountID->currentRow();
    const QTableWidgetItem *id = tblCustomAccountID->item(row, 0);
    const QTableWidgetItem *description = tblCustomAccountID->item(row, 1);
    // Without a current row, the row is -1, item returns null and nothing opens.
    if (!id)
        return;
    dlgEditCustomAccountID->setWindowTitle(tr("Edit Account ID"));
    lnEditCustomAccountID->setText(id->text());
    lnEditCustomAccountIDDescription->setText(description ? description->text() : QString());
    dlgEditCustomAccountID->setWindowModality(Qt::WindowModal);
    fitAccountIdEditor();
    dlgEditCustomAccountID->show();
    loadCustomIDTable();
    checkCustomIDButtonStates();
    accountIdEditorMode = false;
    // Remembers the ID as opened, so a save can tell a rename from a description change.
    editedAccountId = lnEditCustomAccountID->text();
}

void JobTab::customAccountIDDoubleClicked(int, int)
{
    editCustomAccountID();
}

void JobTab::createNewCustomAccountID()
{
    const QString id = lnEditCustomAccountID->text();
    // changed is true only when editing and the ID text differs from the one opened.
    const bool changed = !accountIdEditorMode && editedAccountId != id;
    auto refuse = [](const QString &text) {
        QMessageBox box;
        box.setWindowTitle(tr("Account ID Error"));
        fitTitle(&box);
        box.setText(text);
        box.exec();
    };
    if (id.isEmpty()) {
        refuse(tr("Account ID must be 1 to 8 numbers in length"));
        return;
    }
    // Cases: a new ID that already exists is refused; an edit with the ID unchanged overwrites the
    // description; a rename onto another existing ID is refused; a rename to a free ID removes the
    // old key first. Example: editing "42" to "43" with "43" absent removes "42" and inserts "43".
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
    // The editor closes only on success; a refusal leaves it open for correction.
    dlgEditCustomAccountID->close();
}

void JobTab::deleteCustomAccountID()
{
    // With no current row the item is null and nothing is removed, but the table is still
    // reloaded.
    const QTableWidgetItem *id = tblCustomAccountID->item(tblCustomAccountID->currentRow(), 0);
    if (id)
        tempAccountIds.remove(id->text());
    loadCustomIDTable();
    checkCustomIDButtonStates();
    fillAccountIdCombo();
}

void JobTab::saveTempAccountIDs()
{
    // Commits the working copy, and the page combo is rebuilt from it right after.
    accountIds = tempAccountIds;
    dlgCustomAccountID->hide();
    fillAccountIdCombo();
}
