#include "veldialog.h"

#include "aboutdialog.h"
#include "appsettingscleaner.h"
#include "booklettab.h"
#include "busywait.h"
#include "constraintpass.h"
#include "cupsconnection.h"
#include "cupsqueues.h"
#include "destinationnames.h"
#include "finishingtab.h"
#include "generaltab.h"
#include "globals.h"
#include "imagingtab.h"
#include "jobtab.h"
#include "lpoptionsrunner.h"
#include "namelist.h"
#include "optioncollector.h"
#include "optionmodel.h"
#include "passwordprompt.h"
#include "privilegedrunner.h"
#include "queueppd.h"
#include "printertab.h"
#include "publishingtab.h"
#include "profiledialog.h"
#include "profilesavedialog.h"
#include "qtxtab.h"
#include "settingsfiles.h"
#include "tab.h"
#include "telemetrydialog.h"
#include "terminationsignals.h"
#include "titleroom.h"
#include "userlogintab.h"
#include "userfiles.h"
#include "velbuttongroup.h"
#include "veltabwidget.h"
#include "watermarktab.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabBar>
#include <QTimer>
#include <QWindow>
#include <QTableWidget>

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <unistd.h>

class VelDialog::Action
{
public:
    explicit Action(VelDialog &window)
        : window(window), outermost(window.state == WindowState::Idle)
    {
        if (outermost)
            window.state = WindowState::Acting;
    }
    ~Action()
    {
        if (!outermost)
            return;
        // A close that came during the action (through a dialog of its own)
        // stays under way.
        if (window.state == WindowState::Acting)
            window.state = WindowState::Idle;
        if (!window.reports.isEmpty() || window.state == WindowState::Closing)
            window.scheduleReports();
    }
    Action(const Action &) = delete;
    Action &operator=(const Action &) = delete;

private:
    VelDialog &window;
    const bool outermost;
    // One busy cursor for the whole action, not one per wait in it.
    const BusyWait busy;
};

