/*
 * Drives one privileged run from a dialog. The user picks sudo or su and types the matching
 * password, and OK hands both to PrivilegedRunner along with the current printer's name and the
 * space-split arguments. After the run, the password field is cleared and sudo credentials are
 * dropped. A failure is shown in a message box unless the caller has taken over telling the
 * outcome, and the dialog is then accepted. The static text helpers map each runner outcome to the
 * box's text and details, so callers can reuse them without an instance.
 */
#include "passwordprompt.h"

#include "busywait.h"
#include "comboboxex.h"
#include "cupsconnection.h"
#include "globals.h"
#include "optionmodel.h"
#include "privilegedrunner.h"
#include "terminationsignals.h"
#include "titleroom.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

PasswordPrompt::PasswordPrompt(VelDialog *, const QString &args)
    : QDialog(nullptr), args(args)
{
    setWindowTitle(tr("Password Prompt"));
    // Minimise, maximise and context-help buttons are removed from the title bar; the other flags
    // stay as they were.
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                                     | Qt::WindowContextHelpButtonHint));

    auto *label = new QLabel(this);
    method = new ComboBoxEx(this);
    method->addItem(QStringLiteral("sudo"));
    method->addItem(QStringLiteral("su"));
    // sudo asks for the user's own password, su for root's.
    const auto askFor = [this, label] {
        label->setText(method->currentText() == QLatin1String("sudo") ? tr("Please enter your password.")
                                                                        : tr("Please enter the root password."));
    };
    // Runs once now so the label has its text before the combo box ever changes; the connection
    // below keeps it in step afterwards.
    askFor();
    connect(method, QOverload<int>::of(&QComboBox::currentIndexChanged), this, askFor);
    auto *okButton = new QPushButton(tr("OK"), this);
    connect(okButton, &QPushButton::clicked, this, &PasswordPrompt::okButtonSlot);
    password = new QLineEdit(this);
    password->setEchoMode(QLineEdit::Password);
    // These hints keep input methods from showing, capitalising or predicting what is typed.
    password->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);

    auto *grid = new QGridLayout(this);
    grid->addWidget(label, 1, 1, 1, 3, Qt::AlignCenter);
    grid->addWidget(method, 2, 1, Qt::AlignRight);
    grid->addWidget(password, 2, 2, Qt::AlignLeft);
    grid->addWidget(okButton, 3, 2, Qt::AlignRight);
    password->setFocus(Qt::OtherFocusReason);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    fitTitle(this);
}

PrivilegedRunner::Outcome PasswordPrompt::runPrivileged(const QString &password, const QString &method,
                                                        const QString &args, QString *said)
{
    // Without a current option model, the runner gets an empty printer name.
    const QString printer = currentOptionModel ? currentOptionModel->printerName() : QString();
    // Arguments are split at spaces with empty parts dropped, so "a  b" gives two words and no
    // single word can hold a space.
    return PrivilegedRunner::run(password, method, printer, args.split(QLatin1Char(' '), Qt::SkipEmptyParts), said);
}

QString PasswordPrompt::methodName() const
{
    return method->currentText();
}

void PasswordPrompt::dropSudoCredentials()
{
    PrivilegedRunner::dropSudoCredentials();
}

QString PasswordPrompt::refusalTitle()
{
    return tr("Error");
}

QString PasswordPrompt::refusalText()
{
    return tr("Could not authorize.");
}

QString PasswordPrompt::outcomeText(PrivilegedRunner::Outcome outcome, const QString &method)
{
    switch (outcome) {
    case PrivilegedRunner::Outcome::Refused:
        return refusalText();
    case PrivilegedRunner::Outcome::NotStarted:
        return tr("%1 did not start the tool that changes the installed options.").arg(method);
    case PrivilegedRunner::Outcome::NotStored:
        return tr("The printing system (CUPS) did not take the change of the installed options.");
    case PrivilegedRunner::Outcome::ToolFailed:
        return tr("The installed options were not changed: the tool that changes them failed before writing them.");
    case PrivilegedRunner::Outcome::Damaged:
        return tr("The installed options may not have been changed: the printer's PPD file that the "
                  "printing system (CUPS) holds after the change is not whole.");
    case PrivilegedRunner::Outcome::OtherDriver:
        return tr("The installed options were not changed as asked: the printer's PPD file was replaced "
                  "by one of another driver while they were written.");
    case PrivilegedRunner::Outcome::Unanswered:
        return tr("The printing system (CUPS) does not answer. Please try again later.");
    case PrivilegedRunner::Outcome::Failed:
        return tr("The installed options were not changed: the tool that changes them did not run to its end.");
    case PrivilegedRunner::Outcome::Interrupted:
        return tr("The tool that changes the installed options was ended while it wrote them, so they may or may "
                  "not have been changed.");
    case PrivilegedRunner::Outcome::Unfinished:
        return tr("lpadmin did not finish in time, so the installed options may or may not have been changed.");
    // Stored and Unsure fall through to an empty string: Stored needs no box, and Unsure needs a
    // look at CUPS before anything can be said.
    case PrivilegedRunner::Outcome::Stored:
    case PrivilegedRunner::Outcome::Unsure:
        break;
    }
    return QString();
}

QString PasswordPrompt::outcomeDetails(PrivilegedRunner::Outcome outcome, const QString &words)
{
    // Their own words stay as they came, in their own language: they name
    // what to mend, for whoever mends it.
    switch (outcome) {
    case PrivilegedRunner::Outcome::NotStarted:
    case PrivilegedRunner::Outcome::NotStored:
    case PrivilegedRunner::Outcome::ToolFailed:
    case PrivilegedRunner::Outcome::Damaged:
    case PrivilegedRunner::Outcome::OtherDriver:
        return words;
    default:
        return QString();
    }
}

int PasswordPrompt::exec()
{
    const BusyWait::UserTurn userTurn;
    return QDialog::exec();
}

void PasswordPrompt::okButtonSlot()
{
    // Also dropped before the run, so the typed password is what gets checked rather than a sudo
    // ticket left from before.
    dropSudoCredentials();
    result = runPrivileged(password->text(), method->currentText(), args, &said);
    // The typed password leaves the field as soon as the run is over, whatever its outcome.
    password->clear();
    // The application ends: nothing more starts, no box holds the end.
    if (TerminationSignals::pending()) {
        accept();
        return;
    }
    // One click is one attempt; nothing stays cached after it.
    dropSudoCredentials();
    // No box shows here after Stored, or when the caller tells the outcome itself.
    if (result != PrivilegedRunner::Outcome::Stored && !outcomeToCaller) {
        QMessageBox box;
        box.setWindowTitle(refusalTitle());
        fitTitle(&box);
        const QString text = outcomeText(result, method->currentText());
        // Stored never gets here, so only Unsure arrives with empty text; it is then shown as no
        // answer from CUPS.
        box.setText(text.isEmpty() ? tr("The printing system (CUPS) did not answer, so the installed options may or "
                                        "may not have been changed.")
                                   : text);
        box.setDetailedText(outcomeDetails(result, said));
        box.exec();
    }
    // Accepted even after a failure: outcome() and outcomeWords() carry what happened. Rejection
    // stays for a close without a run, where result keeps its initial Failed.
    accept();
}

void PasswordPrompt::reject()
{
    QDialog::reject();
}
