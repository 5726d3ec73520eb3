// Times the clean-up of other applications' print settings on a large
// generated home, beside `find HOME -type f` on the same tree, and optionally
// a whole apply of the main dialog with that home against the real cupsd.
//
//   cleanup-bench [files] [runs] [PPD]
//
// With PPD, run as an ordinary user who may administer CUPS: it adds one
// queue made from PPD and removes it again.
#include "appsettingscleaner.h"
#include "benchsupport.h"
#include "globals.h"
#include "optionmap.h"
#include "printertab.h"
#include "veldialog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Starts the program and collects its standard output into output when one is given; true only if
// it started within 30 seconds, ended normally and exited with code 0.
bool run(const QString &program, const QStringList &args, QByteArray *output = nullptr)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForStarted(30000))
        return false;
    QByteArray out;
    // Drains standard output while the process runs so that a long listing such as find's cannot
    // fill the pipe and block the child; each wait gives up after 30 seconds and the loop checks
    // the state again.
    while (process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(30000);
        out += process.readAllStandardOutput();
    }
    // Picks up whatever arrived between the last read and the process ending.
    out += process.readAllStandardOutput();
    if (output)
        *output = out;
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only if the file opened and every byte was written; an existing file is truncated
    // first.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Eight folders per folder, four levels deep, the files spread over all of
// them; no folder is one the clean-up could skip.
int generateHome(const QString &root, int files)
{
    // The list grows level by level: first..last marks the folders added by the previous level,
    // and each of them gets eight children. With four levels that gives 1 + 8 + 64 + 512 + 4096 =
    // 4681 folders.
    QStringList dirs{root};
    for (int level = 0, first = 0; level < 4; ++level) {
        const int last = dirs.size();
        for (int d = first; d < last; ++d) {
            for (int i = 0; i < 8; ++i)
                dirs << dirs.at(d) + QStringLiteral("/%1 folder-%2").arg(level).arg(i);
        }
        first = last;
    }
    for (const QString &dir : qAsConst(dirs))
        QDir().mkpath(dir);
    // File i goes into folder i modulo the folder count, so 100000 files put about 21 in each of
    // the 4681 folders; the first failed write ends generation with -1.
    for (int i = 0; i < files; ++i) {
        if (!writeFile(dirs.at(i % dirs.size()) + QStringLiteral("/document-%1.txt").arg(i), "x\n"))
            return -1;
    }
    return dirs.size();
}

// Recreates the print settings of four other applications under root, so every timed run finds the
// same targets to clean.
void placeTargets(const QString &root)
{
    QDir().mkpath(root + "/.config/gedit");
    QDir().mkpath(root + "/.config/evince");
    QDir().mkpath(root + "/.config/eog");
    QDir().mkpath(root + "/.config/libreoffice/4/user");
    writeFile(root + "/.config/gedit/gedit-print-settings", "[Print Settings]\n");
    writeFile(root + "/.config/gedit/gedit-page-setup", "[Page Setup]\n");
    writeFile(root + "/.config/evince/print-settings", "[Print Settings]\n");
    writeFile(root + "/.config/eog/eog-print-settings.ini", "[Print Settings]\n");
    writeFile(root + "/.config/libreoffice/4/user/registrymodifications.xcu",
              "<item><prop oor:name=\"Collate\"><value>false</value></prop></item>\n");
}

double timeMs(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    // Wall-clock time of work in milliseconds, with nanosecond resolution.
    return clock.nsecsElapsed() / 1e6;
}

// Median time of one write through the dialog, the clean-up included.
double applyMs(VelDialog &dialog, const QString &home, int runs)
{
    // HOME is switched before the runs so that the dialog's write sees this tree and not the one
    // set in main.
    qputenv("HOME", QFile::encodeName(home));
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        // The targets are restored before each run, outside the timed part.
        placeTargets(home);
        times.push_back(timeMs([&] { dialog.writeTolpoptions(); }));
    }
    return median(times);
}

} // namespace