VelDialog::VelDialog(QWidget *parent, Listing listing)
    : QDialog(parent), listingPending(listing == Listing::AfterShown)
{
    userSettingsDir = perUserDirectory();
    if (geteuid() == 0) {
        QMessageBox refusal;
        refusal.setWindowTitle(tr("Quillboard"));
        fitTitle(&refusal);
        refusal.setText(tr("Please do not run %1 as root.").arg(tr("Velmora Quillboard")));
        refusal.exec();
        std::exit(0);
    }
    // Checking creates a missing directory, for this user only; one that
    // another user could have prepared is never read or written.
    const QString dirProblem = UserFiles::userDirectoryProblem(true);
    if (!dirProblem.isEmpty()) {
        QMessageBox refusal;
        refusal.setIcon(QMessageBox::Warning);
        refusal.setWindowTitle(tr("Error"));
        fitTitle(&refusal);
        refusal.setText(dirProblem);
        refusal.exec();
    } else {
        // What a write of ours left when it was ended midway.
        UserFiles::removeUserTemporaries();
        if (!QFile::exists(userSettingsDir + QLatin1String("Settings"))) {
            TelemetryDialog consent;
            consent.exec();
        }
    }
    LpOptionsRunner::removeLeftovers();

    setFixedSize(800, 735);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *grid = new QGridLayout(this);
    QPalette background = palette();
    background.setBrush(QPalette::All, QPalette::Window, QBrush(QPixmap(QStringLiteral(":/icons/background.svg"))));
    setPalette(background);
    // Before any child exists: set later, the sheet would restyle every
    // widget of every page once more.
    setStyleSheet(QStringLiteral("ComboBoxEx { padding-left: 4px } "));

    printerTab = new PrinterTab(this, listingPending);
    // Each row's state names it; told once in a box too, as Apply tells it.
    const QString optionsProblem = LpOptionsRunner::optionsFileProblem();
    if (!optionsProblem.isEmpty())
        report(tr("Error"), optionsProblem);
    generalTab = new GeneralTab(this);
    auto *bookletTab = new BookletTab(this);
    auto *finishingTab = new FinishingTab(this);
    imagingTab = new ImagingTab(this);
    publishingTab = new PublishingTab(this);
    jobTab = new JobTab(this);
    auto *watermarkTab = new WatermarkTab(this);
    // Never a tab nor in the layout: hidden, so it cannot paint over the dialog.
    userLoginTab = new UserLoginTab(this);
    userLoginTab->hide();
    qtxTab = new QTXTab(this);
    pages << printerTab << generalTab << bookletTab << finishingTab << imagingTab << publishingTab << jobTab
          << watermarkTab << qtxTab;

    optionCollector = new OptionCollector(&pages);
    constraintPass = new ConstraintPass;
    constraintPass->setPages(pages);
    constraintPass->setConflictStateHandler([this](bool ok) {
        setApplyButtonsEnabled(ok);
        saveAsButton->setEnabled(ok);
    });
    // An edit never waits on CUPS: the check runs beside it.
    constraintPass->setAfterPassHandler([this] { requestPrinterCheck(); });
    connect(printerTab, &PrinterTab::reportRequested, this, [this](const QString &text, const QString &details) {
        report(tr("Warning"), text, QMessageBox::Warning, details);
    });
    connect(printerTab, &PrinterTab::serverUnanswered, this, &VelDialog::reportSilentServer);
    // The login's outcomes and questions come later than the click or the
    // printer change that started them: they wait for the window like any
    // other answer, and a close under way drops them unasked.
    qtxTab->setBoxRoad([this](const QTXTab::Box &box) {
        Report next;
        next.title = box.title;
        next.text = box.text;
        next.details = box.details;
        next.kind = Report::Kind::Answer;
        next.group = box.group;
        next.replaces = box.replaces;
        next.dress = box.dress;
        next.answered = box.answered;
        queueReport(next);
    });
    printerCheck = new QFutureWatcher<PrinterCheck>(this);
    connect(printerCheck, &QFutureWatcherBase::finished, this, &VelDialog::printerCheckDone);

    saveAsButton = new QPushButton(tr("Save As..."), this);
    saveAsButton->setFocusPolicy(Qt::NoFocus);
    saveAsButton->setEnabled(false);
    saveAsButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    profilesButton = new QPushButton(tr("Profiles") + QLatin1String("..."), this);
    profilesButton->setFocusPolicy(Qt::NoFocus);
    profilesButton->setEnabled(false);
    profileDialog = new ProfileDialog(this, optionCollector);
    profileSaveDialog = new ProfileSaveDialog(this, optionCollector);
    connect(profilesButton, SIGNAL(clicked()), profileDialog, SLOT(fillProfileTable()));
    connect(profilesButton, SIGNAL(clicked()), profileDialog, SLOT(show()));
    connect(saveAsButton, SIGNAL(clicked()), profileSaveDialog, SLOT(show()));

    tabWidget = new VelTabWidget(this);
    tabWidget->setTabPosition(QTabWidget::West);
    constraintPass->setTabWidget(tabWidget);
    for (Tab *page : qAsConst(pages)) {
        tabWidget->addTab(page, page->tabIcon(), page->tabName());
        updateTabEnabled(page);
    }

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Apply | QDialogButtonBox::Cancel, this);
    buttonBox->setFocusPolicy(Qt::NoFocus);
    setApplyButtonsEnabled(false);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &VelDialog::accept);
    connect(buttonBox->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &VelDialog::slotButtonApply);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &VelDialog::reject);
    for (QAbstractButton *button : buttonBox->buttons()) {
        auto *push = static_cast<QPushButton *>(button);
        push->setFocusPolicy(Qt::NoFocus);
        push->setAutoDefault(false);
        push->setDefault(false);
    }

    logoButton = new QPushButton(this);
    logoButton->setIcon(QIcon(QStringLiteral(":/icons/logo.svg")));
    logoButton->setStyleSheet(QStringLiteral("padding-left: -150px; border: none; outline: none;"));
    logoButton->setIconSize(QSize(170, 32));
    logoButton->setFocusPolicy(Qt::NoFocus);
    connect(logoButton, &QPushButton::clicked, this, &VelDialog::showAbout);

    grid->setSizeConstraint(QLayout::SetNoConstraint);
    grid->addWidget(tabWidget, 1, 1, 1, 8);
    grid->addWidget(saveAsButton, 2, 6, 1, 2, Qt::AlignRight);
    grid->addWidget(profilesButton, 2, 8, 1, 1);
    grid->addItem(new QSpacerItem(1, 50, QSizePolicy::Expanding, QSizePolicy::Minimum), 4, 1, 1, 3);
    grid->addWidget(logoButton, 4, 1, 1, 3, Qt::AlignBottom);
    grid->addWidget(buttonBox, 4, 4, 1, 5, Qt::AlignRight | Qt::AlignBottom);

    setWindowTitle(tr("Velmora Quillboard"));
    styleTabs();
    buttonBox->button(QDialogButtonBox::Ok)->clearFocus();
}

VelDialog::~VelDialog()
{
    // The check reads nothing of ours, but its answer must not outlive us.
    printerCheck->disconnect(this);
    if (printerCheckThread.joinable())
        printerCheckThread.join();
    delete constraintPass;
    delete optionCollector;
    dropCurrentOptionModel();
}

bool VelDialog::focusNextPrevChild(bool)
{
    return false;
}

void VelDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (listingPending)
        QTimer::singleShot(0, this, &VelDialog::listPrintersWhenPainted);
}

void VelDialog::listPrintersWhenPainted()
{
    if (!listingPending)
        return;
    if (!windowHandle() || !windowHandle()->isExposed()) {
        QTimer::singleShot(5, this, &VelDialog::listPrintersWhenPainted);
        return;
    }
    listingPending = false;
    const Action listing(*this);
    // Painted now, not at the next turn of the event loop, which comes only
    // after the listing.
    repaint();
    printerTab->listPrinters();
}

void VelDialog::showAbout()
{
    // Built on first use: its picture and its notices would cost every start.
    if (!aboutDialog)
        aboutDialog = new AboutDialog(this);
    aboutDialog->exec();
}

void VelDialog::setApplyButtonsEnabled(bool enabled)
{
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(enabled);
    buttonBox->button(QDialogButtonBox::Apply)->setEnabled(enabled);
}

void VelDialog::styleTabs()
{
    tabWidget->applyDialogStyle();
}

void VelDialog::updateTabEnabled(Tab *page)
{
    const int index = tabWidget->indexOf(page);
    if (tabWidget->isTabEnabled(index) == page->isSupported())
        return;
    tabWidget->setTabEnabled(index, page->isSupported());
    // A disabled tab takes no room in the strip; setting its text again makes
    // the bar lay its tabs out anew for the changed state.
    tabWidget->setTabText(index, tabWidget->tabText(index));
}

