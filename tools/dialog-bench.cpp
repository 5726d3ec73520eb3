// Times what a user feels in the main dialog against the real cupsd: choosing a
// printer (model built, pages reloaded, passes settled) and one edit's
// constraint passes.
//
//   dialog-bench PPD [queues] [edits]
//
// Run as an ordinary user who may administer CUPS (member of lpadmin); it adds
// `queues` queues made from PPD, and removes them again.
#include "benchsupport.h"
#include "printertab.h"
#include "globals.h"
#include "optionmodel.h"
#include "veldialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <vector>

namespace {

bool lpadmin(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral("lpadmin"), args);
    return process.waitForFinished(30000) && process.exitCode() == 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        fprintf(stderr, "usage: dialog-bench PPD [queues] [edits]\n");
        return 2;
    }
    const QString ppd = QString::fromLocal8Bit(argv[1]);
    const int queueCount = argc > 2 ? atoi(argv[2]) : 12;
    const int edits = argc > 3 ? atoi(argv[3]) : 40;

    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("USER", QByteArray("qbbench-") + QByteArray::number(QCoreApplication::applicationPid()));
    QDir().mkpath(perUserDirectory());
    QFile settings(perUserDirectory() + QLatin1String("Settings"));
    if (!settings.open(QIODevice::WriteOnly) || settings.write("Telemetry=False\n") < 0)
        return 1;
    settings.close();

    QStringList queues;
    for (int i = 0; i < queueCount; ++i) {
        const QString name = QStringLiteral("qb_bench_%1_%2").arg(QCoreApplication::applicationPid()).arg(i);
        if (!lpadmin({"-p", name, "-E", "-v", "ipp://127.0.0.1:9/x", "-P", ppd})) {
            fprintf(stderr, "lpadmin failed for %s\n", qPrintable(name));
            return 1;
        }
        queues << name;
    }

    int result = 0;
    {
        QTimer closer;
        acceptMessageBoxes(&closer);
        QElapsedTimer clock;
        clock.start();
        VelDialog dialog;
        const double startMs = clock.nsecsElapsed() / 1e6;
        QTableWidget *table = dialog.findChild<PrinterTab *>()->findChild<QTableWidget *>();
        std::vector<double> changes;
        for (int round = 0; round < 5; ++round) {
            for (const QString &queue : {queues.first(), queues.last()}) {
                const QList<QTableWidgetItem *> rows = table->findItems(queue, Qt::MatchExactly);
                clock.restart();
                table->setCurrentCell(rows.first()->row(), 0);
                changes.push_back(clock.nsecsElapsed() / 1e6);
            }
        }
        QComboBox *size = nullptr;
        for (QComboBox *box : dialog.findChildren<QComboBox *>()) {
            if (box->accessibleName() == QLatin1String("cmbBxPageSize"))
                size = box;
        }
        std::vector<double> editTimes;
        for (int i = 0; size && i < edits; ++i) {
            clock.restart();
            size->setCurrentIndex(i % 2 ? 0 : 1);
            editTimes.push_back(clock.nsecsElapsed() / 1e6);
        }
        printf("queues installed:         %d (PPD %s, %d options in the model)\n", queueCount, qPrintable(ppd),
               currentOptionModel ? currentOptionModel->options().size() : 0);
        printf("dialog construction:      %8.1f ms\n", startMs);
        printf("printer change (median):  %8.1f ms over %zu changes\n", median(changes), changes.size());
        printf("one edit (median):        %8.2f ms over %zu edits\n", median(editTimes), editTimes.size());
        if (!size)
            result = 1;
    }
    for (const QString &queue : queues)
        lpadmin({"-x", queue});
    QDir(perUserDirectory()).removeRecursively();
    return result;
}