int main(int argc, char **argv)
{
    // A platform set by the caller is kept; without one the dialog runs offscreen and needs no
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // atoi yields 0 for text that is not a number, so a bad argument means no files or no runs
    // rather than an error.
    const int files = argc > 1 ? atoi(argv[1]) : 100000;
    const int runs = argc > 2 ? atoi(argv[2]) : 7;
    const QString ppd = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();

    // Both temporary trees are removed when main returns; emptyHome stays empty and serves as the
    // baseline home for the apply timing.
    QTemporaryDir home;
    QTemporaryDir emptyHome;
    const int dirs = generateHome(home.path(), files);
    if (dirs < 0) {
        fprintf(stderr, "cannot generate the home tree in %s\n", qPrintable(home.path()));
        return 1;
    }
    placeTargets(home.path());
    qputenv("HOME", QFile::encodeName(home.path()));

    std::vector<double> findTimes;
    std::vector<double> cleanTimes;
    qsizetype listed = 0;
    OptionMap options;
    options.insert(QStringLiteral("PageSize"), QStringLiteral("A4"));
    for (int i = 0; i < runs; ++i) {
        QByteArray out;
        // The find time includes starting the process, so it measures a whole run of find as a
        // user would see it.
        findTimes.push_back(timeMs([&] { run(QStringLiteral("find"), {home.path(), "-type", "f"}, &out); }));
        // Each listed path ends in a newline, so the count equals the number of files find
        // reported.
        listed = out.count('\n');
        placeTargets(home.path());
        // The cleaner is built, searches and applies inside the timed part, so its set-up is
        // counted too.
        cleanTimes.push_back(timeMs([&] {
            AppSettingsCleaner cleaner(&options);
            cleaner.findFiles();
            cleaner.apply();
        }));
    }
    printf("home tree:                %d folders, %lld files listed by find\n", dirs, qlonglong(listed));
    printf("find HOME -type f:        %8.1f ms (median of %d)\n", median(findTimes), runs);
    printf("clean-up:                 %8.1f ms (median of %d)\n", median(cleanTimes), runs);
    printf("ratio:                    %8.2f\n", median(cleanTimes) / median(findTimes));
    if (ppd.isEmpty())
        return 0;

    // USER is made unique with the process id, so perUserDirectory() names a directory of this run
    // only, which is removed at the end.
    qputenv("USER", QByteArray("qbcleanbench-") + QByteArray::number(QCoreApplication::applicationPid()));
    QDir().mkpath(perUserDirectory());
    writeFile(perUserDirectory() + QLatin1String("Settings"), "Telemetry=False\n");
    const QString queue = QStringLiteral("qb_cleanbench_%1").arg(QCoreApplication::applicationPid());
    // The queue is enabled and accepting (-E), uses the given PPD, and points at port 9 on the
    // local host, so no job ever reaches a real printer.
    if (!run(QStringLiteral("lpadmin"), {"-p", queue, "-E", "-v", "ipp://127.0.0.1:9/x", "-P", ppd})) {
        fprintf(stderr, "lpadmin failed for %s\n", qPrintable(queue));
        return 1;
    }
    int result = 0;
    {
        // The closer lives only in this block, so message boxes are accepted while the dialog
        // exists and the timer stops before the queue is removed.
        QTimer closer;
        acceptMessageBoxes(&closer);
        VelDialog dialog;
        QTableWidget *table = dialog.findChild<PrinterTab *>()->findChild<QTableWidget *>();
        const QList<QTableWidgetItem *> rows = table->findItems(queue, Qt::MatchExactly);
        if (rows.isEmpty()) {
            fprintf(stderr, "queue %s not listed\n", qPrintable(queue));
            result = 1;
        } else {
            // Selects the new queue in the printer table so that the dialog's apply writes for it.
            table->setCurrentCell(rows.first()->row(), 0);
            const double emptyMs = applyMs(dialog, emptyHome.path(), runs);
            const double fullMs = applyMs(dialog, home.path(), runs);
            printf("apply, empty home:        %8.1f ms (median of %d)\n", emptyMs, runs);
            printf("apply, generated home:    %8.1f ms (median of %d)\n", fullMs, runs);
        }
    }
    // The queue and the per-user directory are removed on both outcomes; result carries whether
    // the queue was listed.
    run(QStringLiteral("lpadmin"), {"-x", queue});
    QDir(perUserDirectory()).removeRecursively();
    return result;
}
