/*
 * Runs this test binary again as a child with --as-app, where main builds the real VelDialog under
 * a QApplication. Run as root, the child must print the one box it shows and exit 0. Getting past
 * the constructor would instead print "constructed" and return 3. The child's USER is built from
 * this process's id, so the test can check afterwards that no folder of that name appeared under
 * /usr/share/velmora.
 */
#include "globals.h"
#include "veldialog.h"

#include <QtTest>

#include <QMessageBox>
#include <unistd.h>

// Builds the main dialog in a child process: as root it must show one box and
// end the process with status 0 before touching any file.
class tst_RootRefusal : public QObject
{
    Q_OBJECT

private slots:
    void refusesRoot();
};

static int runAsApp(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTimer poll;
    // app.exec() is never called, so the timer only fires inside a modal box's own event loop
    // during the dialog's construction. Each box found is printed as title|text and accepted.
    QObject::connect(&poll, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            printf("%s|%s\n", qPrintable(box->windowTitle()), qPrintable(box->text()));
            fflush(stdout);
            box->accept();
        }
    });
    poll.start(20);
    VelDialog dialog;
    printf("constructed\n");
    // Reached only if construction returns; the extra line and status 3 make both of the parent's
    // checks fail.
    return 3;
}

void tst_RootRefusal::refusesRoot()
{
    if (geteuid() != 0)
        QSKIP("needs to run as root");
    const QString user = QStringLiteral("qbroot-%1").arg(QCoreApplication::applicationPid());
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("USER", user);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--as-app"});
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()),
             QStringLiteral("Quillboard|Please do not run Velmora Quillboard as root.\n"));
    QVERIFY(!QFileInfo::exists("/usr/share/velmora/" + user));
}

int main(int argc, char **argv)
{
    // The first argument picks the child's role before QTest sees the arguments.
    if (argc > 1 && qstrcmp(argv[1], "--as-app") == 0)
        return runAsApp(argc, argv);
    QCoreApplication app(argc, argv);
    tst_RootRefusal test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_rootrefusal.moc"
