#include "cupspassword.h"
#include "startup.h"
#include "terminationsignals.h"
#include "veldialog.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QPixmap>
#include <QStyleFactory>
#include <QTranslator>

#include <csignal>

#include <sys/prctl.h>

int main(int argc, char **argv)
{
    // The process holds passwords: no core dump of it, and no other process
    // of the same user may read its memory.
    prctl(PR_SET_DUMPABLE, 0);
    // A pipe or socket whose reader went must fail the write, not end the
    // window, on every thread; libcups happens to do the same, but not for
    // us to rely on. Children get the default back when Qt starts them.
    ::signal(SIGPIPE, SIG_IGN);
    // Before any libcups call: its own callback would ask on the terminal.
    CupsPassword::answerNone();
    handleTelemetryOption(argc, argv);
    settleLanguage();

    QApplication app(argc, argv);
    const TerminationSignals termination;
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(QIcon(QPixmap(QStringLiteral(":/icons/appicon.svg"))));
    QTranslator translator;
    installTranslation(translator, QLocale::system().name());

    int result;
    {
        VelDialog dialog(nullptr, VelDialog::Listing::AfterShown);
        dialog.show();
        // A signal during the dialog's construction (the consent box) ended
        // that box's loop; the main loop would not notice it.
        result = termination.received() ? 0 : QApplication::exec();
    }
    // The close is done; a shell learns that a signal ended us.
    TerminationSignals::endBySignal();
    return result;
}
