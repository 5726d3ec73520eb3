#include "comboboxex.h"
#include "cupsforwarder.h"
#include "dialogtestenv.h"
#include "fakeprogram.h"
#include "globals.h"
#include "modalcloser.h"
#include "optionmodel.h"
#include "passwordprompt.h"
#include "printertab.h"
#include "privilegedtest.h"
#include "startup.h"
#include "terminationsignals.h"
#include "testfiles.h"
#include "veldialog.h"
#include "widgetfinder.h"

#include <QtTest>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTranslator>

#include <cerrno>
#include <cstring>
#include <memory>

// The Printer page's installable options and the privileged apply through the
// password prompt, against the real cupsd and the real sudo and su.
class tst_Installable : public QObject
{
    Q_OBJECT

private slots:
    void init() { env.start("qbinst"); }
    void cleanup() { env.finish(); }
    void controlsFollowTheChoices();
    void printerWithoutInstallableOptions();
    void changeShowsTheWarning_data();
    void changeShowsTheWarning();
    void printerSwitchDeletesTheOldControls();
    void unselectingClearsTheSection();
    void changeRunsTheConstraintPass();
    void privilegedApply_data();
    void privilegedApply();
    void failedAuthorizationWritesNothing();
    void failedWriteAfterThePromptKeepsTheDialogOpen();
    void closedPromptKeepsTheDialogOpen();
    void promptTexts_data();
    void promptTexts();
    void privilegedApplyWhileCupsStops();
    void toolOutcomesInTheWindow_data();
    void toolOutcomesInTheWindow();
    void untoldWriteCatchesUp();
    void sudoWantsATerminal();
    void privilegedRunEndedWhileWriting();
    void toolsOwnFailureIsNamedSo();
    void privilegedApplyOnPort443();

private:
    static PrinterTab *printerTab(VelDialog &dialog) { return static_cast<PrinterTab *>(dialog.pageList().at(0)); }
    template <typename T>
    static T *control(VelDialog &dialog, const QString &name)
    {
        return findByAccessibleName<T>(printerTab(dialog), name);
    }
    static QLabel *warning(VelDialog &dialog) { return control<QLabel>(dialog, "lblRootWarning"); }
    static QPushButton *stdButton(VelDialog &dialog, QDialogButtonBox::StandardButton which)
    {
        return dialog.findChild<QDialogButtonBox *>()->button(which);
    }
    QString chooseNewQueue(VelDialog &dialog, const QString &base, const QString &fixture = "installable.ppd")
    {
        const QString queue = TestQueues::uniqueName(base);
        if (!env.queues->add(queue, DialogTestEnv::fixture(fixture)))
            return QString();
        dialog.findChild<PrinterTab *>()->refreshPrinterList();
        return DialogTestEnv::choose(dialog, queue) ? queue : QString();
    }
    // Answers every password prompt with the password and method; records
    // the words each prompt was given.
    static void answerPrompts(ModalCloser &closer, const QString &password, const QString &method, QStringList *args)
    {
        closer.onModal = [=](QWidget *modal) {
            auto *prompt = qobject_cast<PasswordPrompt *>(modal);
            if (!prompt)
                return false;
            args->append(prompt->windowTitle() + '|' + prompt->arguments());
            QMetaObject::invokeMethod(
                prompt,
                [=] {
                    prompt->findChild<QLineEdit *>()->setText(password);
                    prompt->findChild<ComboBoxEx *>()->setCurrentText(method);
                    for (QPushButton *button : prompt->findChildren<QPushButton *>()) {
                        if (button->text() == "OK")
                            button->click();
                    }
                },
                Qt::QueuedConnection);
            return true;
        };
    }

    DialogTestEnv env;
};

void tst_Installable::controlsFollowTheChoices()
{
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(!chooseNewQueue(dialog, "qb_inst").isEmpty());
    PrinterTab *page = printerTab(dialog);
    QGridLayout *grid = page->findChild<QScrollArea *>()->widget()->findChild<QGridLayout *>();
    QVERIFY(grid);

    // False and True make a check box, further choices or not; anything else
    // a combo box under its caption. Option99 is no installable keyword.
    const QStringList expected{"chkBxOption17", "chkBxOption8", "lblOption18", "cmbBxOption18",
                               "lblOption19",   "cmbBxOption19", "chkBxOption22"};
    QStringList placed;
    for (int row = 0; row < grid->rowCount(); ++row) {
        if (QLayoutItem *item = grid->itemAtPosition(row, 0))
            placed.append(item->widget()->accessibleName());
    }
    QCOMPARE(placed, expected);
    QCOMPARE(control<QCheckBox>(dialog, "chkBxOption17")->text(), QStringLiteral("Paper feeder"));
    QVERIFY(!control<QCheckBox>(dialog, "chkBxOption17")->isChecked());
    QVERIFY(control<QCheckBox>(dialog, "chkBxOption8")->isChecked());
    QVERIFY(!control<QCheckBox>(dialog, "chkBxOption22")->isChecked());
    QCOMPARE(control<QLabel>(dialog, "lblOption18")->text(), QStringLiteral("Storage device:"));
    auto *storage = control<ComboBoxEx>(dialog, "cmbBxOption18");
    QCOMPARE(storage->count(), 3);
    QCOMPARE(storage->currentText(), QStringLiteral("Not installed"));
    QCOMPARE(control<ComboBoxEx>(dialog, "cmbBxOption19")->currentText(), QStringLiteral("Detect"));
    QVERIFY(!warning(dialog)->isVisibleTo(page));
    QVERIFY(!page->hasDeviceChanges());
    // The model holds what the controls show.
    QCOMPARE(currentOptionModel->option("Option8")->currentChoice()->keyword(), QStringLiteral("True"));
    QCOMPARE(currentOptionModel->option("Option18")->currentChoice()->keyword(), QStringLiteral("None"));
    QCOMPARE(closer.seen, QStringList());
}

