#include "dialogtestenv.h"
#include "globals.h"
#include "jobtab.h"
#include "modalcloser.h"
#include "testfiles.h"
#include "veldialog.h"
#include "velcheckboxbutton.h"
#include "veltabwidget.h"
#include "widgetfinder.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The Job page inside the real main dialog against the real cupsd.
class tst_JobApply : public QObject
{
    Q_OBJECT

private slots:
    void init() { env.start("qbjob"); }
    void cleanup() { env.finish(); }
    void jobTabFollowsPublishing();
    void applyWritesStorageAndNotice();
    void conflictsDisableTheApplyButtons_data();
    void conflictsDisableTheApplyButtons();

private:
    static QPushButton *stdButton(VelDialog &dialog, QDialogButtonBox::StandardButton which)
    {
        return dialog.findChild<QDialogButtonBox *>()->button(which);
    }
    static QStringList defaults(const QString &queue)
    {
        return DialogTestEnv::defaultsOf(queue).simplified().split(' ');
    }
    static JobTab *jobTab(VelDialog &dialog) { return dialog.findChild<JobTab *>(); }
    template <typename T>
    static T *get(VelDialog &dialog, const char *name)
    {
        return findByAccessibleName<T>(jobTab(dialog), QLatin1String(name));
    }
    QString addQueue()
    {
        const QString queue = TestQueues::uniqueName("qb_job");
        return env.queues->add(queue, DialogTestEnv::fixture("jobpage.ppd")) ? queue : QString();
    }

    DialogTestEnv env;
};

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
    QVERIFY(dialog.tabs()->isTabEnabled(dialog.tabs()->indexOf(jobTab(dialog))));
    // The first visit stored the PPD defaults.
    QVERIFY(defaults(queue).contains("ZVCollate1=None"));

    get<VelCheckBoxButton>(dialog, "chkButZVCollate1")->setChecked(true);
    QComboBox *modes = DialogTestEnv::combo(dialog, "cmbBxJobStorage");
    modes->setCurrentIndex(modes->findText("Proof and hold"));
    get<VelCheckBoxButton>(dialog, "chkButJobEmail")->setChecked(true);
    get<QLineEdit>(dialog, "lnEditJobEmail")->setText("ops@example.com");
    DialogTestEnv::combo(dialog, "cmbBxOverwrite")->setCurrentIndex(1);
    QVERIFY(stdButton(dialog, QDialogButtonBox::Apply)->isEnabled());
    stdButton(dialog, QDialogButtonBox::Apply)->click();

    QCOMPARE(closer.seen, QStringList{"Success|Settings applied."});
    const QStringList written = defaults(queue);
    for (const char *entry : {"ZVCollate1=Proof", "Email=ops@example.com", "JobDate=false", "JobName=off"})
        QVERIFY2(written.contains(QLatin1String(entry)), entry);
    QString listed;
    QVERIFY(TestQueues::run("lpoptions", {"-p", queue, "-l"}, &listed));
    QVERIFY2(listed.contains("*Proof "), qPrintable(listed));
    // Synthetic switches stay in the settings file.
    QVERIFY(!DialogTestEnv::defaultsOf(queue).contains("cJobStore"));
    QVERIFY(readBytes(env.userDir + queue + ".cfg").contains("cJobStore=True\n"));
}

void tst_JobApply::conflictsDisableTheApplyButtons_data()
{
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
        const bool box = conflict == "box";
        modes->setCurrentIndex(modes->findText(box ? "Custom box" : "Private print"));
        fix = get<QLineEdit>(dialog, box ? "lnEditBoxNumber" : "lnEditJobStorage");
        fixText = box ? "12" : "1234";
        if (!box)
            QTest::keyClicks(fix, "123");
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
    QVERIFY(!noConflicts);

    fix->clear();
    QTest::keyClicks(fix, fixText);
    dialog.setConstraints();
    QVERIFY(stdButton(dialog, QDialogButtonBox::Ok)->isEnabled());
    QVERIFY(stdButton(dialog, QDialogButtonBox::Apply)->isEnabled());
    QCOMPARE(closer.seen, QStringList());
}

QTEST_MAIN(tst_JobApply)
#include "tst_jobapply.moc"