void VelDialog::printerChanged(int currentRow, int, int previousRow, int)
{
    if (currentRow == previousRow)
        return;
    // The new printer's page is read from CUPS as it is.
    deviceUnsure = false;
    const Action change(*this);
    // When the PPD fetch found the server silent, nothing of the change waits for it again.
    CupsWaitLimit limit;
    if (printerTab->fetchUnanswered()) {
        CupsWaitLimit::markSilent();
        if (!printerTab->fetchRefusal().isEmpty())
            CupsWaitLimit::markRefused(printerTab->fetchRefusal());
        else if (printerTab->fetchUnreachable())
            CupsWaitLimit::markUnreachable();
    }
    saveAsButton->setEnabled(false);
    profilesButton->setEnabled(false);
    setApplyButtonsEnabled(false);
    if (!currentOptionModel) {
        const QTableWidgetItem *row = printerTab->printerTable()->item(currentRow, 0);
        const QString queue = row ? row->text() : QString();
        printerTab->clearConstraintMarks();
        // No row stays current, so a click on the same row reads it again.
        unselectPrinters();
        // A queue that was slow to read is named; a refusal or a CUPS that is
        // not there is told as for any other action. What CUPS sent whole and
        // does not open, or what our side failed to take in, is no silence.
        if (!printerTab->fetchFailure().isEmpty())
            reportOwnFailure(queue, printerTab->fetchFailure());
        else if (printerTab->fetchUnreadable())
            report(tr("Warning"), PrinterTab::unreadText({queue}), QMessageBox::Warning);
        else if (!CupsWaitLimit::serverSilent())
            requestPrinterCheck();
        else if (!CupsWaitLimit::refusal().isEmpty() || CupsWaitLimit::unreachable())
            reportSilentServer();
        else
            reportUnreadPrinter(queue);
        return;
    }
    for (Tab *page : qAsConst(pages))
        page->updateTexts();
    setWindowTitle(tr("Velmora Quillboard") + QLatin1String(" - ") + currentOptionModel->printerName());
    for (Tab *page : qAsConst(pages))
        updateTabEnabled(page);
    reloadingForNewPrinter = true;
    profileChanged();
    reloadingForNewPrinter = false;
    // The first visit of a printer stores its settings file and lpoptions defaults.
    // Without a usable settings folder (the user was told at start) there is
    // nothing to give the printer yet.
    if (UserFiles::userDirectoryProblem(false).isEmpty() && !profileFileExists(currentOptionModel->printerName()))
        writeTolpoptions(printerTab->fetchedPpd());
    printerTab->releaseFetchedPpd();
    // A failed write may have dropped the printer.
    if (!currentOptionModel)
        return;
    setConstraints();
    profilesButton->setEnabled(currentOptionModel != nullptr);
}

void VelDialog::profileChanged()
{
    if (!currentOptionModel)
        return;
    currentOptionModel->unlinkAll();
    for (int i = 0; i < pages.size(); ++i) {
        Tab *page = pages[i];
        if (page == printerTab) {
            if (reloadingForNewPrinter)
                page->reloadPage();
            else
                printerTab->resetConstraintState();
        } else if (tabWidget->isTabEnabled(i)) {
            page->reloadPage();
        } else {
            page->clearUnsupported();
        }
    }
}

void VelDialog::unselectPrinters()
{
    dropCurrentOptionModel();
    printerTab->clearInstalledOptions();
    setWindowTitle(tr("Velmora Quillboard"));
    // Without a printer there is nothing to save or apply.
    profilesButton->setEnabled(false);
    saveAsButton->setEnabled(false);
    setApplyButtonsEnabled(false);
    for (Tab *page : qAsConst(pages))
        updateTabEnabled(page);
}

void VelDialog::toggleColorMode()
{
    // The Basic and Imaging pages show one colour mode; a change from anywhere
    // else (the network-manager policy) only drops the colour adjustment.
    VelButtonGroup *basic = generalTab->colorModeButtons();
    VelButtonGroup *imaging = imagingTab->colorModeButtons();
    QObject *from = sender();
    if (from == basic) {
        imaging->setButton(basic->checkedIndex());
        imagingTab->clearDialogSettings();
    } else if (from == imaging) {
        basic->setButton(imaging->checkedIndex());
    } else {
        imagingTab->clearDialogSettings(1);
    }
}

void VelDialog::setConstraints()
{
    constraintPass->run();
}

void VelDialog::requestPrinterCheck()
{
    if (printerCheckRunning) {
        // One at a time: the edits meanwhile get one more check, not one each.
        printerCheckAgain = true;
        return;
    }
    printerCheckAgain = false;
    printerCheckRunning = true;
    const quint64 generation = printerTab->listingGeneration();
    const auto ask = [generation] {
        // The check's own limit: it never marks an action of the window silent.
        const CupsWaitLimit::Join apart{CupsWaitLimit::Shared()};
        const CupsWaitLimit limit;
        PrinterCheck check;
        check.generation = generation;
        const DestinationNames::Listing listing = DestinationNames::fetch();
        check.answered = listing.answered();
        check.installed = listing.names();
        return check;
    };
    // The last check has answered; its thread ends at once, if it has not yet.
    if (printerCheckThread.joinable())
        printerCheckThread.join();
    QFutureInterface<PrinterCheck> answer;
    answer.reportStarted();
    printerCheck->setFuture(answer.future());
    try {
        printerCheckThread = std::thread([answer, ask]() mutable {
            answer.reportResult(ask());
            answer.reportFinished();
        });
    } catch (const std::system_error &) {
        // No thread to spare: asked here, within the CUPS bound, and answered
        // through the event loop as a thread's answer is, so that the next
        // check can start.
        answer.reportResult(ask());
        answer.reportFinished();
    }
}