void tst_Installable::printerWithoutInstallableOptions()
{
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(!chooseNewQueue(dialog, "qb_noinst", "maker.ppd").isEmpty());
    PrinterTab *page = printerTab(dialog);
    QCOMPARE(page->findChildren<QCheckBox *>().size(), 0);
    QCOMPARE(page->findChildren<ComboBoxEx *>().size(), 0);
    bool captionEnabled = false;
    for (QLabel *label : page->findChildren<QLabel *>())
        captionEnabled |= label->text() == "Installed options" && label->isEnabled();
    QVERIFY(captionEnabled);
}

void tst_Installable::changeShowsTheWarning_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("changed");
    QTest::addColumn<QString>("original");
    QTest::newRow("check box") << "chkBxOption17" << "True" << "False";
    QTest::newRow("check box with a further choice") << "chkBxOption22" << "True" << "False";
    QTest::newRow("combo box, compared by text") << "cmbBxOption18" << "Hard disk" << "Not installed";
}

void tst_Installable::changeShowsTheWarning()
{
    QFETCH(QString, name);
    QFETCH(QString, changed);
    QFETCH(QString, original);
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(!chooseNewQueue(dialog, "qb_warn").isEmpty());
    PrinterTab *page = printerTab(dialog);
    auto set = [&](const QString &value) {
        if (auto *box = control<QCheckBox>(dialog, name))
            box->setChecked(value == "True");
        else
            control<ComboBoxEx>(dialog, name)->setCurrentText(value);
    };

    set(changed);
    QVERIFY(page->hasDeviceChanges());
    QVERIFY(warning(dialog)->isVisibleTo(page));
    // The model took the change, and the pass ran over it.
    const QString keyword = name.mid(5);
    QVERIFY(currentOptionModel->option(keyword)->currentChoice());
    set(original);
    QVERIFY(!page->hasDeviceChanges());
    QVERIFY(!warning(dialog)->isVisibleTo(page));
    QCOMPARE(closer.seen, QStringList());
}

