/*
 * Gathers the Job page's settings and checks them. reloadPage refreshes every control from the
 * current option model and the stored settings while signals are blocked. collectOptions turns the
 * bound widgets into PPD option values. collectExtraOptions builds the page's own keys: notices,
 * job name, storage modes, encrypted credentials, account IDs and user login. The constraint hooks
 * and hasConflict read the error marks that the verify methods leave on the captions, and
 * updateTexts refills the translated texts and combo items.
 */
#include "jobtab.h"
#include "jobtab_p.h"

#include "caption.h"
#include "comboboxex.h"
#include "credentialcipher.h"
#include "errormark.h"
#include "velcheckboxbutton.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace jobtab;

namespace {

void removeLabelMarker(QLabel *label)
{
    label->setText(withoutErrorMarker(label->text()));
}

} // namespace

// ---- Page protocol ---------------------------------------------------------

void JobTab::reloadPage()
{
    // Blocking signals keeps loading steps from firing the page's slots, which would clear fields
    // that are still being filled. The two combos are also blocked one by one and are released
    // before blockAllSignals(false).
    blockAllSignals(true);
    cmbBxQxManagment->blockSignals(true);
    cmbBxJobName->blockSignals(true);
    for (QLabel *message : {lblStorageErrorMessage, lblAccountIDError, lblJobNameError, lblJobEmailError})
        message->setVisible(false);
    // The order matters. Options are applied and loaded before anything reads them from the model,
    // sections are enabled before loadSettings sets their values, and the e-mail check runs last,
    // once the address is in its field.
    initTabName();
    // Custom marks are emptied before clearConstraintMarks so that no mark from the previous
    // printer survives the reload.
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
    // The map is cleared on every call, so keys from an earlier collection never leak into this
    // one.
    m_collected.clear();
    // An unsupported page is never reloaded: its controls still hold the
    // last printer's job settings, which are not this printer's.
    if (!isSupported())
        return m_collected;
    // These are the display texts of the three storage modes that collectExtraOptions writes
    // itself. They are compared without regard to case.
    const QStringList extraModes{storageModeText(tr("Job storage"), QStringLiteral("Job storage")), storageModeText(tr("Private print"), QStringLiteral("Private print")), storageModeText(tr("Custom box"), QStringLiteral("Custom box"))};
    // Each binding pairs an option keyword (first) with its widget (second). A keyword the model
    // lacks is skipped, and so is an empty widget value.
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
    // "false" means the existing file is replaced. Any other overwrite choice, including an empty
    // combo, sends "true".
    m_collected.insert(QStringLiteral("JobDate"), cmbBxOverwrite->currentText() == tr("Replace existing file")
                                                      ? QStringLiteral("false")
                                                      : QStringLiteral("true"));
    // For each unchecked section box, every dependent widget bound to an option is sent as that
    // option's first choice. The insert overwrites the widget value collected above.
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
    // The address goes out unvalidated. verifyJobEmail and hasConflict are what hold back a bad
    // one.
    m_collected.insert(QStringLiteral("Email"),
                       chkButJobEmail->isChecked() ? lnEditJobEmail->text() : QStringLiteral("off"));
    // Only the "off" case is written here. A custom name reaches the map through its binding, if
    // it has one.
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
        // An empty result from storedPageCredential leaves the key out entirely.
        const QString hex = storedPageCredential(clear);
        if (!hex.isEmpty())
            map.insert(key, hex);
    };
    const QString off = QStringLiteral("off");
    map.insert(QStringLiteral("EMailNotification"), chkButJobEmail->isChecked() ? lnEditJobEmail->text() : off);
    if (cmbBxJobName->currentText() == tr("Custom"))
        map.insert(QStringLiteral("CustomJobName"), QString::fromUtf8(lnEditJobName->text().toUtf8()));
    // When the file is not replaced, neither ReplaceJob nor JobDate is written to this map.
    if (cmbBxOverwrite->currentText() == tr("Replace existing file")) {
        map.insert(QStringLiteral("ReplaceJob"), QStringLiteral("true"));
        map.insert(QStringLiteral("JobDate"), QStringLiteral("false"));
    }

    // Storage keys are written only while the storage box is checked. Each mode also sets
    // ZVCollate1 to its PPD choice keyword.
    if (chkButZVCollate1->isChecked()) {
        const QString mode = cmbBxJobStorage->currentText();
        const QString zv = QStringLiteral("ZVCollate1");
        // A combo left without a mode is no job storage, even without that choice.
        if (!mode.isEmpty() && mode.compare(jobStorageModeText(), Qt::CaseInsensitive) == 0) {
            map.insert(QStringLiteral("JobStorage"), QStringLiteral("True"));
            map.insert(zv, QStringLiteral("JobStorage"));
            // The job-storage access code is optional, and only a code of exactly four characters
            // is stored. Private print below always tries to store its code.
            if (lnEditJobStorage->text().size() == 4)
                insertCredential(QStringLiteral("AccessCode"), lnEditJobStorage->text());
        } else if (mode.compare(storageModeText(tr("Private print"), QStringLiteral("Private print")), Qt::CaseInsensitive) == 0) {
            map.insert(QStringLiteral("PrivatePrint"), QStringLiteral("True"));
            map.insert(zv, QStringLiteral("Custom1"));
            insertCredential(QStringLiteral("AccessCode"), lnEditJobStorage->text());
        } else if (mode.compare(storageModeText(tr("Custom box"), QStringLiteral("Custom box")), Qt::CaseInsensitive) == 0) {
            // The field keeps the padded number.
            QString box = lnEditBoxNumber->text();
            // Example: "7" becomes "0007" and "" becomes "0000". Texts of four or more characters
            // are left as they are.
            while (box.size() < 4)
                box.prepend(QLatin1Char('0'));
            lnEditBoxNumber->setText(box);
            map.insert(QStringLiteral("CustomBox"), box);
            map.insert(zv, QStringLiteral("Custom2"));
            // An empty password still writes the key, with an empty value, rather than going
            // through encryption.
            if (lnEditBoxPassword->text().isEmpty())
                map.insert(QStringLiteral("CustomBoxPassword"), QString());
            else
                insertCredential(QStringLiteral("CustomBoxPassword"), lnEditBoxPassword->text());
        }
    }

    if (modelOption(QStringLiteral("QxManagment"))) {
        // The key is written only when the model has the option. A disabled or unchecked box sends
        // "Default".
        if (!chkButQxManagment->isEnabled() || !chkButQxManagment->isChecked()) {
            map.insert(QStringLiteral("QxManagment"), QStringLiteral("Default"));
        } else {
            QString id;
            // Index 0 ("Use specific account ID") reads the typed ID and index 1 ("Select account
            // ID") reads the list. An empty ID writes neither key.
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
    const QStringList ids = sortedAccountIds(accountIds.keys());
    // There is one multi-value entry per ID, written as "id=description". For example, ID "9" with
    // description "Lab" gives "9=Lab", and it comes before "10".
    for (const QString &id : ids)
        map.insertMulti(QStringLiteral("CustomAccountIDStore"), id + QLatin1Char('=') + accountIds.value(id));

    if (!chkButUserLogin->isChecked()) {
        // When login is on, the name and password each appear only if their encryption yields a
        // value.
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
    // Refreshes the mode list and normalizes the inputs, by stripping non-digits from the access
    // code, before the constraint check reads them.
    updateJobStorageModes();
    verifyjobName();
    verifyJobStoragePasswordLineEdit();
}

void JobTab::markCustomConstraints()
{
    // The base marks come first, then each section's own check adds its mark to the caption.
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
    // A non-empty caption tooltip is taken as an error mark.
    const bool storage = !lblZVCollate1->toolTip().isEmpty() && chkButZVCollate1->isChecked();
    const bool email = chkButJobEmail->isChecked() && (!lblJobEmail->toolTip().isEmpty() || lnEditJobEmail->text().isEmpty());
    const bool login = chkButUserLogin->isChecked() && (lnEditLoginUserName->text().isEmpty() || loginUnreadable);
    // The three flags are computed first, but an unsupported page never reports a conflict.
    if (!isSupported())
        return false;
    // m_conflict is sticky. Once set, it stays true even after every check passes, and this method
    // never resets it.
    if (!storage && !email && !login && !isJobNameInvalid() && !isJobStorageInvalid() && !isAccountIdInvalid())
        return m_conflict;
    m_conflict = true;
    return true;
}

void JobTab::updateTexts()
{
    // These objects are muted so that clearing and refilling the combos does not reach slots such
    // as enableCustomJobNameSettings, which would clear the name.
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
    // The item order is relied on elsewhere: index 1 is "Custom" for enableCustomJobNameSettings
    // and isJobNameInvalid. Each refilled combo is left at its first item, and the earlier
    // selection is not restored.
    cmbBxJobName->addItems({tr("Application defined"), tr("Custom")});
    cmbBxOverwrite->clear();
    cmbBxOverwrite->addItems({tr("Use job name + date and time"), tr("Replace existing file")});

    lblSelectAccountID->setText(tr("Select account ID"));
    butAccountID->setText(tr("Account ID List"));
    lblAccesCodeLabel->setText(tr("Access code:"));
    lblBoxNumber->setText(withColon(tr("Box number")));
    lblBoxPassword->setText(withColon(tr("Password")));

    cmbBxQxManagment->clear();
    // Index 0 is the typed ID and index 1 is the list, the same order that collectExtraOptions
    // reads.
    cmbBxQxManagment->addItems({tr("Use specific account ID"), tr("Select account ID")});

    lblCustomAccountID->setText(tr("Account ID:"));
    lblCustomAccountIDDescription->setText(tr("Description:"));

    for (QObject *object : quiet)
        object->blockSignals(false);
}
