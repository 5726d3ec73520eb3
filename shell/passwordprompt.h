#pragma once

#include "privilegedrunner.h"

#include <QDialog>
#include <QString>

class ComboBoxEx;
class QLineEdit;
class VelDialog;

// Asks for the way to gain root rights and the password it wants, then runs the
// privileged helper tool once, on OK. The dialog is accepted once the tool
// ran (outcome() says what came of it) and rejected when closed without a
// run.
class PasswordPrompt : public QDialog
{
    Q_OBJECT

public:
    // Not a child of the main window: the window manager gives it a window
    // of its own. `owner` is the window it asks for.
    PasswordPrompt(VelDialog *owner, const QString &args);

    // The caller tells what came of the run, on its own road; otherwise the
    // prompt tells a failure itself.
    void leaveOutcomeToCaller() { outcomeToCaller = true; }
    PrivilegedRunner::Outcome outcome() const { return result; }
    // The words that go with the outcome: sudo's or su's when they did not
    // start the tool, the tool's when CUPS did not take the change or the
    // tool failed before writing.
    QString outcomeWords() const { return said; }
    // The way chosen for the run: "sudo" or "su".
    QString methodName() const;
    // The box that tells a run root did not allow: title and text.
    static QString refusalTitle();
    static QString refusalText();
    // What the box says of a run that did not store the change, for the
    // outcomes that need no look at CUPS afterwards; empty for the others.
    static QString outcomeText(PrivilegedRunner::Outcome outcome, const QString &method);
    // What the same box holds behind its text: the words of sudo, su or the
    // tool that go with the outcome (outcomeWords()); empty when none do.
    static QString outcomeDetails(PrivilegedRunner::Outcome outcome, const QString &words);

    // What became of the tool's run for the printer and the words of `args`.
    static PrivilegedRunner::Outcome runPrivileged(const QString &password, const QString &method, const QString &args,
                                                   QString *said = nullptr);
    static void dropSudoCredentials();
    // The words for the tool, as the main dialog handed them over.
    QString arguments() const { return args; }

    // The user's turn within the action that opened the prompt: the arrow
    // cursor until OK, the busy one for the run.
    int exec() override;

public slots:
    void okButtonSlot();
    void reject() override;

private:
    QLineEdit *password;
    ComboBoxEx *method;
    QString args;
    bool outcomeToCaller = false;
    PrivilegedRunner::Outcome result = PrivilegedRunner::Outcome::Failed;
    QString said;
};