void tst_Installable::printerSwitchDeletesTheOldControls()
{
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(!chooseNewQueue(dialog, "qb_first").isEmpty());
    QPointer<QCheckBox> oldBox = control<QCheckBox>(dialog, "chkBxOption17");
    QPointer<QLabel> oldLabel = control<QLabel>(dialog, "lblOption18");
    QVERIFY(oldBox && oldLabel);
    oldBox->setChecked(true);
    QVERIFY(warning(dialog)->isVisibleTo(printerTab(dialog)));

    QVERIFY(!chooseNewQueue(dialog, "qb_second").isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(oldBox.isNull(), 60000);
    QVERIFY(oldLabel.isNull());
    QCOMPARE(printerTab(dialog)->findChildren<QCheckBox *>().size(), 3);
    QVERIFY(!control<QCheckBox>(dialog, "chkBxOption17")->isChecked());
    QVERIFY(!warning(dialog)->isVisibleTo(printerTab(dialog)));
    QVERIFY(!printerTab(dialog)->hasDeviceChanges());
}

void tst_Installable::unselectingClearsTheSection()
{
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(!chooseNewQueue(dialog, "qb_unselect").isEmpty());
    QPointer<QCheckBox> box = control<QCheckBox>(dialog, "chkBxOption17");
    dialog.unselectPrinters();
    QTRY_VERIFY_WITH_TIMEOUT(box.isNull(), 60000);
    QCOMPARE(printerTab(dialog)->findChildren<ComboBoxEx *>().size(), 0);
    for (QLabel *label : printerTab(dialog)->findChildren<QLabel *>()) {
        if (label->text() == "Installed options")
            QVERIFY(!label->isEnabled());
    }
}

// The page's controls reach the main dialog's pass, which moves the other
// pages off the choices the change rules out.
void tst_Installable::changeRunsTheConstraintPass()
{
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(!chooseNewQueue(dialog, "qb_pass").isEmpty());
    QComboBox *size = DialogTestEnv::combo(dialog, "cmbBxPageSize");
    size->setCurrentText("Letter");
    QCOMPARE(size->currentText(), QStringLiteral("Letter"));
    control<QCheckBox>(dialog, "chkBxOption8")->setChecked(false);
    QCOMPARE(size->currentText(), QStringLiteral("A4"));
    QCOMPARE(currentOptionModel->option("PageSize")->currentChoice()->keyword(), QStringLiteral("A4"));
    QVERIFY(printerTab(dialog)->hasDeviceChanges());
}

void tst_Installable::privilegedApply_data()
{
    QTest::addColumn<QString>("method");
    QTest::newRow("sudo") << "sudo";
    QTest::newRow("su") << "su";
}

// The whole road: the page's change, the prompt, sudo or su, the helper tool,
// the PPD as CUPS serves it, then the ordinary write and the success box.
void tst_Installable::privilegedApply()
{
    QFETCH(QString, method);
    QB_TEST_PASSWORD(password, method == "sudo" ? loginName() : "root");
    VelDialog dialog;
    dialog.show();
    ModalCloser closer;
    QStringList prompts;
    answerPrompts(closer, password, method, &prompts);
    // The queue name and the password both hold substitutions a shell would run.
    const QString queue = chooseNewQueue(dialog, "qb_$(touch${IFS}qbq-canary)_`touch${IFS}qbq-canary`");
    QVERIFY(!queue.isEmpty());
    control<QCheckBox>(dialog, "chkBxOption17")->setChecked(true);
    control<ComboBoxEx>(dialog, "cmbBxOption18")->setCurrentText("Hard disk");
    DialogTestEnv::combo(dialog, "cmbBxPageSize")->setCurrentText("Letter");

    stdButton(dialog, QDialogButtonBox::Ok)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    // Every installable option goes to the tool, changed or not, as keywords.
    QCOMPARE(prompts, QStringList{"Password Prompt|Option17=True Option8=True Option18=HardDisk Option19=Auto "
                                  "Option22=False "});
    QCOMPARE(closer.seen, QStringList{"Success|Settings applied."});
    QVERIFY(!dialog.isVisible());
    const QHash<QString, QString> defaults = listedDefaults(queue);
    QCOMPARE(defaults.value("Option17"), QStringLiteral("True"));
    QCOMPARE(defaults.value("Option18"), QStringLiteral("HardDisk"));
    QCOMPARE(defaults.value("Option8"), QStringLiteral("True"));
    QVERIFY(DialogTestEnv::defaultsOf(queue).split(' ').contains("PageSize=Letter"));
    QVERIFY(readBytes(env.userDir + queue + ".cfg").contains("PageSize=Letter\n"));
    QVERIFY(!printerTab(dialog)->hasDeviceChanges());
    QVERIFY(!warning(dialog)->isVisibleTo(printerTab(dialog)));
    QVERIFY(!QFile::exists("qbq-canary"));
    QVERIFY(!QFile::exists("qbpw-canary"));
    QVERIFY(!QFile::exists("qbrootpw-canary"));

    // Chosen again, the page shows what the queue's PPD now holds.
    QVERIFY(!chooseNewQueue(dialog, "qb_other", "maker.ppd").isEmpty());
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QVERIFY(control<QCheckBox>(dialog, "chkBxOption17")->isChecked());
    QCOMPARE(control<ComboBoxEx>(dialog, "cmbBxOption18")->currentText(), QStringLiteral("Hard disk"));
}

void tst_Installable::failedAuthorizationWritesNothing()
{
    QB_TEST_PASSWORD(password, loginName());
    VelDialog dialog;
    dialog.show();
    ModalCloser closer;
    QStringList prompts;
    answerPrompts(closer, password + "wrong", "sudo", &prompts);
    const QString queue = chooseNewQueue(dialog, "qb_deny");
    QVERIFY(!queue.isEmpty());
    const QByteArray settings = readBytes(env.userDir + queue + ".cfg");
    control<QCheckBox>(dialog, "chkBxOption17")->setChecked(true);
    DialogTestEnv::combo(dialog, "cmbBxPageSize")->setCurrentText("Letter");

    stdButton(dialog, QDialogButtonBox::Ok)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    QCOMPARE(closer.seen, QStringList{"Error|Could not authorize."});
    QVERIFY(dialog.isVisible());
    QCOMPARE(listedDefaults(queue).value("Option17"), QStringLiteral("False"));
    QVERIFY(!DialogTestEnv::defaultsOf(queue).contains("PageSize=Letter"));
    QCOMPARE(readBytes(env.userDir + queue + ".cfg"), settings);
    QVERIFY(printerTab(dialog)->hasDeviceChanges());
    QVERIFY(warning(dialog)->isVisibleTo(printerTab(dialog)));

    // The next Apply asks again; this time with the right password.
    answerPrompts(closer, password, "sudo", &prompts);
    stdButton(dialog, QDialogButtonBox::Apply)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    QCOMPARE(prompts.size(), 2);
    QCOMPARE(closer.seen.last(), QStringLiteral("Success|Settings applied."));
    QCOMPARE(listedDefaults(queue).value("Option17"), QStringLiteral("True"));
    QVERIFY(dialog.isVisible());
}

// The tool stores the installable options, then lpoptions fails: OK keeps
// the window and the page options chosen, and says why once.
void tst_Installable::failedWriteAfterThePromptKeepsTheDialogOpen()
{
    QB_TEST_PASSWORD(password, loginName());
    VelDialog dialog;
    dialog.show();
    ModalCloser closer;
    QStringList prompts;
    answerPrompts(closer, password, "sudo", &prompts);
    const QString queue = chooseNewQueue(dialog, "qb_okfail");
    QVERIFY(!queue.isEmpty());
    control<QCheckBox>(dialog, "chkBxOption17")->setChecked(true);
    DialogTestEnv::combo(dialog, "cmbBxPageSize")->setCurrentText("Letter");
    {
        FakeProgram lpoptions("lpoptions", "exit 1");
        stdButton(dialog, QDialogButtonBox::Ok)->click();
        QVERIFY(DialogTestEnv::settle(dialog));
        QCOMPARE(lpoptions.runs(), 1);
    }
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(closer.seen, QStringList{"Error|Error: Printer does not exist or lpoptions failed."});
    QVERIFY(dialog.isVisible());
    QCOMPARE(listedDefaults(queue).value("Option17"), QStringLiteral("True"));
    QVERIFY(!DialogTestEnv::defaultsOf(queue).contains("PageSize=Letter"));
    QCOMPARE(DialogTestEnv::combo(dialog, "cmbBxPageSize")->currentText(), QStringLiteral("Letter"));

    // Once lpoptions works, Apply writes the page options; nothing needs root any more.
    stdButton(dialog, QDialogButtonBox::Apply)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(closer.seen.last(), QStringLiteral("Success|Settings applied."));
    QVERIFY(DialogTestEnv::defaultsOf(queue).split(' ').contains("PageSize=Letter"));
}

void tst_Installable::closedPromptKeepsTheDialogOpen()
{
    VelDialog dialog;
    dialog.show();
    ModalCloser closer;
    const QString queue = chooseNewQueue(dialog, "qb_close");
    QVERIFY(!queue.isEmpty());
    control<ComboBoxEx>(dialog, "cmbBxOption18")->setCurrentText("Hard disk");
    DialogTestEnv::combo(dialog, "cmbBxPageSize")->setCurrentText("Letter");
    stdButton(dialog, QDialogButtonBox::Ok)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    QCOMPARE(closer.seen, QStringList{"dialog|Password Prompt"});
    QVERIFY(dialog.isVisible());
    QCOMPARE(listedDefaults(queue).value("Option18"), QStringLiteral("None"));
    QVERIFY(!DialogTestEnv::defaultsOf(queue).contains("PageSize=Letter"));
    QVERIFY(printerTab(dialog)->hasDeviceChanges());
}

void tst_Installable::promptTexts_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("expected"); // title, question with sudo, error title, error, question with su, button
    QTest::newRow("en") << "en_US" << QStringList{"Password Prompt", "Please enter your password.", "Error", "Could not authorize.", "Please enter the root password.", "OK"};
    QTest::newRow("fr") << "fr_FR" << QStringList{"Saisie du mot de passe", "Veuillez saisir votre mot de passe.", "Erreur", "Autorisation impossible.", "Veuillez saisir le mot de passe root.", "OK"};
    QTest::newRow("de") << "de_DE" << QStringList{"Kennworteingabe", "Bitte geben Sie Ihr Kennwort ein.", "Fehler", "Autorisierung fehlgeschlagen.", "Bitte geben Sie das Root-Kennwort ein.", "OK"};
    QTest::newRow("it") << "it_IT" << QStringList{"Richiesta password", "Inserisci la tua password.", "Errore", "Impossibile autorizzare.", "Inserisci la password di root.", "OK"};
    QTest::newRow("pt") << "pt_PT" << QStringList{"Pedido de palavra-passe", "Introduza a sua palavra-passe.", "Erro", "Não foi possível autorizar.", "Introduza a palavra-passe de root.", "OK"};
    QTest::newRow("es") << "es_ES" << QStringList{"Solicitud de contraseña", "Introduzca su contraseña.", "Error", "No se ha podido autorizar.", "Introduzca la contraseña de root.", "Aceptar"};
}

