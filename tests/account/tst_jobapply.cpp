/*
 * Runs the Job page end to end inside the full VelDialog against a live CUPS queue. Before each
 * test init starts the shared DialogTestEnv and cleanup finishes it. A test adds a uniquely named
 * queue from the jobpage.ppd fixture, opens a dialog, chooses the queue, edits Job page widgets
 * looked up by accessible name, and then clicks Apply or re-runs setConstraints. Results are read
 * back from three places: the queue defaults as CUPS reports them, the per-queue .cfg file under
 * env.userDir, and the boxes a ModalCloser recorded in closer.seen.
 */
#include "credentialcipher.h"
#include "dialogtestenv.h"
#include "globals.h"
#include "jobtab.h"
#include "modalcloser.h"
#include "testfiles.h"
#include "userlogintab.h"
#include "veldialog.h"
#include "velcheckboxbutton.h"
#include "veltabwidget.h"
#include "widgetfinder.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

// The Job page inside the real main dialog against the real cupsd.
class tst_JobApply : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before and cleanup after every test function, so each test gets a fresh
    // environment and its queues and files do not carry over into the next.
    void init() { env.start("qbjob"); }
    void cleanup() { env.finish(); }
    void jobTabFollowsPublishing();
    void applyWritesStorageAndNotice();
    void conflictsDisableTheApplyButtons_data();
    void conflictsDisableTheApplyButtons();
    void applyWritesAccountingAndLogin();
    void userLoginPageStaysHidden();

private:
    // Fetches a standard button from the first QDialogButtonBox that findChild meets below the
    // dialog; Ok and Apply are the ones the tests read to see whether a conflict blocks applying.
    static QPushButton *stdButton(VelDialog &dialog, QDialogButtonBox::StandardButton which)
    {
        return dialog.findChild<QDialogButtonBox *>()->button(which);
    }
    // Collapses runs of whitespace and splits on single blanks so each entry is a whole list item;
    // for example "a=1  b=2\n" becomes {"a=1", "b=2"}, and contains("b=2") then matches only that
    // complete entry, never a longer one such as "b=20".
    static QStringList defaults(const QString &queue)
    {
        return DialogTestEnv::defaultsOf(queue).simplified().split(' ');
    }
    static JobTab *jobTab(VelDialog &dialog) { return dialog.findChild<JobTab *>(); }
    template <typename T>
    static T *get(VelDialog &dialog, const char *name)
    {
        // Searches only the Job page's subtree by accessible name; the account list and its editor
        // opened from the page are also looked up through this.
        return findByAccessibleName<T>(jobTab(dialog), QLatin1String(name));
    }
    QString addQueue()
    {
        const QString queue = TestQueues::uniqueName("qb_job");
        // Yields an empty name when the queue cannot be added, which every caller turns into a
        // failed QVERIFY before any dialog opens.
        return env.queues->add(queue, DialogTestEnv::fixture("jobpage.ppd")) ? queue : QString();
    }

    DialogTestEnv env;
};

// Builds a dialog without choosing a queue: page order is compared by class name, the Job page
// must sit right after the Publishing page, its tab index must match its place in pageList, and
// with no queue chosen its tab is disabled.
void tst_JobApply::jobTabFollowsPublishing()
{
    VelDialog dialog;
    JobTab *page = jobTab(dialog);
    QVERIFY(page);
    const QList<Tab *> pages = dialog.pageList();
    QStringList order;
    for (Tab *each : pages)
        order << QLatin1String(each->metaObject()->className());
    QCOMPARE(order, (QStringList{"PrinterTab", "GeneralTab", "BookletTab", "FinishingTab", "ImagingTab",
                                 "PublishingTab", "JobTab", "WatermarkTab", "QTXTab"}));
    QCOMPARE(dialog.tabs()->indexOf(page), pages.indexOf(page));
    QVERIFY(!dialog.tabs()->isTabEnabled(dialog.tabs()->indexOf(page)));
}

