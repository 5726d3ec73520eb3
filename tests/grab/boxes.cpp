#include "aboutdialog.h"
#include "cupspassword.h"
#include "grabregistry.h"
#include "namelist.h"
#include "pageharness.h"
#include "passwordprompt.h"
#include "printertab.h"
#include "settingsfiles.h"
#include "telemetrydialog.h"
#include "titleroom.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMessageBox>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

#include <cerrno>
#include <cstring>

// A text of the code in the user's language. A sentence the catalogue lacks
// (the code's words changed, this copy did not) shows in English: told, so
// the picture is not taken for a translated one. A single word may well be
// the same in another language ("Error").
static QString words(const char *context, const char *text)
{
    const QString translated = QCoreApplication::translate(context, text);
    if (translated == QLatin1String(text) && translated.contains(QLatin1Char(' '))
        && QLocale().language() != QLocale::English)
        noteGrabProblem(QStringLiteral("no translation in %1: %2").arg(QLatin1String(context), QLatin1String(text)));
    return translated;
}

// A box as the window's report road and the dialogs build it.
static QWidget *box(PageHarness *harness, const QString &title, const QString &text,
                    QMessageBox::Icon icon = QMessageBox::NoIcon, const QString &details = QString())
{
    auto *window = new QMessageBox(harness);
    window->setIcon(icon);
    window->setWindowTitle(title);
    fitTitle(window);
    window->setText(text);
    window->setDetailedText(details);
    window->setMinimumSize(100, 100);
    return window;
}

static QWidget *box(PageHarness *harness, const char *context, const char *title, const char *text,
                    QMessageBox::Icon icon = QMessageBox::NoIcon)
{
    return box(harness, words(context, title), words(context, text), icon);
}

// The names and the file the boxes below speak of.
static const QString kQueue = QStringLiteral("QB8060ci_Floor2");
static const QString kOtherQueue = QStringLiteral("QB4020_Reception");
static const QString kOptionsFile = QStringLiteral("/home/ann/.cups/lpoptions");

static QString error()
{
    return words("VelDialog", "Error");
}

static QString lostDefaults(const QString &names = kOtherQueue)
{
    return words("VelDialog", "Your defaults for %1 could not be put back.\nThey were lost from your CUPS options "
                              "file\n%2\nPlease set them again.")
        .arg(names, kOptionsFile);
}

// Instances of a printer CUPS no longer lists, as many as a 40 MB file holds.
static NameList manyLost()
{
    QStringList names;
    for (int i = 0; i < 19600; ++i)
        names.append(QStringLiteral("GHOST/i%1").arg(i, 6, 10, QLatin1Char('0')));
    return NameList::of(names, NameList::Layout::Inline);
}

static QString notAllKept(const QString &loss)
{
    return words("VelDialog", "The printer's defaults were set, but not all of your CUPS options file was kept.\n%1")
        .arg(loss);
}