void VelDialog::printerCheckDone()
{
    printerCheckRunning = false;
    if (printerCheckAgain) {
        requestPrinterCheck();
        return;
    }
    actOnPrinterCheck(printerCheck->result());
}

void VelDialog::actOnPrinterCheck(const PrinterCheck &check)
{
    printerCheckDeferred = false;
    // No answer says nothing about the printers: the list stays as it is, and
    // an edit has nothing to report. A listing since then compared anew.
    if (!check.answered || check.generation != printerTab->listingGeneration()) {
        recheckWhileUnsure();
        return;
    }
    const bool changed = check.installed != listedPrinters;
    if (!changed && !deviceUnsure)
        return;
    // A window that goes has no list to mend.
    if (state == WindowState::Closing || state == WindowState::Closed)
        return;
    // Not in the middle of something: an action, a box the user answers, or
    // a failure still to be told. The answer keeps until then; CUPS is not
    // asked again for it.
    if (state != WindowState::Idle || failureUntold() || QApplication::activeModalWidget()) {
        printerCheckDeferred = true;
        QTimer::singleShot(BusyWait::kMomentMs, this, [this, check] { actOnPrinterCheck(check); });
        return;
    }
    const Action mend(*this);
    CupsWaitLimit limit;
    if (!changed) {
        showHeldDevice();
        return;
    }
    const bool gone = !currentOptionModel || (listedPrinters.contains(currentOptionModel->printerName())
                                              && !check.installed.contains(currentOptionModel->printerName()));
    printerTab->refreshPrinterList();
    recheckWhileUnsure();
    if (CupsWaitLimit::serverSilent())
        return;
    if (gone)
        dropPrinterWithNotice();
}

bool VelDialog::hasPendingWork() const
{
    return !reports.isEmpty() || reportsScheduled || state == WindowState::Reporting
           || state == WindowState::Closing || printerCheckRunning || printerCheckDeferred;
}

void VelDialog::report(const QString &title, const QString &text, QMessageBox::Icon icon, const QString &details)
{
    Report next;
    next.title = title;
    next.text = text;
    next.icon = icon;
    next.details = details;
    queueReport(next);
}

void VelDialog::queueReport(const Report &next)
{
    if (state == WindowState::Closed || TerminationSignals::received())
        return;
    if (state == WindowState::Closing && next.kind == Report::Kind::Answer)
        return;
    if (next.replaces && !next.group.isEmpty()) {
        reports.erase(std::remove_if(reports.begin(), reports.end(),
                                     [&](const Report &pending) { return pending.group == next.group; }),
                      reports.end());
    }
    for (const Report &pending : qAsConst(reports)) {
        if (pending.title == next.title && pending.text == next.text && !pending.dress && !next.dress)
            return;
    }
    reports.append(next);
    // An action shows what it has to tell once it is over; boxes already up,
    // or a close under way, take this one after theirs.
    if (state == WindowState::Idle)
        scheduleReports();
}

void VelDialog::scheduleReports(int delayMs)
{
    if (reportsScheduled)
        return;
    reportsScheduled = true;
    // Never at once: the input the window system queued while the window was
    // held (a close, Escape, Cancel) is taken first, so that a close reaches
    // a window no box blocks yet.
    QTimer::singleShot(delayMs, this, &VelDialog::showReports);
}

bool VelDialog::failureUntold() const
{
    return std::any_of(reports.cbegin(), reports.cend(),
                       [](const Report &r) { return r.kind == Report::Kind::Failure; });
}

void VelDialog::showReports()
{
    reportsScheduled = false;
    // An action, or boxes already up: they take the reports when they are done.
    if (state != WindowState::Idle && state != WindowState::Closing)
        return;
    // Whatever else is ready to run (above all the window system's input: a
    // close, Escape) runs first, whichever source the event dispatcher would
    // serve first in one turn; a source that is never at rest costs a
    // bounded delay.
    if (reportDeferrals < kReportDeferrals && QAbstractEventDispatcher::instance()->hasPendingEvents()) {
        ++reportDeferrals;
        scheduleReports(kReportDeferralMs);
        return;
    }
    reportDeferrals = 0;
    if (state == WindowState::Idle)
        state = WindowState::Reporting;
    // After a termination signal no box opens: it would hold the end.
    while (!reports.isEmpty() && !TerminationSignals::received() && state != WindowState::Closed) {
        const Report next = reports.takeFirst();
        const bool closing = state == WindowState::Closing;
        if (closing && next.kind == Report::Kind::Answer)
            continue;
        if (closing && next.kind == Report::Kind::Success && !pendingClose.tellSuccess)
            continue;
        showReportBox(next);
    }
    reports.clear();
    if (state == WindowState::Closing)
        finishClose();
    else if (state == WindowState::Reporting)
        state = WindowState::Idle;
}