void tst_JobApply::applyWritesStorageAndNotice()
{
    const QString queue = addQueue();
    QVERIFY(!queue.isEmpty());
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    // Choosing a queue whose PPD has the job options enables the tab that stays disabled in
    // jobTabFollowsPublishing.
    QVERIFY(dialog.tabs()->isTabEnabled(dialog.tabs()->indexOf(jobTab(dialog))));
    // The first visit stored the PPD defaults.
    QVERIFY(defaults(queue).contains("ZVCollate1=None"));

    get<VelCheckBoxButton>(dialog, "chkButZVCollate1")->setChecked(true);
    QComboBox *modes = DialogTestEnv::combo(dialog, "cmbBxJobStorage");
    // "Proof and hold" is written to CUPS as ZVCollate1=Proof, which is checked below both in the
    // defaults and in the lpoptions -l listing.
    modes->setCurrentIndex(modes->findText("Proof and hold"));
    get<VelCheckBoxButton>(dialog, "chkButJobEmail")->setChecked(true);
    get<QLineEdit>(dialog, "lnEditJobEmail")->setText("ops@example.com");
    // Index 1 of the overwrite box becomes JobDate=false; the job name box keeps index 0, which
    // gives JobName=off.
    DialogTestEnv::combo(dialog, "cmbBxOverwrite")->setCurrentIndex(1);
    QVERIFY(stdButton(dialog, QDialogButtonBox::Apply)->isEnabled());
    stdButton(dialog, QDialogButtonBox::Apply)->click();
    QVERIFY(DialogTestEnv::settle(dialog));

    // Exactly one box is recorded, the success notice; any error box would add an entry and fail
    // this comparison.
    QCOMPARE(closer.seen, QStringList{"Success|Settings applied."});
    const QStringList written = defaults(queue);
    for (const char *entry : {"ZVCollate1=Proof", "Email=ops@example.com", "JobDate=false", "JobName=off"})
        QVERIFY2(written.contains(QLatin1String(entry)), entry);
    QString listed;
    // lpoptions -l lists each option's choices with the current one prefixed by an asterisk, so
    // "*Proof " confirms the stored default from the CUPS side; the listing is printed if the
    // check fails.
    QVERIFY(TestQueues::run("lpoptions", {"-p", queue, "-l"}, &listed));
    QVERIFY2(listed.contains("*Proof "), qPrintable(listed));
    // Synthetic switches stay in the settings file.
    QVERIFY(!DialogTestEnv::defaultsOf(queue).contains("cJobStore"));
    // The switch lands in the queue's own .cfg file instead, matched with its trailing newline so
    // that True is the whole value.
    QVERIFY(readBytes(env.userDir + queue + ".cfg").contains("cJobStore=True\n"));
}

void tst_JobApply::conflictsDisableTheApplyButtons_data()
{
    // Each row names one way to put the page into conflict; the test then types the value in
    // fixText, which must clear it.
    QTest::addColumn<QString>("conflict");
    QTest::newRow("private print code of 3") << "private";
    QTest::newRow("custom box without number") << "box";
    QTest::newRow("e-mail notice without address") << "email";
    QTest::newRow("stored address with a quote") << "quote";
    QTest::newRow("custom job name empty") << "name";
    QTest::newRow("user login without name") << "login";
}

void tst_JobApply::conflictsDisableTheApplyButtons()
{
    QFETCH(QString, conflict);
    const QString queue = addQueue();
    QVERIFY(!queue.isEmpty());
    // This row seeds the stored address before the dialog opens, so the quote arrives by loading
    // rather than by typing.
    if (conflict == "quote")
        QVERIFY(writeBytes(env.userDir + queue + ".cfg", "cEmail=True\nEMailNotification=a\"b@example.com\n"));
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QComboBox *modes = DialogTestEnv::combo(dialog, "cmbBxJobStorage");
    QLineEdit *fix = nullptr;
    QString fixText;
    if (conflict == "private" || conflict == "box") {
        get<VelCheckBoxButton>(dialog, "chkButZVCollate1")->setChecked(true);
        // Private print gets three typed digits, one short of a valid access code; the box row
        // leaves the box number empty. Typing fixText later gives a four-digit code or box 12.
        const bool box = conflict == "box";
        modes->setCurrentIndex(modes->findText(box ? "Custom box" : "Private print"));
        fix = get<QLineEdit>(dialog, box ? "lnEditBoxNumber" : "lnEditJobStorage");
        fixText = box ? "12" : "1234";
        if (!box)
            QTest::keyClicks(fix, "123");
        // The checks are re-run explicitly here; the other rows reach the button checks below
        // without this call.
        dialog.setConstraints();
    } else if (conflict == "email" || conflict == "quote") {
        get<VelCheckBoxButton>(dialog, "chkButJobEmail")->setChecked(true);
        fix = get<QLineEdit>(dialog, "lnEditJobEmail");
        fixText = "ops@example.com";
    } else if (conflict == "name") {
        DialogTestEnv::combo(dialog, "cmbBxJobName")->setCurrentIndex(1);
        fix = get<QLineEdit>(dialog, "lnEditJobName");
        fixText = "Report";
    } else {
        get<VelCheckBoxButton>(dialog, "chkButUserLogin")->setChecked(true);
        fix = get<QLineEdit>(dialog, "lnEditLoginUserName");
        fixText = "jo";
    }
    QVERIFY(fix);
    QVERIFY(!stdButton(dialog, QDialogButtonBox::Ok)->isEnabled());
    QVERIFY(!stdButton(dialog, QDialogButtonBox::Apply)->isEnabled());
    // The noConflicts flag from globals.h must also be false while the page is in conflict.
    QVERIFY(!noConflicts);

    // Clearing first leaves the field holding only fixText, which in the quote row also removes
    // the loaded address; setConstraints then re-runs the checks and both buttons must come back.
    fix->clear();
    QTest::keyClicks(fix, fixText);
    dialog.setConstraints();
    QVERIFY(stdButton(dialog, QDialogButtonBox::Ok)->isEnabled());
    QVERIFY(stdButton(dialog, QDialogButtonBox::Apply)->isEnabled());
    // No row opens a message box; conflicts only disable the buttons.
    QCOMPARE(closer.seen, QStringList());
}