static QString refused(const QString &why)
{
    return words("VelDialog", "The printing system (CUPS) refused the request: %1").arg(why);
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

// The privileged tool's own failure before it wrote: the box in the user's
// language, the tool's own words behind "Show Details...".
QB_GRAB(box_tool_failed, 112)
{
    const auto outcome = PrivilegedRunner::Outcome::ToolFailed;
    return box(harness, PasswordPrompt::refusalTitle(), PasswordPrompt::outcomeText(outcome, QStringLiteral("sudo")),
               QMessageBox::NoIcon,
               PasswordPrompt::outcomeDetails(
                   outcome, QStringLiteral("velPPDWrite_F: failed on this computer before writing anything: could not "
                                           "take the PPD in: No space left on device")));
}

QB_GRAB(box_account_id, 113)
{
    return box(harness, "JobTab", "Account ID Error", "This Account ID already exists.");
}

QB_GRAB(box_unread_in_time, 114)
{
    return box(harness, error(),
               words("VelDialog", "The printer %1 could not be read in time.\nClick it again to try once more.")
                   .arg(kQueue));
}

QB_GRAB(box_unread_here, 114)
{
    return box(harness, error(),
               words("VelDialog", "The printer %1 could not be read: receiving it failed on this computer.\n%2")
                   .arg(kQueue, QStringLiteral("/tmp: ") + QString::fromLocal8Bit(std::strerror(ENOSPC))));
}

QB_GRAB(box_unread_printers, 114)
{
    return box(harness, words("VelDialog", "Warning"), PrinterTab::unreadText({kQueue, kOtherQueue}),
               QMessageBox::Warning);
}

// More printers than the box names: the first few, how many more, and all in the details.
QB_GRAB(box_unread_printers_many, 114)
{
    QStringList queues;
    for (int i = 0; i < 240; ++i)
        queues.append(QStringLiteral("QB4020_Floor%1").arg(i));
    QString details;
    const QString text = PrinterTab::unreadText(queues, &details);
    return box(harness, words("VelDialog", "Warning"), text, QMessageBox::Warning, details);
}

// The printer's defaults applied, our own copy of the settings not stored.
QB_GRAB(box_settings_not_saved, 116)
{
    return box(harness, words("VelDialog", "Warning"),
               words("VelDialog", "The printer's defaults were set, but your settings could not be saved.\n%1")
                   .arg(words("UserFiles", "Could not save %1: %2")
                            .arg(QStringLiteral("/usr/share/velmora/ann/%1.cfg").arg(kQueue),
                                 QString::fromLocal8Bit(std::strerror(ENOSPC)))),
               QMessageBox::Warning);
}

// A redirect is no refusal: its own sentence.
QB_GRAB(box_redirect, 115)
{
    return box(harness, error(),
               words("CupsConnection", "The printing system (CUPS) redirects the request to another address, which "
                                       "this application does not follow (HTTP %1).")
                   .arg(307));
}

QB_GRAB(box_refused_password, 115)
{
    return box(harness, error(), refused(CupsPassword::demandedText()));
}

QB_GRAB(box_unreadable_answer, 115)
{
    return box(harness, error(),
               words("VelDialog", "The printing system (CUPS) sent an answer that could not be read: %1")
                   .arg(QStringLiteral("200 OK, application/ipp")));
}

QB_GRAB(box_lost_defaults, 116)
{
    return box(harness, error(), lostDefaults());
}

QB_GRAB(box_not_all_kept, 116)
{
    return box(harness, words("VelDialog", "Warning"), notAllKept(lostDefaults()), QMessageBox::Warning);
}

QB_GRAB(box_not_all_kept_many, 116)
{
    const NameList lost = manyLost();
    return box(harness, words("VelDialog", "Warning"), notAllKept(lostDefaults(lost.shown)), QMessageBox::Warning,
               lost.details);
}

// Too large to check: said on its own, as a warning beside the applied values.
QB_GRAB(box_not_all_checked, 116)
{
    return box(harness, words("VelDialog", "Warning"),
               words("VelDialog", "Your CUPS options file\n%1\nis too large to be checked: settings of other printers "
                                  "that writing may have removed from it could not be restored.")
                   .arg(kOptionsFile),
               QMessageBox::Warning);
}

// Settings a line longer than CUPS reads holds, named as the pages caption them.
static NameList lineCaptions(bool more = false)
{
    QStringList captions{words("ImagingTab", "Color"), words("GeneralTab", "Duplex"), words("GeneralTab", "Source"),
                         words("GeneralTab", "Media type"), words("GeneralTab", "Media size")};
    if (more) {
        captions += QStringList{words("GeneralTab", "Destination"), words("GeneralTab", "Collate"),
                                words("ImagingTab", "EcoPrint")};
    }
    return NameList::of(captions, NameList::Layout::Inline);
}

// A printer's line longer than CUPS reads.
QB_GRAB(box_options_line_long, 116)
{
    return box(harness, error(),
               words("VelDialog", "Your CUPS options file\n%1\nholds the printer's defaults on a line too long for the "
                                  "printing system (CUPS) to read whole, so CUPS does not see these settings: %2.")
                   .arg(kOptionsFile, lineCaptions().shown));
}

// The same with more settings than the box names.
QB_GRAB(box_options_line_long_many, 116)
{
    const NameList captions = lineCaptions(true);
    return box(harness, error(),
               words("VelDialog", "Your CUPS options file\n%1\nholds the printer's defaults on a line too long for the "
                                  "printing system (CUPS) to read whole, so CUPS does not see these settings: %2.")
                   .arg(kOptionsFile, captions.shown),
               QMessageBox::NoIcon, captions.details);
}

QB_GRAB(box_options_file_unwritable, 116)
{
    return box(harness, error(),
               words("VelDialog", "The printing system (CUPS) did not keep the printer's new defaults.\nYour CUPS "
                                  "options file\n%1\ncannot be written.")
                   .arg(kOptionsFile));
}

QB_GRAB(box_options_file_irregular, 116)
{
    return box(harness, error(),
               words("LpOptionsRunner", "Your CUPS options file\n%1\nis not a regular file, so the printing system "
                                        "(CUPS) cannot read it.\nPlease remove it or replace it with a regular file.")
                   .arg(kOptionsFile));
}

QB_GRAB(box_installed_lpadmin_time, 117)
{
    return box(harness, "VelDialog", "Error", "The installed options were not changed: lpadmin did not finish in time.");
}

QB_GRAB(box_installed_tool_ended, 117)
{
    return box(harness, "VelDialog", "Error",
               "The installed options were not changed: the tool that changes them was ended while it wrote them, "
               "and the printing system (CUPS) does not hold the change.");
}

QB_GRAB(box_installed_not_held, 117)
{
    return box(harness, "VelDialog", "Error",
               "The installed options were not changed: the printing system (CUPS) answers again and does not hold "
               "the change.");
}

QB_GRAB(box_prompt_tool_ended, 118)
{
    return box(harness, PasswordPrompt::refusalTitle(),
               PasswordPrompt::outcomeText(PrivilegedRunner::Outcome::Interrupted, QStringLiteral("sudo")));
}

QB_GRAB(box_prompt_lpadmin_time, 118)
{
    return box(harness, PasswordPrompt::refusalTitle(),
               PasswordPrompt::outcomeText(PrivilegedRunner::Outcome::Unfinished, QStringLiteral("sudo")));
}

// What the tool read back after lpadmin: the box in the user's language,
// the tool's words behind "Show Details...".
QB_GRAB(box_prompt_not_whole, 118)
{
    const auto outcome = PrivilegedRunner::Outcome::Damaged;
    return box(harness, PasswordPrompt::refusalTitle(), PasswordPrompt::outcomeText(outcome, QStringLiteral("sudo")),
               QMessageBox::NoIcon,
               PasswordPrompt::outcomeDetails(outcome, QStringLiteral("velPPDWrite_F: the PPD CUPS holds now does not "
                                                                      "open: Missing PPD-Adobe-4.x header on line 1")));
}

QB_GRAB(box_prompt_other_driver, 118)
{
    const auto outcome = PrivilegedRunner::Outcome::OtherDriver;
    return box(harness, PasswordPrompt::refusalTitle(), PasswordPrompt::outcomeText(outcome, QStringLiteral("sudo")),
               QMessageBox::NoIcon,
               PasswordPrompt::outcomeDetails(outcome, QStringLiteral("velPPDWrite_F: the PPD CUPS holds now is not "
                                                                      "one of the maker's driver")));
}

// A plain server where TLS is expected: no refusal of CUPS, a sentence of its own.
QB_GRAB(box_refused_not_tls, 115)
{
    return box(harness, error(), words("CupsConnection", "The server does not speak TLS (encryption) on port %1.").arg(443));
}

// A printer's settings never replace a profile of the same name.
QB_GRAB(box_settings_kept_profile, 116)
{
    return box(harness, words("VelDialog", "Warning"),
               words("VelDialog", "The printer's defaults were set, but your settings could not be saved.\n%1")
                   .arg(words("SettingsFiles", "The file\n%1\nholds your profile \"%2\", which was kept: a printer's "
                                               "settings are never saved over a profile. Give the profile another "
                                               "name so that this printer's settings can be saved.")
                            .arg(QStringLiteral("/usr/share/velmora/ann/%1.cfg").arg(kQueue), kQueue)),
               QMessageBox::Warning);
}

// The login page's boxes, titled with the service's name.
QB_GRAB(box_login_refused, 119)
{
    return box(harness, QStringLiteral("Quorvane"),
               words("QTXTab", "Login failed. The user name or password you entered is incorrect."));
}

QB_GRAB(box_login_unreadable, 119)
{
    return box(harness, QStringLiteral("Quorvane"), words("QTXTab", "The server's answer could not be read."),
               QMessageBox::NoIcon,
               words("zcurl", "The answer is compressed or coded in a way this application does not read."));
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