// The prompt in each language, its question following sudo or su; without
// sudo rights a run fails with the translated box; the button says what
// every other dialog of the language says.
void tst_Installable::promptTexts()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, expected);
    QTranslator translator;
    installTranslation(translator, locale);
    {
        VelDialog dialog;
        ModalCloser closer;
        PasswordPrompt prompt(&dialog, "Option17=True ");
        QStringList actual{prompt.windowTitle(), prompt.findChild<QLabel *>()->text()};
        QCOMPARE(actual, expected.mid(0, 2));
        QCOMPARE(prompt.findChild<QPushButton *>()->text(), expected.value(5));
        QCOMPARE(prompt.findChild<QLineEdit *>()->echoMode(), QLineEdit::Password);
        // Its title, drawn bold as window managers commonly do, fits beside
        // the icon and three buttons of a title bar.
        prompt.layout()->activate();
        QFont bold = prompt.font();
        bold.setBold(true);
        const QFontMetrics titleMetrics(bold);
        QVERIFY2(prompt.width() >= titleMetrics.horizontalAdvance(prompt.windowTitle()) + 5 * titleMetrics.height(),
                 qPrintable(QString::number(prompt.width())));
        auto *method = prompt.findChild<ComboBoxEx *>();
        QCOMPARE(method->currentText(), QStringLiteral("sudo"));
        QCOMPARE(method->count(), 2);
        QCOMPARE(method->itemText(1), QStringLiteral("su"));
        // The question follows the way chosen: su wants root's password, sudo the user's own.
        auto *question = prompt.findChild<QLabel *>();
        method->setCurrentIndex(1);
        QCOMPARE(question->text(), expected.at(4));
        method->setCurrentIndex(0);
        QCOMPARE(question->text(), expected.at(1));
        // No printer is chosen: the tool refuses, whatever the password.
        prompt.findChild<QPushButton *>()->click();
        QCOMPARE(closer.seen, QStringList{expected.at(2) + '|' + expected.at(3)});
        QCOMPARE(QCoreApplication::translate("VelDialog", "Password Prompt"), expected.at(0));
    }
    QCoreApplication::removeTranslator(&translator);
}

// The system cupsd's state letter in /proc ('T' while stopped).
static char cupsdState()
{
    const QByteArray pid = readBytes("/run/cups/cupsd.pid").trimmed();
    const QByteArray stat = readBytes("/proc/" + QString::fromLatin1(pid) + "/stat");
    const int close = stat.lastIndexOf(')');
    return close > 0 && close + 2 < stat.size() ? stat.at(close + 2) : '?';
}

static bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(10);
    }
    return true;
}

