#pragma once

#include "privilegedrunner.h"

#include <QDialog>
#include <QString>

class ComboBoxEx;
class QLineEdit;
class VelDialog;

// Asks for the way to gain root rights and the password it wants, then runs the
// privileged helper tool once per click of OK and, when it succeeded, lets
// the main dialog finish its apply.
class PasswordPrompt : public QDialog
{
    Q_OBJECT

public:
    // The owner's closeAllowed is false from here until a run and the write
    // after it succeed. A prompt without owner only runs the tool.
    PasswordPrompt(VelDialog *owner, const QString &args);

    // What became of the tool's run for the printer and the words of `args`.
    static PrivilegedRunner::Outcome runPrivileged(const QString &password, const QString &method, const QString &args);
    static void dropSudoCredentials();
    // The words for the tool, as the main dialog handed them over.
    QString arguments() const { return args; }

public slots:
    void okButtonSlot();
    void reject() override;

private:
    QLineEdit *password;
    ComboBoxEx *method;
    VelDialog *owner;
    QString args;
};
