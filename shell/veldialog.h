#pragma once

#include <QDialog>
#include <QFutureWatcher>
#include <QMessageBox>
#include <QList>
#include <QSet>

#include <thread>

class AboutDialog;
class ConstraintPass;
class GeneralTab;
class OptionMap;
class ImagingTab;
class JobTab;
class OptionCollector;
class PrinterTab;
class PublishingTab;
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

    // The names CUPS listed, from a check that ran beside the window.
    struct PrinterCheck
    {
        quint64 generation = 0;
        bool answered = false;
        QSet<QString> installed;
    };

public slots:
    bool writeTolpoptions();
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
    // The prompt finishes a privileged apply and decides whether OK may close.
    friend class PasswordPrompt;
    void requestPrivilegedWrite();
    void runPasswordPrompt(const QString &args);
    void showAbout();
    void savePrinterTabSettings();

    void listPrintersWhenPainted();
    void updateTabEnabled(Tab *page);
    void styleTabs();
    void requestPrinterCheck();
    void printerCheckDone();
    void actOnPrinterCheck(const PrinterCheck &check);
    // Writes what the pages hold, and says itself what went wrong. Written
    // when it all reached CUPS and the settings file; without a printer there
    // is nothing to write (nor to lose).
    enum class ApplyResult { Written, Failed, NoPrinter };
    ApplyResult applyChanges();
    // Tells the user once the action is over (see showReports).
    void report(const QString &title, const QString &text, QMessageBox::Icon icon = QMessageBox::NoIcon);
    struct Report;
    void queueReport(const Report &next);
    void scheduleReports(int delayMs);
    void showReports();
    void showSuccess();
    void showWriteError();
    // Once per action, however many of its parts found the server silent.
    void reportSilentServer();
    void reportUnreadPrinter(const QString &queue);
    void printerReplaced(const QString &queue);
    void dropPrinterWithNotice();
    void setApplyButtonsEnabled(bool enabled);
    void cleanAppPrintSettings(const OptionMap &options);

    struct Report
    {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        // Only the news that all went well may go unshown when the window closes.
        bool success;
    };
    // Long enough for the event loop to take the input queued while the
    // window was held.
    static constexpr int kReportDelayMs = 50;

    bool closeAllowed = true;
    QList<Report> reports;
    bool reportsScheduled = false;
    bool showingReports = false;
    // A close (OK, the window manager, Escape, Cancel) waits for the reports;
    // doneResult is the result it asked for.
    bool closeWhenReported = false;
    int doneResult = QDialog::Rejected;
    // The user closed the window while something went wrong: that is told,
    // but not that anything went well.
    bool closeRequested = false;
    bool windowClosed = false;
    // printerChanged() runs: a printer check's answer waits until it is over.
    bool handlingPrinterChange = false;
    bool printerCheckAgain = false;
    // From the start of a check until its answer arrives.
    bool printerCheckRunning = false;
    bool printerCheckDeferred = false;
    QFutureWatcher<PrinterCheck> *printerCheck = nullptr;
    std::thread printerCheckThread;
    bool listingPending = false;
    bool applying = false;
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