// Processes whose command line names the queue: sudo, the tool, lpadmin.
static QStringList processesNaming(const QString &queue)
{
    QStringList found;
    for (const QString &pid : QDir("/proc").entryList(QDir::Dirs)) {
        if (!pid.at(0).isDigit())
            continue;
        const QByteArray cmdline = readBytes("/proc/" + pid + "/cmdline");
        if (cmdline.contains(queue.toUtf8() + '\0') && pid.toLongLong() != QCoreApplication::applicationPid())
            found.append(QString::fromUtf8(cmdline).replace(QChar(0), ' '));
    }
    return found;
}

// The privileged apply while the system cupsd is stopped, the root tool's
// CUPS included. Root stops and resumes cupsd and may signal this process
// (tst_toolasroot drives it through the directory QB_CUPS_STOPPER names):
// "pid" and "queue" tell it whom, "stop" asks for the stop, "stopped" answers,
// "signalled" holds when a signal was sent, "resume" asks to resume.
void tst_Installable::privilegedApplyWhileCupsStops()
{
    const QString stopper = qEnvironmentVariable("QB_CUPS_STOPPER");
    if (stopper.isEmpty())
        QSKIP("needs root to stop cupsd (run by tst_toolasroot)");
    const QDir dir(stopper);
    const QString method = qEnvironmentVariable("QB_PRIVILEGED_METHOD", "sudo");
    QB_TEST_PASSWORD(password, method == "sudo" ? loginName() : "root");
    // This process stands for the application: a signal ends its run.
    const TerminationSignals termination;
    writeBytes(dir.filePath("pid"), QByteArray::number(QCoreApplication::applicationPid()));
    // Records every lpoptions the action starts, then runs the real one.
    FakeProgram lpoptions("lpoptions", "exec /usr/bin/lpoptions \"$@\"");
    VelDialog dialog;
    dialog.show();
    ModalCloser closer;
    const QString queue = chooseNewQueue(dialog, "qb_stopped");
    QVERIFY(!queue.isEmpty());
    writeBytes(dir.filePath("queue"), queue.toUtf8());
    control<QCheckBox>(dialog, "chkBxOption17")->setChecked(true);
    const int lpoptionsBefore = lpoptions.runs();
    qint64 heldMs = -1;
    qint64 endedAt = 0;
    closer.onModal = [&](QWidget *modal) {
        auto *prompt = qobject_cast<PasswordPrompt *>(modal);
        if (!prompt)
            return false;
        QMetaObject::invokeMethod(
            prompt,
            [&, prompt] {
                prompt->findChild<QLineEdit *>()->setText(password);
                prompt->findChild<ComboBoxEx *>()->setCurrentText(method);
                writeBytes(dir.filePath("stop"), "");
                if (!waitFor([&] { return QFile::exists(dir.filePath("stopped")); }, 10000))
                    return;
                QElapsedTimer held;
                held.start();
                for (QPushButton *button : prompt->findChildren<QPushButton *>()) {
                    if (button->text() == "OK")
                        button->click();
                }
                heldMs = held.elapsed();
                endedAt = QDeadlineTimer::current().deadline();
            },
            Qt::QueuedConnection);
        return true;
    };
    stdButton(dialog, QDialogButtonBox::Ok)->click();
    QVERIFY(DialogTestEnv::settle(dialog, 60000));
    QVERIFY(heldMs >= 0);
    // The tool's own bound, sudo's margin and the grace of the end.
    QVERIFY2(heldMs <= PrivilegedRunner::timeoutMs + PrivilegedRunner::endGraceMs, qPrintable(QString::number(heldMs)));
    if (TerminationSignals::pending()) {
        const qint64 signalledAt = readBytes(dir.filePath("signalled")).toLongLong();
        QVERIFY(signalledAt > 0);
        // The run ends with the signal, not at its bound; no box and no
        // further write start.
        QVERIFY2(endedAt - signalledAt <= PrivilegedRunner::endGraceMs + 1000,
                 qPrintable(QString::number(endedAt - signalledAt)));
        QCOMPARE(closer.seen, QStringList());
    } else {
        // CUPS stopped before the tool's first question: the tool gave up
        // before lpadmin, so nothing may have been changed.
        QCOMPARE(closer.seen, QStringList{"Error|The printing system (CUPS) does not answer. Please try again later."});
        QVERIFY(dialog.isVisible());
    }
    QCOMPARE(lpoptions.runs(), lpoptionsBefore);
    // Nothing of the run lives on: gone within the two seconds it had.
    QTRY_COMPARE_WITH_TIMEOUT(processesNaming(queue), QStringList(), 2000);
    writeBytes(dir.filePath("resume"), "");
    QVERIFY(waitFor([] { return cupsdState() != 'T'; }, 20000));
    // Whatever was left of the run had its chance to write.
    QTest::qWait(2000);
    QCOMPARE(lpoptions.runs(), lpoptionsBefore);
    QCOMPARE(listedDefaults(queue).value("Option17"), QStringLiteral("False"));
    qInfo("held %lld ms", heldMs);
}

// sudo standing in for the whole road: it takes the password, then does what
// the tool would have done and says what the tool would have said. $5 is the
// queue, the words follow.
static QByteArray toolStandIn(const QByteArray &body)
{
    return "[ \"$1\" = -k ] && exit 0\nread pw\nq=$5; shift 5\n" + body;
}