void VelDialog::showReportBox(const Report &next)
{
    QMessageBox box;
    box.setIcon(next.icon);
    box.setWindowTitle(next.title);
    fitTitle(&box);
    box.setText(next.text);
    box.setDetailedText(next.details);
    box.setMinimumSize(100, 100);
    if (next.dress)
        next.dress(box);
    box.exec();
    // A question answered while a close came is not acted on.
    if (next.answered && state != WindowState::Closing && !TerminationSignals::received())
        next.answered(box);
}

void VelDialog::finishClose()
{
    state = WindowState::Closed;
    reports.clear();
    QDialog::done(pendingClose.result);
}

void VelDialog::done(int result)
{
    switch (state) {
    case WindowState::Closed:
    case WindowState::Closing:
        return;
    case WindowState::Acting:
    case WindowState::Reporting:
        // The action, or the boxes, end first; then the failures left are
        // told and the window goes.
        pendingClose = {result, false};
        state = WindowState::Closing;
        return;
    case WindowState::Idle:
        break;
    }
    // What went wrong is told before the window goes; that all went well, or
    // an answer that came meanwhile, is not worth holding a close for.
    if (failureUntold() && !TerminationSignals::received()) {
        pendingClose = {result, false};
        state = WindowState::Closing;
        scheduleReports();
        return;
    }
    pendingClose = {result, false};
    finishClose();
}

void VelDialog::dropPrinterWithNotice()
{
    unselectPrinters();
    Report next;
    next.title = tr("Error");
    next.text = tr("It looks like your installed printers have changed.\nReloading list now.");
    next.kind = Report::Kind::Answer;
    queueReport(next);
}

void VelDialog::reportSilentServer()
{
    if (!CupsWaitLimit::firstReport())
        return;
    const QString refusal = CupsWaitLimit::refusal();
    if (CupsWaitLimit::unreadable())
        report(tr("Error"), tr("The printing system (CUPS) sent an answer that could not be read: %1").arg(refusal));
    else if (CupsConnection::isRedirect(refusal) || CupsConnection::isNotTls(refusal))
        report(tr("Error"), refusal);
    else if (!refusal.isEmpty())
        report(tr("Error"), tr("The printing system (CUPS) refused the request: %1").arg(refusal));
    else
        report(tr("Error"), tr("The printing system (CUPS) does not answer. Please try again later."));
}

void VelDialog::reportUnreadPrinter(const QString &queue)
{
    if (!CupsWaitLimit::firstReport())
        return;
    report(tr("Error"), tr("The printer %1 could not be read in time.\nClick it again to try once more.").arg(queue));
}

void VelDialog::reportOwnFailure(const QString &queue, const QString &cause)
{
    report(tr("Error"), tr("The printer %1 could not be read: receiving it failed on this computer.\n%2").arg(queue, cause));
}

void VelDialog::printerReplaced(const QString &queue)
{
    // The name stayed but the printer behind it is another: the pages hold
    // options of a queue that is gone, and nothing of them was written.
    tabWidget->setCurrentIndex(0);
    printerTab->refreshPrinterList();
    unselectPrinters();
    report(tr("Error"),
           tr("The printer %1 has changed in the printing system; nothing was applied.\nReloading list now.").arg(queue));
}

void VelDialog::printerGone(const QString &queue)
{
    // The pages show options of a queue that is gone: none stays chosen, and
    // the list shows what CUPS has now. One event, one box.
    tabWidget->setCurrentIndex(0);
    printerTab->refreshPrinterList();
    unselectPrinters();
    report(tr("Error"), tr("The printer %1 is no longer installed; nothing was applied.\nReloading list now.").arg(queue));
}

void VelDialog::showWriteError()
{
    // A write that failed because the queue went is told as that, once.
    const QString name = currentOptionModel ? currentOptionModel->printerName() : QString();
    if (!name.isEmpty()) {
        CupsWaitLimit limit;
        CupsQueues::Presence presence = CupsQueues::Presence::Unknown;
        BusyWait::run([&] { presence = CupsQueues::presence(name); });
        if (presence == CupsQueues::Presence::Absent) {
            printerGone(name);
            return;
        }
        // No answer about the queue: what failed may be CUPS, not the queue.
        if (presence == CupsQueues::Presence::Unknown) {
            reportSilentServer();
            return;
        }
    }
    report(tr("Error"), tr("Error: Printer does not exist or lpoptions failed."));
    tabWidget->setCurrentIndex(0);
    requestPrinterCheck();
}

