#include "aboutdialog.h"
#include "grabregistry.h"
#include "pageharness.h"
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

QB_GRAB(box_account_id, 113)
{
    return box(harness, "JobTab", "Account ID Error", "This Account ID already exists.");
}

// The user's CUPS options file: a printer's line longer than CUPS reads, and
// a file too large for the window to check, each with a long path.
static const char kOptionsFile[] = "/home/margarida.albuquerque-ferreira/.cups/lpoptions";

QB_GRAB(box_options_line_long, 114)
{
    auto *window = static_cast<QMessageBox *>(box(
        harness, "VelDialog", "Error",
        "Your CUPS options file\n%1\nholds the printer's defaults on a line longer than the printing system "
        "(CUPS) reads whole, so CUPS does not see these values: %2."));
    window->setText(window->text().arg(QLatin1String(kOptionsFile),
                                       QStringLiteral("ColorModel, Duplex, InputSlot, MediaType, PageSize")));
    return window;
}

QB_GRAB(box_options_unchecked, 115)
{
    auto *window = static_cast<QMessageBox *>(box(
        harness, "VelDialog", "Error",
        "Your CUPS options file %1 is too large to be checked: what the write may have dropped from it for other "
        "printers could not be put back.",
        QMessageBox::Warning));
    window->setText(window->text().arg(QLatin1String(kOptionsFile)));
    return window;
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