void tst_Installable::toolOutcomesInTheWindow_data()
{
    QTest::addColumn<QByteArray>("sudo");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("details"); // the words of sudo or the tool, behind the box's text
    QTest::addColumn<QString>("option17"); // what CUPS holds afterwards
    const QByteArray started = "echo 'velPPDWrite_F: started'\n";
    const QByteArray writing = started + "echo 'velPPDWrite_F: writing'\n";
    QTest::newRow("every connection closed before writing")
        << started + "echo 'velPPDWrite_F: CUPS did not answer in time' >&2; exit 6"
        << "Error|The printing system (CUPS) does not answer. Please try again later." << QString() << "False";
    // CUPS refuses every connection from the tool's first one on, and still
    // when the window would look: nothing was sent, so nothing may have changed.
    QTest::newRow("connect refused before anything was sent")
        << started + "echo 'drop 6000' >> \"$QB_FORWARDER_CONTROL\"\n"
               + CupsForwarder::shellAwaitControl("\"$QB_FORWARDER_CONTROL\"")
               + "echo 'velPPDWrite_F: CUPS did not answer in time' >&2; exit 6"
        << "Error|The printing system (CUPS) does not answer. Please try again later." << QString() << "False";
    QTest::newRow("sudo wants a terminal")
        << QByteArray("echo 'sudo: sorry, you must have a tty to run sudo' >&2; exit 1")
        << "Error|sudo did not start the tool that changes the installed options."
        << "sudo: sorry, you must have a tty to run sudo" << "False";
    QTest::newRow("lpadmin failed, CUPS answers without the change")
        << writing + "echo 'velPPDWrite_F: lpadmin failed: lpadmin: Forbidden' >&2; exit 4"
        << "Error|The printing system (CUPS) did not take the change of the installed options."
        << "velPPDWrite_F: lpadmin failed: lpadmin: Forbidden" << "False";
    // The tool's own failure is named as the tool's: CUPS refused nothing.
    QTest::newRow("the tool failed before writing")
        << started + "echo 'velPPDWrite_F: failed on this computer before writing anything: cannot watch the run' "
                     ">&2; exit 10"
        << "Error|The installed options were not changed: the tool that changes them failed before writing them."
        << "velPPDWrite_F: failed on this computer before writing anything: cannot watch the run" << "False";
    // What the tool read back after lpadmin is told as it is, its words behind.
    QTest::newRow("CUPS holds a PPD that is not whole")
        << writing + "echo 'velPPDWrite_F: the PPD CUPS holds now does not open: Missing PPD-Adobe-4.x header on "
                     "line 1' >&2; exit 11"
        << "Error|The installed options may not have been changed: the printer's PPD file that the printing system "
           "(CUPS) holds after the change is not whole."
        << "velPPDWrite_F: the PPD CUPS holds now does not open: Missing PPD-Adobe-4.x header on line 1" << "False";
    QTest::newRow("CUPS holds another driver's PPD")
        << writing + "echo 'velPPDWrite_F: the PPD CUPS holds now is not one of the maker'\\''s driver' >&2; exit 12"
        << "Error|The installed options were not changed as asked: the printer's PPD file was replaced by one of "
           "another driver while they were written."
        << "velPPDWrite_F: the PPD CUPS holds now is not one of the maker's driver" << "False";
    QTest::newRow("silent while writing, CUPS answers without the change")
        << writing + "exit 6"
        << "Error|The installed options were not changed: the printing system (CUPS) answers again and does not "
           "hold the change."
        << QString() << "False";
    // lpadmin hung while CUPS answered all along: lpadmin is named, and
    // nothing is said of CUPS having stopped.
    QTest::newRow("lpadmin did not finish, CUPS answers without the change")
        << writing + "echo 'velPPDWrite_F: lpadmin did not finish in time' >&2; exit 9"
        << "Error|The installed options were not changed: lpadmin did not finish in time." << QString() << "False";
    QTest::newRow("lpadmin did not finish, CUPS holds the change")
        << writing + "for w; do env -u CUPS_SERVER lpadmin -p \"$q\" -o \"$w\" || exit 4; done; exit 9"
        << "Success|Settings applied." << QString() << "True";
    QTest::newRow("silent while writing, CUPS holds the change")
        << writing + "for w; do env -u CUPS_SERVER lpadmin -p \"$q\" -o \"$w\" || exit 4; done; exit 6" << "Success|Settings applied."
        << QString() << "True";
    // sudo or su ended (a signal, or the tool's input gone) once lpadmin ran:
    // what CUPS holds tells, as after silence.
    const QByteArray lpadmin = "for w; do env -u CUPS_SERVER lpadmin -p \"$q\" -o \"$w\" || exit 4; done\n";
    QTest::newRow("tool ended while writing, CUPS holds the change")
        << writing + lpadmin + "echo 'velPPDWrite_F: ended while writing: CUPS may hold the change' >&2; exit 8"
        << "Success|Settings applied." << QString() << "True";
    QTest::newRow("su ended by its signal while writing, CUPS holds the change")
        << writing + lpadmin + "kill -TERM $$" << "Success|Settings applied." << QString() << "True";
    QTest::newRow("tool ended while writing, CUPS without the change")
        << writing + "echo 'velPPDWrite_F: ended while writing: CUPS may hold the change' >&2; exit 8"
        << "Error|The installed options were not changed: the tool that changes them was ended while it wrote them, "
           "and the printing system (CUPS) does not hold the change."
        << QString() << "False";
}