bool VelDialog::writeTolpoptions(const QueuePpd *fetched)
{
    if (!currentOptionModel)
        return false;
    const QString name = currentOptionModel->printerName();
    CupsWaitLimit limit;
    CupsQueues::Presence presence = CupsQueues::Presence::Unknown;
    // The PPD as CUPS has it now, read from a copy that is already deleted.
    QueueOptions ppd;
    if (fetched) {
        // CUPS served the queue's PPD within this action: an answer that the
        // queue is there, and the PPD to check the values against.
        presence = CupsQueues::Presence::Installed;
        ppd = QueueOptions::read(*fetched);
    } else {
        BusyWait::run([&] {
            presence = CupsQueues::presence(name);
            if (presence == CupsQueues::Presence::Installed)
                ppd = QueueOptions::fetch(name);
        });
    }
    // Not CUPS's doing: its answer came whole and does not open, or our side
    // could not take it in.
    if (!ppd.failure.isEmpty()) {
        reportOwnFailure(name, ppd.failure);
        return false;
    }
    if (ppd.unreadable) {
        report(tr("Warning"), PrinterTab::unreadText({name}), QMessageBox::Warning);
        return false;
    }
    // Only CUPS's answer that the queue is gone says so; no answer says nothing.
    if (CupsWaitLimit::serverSilent() || presence == CupsQueues::Presence::Unknown
        || (presence == CupsQueues::Presence::Installed && ppd.reply != CupsReply::Answered)) {
        reportSilentServer();
        return false;
    }
    if (presence == CupsQueues::Presence::Absent) {
        printerGone(name);
        return false;
    }
    // Another model's PPD behind the same name: the pages are the old one's.
    if (ppd.fetched && (!ppd.maker || (!ppd.model.isNull() && ppd.model != currentOptionModel->modelName()))) {
        printerReplaced(name);
        return false;
    }
    const OptionMap &map = optionCollector->collect();
    QList<QPair<QString, QString>> options;
    for (const QueueOptions::Option &option : ppd.options) {
        const QString value = map.value(option.keyword);
        if (value.isEmpty())
            continue;
        // Only a value that is a choice of our own model tells the queue was
        // replaced; typed values (texts, codes, numbers) are no choice anywhere.
        const zOption *known = currentOptionModel->option(option.keyword);
        if (known && known->hasChoice(value) && !QueueOptions::accepts(option, value)) {
            printerReplaced(name);
            return false;
        }
        options.append({option.keyword, value});
    }
    if (!ppd.fetched) {
        showWriteError();
        return false;
    }
    // Logins and access codes go into the user's CUPS options file, which
    // no other local user may then read.
    static const QStringList credentials{QStringLiteral("UserLoginName"), QStringLiteral("UserLoginPass"),
                                         QStringLiteral("AccessCode"), QStringLiteral("CustomBoxPassword"),
                                         QStringLiteral("QTX_password")};
    bool ownerOnly = false;
    for (const auto &option : qAsConst(options))
        ownerOnly = ownerOnly || credentials.contains(option.first);
    // The settings file is what the pages show at the next start, so it is
    // written only once CUPS holds the new defaults: a write that did not
    // reach CUPS leaves both as they were, and so alike.
    LpOptionsRunner::FileReport fileReport;
    const LpOptionsRunner::Outcome outcome
        = LpOptionsRunner::setDefaults(name, options, LpOptionsRunner::kTimeoutMs, ownerOnly, &fileReport);
    const QString optionsFile = QDir::toNativeSeparators(LpOptionsRunner::userOptionsFile());
    // However many entries or values, a box of a few lines: the rest in its details.
    const NameList lost = NameList::of(fileReport.lost, NameList::Layout::Inline);
    QString fileLoss;
    if (!fileReport.lost.isEmpty())
        fileLoss = tr("Your defaults for %1 could not be put back.\nThey were lost from your CUPS options file\n"
                      "%2\nPlease set them again.")
                       .arg(lost.shown, optionsFile);
    // Not known to be lost, so never told as a loss.
    const QString fileUnchecked = fileReport.unchecked && fileLoss.isEmpty()
        ? tr("Your CUPS options file\n%1\nis too large to be checked: settings of other printers that "
             "writing may have removed from it could not be restored.")
              .arg(optionsFile)
        : QString();
    // lpoptions alone writes the same line: applying again cannot help.
    QStringList unreadCaptions;
    // Settings, as the pages show them: one page setting may travel under several names.
    for (const QString &name : qAsConst(fileReport.unread)) {
        const QString caption = optionCaption(name);
        if (!unreadCaptions.contains(caption))
            unreadCaptions.append(caption);
    }
    const NameList unreadList = NameList::of(unreadCaptions, NameList::Layout::Inline);
    const QString unread = fileReport.unread.isEmpty()
        ? QString()
        : tr("Your CUPS options file\n%1\nholds the printer's defaults on a line too long for the printing "
             "system (CUPS) to read whole, so CUPS does not see these settings: %2.")
              .arg(optionsFile, unreadList.shown);
    // A loss with the values applied is told in the one box that says so;
    // with a failure it is told beside the failure.
    if (outcome != LpOptionsRunner::Outcome::Confirmed) {
        if (!fileLoss.isEmpty())
            report(tr("Error"), fileLoss, QMessageBox::NoIcon, lost.details);
        if (!fileUnchecked.isEmpty())
            report(tr("Error"), fileUnchecked);
    }
    switch (outcome) {
    case LpOptionsRunner::Outcome::Confirmed:
        break;
    case LpOptionsRunner::Outcome::PrinterGone:
        printerGone(name);
        return false;
    case LpOptionsRunner::Outcome::FileNotRegular:
        report(tr("Error"), LpOptionsRunner::optionsFileProblem());
        return false;
    case LpOptionsRunner::Outcome::Unanswered:
        CupsWaitLimit::markSilent();
        reportSilentServer();
        return false;
    case LpOptionsRunner::Outcome::NotConfirmed:
        report(tr("Error"), tr("The printing system (CUPS) did not keep the printer's new defaults.\n"
                               "Please apply them again."));
        tabWidget->setCurrentIndex(0);
        requestPrinterCheck();
        return false;
    case LpOptionsRunner::Outcome::FileNotWritten:
        // Applying again cannot help: the file is what failed.
        report(tr("Error"), tr("The printing system (CUPS) did not keep the printer's new defaults.\n"
                               "Your CUPS options file\n%1\ncannot be written.")
                                .arg(QDir::toNativeSeparators(LpOptionsRunner::userOptionsFile())));
        return false;
    case LpOptionsRunner::Outcome::LineTooLong:
        report(tr("Error"), unread, QMessageBox::NoIcon, unreadList.details);
        return false;
    case LpOptionsRunner::Outcome::Failed:
        showWriteError();
        return false;
    }
    // lpoptions takes any queue name: one removed meanwhile is not
    // "applied", and its settings file is not written. No answer here leaves
    // what the read-back found: CUPS held the values.
    DestinationNames::Listing listing = fileReport.listing;
    if (!fileReport.listed)
        BusyWait::run([&] { listing = DestinationNames::fetch(); });
    if (listing.answered() && !listing.names().contains(name)) {
        printerGone(name);
        return false;
    }
    // The printer has its defaults even when our own copy cannot be stored;
    // the user then hears exactly which file failed and why.
    const bool stored = writeProfileFile(userSettingsDir + name + QLatin1String(".cfg"), map, true);
    // Another queue came or went during the write: the list shows it now.
    if (listing.answered() && listing.names() != listedPrinters)
        printerTab->refreshPrinterList();
    const QString storeError = stored ? QString() : UserFiles::lastError();
    cleanAppPrintSettings(map);
    if (!stored) {
        report(tr("Warning"),
               tr("The printer's defaults were set, but your settings could not be saved.\n%1").arg(storeError),
               QMessageBox::Warning);
    }
    if (!fileLoss.isEmpty())
        report(tr("Warning"),
               tr("The printer's defaults were set, but not all of your CUPS options file was kept.\n%1").arg(fileLoss),
               QMessageBox::Warning, lost.details);
    if (!fileUnchecked.isEmpty())
        report(tr("Warning"), fileUnchecked, QMessageBox::Warning);
    if (!unread.isEmpty())
        report(tr("Warning"), unread, QMessageBox::Warning, unreadList.details);
    return stored && fileLoss.isEmpty() && fileUnchecked.isEmpty() && unread.isEmpty();
}

