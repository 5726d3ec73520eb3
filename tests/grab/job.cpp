#include "credentialcipher.h"
#include "globals.h"
#include "grabregistry.h"
#include "jobtab.h"
#include "pageharness.h"
#include "testfiles.h"
#include "userlogintab.h"
#include "widgetfinder.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <functional>

QB_GRAB(job, 70)
{
    auto *page = new JobTab(harness);
    harness->addPage(page);
    return page;
}

// Storage in the custom-box mode, with the page's other sections switched on.
QB_GRAB(job_custombox, 71)
{
    writeBytes(currentProfilePath, "cJobStore=True\nZVCollate1=Custom2\nCustomBox=0042\ncEmail=True\n"
                                   "EMailNotification=ops@example.com\nCustomJobName=Quarterly report\n");
    auto *page = new JobTab(harness);
    harness->addPage(page);
    return page;
}

// A user sees a dialog before clicking in it. Closed before X reported it
// mapped, the window would be focused after it is gone again (BadMatch).
static void waitUntilExposed(QWidget *dialog)
{
    QElapsedTimer clock;
    clock.start();
    while (!(dialog->windowHandle() && dialog->windowHandle()->isExposed()) && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// And sees it go before it opens again: shown again while the window manager
// still handles its unmapping, the window may stay unmapped for good.
static void waitUntilGone(QWidget *dialog)
{
    QElapsedTimer clock;
    clock.start();
    while (dialog->windowHandle() && dialog->windowHandle()->isExposed() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The account-ID list as a user fills it: opened from the page, two IDs
// added through the editor (once the harness has reloaded the page); then
// `next`, which a second timer would run too early, while the filling waits
// for the editor.
static JobTab *jobWithAccountList(PageHarness *harness, const std::function<void(JobTab *)> &next = {})
{
    auto *page = new JobTab(harness);
    harness->addPage(page);
    QTimer::singleShot(0, page, [page, next] {
        findByAccessibleName<QPushButton>(page, QStringLiteral("butAccountID"))->click();
        const QList<QPair<QString, QString>> accounts{{"4711", "Sales East"}, {"10", "Reception"}, {"9", "Print room"}};
        auto *editor = findByAccessibleName<QDialog>(page, QStringLiteral("dlgEditCustomAccountID"));
        for (const auto &account : accounts) {
            findByAccessibleName<QPushButton>(page, QStringLiteral("butNewCustomAccountID"))->click();
            waitUntilExposed(editor);
            findByAccessibleName<QLineEdit>(page, QStringLiteral("lnEditCustomAccountID"))->setText(account.first);
            findByAccessibleName<QLineEdit>(page, QStringLiteral("lnEditCustomAccountIDDescription"))
                ->setText(account.second);
            findByAccessibleName<QDialogButtonBox>(page, QStringLiteral("butBoxEditCustomAccountID"))
                ->button(QDialogButtonBox::Ok)
                ->click();
            waitUntilGone(editor);
        }
        if (next)
            next(page);
    });
    return page;
}

QB_GRAB(job_account_list, 72)
{
    return findByAccessibleName<QDialog>(jobWithAccountList(harness), QStringLiteral("dlgCustomAccountID"));
}

// The editor on a listed ID.
QB_GRAB(job_account_editor, 72)
{
    JobTab *page = jobWithAccountList(harness, [](JobTab *filled) {
        auto *table = findByAccessibleName<QTableWidget>(filled, QStringLiteral("tblCustomAccountID"));
        table->setCurrentCell(1, 0);
        findByAccessibleName<QPushButton>(filled, QStringLiteral("butEditCustomAccountID"))->click();
    });
    return findByAccessibleName<QDialog>(page, QStringLiteral("dlgEditCustomAccountID"));
}

// The User login page is never a tab: shown alone, page-sized, switched on.
// It has no window of its own in the application, so it is no window here
// either: a framed picture would show only this tool's window.
QB_GRAB(user_login, 73)
{
    writeBytes(currentProfilePath, "UserLoginName=" + storedCredential("ann").toUtf8() + "\n");
    auto *page = new UserLoginTab(harness);
    auto *window = new QWidget(harness);
    window->setAutoFillBackground(true);
    window->setFixedSize(590, 610);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    page->updateTexts();
    page->reloadPage();
    return window;
}