// The tool's outcome as the window tells it, with the real window and the
// real cupsd: "Could not authorize." belongs to a refused password only.
void tst_Installable::toolOutcomesInTheWindow()
{
    QFETCH(QByteArray, sudo);
    QFETCH(QString, box);
    QFETCH(QString, details);
    QFETCH(QString, option17);
    // Only where the stand-in steers CUPS: the forwarder slows every answer.
    std::unique_ptr<CupsForwarder> cups;
    if (sudo.contains("QB_FORWARDER_CONTROL")) {
        cups.reset(new CupsForwarder);
        QVERIFY2(cups->isRunning(), qPrintable(cups->problem()));
        qputenv("QB_FORWARDER_CONTROL", QFile::encodeName(cups->controlFile()));
    }
    FakeProgram fakeSudo("sudo", toolStandIn(sudo));
    const QString queue = TestQueues::uniqueName("qb_said");
    const auto add = [&] { return env.queues->add(queue, DialogTestEnv::fixture("installable.ppd")); };
    QVERIFY(cups ? CupsForwarder::bypassed(add) : add());
    VelDialog dialog;
    dialog.show();
    ModalCloser closer;
    QStringList prompts;
    answerPrompts(closer, "pw", "sudo", &prompts);
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    control<QCheckBox>(dialog, "chkBxOption17")->setChecked(true);
    stdButton(dialog, QDialogButtonBox::Apply)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(closer.seen, QStringList{box});
    QCOMPARE(closer.details, QStringList{details});
    cups.reset();
    QCOMPARE(listedDefaults(queue).value("Option17"), option17);
    // Not taken: the change stays on the page for another Apply.
    QCOMPARE(printerTab(dialog)->hasDeviceChanges(), option17 == "False");
}

// After "may or may not have been changed" the page catches up by itself once
// CUPS answers again, without a box or any input, and an installed option the
// user changed meanwhile keeps the user's value.
void tst_Installable::untoldWriteCatchesUp()
{
    CupsForwarder cups;
    QVERIFY2(cups.isRunning(), qPrintable(cups.problem()));
    // The tool lost CUPS once lpadmin had started; nothing reached CUPS.
    FakeProgram fakeSudo("sudo", toolStandIn("echo 'velPPDWrite_F: started'; echo 'velPPDWrite_F: writing'; exit 6"));
    const QString queue = CupsForwarder::addQueue(*env.queues, "qb_untold", DialogTestEnv::fixture("installable.ppd"));
    QVERIFY(!queue.isEmpty());
    VelDialog dialog;
    dialog.show();
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QVERIFY(DialogTestEnv::settle(dialog));
    ModalCloser closer;
    closer.onModal = [&](QWidget *modal) {
        auto *prompt = qobject_cast<PasswordPrompt *>(modal);
        if (!prompt)
            return false;
        QMetaObject::invokeMethod(
            prompt,
            [&, prompt] {
                // CUPS falls silent for the window's look at what it holds.
                cups.silent();
                prompt->findChild<QLineEdit *>()->setText("pw");
                for (QPushButton *button : prompt->findChildren<QPushButton *>()) {
                    if (button->text() == "OK")
                        button->click();
                }
            },
            Qt::QueuedConnection);
        return true;
    };
    control<QCheckBox>(dialog, "chkBxOption17")->setChecked(true);
    stdButton(dialog, QDialogButtonBox::Apply)->click();
    QVERIFY(DialogTestEnv::settle(dialog, 30000));
    QCOMPARE(closer.seen, QStringList{"Error|The printing system (CUPS) did not answer, so the installed options may "
                                      "or may not have been changed.\nThe Printer page shows what CUPS holds once "
                                      "it answers again."});
    // An edit while CUPS is still silent.
    control<ComboBoxEx>(dialog, "cmbBxOption18")->setCurrentText("Hard disk");
    QTest::qWait(1500);
    QVERIFY(control<QCheckBox>(dialog, "chkBxOption17")->isChecked());
    QVERIFY(cups.normal());
    QElapsedTimer clock;
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(!control<QCheckBox>(dialog, "chkBxOption17")->isChecked(), 10000);
    qInfo("the page showed what CUPS holds %lld ms after it answered again", clock.elapsed());
    QVERIFY(clock.elapsed() < 6000);
    QVERIFY(DialogTestEnv::settle(dialog));
    QCOMPARE(closer.seen.size(), 1);
    QCOMPARE(control<ComboBoxEx>(dialog, "cmbBxOption18")->currentText(), QStringLiteral("Hard disk"));
    QVERIFY(printerTab(dialog)->hasDeviceChanges());
    QVERIFY(warning(dialog)->isVisibleTo(printerTab(dialog)));
    QCOMPARE(currentOptionModel->option("Option17")->defaultChoice()->keyword(), QStringLiteral("False"));
}

// The real sudo under a requiretty rule for this user (tst_toolasroot puts
// it in place and takes it away): the right password, and sudo's own words.
void tst_Installable::sudoWantsATerminal()
{
    if (qEnvironmentVariable("QB_SUDO_REQUIRETTY") != "1")
        QSKIP("needs root to put a requiretty rule in place (run by tst_toolasroot)");
    QB_TEST_PASSWORD(password, loginName());
    VelDialog dialog;
    dialog.show();
    ModalCloser closer;
    QStringList prompts;
    answerPrompts(closer, password, "sudo", &prompts);
    const QString queue = chooseNewQueue(dialog, "qb_tty");
    QVERIFY(!queue.isEmpty());
    control<QCheckBox>(dialog, "chkBxOption17")->setChecked(true);
    stdButton(dialog, QDialogButtonBox::Apply)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(closer.seen, QStringList{"Error|sudo did not start the tool that changes the installed options."});
    // sudo's own words stay for whoever mends it, behind the box's text.
    QCOMPARE(closer.details, QStringList{"sudo: sorry, you must have a tty to run sudo"});
    QCOMPARE(listedDefaults(queue).value("Option17"), QStringLiteral("False"));
    QVERIFY(printerTab(dialog)->hasDeviceChanges());
}

