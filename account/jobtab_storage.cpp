/*
 * Runs the Job page's storage, e-mail notice and job name sections. Storage modes are worded as
 * the choices of the PPD's ZVCollate1 option. updateJobStorageModes adds or removes the Private
 * print and Custom box items according to the installed storage device (Option18). loadSettings
 * fills every section from the stored settings, falling back to PPD defaults, and then calls
 * loadJobStorage. loadJobStorage and the toggle slots show either the access-code fields or the
 * box fields, and the toggle slots also clear them. The verify methods set error marks on the
 * captions, which hasConflict later reads.
 */
#include "jobtab.h"
#include "jobtab_p.h"

#include "comboboxex.h"
#include "credentialcipher.h"
#include "errormark.h"
#include "velcheckboxbutton.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>

using namespace jobtab;

namespace {

void selectText(QComboBox *combo, const QString &text)
{
    // When the text is missing, itemIndex gives -1, which leaves the combo with no current item.
    combo->setCurrentIndex(itemIndex(combo, text));
}

} // namespace

// ---- Storage ---------------------------------------------------------------

QString JobTab::storageModeText(const QString &shown, const QString &source) const
{
    // The storage combo box shows the PPD's own texts: a mode of ours is the
    // choice it finds there, worded as the PPD words it.
    const zOption *storage = modelOption(QStringLiteral("ZVCollate1"));
    // With no ZVCollate1 option or no matching choice, the translated text itself is used as the
    // mode.
    const zChoice *choice = storage ? storage->findChoiceForText(shown, source) : nullptr;
    return choice ? choice->text() : shown;
}

QString JobTab::jobStorageModeText() const
{
    const zOption *storage = modelOption(QStringLiteral("ZVCollate1"));
    const zChoice *choice = storage ? storage->findChoice(QStringLiteral("JobStorage")) : nullptr;
    // Empty when the PPD has no JobStorage choice, which is why callers also require a non-empty
    // mode before they match it.
    return choice ? choice->text() : QString();
}