QString VelDialog::optionCaption(const QString &keyword) const
{
    for (const Tab *page : pages) {
        const QString caption = page->optionCaption(keyword);
        if (!caption.isEmpty())
            return caption;
    }
    // An option no page captions (or none at all): the printer's own words
    // for it, else its name.
    const zOption *option = currentOptionModel ? currentOptionModel->option(keyword) : nullptr;
    return option && !option->text().isEmpty() ? option->text() : keyword;
}

void VelDialog::showSuccess()
{
    Report next;
    next.title = tr("Success");
    next.text = tr("Settings applied.");
    next.kind = Report::Kind::Success;
    queueReport(next);
}

VelDialog::ApplyResult VelDialog::applyChanges()
{
    // One action at a time, and none before the last one's failure is told:
    // an Apply or OK queued behind a failing one is not a second attempt.
    if (state != WindowState::Idle || failureUntold())
        return ApplyResult::Failed;
    const Action apply(*this);
    CupsWaitLimit limit;
    printerTab->refreshPrinterList();
    if (!currentOptionModel) {
        report(QString(), tr("Select a printer."));
        return ApplyResult::NoPrinter;
    }
    if (CupsWaitLimit::serverSilent()) {
        reportSilentServer();
        return ApplyResult::Failed;
    }
    // Changed installable options need root: the prompt's tool writes them,
    // and the page options follow only after it succeeded.
    const ApplyResult result = printerTab->hasDeviceChanges() ? requestPrivilegedWrite()
                                                              : (writeTolpoptions() ? ApplyResult::Written
                                                                                    : ApplyResult::Failed);
    if (result != ApplyResult::Written || !currentOptionModel)
        return ApplyResult::Failed;
    showSuccess();
    return ApplyResult::Written;
}

void VelDialog::slotButtonApply()
{
    applyChanges();
}

VelDialog::ApplyResult VelDialog::requestPrivilegedWrite()
{
    QString args;
    for (const auto &entry : printerTab->collectOptions())
        args += entry.first + QLatin1Char('=') + entry.second + QLatin1Char(' ');
    return runPasswordPrompt(args);
}