// The privileged run through the real sudo or su, its lpadmin's answer held
// back after CUPS took the change, and sudo or su ended by root meanwhile
// (run by tst_toolasroot's toolEndedWhileWriting): the window reads back
// what CUPS holds and tells that, never "not changed".
void tst_Installable::privilegedRunEndedWhileWriting()
{
    const QString queue = qEnvironmentVariable("QB_ENDED_QUEUE");
    if (queue.isEmpty())
        QSKIP("needs root to hold CUPS's answer and end sudo or su (run by tst_toolasroot)");
    const QString method = qEnvironmentVariable("QB_PRIVILEGED_METHOD", "sudo");
    QB_TEST_PASSWORD(password, method == "sudo" ? loginName() : "root");
    VelDialog dialog;
    dialog.show();
    ModalCloser closer;
    QStringList prompts;
    answerPrompts(closer, password, method, &prompts);
    printerTab(dialog)->refreshPrinterList();
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    control<QCheckBox>(dialog, "chkBxOption17")->setChecked(true);
    QElapsedTimer clock;
    clock.start();
    stdButton(dialog, QDialogButtonBox::Apply)->click();
    QVERIFY(DialogTestEnv::settle(dialog, 60000));
    qInfo("%s ended while writing: told in %lld ms", qPrintable(method), clock.elapsed());
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(closer.seen, QStringList{"Success|Settings applied."});
    // Ended by root's signal, not at the tool's own bound.
    QVERIFY2(clock.elapsed() < 9000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(listedDefaults(queue).value("Option17"), QStringLiteral("True"));
    QVERIFY(!printerTab(dialog)->hasDeviceChanges());
}

// The privileged run through the real sudo or su and the installed tool,
// whose /tmp has no room for the PPD (run by tst_toolasroot's
// toolsOwnFailureThroughTheWindow): nothing was written, and the box names
// the tool's failure on this computer, not CUPS.
void tst_Installable::toolsOwnFailureIsNamedSo()
{
    const QString queue = qEnvironmentVariable("QB_OURS_QUEUE");
    if (queue.isEmpty())
        QSKIP("needs root to fill the tool's /tmp (run by tst_toolasroot)");
    const QString method = qEnvironmentVariable("QB_PRIVILEGED_METHOD", "sudo");
    QB_TEST_PASSWORD(password, method == "sudo" ? loginName() : "root");
    VelDialog dialog;
    dialog.show();
    ModalCloser closer;
    QStringList prompts;
    answerPrompts(closer, password, method, &prompts);
    printerTab(dialog)->refreshPrinterList();
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    control<QCheckBox>(dialog, "chkBxOption17")->setChecked(true);
    stdButton(dialog, QDialogButtonBox::Apply)->click();
    QVERIFY(DialogTestEnv::settle(dialog, 60000));
    QCOMPARE(prompts.size(), 1);
    // The box speaks the user's language; the tool's own line is behind it.
    QCOMPARE(closer.seen, QStringList{"Error|The installed options were not changed: the tool that changes them "
                                      "failed before writing them."});
    QCOMPARE(closer.details, QStringList{"velPPDWrite_F: failed on this computer before writing anything: could not "
                                         "take the PPD in: " + QString::fromLocal8Bit(strerror(ENOSPC))});
    QCOMPARE(listedDefaults(queue).value("Option17"), QStringLiteral("False"));
    // Not taken: the change stays on the page for another Apply.
    QVERIFY(printerTab(dialog)->hasDeviceChanges());
}

// The whole road with CUPS on port 443 and Encryption Always, the window's
// own questions, the PPD download, lpoptions and the tool's included (run by
// tst_toolasroot's windowOnPort443, which puts a front to cupsd there in a
// network namespace of its own, and adds the queue).
void tst_Installable::privilegedApplyOnPort443()
{
    const QString queue = qEnvironmentVariable("QB_PORT443_QUEUE");
    if (queue.isEmpty())
        QSKIP("needs root for port 443 (run by tst_toolasroot)");
    QB_TEST_PASSWORD(password, loginName());
    VelDialog dialog;
    dialog.show();
    ModalCloser closer;
    QStringList prompts;
    answerPrompts(closer, password, "sudo", &prompts);
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QVERIFY(DialogTestEnv::settle(dialog));
    QCOMPARE(closer.seen, QStringList());
    control<QCheckBox>(dialog, "chkBxOption17")->setChecked(true);
    control<ComboBoxEx>(dialog, "cmbBxOption18")->setCurrentText("Hard disk");
    DialogTestEnv::combo(dialog, "cmbBxPageSize")->setCurrentText("Letter");
    QElapsedTimer clock;
    clock.start();
    stdButton(dialog, QDialogButtonBox::Apply)->click();
    QVERIFY(DialogTestEnv::settle(dialog, 60000));
    qInfo("Apply on port 443 told in %lld ms", clock.elapsed());
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(closer.seen, QStringList{"Success|Settings applied."});
    QVERIFY(!printerTab(dialog)->hasDeviceChanges());
    QVERIFY(DialogTestEnv::defaultsOf(queue).split(' ').contains("PageSize=Letter"));
}

QTEST_MAIN(tst_Installable)
#include "tst_installable.moc"
