#pragma once

#include <QDialog>
#include <QFutureWatcher>
#include <QHash>
#include <QMessageBox>
#include <QList>
#include <QSet>

#include <functional>
#include <thread>

enum class CupsReply;

class AboutDialog;
class ConstraintPass;
class GeneralTab;
class OptionMap;
class ImagingTab;
class JobTab;
class OptionCollector;
class PrinterTab;
class PublishingTab;
class QueuePpd;
class ProfileDialog;
class ProfileSaveDialog;
class QTXTab;
class QDialogButtonBox;
class QPushButton;
class Tab;
class UserLoginTab;
class VelTabWidget;

// The application's main window: the option pages as tabs, the constraint
// passes over them, and Apply/OK.
class VelDialog : public QDialog
{
    Q_OBJECT

public:
    // When the printers are listed: during construction, or once the shown
    // window has been painted (so the user sees it at once).
    enum class Listing { Now, AfterShown };
    explicit VelDialog(QWidget *parent = nullptr, Listing listing = Listing::Now);
    ~VelDialog() override;

    QList<Tab *> pageList() const { return pages; }
    VelTabWidget *tabs() const { return tabWidget; }
    // Boxes still to show, or a printer check still running: what the last
    // action left to happen once the event loop turns.
    bool hasPendingWork() const;

    // What the window is doing. Idle: it takes the user's input. Acting: an
    // action holds it (no event loop runs, except a dialog of the action's
    // own); whatever it or a later answer has to tell waits. Reporting: its
    // boxes are up, one after another. Closing: a close came while something
    // was still to be told; the failures are told, then the window goes.
    // Closed: nothing opens any more.
    enum class WindowState { Idle, Acting, Reporting, Closing, Closed };
    WindowState windowState() const { return state; }

    // The names CUPS listed, from a check that ran beside the window.
    struct PrinterCheck
    {
        quint64 generation = 0;
        bool answered = false;
        QSet<QString> installed;
    };

public slots:
    // `fetched`: the queue's PPD this action already read from CUPS, which
    // spares asking again whether the queue is there and for its PPD.
    bool writeTolpoptions(const QueuePpd *fetched = nullptr);
    void setConstraints();
    void toggleColorMode();
    void accept() override;
    void done(int result) override;
    void unselectPrinters();
    void slotButtonApply();
    void printerChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void profileChanged();

protected:
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent *event) override;

private:
    // Marks an action: the window is Acting while the outermost one runs,
    // and what it left to tell is shown once it is over.
    class Action;
    // Writes what the pages hold, and says itself what went wrong. Written
    // when it all reached CUPS and the settings file; without a printer there
    // is nothing to write (nor to lose).
    enum class ApplyResult { Written, Failed, NoPrinter };
    ApplyResult applyChanges();
    ApplyResult requestPrivilegedWrite();
    ApplyResult runPasswordPrompt(const QString &args);
    void showAbout();
    void savePrinterTabSettings();

    void listPrintersWhenPainted();
    void updateTabEnabled(Tab *page);
    void styleTabs();
    void requestPrinterCheck();
    void printerCheckDone();
    void actOnPrinterCheck(const PrinterCheck &check);
    // The installed options' defaults the PPD CUPS serves now names, asked
    // apart from the action's wait limit: a write's silence used that up,
    // and CUPS may answer again at once (a restart).
    CupsReply readHeldDevice(const QString &queue, QHash<QString, QString> *held);
    void showHeldDevice();
    // While a write's outcome is untold, CUPS is asked again now and then
    // through the printer check, until it answers.
    void recheckWhileUnsure();

    struct Report
    {
        // A failure of the user's action is told even when the window is
        // closed meanwhile; that all went well only when the user still
        // waits for it (OK); an answer that came later not once a close is
        // under way.
        enum class Kind { Failure, Success, Answer };
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        Kind kind = Kind::Failure;
        QString details;
        // Reports of one source; a report that `replaces` drops the ones of
        // its group still waiting.
        QString group;
        bool replaces = false;
        // Fills the box further (buttons, text format); gets it back once
        // the user closed it.
        std::function<void(QMessageBox &)> dress;
        std::function<void(QMessageBox &)> answered;
    };
    // Tells the user once the window is idle: every box of the window and its
    // pages that reports something that happened goes this one road.
    void report(const QString &title, const QString &text, QMessageBox::Icon icon = QMessageBox::NoIcon,
                const QString &details = QString());
    // An option as the pages name it, in the user's language.
    QString optionCaption(const QString &keyword) const;
    void queueReport(const Report &next);
    void scheduleReports(int delayMs = kReportDelayMs);
    void showReports();
    // Builds, shows and answers one box of the road: the one place boxes are made.
    void showReportBox(const Report &next);
    bool failureUntold() const;
    void finishClose();
    void showSuccess();
    void showWriteError();
    // Once per action, however many of its parts found the server silent.
    void reportSilentServer();
    void reportUnreadPrinter(const QString &queue);
    // Our own side failed to take the queue's PPD in, for `cause`.
    void reportOwnFailure(const QString &queue, const QString &cause);
    void printerReplaced(const QString &queue);
    // The chosen printer is no longer installed: one box, naming it.
    void printerGone(const QString &queue);
    void dropPrinterWithNotice();
    void setApplyButtonsEnabled(bool enabled);
    void cleanAppPrintSettings(const OptionMap &options);

    // Long enough for the event loop to take the input queued while the
    // window was held, whichever source its dispatcher serves first.
    static constexpr int kReportDelayMs = 50;
    // Turns of the event loop the boxes wait for what else is ready to run.
    static constexpr int kReportDeferrals = 20;
    static constexpr int kReportDeferralMs = 10;

    WindowState state = WindowState::Idle;
    // Of a close under way: the result it asked for, and whether success is
    // still worth telling (the user's OK waits for it; any other close not).
    struct Close
    {
        int result = QDialog::Rejected;
        bool tellSuccess = false;
    } pendingClose;
    QList<Report> reports;
    bool reportsScheduled = false;
    int reportDeferrals = 0;
    // A privileged write got no answer and none came later in its action:
    // the Printer page shows what CUPS holds the next time it answers.
    bool deviceUnsure = false;
    bool unsureRecheckScheduled = false;
    // Between two checks while CUPS does not answer a write's outcome.
    static constexpr int kUnsureRecheckMs = 1000;
    // Edits during a check: one more check once it answered.
    bool printerCheckAgain = false;
    // From the start of a check until its answer arrives.
    bool printerCheckRunning = false;
    // Its answer found the window busy and waits until it is idle.
    bool printerCheckDeferred = false;
    QFutureWatcher<PrinterCheck> *printerCheck = nullptr;
    std::thread printerCheckThread;
    bool listingPending = false;
    QPushButton *saveAsButton;
    QPushButton *profilesButton;
    VelTabWidget *tabWidget;
    QDialogButtonBox *buttonBox;
    QPushButton *logoButton;
    QList<Tab *> pages;
    OptionCollector *optionCollector;
    ConstraintPass *constraintPass;
    // profileChanged() reloads the Printer page too: a new printer's model came in.
    bool reloadingForNewPrinter = false;
    PrinterTab *printerTab;
    GeneralTab *generalTab;
    PublishingTab *publishingTab;
    ImagingTab *imagingTab;
    JobTab *jobTab;
    QTXTab *qtxTab;
    UserLoginTab *userLoginTab;
    AboutDialog *aboutDialog = nullptr;
    ProfileDialog *profileDialog;
    ProfileSaveDialog *profileSaveDialog;
};