VelDialog::ApplyResult VelDialog::runPasswordPrompt(const QString &args)
{
    PasswordPrompt prompt(this, args);
    prompt.setWindowTitle(tr("Password Prompt"));
    prompt.leaveOutcomeToCaller();
    // Closed without an attempt: nothing happened, nothing to tell.
    if (prompt.exec() != QDialog::Accepted)
        return ApplyResult::Failed;
    // After a termination signal nothing of the action goes on.
    if (TerminationSignals::pending())
        return ApplyResult::Failed;
    switch (prompt.outcome()) {
    case PrivilegedRunner::Outcome::Stored:
        savePrinterTabSettings();
        // OK closes the window only when the page options reached CUPS too;
        // a failed write has told why and keeps every change on screen.
        return writeTolpoptions() ? ApplyResult::Written : ApplyResult::Failed;
    case PrivilegedRunner::Outcome::Unsure:
    case PrivilegedRunner::Outcome::Interrupted:
    case PrivilegedRunner::Outcome::Unfinished: {
        // lpadmin's request may have reached CUPS before the answer failed,
        // the tool was ended or lpadmin was: what CUPS holds, once it
        // answers, says what happened.
        QHash<QString, QString> held;
        const CupsReply reply = currentOptionModel
            ? readHeldDevice(currentOptionModel->printerName(), &held) : CupsReply::Unanswered;
        bool made = reply == CupsReply::Answered;
        for (const auto &entry : printerTab->collectOptions())
            made = made && held.value(entry.first) == entry.second;
        if (made) {
            savePrinterTabSettings();
            return writeTolpoptions() ? ApplyResult::Written : ApplyResult::Failed;
        }
        if (reply == CupsReply::Answered) {
            // CUPS answers, without the change: it was not made. Only the
            // tool's silence says CUPS had stopped answering.
            switch (prompt.outcome()) {
            case PrivilegedRunner::Outcome::Unfinished:
                report(tr("Error"), tr("The installed options were not changed: lpadmin did not finish in time."));
                break;
            case PrivilegedRunner::Outcome::Interrupted:
                report(tr("Error"), tr("The installed options were not changed: the tool that changes them was "
                                       "ended while it wrote them, and the printing system (CUPS) does not hold "
                                       "the change."));
                break;
            default:
                report(tr("Error"), tr("The installed options were not changed: the printing system (CUPS) answers "
                                       "again and does not hold the change."));
                break;
            }
            return ApplyResult::Failed;
        }
        CupsWaitLimit::markSilent();
        deviceUnsure = true;
        printerTab->holdUnsureDevice();
        report(tr("Error"), tr("The printing system (CUPS) did not answer, so the installed options may or may not "
                               "have been changed.\nThe Printer page shows what CUPS holds once it answers again."));
        tabWidget->setCurrentIndex(0);
        requestPrinterCheck();
        return ApplyResult::Failed;
    }
    case PrivilegedRunner::Outcome::Unanswered:
        // Nothing reached CUPS that could change anything.
        CupsWaitLimit::markSilent();
        reportSilentServer();
        return ApplyResult::Failed;
    case PrivilegedRunner::Outcome::Refused:
    case PrivilegedRunner::Outcome::NotStarted:
    case PrivilegedRunner::Outcome::NotStored:
    case PrivilegedRunner::Outcome::ToolFailed:
    case PrivilegedRunner::Outcome::Damaged:
    case PrivilegedRunner::Outcome::OtherDriver:
    case PrivilegedRunner::Outcome::Failed: {
        Report next;
        next.title = PasswordPrompt::refusalTitle();
        next.text = PasswordPrompt::outcomeText(prompt.outcome(), prompt.methodName());
        next.details = PasswordPrompt::outcomeDetails(prompt.outcome(), prompt.outcomeWords());
        queueReport(next);
        return ApplyResult::Failed;
    }
    }
    return ApplyResult::Failed;
}

CupsReply VelDialog::readHeldDevice(const QString &queue, QHash<QString, QString> *held)
{
    QueueOptions ppd;
    BusyWait::run([&] {
        const CupsWaitLimit::Join apart{CupsWaitLimit::Shared()};
        const CupsWaitLimit limit;
        ppd = QueueOptions::fetch(queue);
    });
    for (const QueueOptions::Option &option : qAsConst(ppd.options))
        held->insert(option.keyword, option.defaultChoice);
    // A PPD that does not open tells nothing of what CUPS holds.
    return ppd.unreadable ? CupsReply::Refused : ppd.reply;
}

void VelDialog::showHeldDevice()
{
    if (!currentOptionModel) {
        deviceUnsure = false;
        return;
    }
    QHash<QString, QString> held;
    // Still no answer: the next check asks again.
    if (readHeldDevice(currentOptionModel->printerName(), &held) != CupsReply::Answered) {
        recheckWhileUnsure();
        return;
    }
    deviceUnsure = false;
    printerTab->showHeldDevice(held);
    setConstraints();
}

void VelDialog::recheckWhileUnsure()
{
    if (!deviceUnsure || unsureRecheckScheduled)
        return;
    unsureRecheckScheduled = true;
    QTimer::singleShot(kUnsureRecheckMs, this, [this] {
        unsureRecheckScheduled = false;
        if (deviceUnsure && state != WindowState::Closing && state != WindowState::Closed)
            requestPrinterCheck();
    });
}

void VelDialog::savePrinterTabSettings()
{
    printerTab->saveDeviceSettings();
}

void VelDialog::accept()
{
    if (state != WindowState::Idle || failureUntold())
        return;
    // A failed write keeps the window and every change in it; the box says why.
    if (applyChanges() == ApplyResult::Failed)
        return;
    if (state != WindowState::Idle)
        return;
    if (reports.isEmpty()) {
        done(QDialog::Accepted);
        return;
    }
    // The user waits for what the OK came to, success included; then the window goes.
    pendingClose = {QDialog::Accepted, true};
    state = WindowState::Closing;
    scheduleReports();
}

void VelDialog::cleanAppPrintSettings(const OptionMap &options)
{
    AppSettingsCleaner cleaner(&options);
    cleaner.findFiles();
    cleaner.apply();
}