void JobTab::updateJobStorageModes()
{
    const QString privatePrint = storageModeText(tr("Private print"), QStringLiteral("Private print"));
    const QString customBox = storageModeText(tr("Custom box"), QStringLiteral("Custom box"));
    auto dropMode = [this](const QString &mode) {
        const int item = itemIndex(cmbBxJobStorage, mode);
        if (item < 0)
            return;
        // A mode that is currently selected is first moved to item 0, so the combo never keeps a
        // removed selection.
        if (cmbBxJobStorage->currentIndex() == item)
            cmbBxJobStorage->setCurrentIndex(0);
        cmbBxJobStorage->removeItem(itemIndex(cmbBxJobStorage, mode));
    };
    auto offerMode = [this](const QString &mode) {
        // Adding only absent modes keeps the list free of duplicates, since this runs on reload,
        // before every constraint check and from loadSettings.
        if (itemIndex(cmbBxJobStorage, mode) < 0)
            cmbBxJobStorage->addItem(QIcon(), mode);
    };

    // Without ZVCollate1 both extra modes are dropped, with no reset of the current index.
    if (!modelOption(QStringLiteral("ZVCollate1"))) {
        for (const QString &mode : {privatePrint, customBox}) {
            const int item = itemIndex(cmbBxJobStorage, mode);
            if (item >= 0)
                cmbBxJobStorage->removeItem(item);
        }
        return;
    }
    const zOption *device = modelOption(QStringLiteral("Option18"));
    // With no device option or no current device choice, the list is left exactly as it was.
    if (!device || !device->currentChoice())
        return;
    const QString installed = device->currentChoice()->keyword();
    if (modelOption(QStringLiteral("cPrivatePrint"))) {
        // Private print is managed only when the PPD has cPrivatePrint, and it is dropped when the
        // installed device keyword is "None".
        if (installed == QLatin1String("None"))
            dropMode(privatePrint);
        else
            offerMode(privatePrint);
    }
    if (!modelOption(QStringLiteral("cCustomBox")))
        return;
    // Custom box is offered only for an "SSDrive" or "HardDisk" device.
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
    // When the option is absent, the accounting box is unchecked as well as disabled, so
    // collectExtraOptions would send "Default".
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
        // Only a stored "True" selects True. Any other stored value, including none, selects
        // False.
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
    // A stored custom name comes first. Otherwise a PPD default other than "off" counts as custom,
    // but only when no JobDate is stored.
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
    // A stored "false" means replace and any other stored value means date naming. With nothing
    // stored, the PPD default decides, and "false" again means replace.
    if (!date.isEmpty()) {
        replace = date == QLatin1String("false");
    } else {
        const zOption *jobDate = modelOption(QStringLiteral("JobDate"));
        replace = jobDate && jobDate->defaultChoiceKeyword() == QLatin1String("false");
    }
    selectText(cmbBxOverwrite, replace ? tr("Replace existing file") : tr("Use job name + date and time"));

    // Storage.
    updateJobStorageModes();
    // The PPD default is applied only when ZVCollate1 has no saved value. It matches only an item
    // whose text equals the default keyword.
    if (const zOption *storage = modelOption(QStringLiteral("ZVCollate1"))) {
        const int item = itemIndex(cmbBxJobStorage, storage->defaultChoiceKeyword());
        if (item >= 0 && stored(QStringLiteral("ZVCollate1")).isEmpty()) {
            cmbBxJobStorage->setCurrentIndex(item);
            chkButZVCollate1->setChecked(true);
        }
    }
    // Later selections override earlier ones, so a stored box that can be shown beats Private
    // print, which beats job storage.
    if (!stored(QStringLiteral("JobStorage")).isEmpty())
        selectText(cmbBxJobStorage, jobStorageModeText());
    if (!stored(QStringLiteral("PrivatePrint")).isEmpty())
        selectText(cmbBxJobStorage, storageModeText(tr("Private print"), QStringLiteral("Private print")));
    const QString accessCode = stored(QStringLiteral("AccessCode"));
    if (!accessCode.isEmpty())
        lnEditJobStorage->setText(QString::fromUtf8(clearCredential(accessCode)));
    const QString box = stored(QStringLiteral("CustomBox"));
    // A stored box is applied only while Custom box is offered. Otherwise the box number is not
    // loaded.
    if (!box.isEmpty() && itemIndex(cmbBxJobStorage, storageModeText(tr("Custom box"), QStringLiteral("Custom box"))) >= 0) {
        selectText(cmbBxJobStorage, storageModeText(tr("Custom box"), QStringLiteral("Custom box")));
        lnEditBoxNumber->setText(box);
    }
    const QString boxPassword = stored(QStringLiteral("CustomBoxPassword"));
    if (!boxPassword.isEmpty())
        lnEditBoxPassword->setText(clearPageCredential(boxPassword));
    // The mode that was finally selected decides which fields show and whether the storage box
    // ends up checked.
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
        // A saved "None", or nothing saved with a "None" default, unchecks the box and moves to
        // Proof and hold when that item exists.
        if (saved == QLatin1String("None") || (saved.isEmpty() && defaultKeyword == QLatin1String("None"))) {
            chkButZVCollate1->setChecked(false);
            const int hold = itemIndex(cmbBxJobStorage, storageModeText(tr("Proof and hold"), QStringLiteral("Proof and hold")));
            if (hold >= 0)
                cmbBxJobStorage->setCurrentIndex(hold);
        } else if (mode != storageModeText(tr("Job storage"), QStringLiteral("Job storage")) && mode != storageModeText(tr("Private print"), QStringLiteral("Private print")) && mode != storageModeText(tr("Custom box"), QStringLiteral("Custom box"))) {
            chkButZVCollate1->setChecked(true);
        }
        jobStorage = jobStorageModeText();
    }

    // This visibility step runs last. For any of the three extra modes it checks the box again,
    // even after the "None" branch above. The empty-mode guard stops an empty combo from matching
    // a missing JobStorage choice.
    if ((!mode.isEmpty() && mode == jobStorage) || mode == storageModeText(tr("Private print"), QStringLiteral("Private print"))) {
        showAccessCodeFields(true);
        showBoxFields(false);
        chkButZVCollate1->setChecked(true);
    } else if (mode == storageModeText(tr("Custom box"), QStringLiteral("Custom box"))) {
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
    // Unlike loadJobStorage, switching mode here clears the shown fields, so a code or box from
    // another mode is never kept.
    if ((!mode.isEmpty() && mode == jobStorage) || mode == storageModeText(tr("Private print"), QStringLiteral("Private print"))) {
        showAccessCodeFields(true);
        lnEditJobStorage->clear();
        showBoxFields(false);
    } else if (mode == storageModeText(tr("Custom box"), QStringLiteral("Custom box"))) {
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
    // The combo is muted while its index moves, and then the field update is called directly. The
    // earlier block state is restored rather than forced off, so a block held by reloadPage
    // survives.
    const bool wasBlocked = cmbBxJobStorage->blockSignals(true);
    const int hold = itemIndex(cmbBxJobStorage, storageModeText(tr("Proof and hold"), QStringLiteral("Proof and hold")));
    cmbBxJobStorage->setCurrentIndex(hold >= 0 ? hold : 0);
    if (currentOptionModel)
        currentOptionModel->selectChoice(QStringLiteral("ZVCollate1"), QStringLiteral("None"));
    toggleJobSettingsInput(cmbBxJobStorage->currentText());
    cmbBxJobStorage->blockSignals(wasBlocked);
}

void JobTab::verifyJobStoragePasswordLineEdit()
{
    // Strips every non-digit, so "12a4" becomes "124".
    lnEditJobStorage->setText(lnEditJobStorage->text().remove(QRegularExpression(QStringLiteral("[^0-9]"))));
}

void JobTab::verifyJobStorage()
{
    // The mark is cleared first, and each failing check below rewrites it. When several fail, the
    // last message is the one that stays.
    setWidgetErrorMark(lblZVCollate1, QString(), false);
    if (!chkButZVCollate1->isChecked())
        return;
    const QString mode = cmbBxJobStorage->currentText();
    const QString code = lnEditJobStorage->text();
    const QString jobStorage = jobStorageModeText();
    const QString codeMessage = tr("Access code must be 4 numbers in length.");
    // For job storage an empty code is allowed, while Private print needs exactly four characters,
    // so an empty code fails there.
    if (!mode.isEmpty() && mode == jobStorage && !code.isEmpty() && code.size() != 4)
        setWidgetErrorMark(lblZVCollate1, codeMessage, true);
    if (mode == storageModeText(tr("Private print"), QStringLiteral("Private print")) && code.size() != 4)
        setWidgetErrorMark(lblZVCollate1, codeMessage, true);
    if (mode == storageModeText(tr("Custom box"), QStringLiteral("Custom box"))) {
        // toInt gives 0 for a non-number, which fails. "0007" reads as 7 and passes, 1000 passes
        // and 1001 fails.
        const int box = lnEditBoxNumber->text().toInt();
        if (box < 1 || box > 1000)
            setWidgetErrorMark(lblZVCollate1, tr("Enter a custom box number between 1 and 1000."), true);
    }
}

bool JobTab::isJobStorageInvalid() const
{
    // Only an empty box number counts here. Out-of-range numbers are caught by the mark from
    // verifyJobStorage instead.
    return chkButZVCollate1->isChecked() && cmbBxJobStorage->currentText() == storageModeText(tr("Custom box"), QStringLiteral("Custom box"))
        && lnEditBoxNumber->text().isEmpty();
}

// ---- E-mail notice and job name --------------------------------------------

void JobTab::jobEMailNotificationToggle(bool on)
{
    // The address is cleared whichever way the box turns.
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
    // Only this rule also fills the separate error label. The other rules set just the caption
    // mark.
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
    // Checks run in order and the first failure sets the tip. Non-ASCII text is rejected before
    // the byte positions are used for the structure rules.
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
    // Index 1 is "Custom" in the order that updateTexts fills.
    if (index == 1) {
        lnEditJobName->setEnabled(true);
        return;
    }
    lnEditJobName->setEnabled(false);
    lnEditJobName->clear();
}

void JobTab::verifyjobName()
{
    // Only emptiness is tested. isJobNameInvalid trims first, so a name of blanks passes this mark
    // but still counts as invalid in hasConflict.
    const bool empty = cmbBxJobName->currentIndex() != 0 && lnEditJobName->text().isEmpty();
    setWidgetErrorMark(lblJobName, empty ? tr("The custom job name field requires a name within a 64 character limit.")
                                         : QString(),
                       empty);
}

bool JobTab::isJobNameInvalid() const
{
    return cmbBxJobName->currentIndex() == 1 && lnEditJobName->text().trimmed().isEmpty();
}
