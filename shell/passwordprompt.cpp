#include "passwordprompt.h"

#include "comboboxex.h"
#include "cupsconnection.h"
#include "globals.h"
#include "optionmodel.h"
#include "privilegedrunner.h"
#include "terminationsignals.h"
#include "titleroom.h"
#include "veldialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

PasswordPrompt::PasswordPrompt(VelDialog *owner, const QString &args)
    : QDialog(nullptr), owner(owner), args(args)
{
    setWindowTitle(tr("Password Prompt"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                                     | Qt::WindowContextHelpButtonHint));
    if (owner)
        owner->closeAllowed = false;

    auto *label = new QLabel(this);
    method = new ComboBoxEx(this);
    method->addItem(QStringLiteral("sudo"));
    method->addItem(QStringLiteral("su"));
    // sudo asks for the user's own password, su for root's.
    const auto askFor = [this, label] {
        label->setText(method->currentText() == QLatin1String("sudo") ? tr("Please enter your password.")
                                                                        : tr("Please enter the root password."));
    };
    askFor();
    connect(method, QOverload<int>::of(&QComboBox::currentIndexChanged), this, askFor);
    auto *okButton = new QPushButton(tr("OK"), this);
    connect(okButton, &QPushButton::clicked, this, &PasswordPrompt::okButtonSlot);
    password = new QLineEdit(this);
    password->setEchoMode(QLineEdit::Password);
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
                                                        const QString &args)
{
    const QString printer = currentOptionModel ? currentOptionModel->printerName() : QString();
    return PrivilegedRunner::run(password, method, printer, args.split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

void PasswordPrompt::dropSudoCredentials()
{
    PrivilegedRunner::dropSudoCredentials();
}

void PasswordPrompt::okButtonSlot()
{
    dropSudoCredentials();
    const PrivilegedRunner::Outcome outcome = runPrivileged(password->text(), method->currentText(), args);
    password->clear();
    if (TerminationSignals::pending()) {
        // The application ends: no box, and nothing more is written.
        close();
        return;
    }
    if (outcome == PrivilegedRunner::Outcome::Unanswered) {
        // The password was not what failed.
        CupsWaitLimit::markSilent();
        if (owner)
            owner->reportSilentServer();
    } else if (outcome != PrivilegedRunner::Outcome::Stored) {
        QMessageBox box;
        box.setWindowTitle(tr("Error"));
        fitTitle(&box);
        box.setText(tr("Could not authorize."));
        box.exec();
    } else if (owner) {
        owner->savePrinterTabSettings();
        // OK closes the window only when the page options reached CUPS too;
        // a failed write has told why and keeps every change on screen.
        owner->closeAllowed = owner->writeTolpoptions();
        if (owner->closeAllowed)
            owner->showSuccess();
    }
    // One click is one attempt; nothing stays cached after it.
    dropSudoCredentials();
    close();
}

void PasswordPrompt::reject()
{
    QDialog::reject();
}
