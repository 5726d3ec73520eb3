#include "aboutdialog.h"
#include "grabregistry.h"
#include "pageharness.h"
#include "passwordprompt.h"
#include "telemetrydialog.h"
#include "titleroom.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

// A box as the window's report road and the dialogs build it.
static QWidget *box(PageHarness *harness, const char *context, const char *title, const char *text,
                    QMessageBox::Icon icon = QMessageBox::NoIcon)
{
    auto *window = new QMessageBox(harness);
    window->setIcon(icon);
    window->setWindowTitle(QCoreApplication::translate(context, title));
    fitTitle(window);
    window->setText(QCoreApplication::translate(context, text));
    window->setMinimumSize(100, 100);
    return window;
}

QB_GRAB(box_success, 110)
{
    return box(harness, "VelDialog", "Success", "Settings applied.");
}

QB_GRAB(box_error, 111)
{
    return box(harness, "VelDialog", "Error",
               "It looks like your installed printers have changed.\nReloading list now.");
}

QB_GRAB(box_authorize, 112)
{
    return box(harness, "PasswordPrompt", "Error", "Could not authorize.");
}

// The privileged tool's own failure before it wrote, with its words as it
// says them.
QB_GRAB(box_tool_failed, 112)
{
    auto *window = new QMessageBox(harness);
    window->setWindowTitle(PasswordPrompt::refusalTitle());
    fitTitle(window);
    window->setText(PasswordPrompt::outcomeText(
        PrivilegedRunner::Outcome::ToolFailed, QStringLiteral("sudo"),
        QStringLiteral("velPPDWrite_F: failed on this computer before writing anything: could not take the PPD in: "
                       "No space left on device")));
    window->setMinimumSize(100, 100);
    return window;
}

QB_GRAB(box_account_id, 113)
{
    return box(harness, "JobTab", "Account ID Error", "This Account ID already exists.");
}

QB_GRAB(about, 120)
{
    return new AboutDialog(harness);
}

QB_GRAB(legal_notices, 121)
{
    return new LicenseDialog(harness);
}

// The rest of the notices: the licences' summaries below the first screen.
QB_GRAB(legal_notices_end, 121)
{
    auto *dialog = new LicenseDialog(harness);
    QTimer::singleShot(0, dialog, [dialog] {
        if (auto *view = dialog->findChild<QTextEdit *>())
            view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    });
    return dialog;
}

QB_GRAB(data_collection, 122)
{
    return new TelemetryDialog(harness);
}