void tst_JobApply::applyWritesAccountingAndLogin()
{
    const QString queue = addQueue();
    QVERIFY(!queue.isEmpty());
    const QString settingsPath = env.userDir + queue + ".cfg";
    // The per-user lpoptions file under the environment's home, read later to prove that no
    // credential is stored there as typed.
    const QString cupsPath = env.home() + "/.cups/lpoptions";
    {
        VelDialog dialog;
        ModalCloser closer;
        // The account list and its editor are window-modal: they stay for the test.
        closer.onModal = [](QWidget *window) { return !qobject_cast<QMessageBox *>(window); };
        QVERIFY(DialogTestEnv::choose(dialog, queue));
        get<VelCheckBoxButton>(dialog, "chkButQxManagment")->setChecked(true);
        // With index 1 the test works through the account list: butAccountID opens it and
        // cmbBxAccountID then picks an ID from it.
        DialogTestEnv::combo(dialog, "cmbBxQxManagment")->setCurrentIndex(1);
        get<QPushButton>(dialog, "butAccountID")->click();
        const QList<QPair<QString, QString>> accounts{{"4711", "Sales=East"}, {"10", "Ten"}};
        for (const auto &account : accounts) {
            get<QPushButton>(dialog, "butNewCustomAccountID")->click();
            get<QLineEdit>(dialog, "lnEditCustomAccountID")->setText(account.first);
            get<QLineEdit>(dialog, "lnEditCustomAccountIDDescription")->setText(account.second);
            // Each entry is committed with the editor's Ok; the list dialog's own Ok below closes
            // the list holding both IDs.
            get<QDialogButtonBox>(dialog, "butBoxEditCustomAccountID")->button(QDialogButtonBox::Ok)->click();
        }
        get<QDialogButtonBox>(dialog, "butBoxCustomAccountID")->button(QDialogButtonBox::Ok)->click();
        QComboBox *ids = DialogTestEnv::combo(dialog, "cmbBxAccountID");
        ids->setCurrentIndex(ids->findText("4711"));
        QVERIFY(stdButton(dialog, QDialogButtonBox::Apply)->isEnabled());
        stdButton(dialog, QDialogButtonBox::Apply)->click();
        QVERIFY(DialogTestEnv::settle(dialog));
        QCOMPARE(closer.seen, QStringList{"Success|Settings applied."});
    }
    // CUPS holds the bare account ID; the list stays in our file.
    QVERIFY2(defaults(queue).contains("QxManagment=4711"), qPrintable(DialogTestEnv::defaultsOf(queue)));
    QByteArray file = readBytes(settingsPath);
    // Each expected line is wrapped in newlines so only whole lines match: "\nQxManagment=4711\n"
    // cannot be met by a longer key such as cQxManagment or a value such as 47110. The list
    // entries are expected with 10 before 4711, not in the order they were entered.
    for (const char *line : {"\nQxManagment=4711\n", "\nCustomAccountID=4711\n",
                             "\nCustomAccountIDStore=10=Ten\nCustomAccountIDStore=4711=Sales=East\n",
                             "\nUserLogin=False\n"})
        QVERIFY2(file.contains(line), qPrintable(QString(line) + " in " + file));

    {
        // Accounting and user login exclude each other: login instead.
        VelDialog dialog;
        ModalCloser closer;
        QVERIFY(DialogTestEnv::choose(dialog, queue));
        // The reopened dialog must show the accounting state read back from the saved settings.
        QVERIFY(get<VelCheckBoxButton>(dialog, "chkButQxManagment")->isChecked());
        QCOMPARE(DialogTestEnv::combo(dialog, "cmbBxQxManagment")->currentIndex(), 1);
        QCOMPARE(DialogTestEnv::combo(dialog, "cmbBxAccountID")->currentText(), QString("4711"));
        get<VelCheckBoxButton>(dialog, "chkButQxManagment")->setChecked(false);
        get<VelCheckBoxButton>(dialog, "chkButUserLogin")->setChecked(true);
        // keyClicks types a single backslash in each value; the file check below shows how it is
        // stored.
        QTest::keyClicks(get<QLineEdit>(dialog, "lnEditLoginUserName"), "dom\\ann");
        QTest::keyClicks(get<QLineEdit>(dialog, "lnEditLoginPassword"), "Wolke\\7");
        QVERIFY(stdButton(dialog, QDialogButtonBox::Apply)->isEnabled());
        stdButton(dialog, QDialogButtonBox::Apply)->click();
        QVERIFY(DialogTestEnv::settle(dialog));
        QCOMPARE(closer.seen, QStringList{"Success|Settings applied."});
    }
    // Switching accounting off sends QxManagment=Default to CUPS, while the stored account list
    // survives in the .cfg file.
    QVERIFY2(defaults(queue).contains("QxManagment=Default"), qPrintable(DialogTestEnv::defaultsOf(queue)));
    file = readBytes(settingsPath);
    // UserLogin and cUserLogin both turn True once login replaces accounting.
    for (const char *line : {"\nQxManagment=Default\n", "\nCustomAccountIDStore=4711=Sales=East\n",
                             "\nUserLogin=True\n", "\ncUserLogin=True\n"})
        QVERIFY2(file.contains(line), qPrintable(QString(line) + " in " + file));
    QString name;
    // Takes the value after "UserLoginName=", which is 14 characters long, hence mid(14); if the
    // key appeared twice, the last line would win.
    for (const QByteArray &line : file.split('\n')) {
        if (line.startsWith("UserLoginName="))
            name = QString::fromUtf8(line.mid(14));
    }
    // Deciphered, the stored name holds the backslash doubled, dom\\ann, while the field on the
    // next visit shows the single backslash that was typed.
    QCOMPARE(QString::fromUtf8(clearCredential(name)), QString("dom\\\\ann"));
    // No credential in clear, neither in our file nor in what lpoptions keeps.
    const QByteArray cupsFile = readBytes(cupsPath);
    QVERIFY(cupsFile.contains("QxManagment=Default"));
    // The probes are parts of the typed name and password; neither file may contain them, so
    // neither credential is stored as typed.
    for (const char *clear : {"ann", "Wolke"}) {
        QVERIFY2(!file.contains(clear), clear);
        QVERIFY2(!cupsFile.contains(clear), clear);
    }

    // The next visit shows the login as typed.
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QVERIFY(!get<VelCheckBoxButton>(dialog, "chkButQxManagment")->isChecked());
    QVERIFY(get<VelCheckBoxButton>(dialog, "chkButUserLogin")->isChecked());
    QCOMPARE(get<QLineEdit>(dialog, "lnEditLoginUserName")->text(), QString("dom\\ann"));
    QCOMPARE(get<QLineEdit>(dialog, "lnEditLoginPassword")->text(), QString("Wolke\\7"));
    // With the login name restored no conflict remains, so Apply is available at once.
    QVERIFY(stdButton(dialog, QDialogButtonBox::Apply)->isEnabled());
    QCOMPARE(closer.seen, QStringList());
}

void tst_JobApply::userLoginPageStaysHidden()
{
    const QString queue = addQueue();
    QVERIFY(!queue.isEmpty());
    VelDialog dialog;
    ModalCloser closer;
    // The login page exists as a child of the dialog, but it is neither in pageList nor placed on
    // a tab.
    UserLoginTab *login = dialog.findChild<UserLoginTab *>();
    QVERIFY(login);
    QVERIFY(!dialog.pageList().contains(login));
    QCOMPARE(dialog.tabs()->indexOf(login), -1);
    dialog.show();
    // Waiting for exposure gives the widgets real geometry, which the childAt probe below relies
    // on.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    // Choosing a queue must not make the unplaced page visible.
    QVERIFY(!login->isVisible());
    // Where the unplaced page would sit, the dialog's own widgets are hit.
    QWidget *at = dialog.childAt(login->geometry().center());
    QVERIFY(at != login && !login->isAncestorOf(at));
    QCOMPARE(closer.seen, QStringList());
}

QTEST_MAIN(tst_JobApply)
#include "tst_jobapply.moc"
