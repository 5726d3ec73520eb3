/*
 * Tests, against a real cupsd, that a stored profile picked in the main dialog's Profiles window
 * fills the dialog but reaches the queue's defaults only when the dialog's own Apply runs. It also
 * checks that a profile file named like a queue survives that queue's Apply, with a warning box.
 * Each init starts the environment and copies the maker's PPD into a temporary directory that
 * ProfileDialog::ppdDirectory points to. The boxes shown are read back from closer.seen as
 * "title|text" strings.
 */
#include "dialogtestenv.h"
#include "globals.h"
#include "modalcloser.h"
#include "printertab.h"
#include "privatecupsd.h"
#include "profiledialog.h"
#include "profilesavedialog.h"
#include "testfiles.h"
#include "veldialog.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

// A stored profile loaded through the main dialog's Profiles button and
// applied, against the real cupsd.
class tst_ProfileApply : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        env.start("qbprofileapply");
        ProfileDialog::ppdDirectory = m_ppdDir.path() + "/";
        // The maker's PPD for the model line "[Velmora QB 4020]".
        QFile::remove(m_ppdDir.path() + "/Velmora_QB_4020.ppd");
        QVERIFY(QFile::copy(DialogTestEnv::fixture("maker.ppd"), m_ppdDir.path() + "/Velmora_QB_4020.ppd"));
    }
    void cleanup()
    {
        // The dialog each test builds is a local already destroyed here, so the global is reset
        // before the next test starts.
        currentOptionModel = nullptr;
        env.finish();
    }
    void loadedProfileReachesCups();
    void profileNamedAsQueueSurvivesApply_data();
    void profileNamedAsQueueSurvivesApply();

private:
    // Texts of the first column of the profile table, top row first.
    static QStringList rows(ProfileDialog &dialog)
    {
        QStringList texts;
        for (int row = 0; row < dialog.table()->rowCount(); ++row)
            texts << dialog.table()->item(row, 0)->text();
        return texts;
    }

    DialogTestEnv env;
    QTemporaryDir m_ppdDir;
};

void tst_ProfileApply::loadedProfileReachesCups()
{
    const QString queue = TestQueues::uniqueName("qb_profile");
    QVERIFY(env.queues->add(queue, DialogTestEnv::fixture("maker.ppd")));
    VelDialog dialog;
    ModalCloser closer;
    // The message lists the boxes shown, so a failed choice says why.
    QVERIFY2(DialogTestEnv::choose(dialog, queue), qPrintable(closer.seen.join("; ")));
    // The file name without ".cfg" becomes the profile's name in the table, listed after Factory
    // Default.
    QVERIFY(writeBytes(env.userDir + "Letter two-sided.cfg",
                       "[Profile]\n[Velmora QB 4020]\nProfileDescription=\nPageSize=Letter\nDuplex=DuplexTumble\n"));
    DialogTestEnv::button(dialog, "Profiles...")->click();
    ProfileDialog *profiles = dialog.findChild<ProfileDialog *>();
    QVERIFY(profiles->isVisible());
    QCOMPARE(rows(*profiles), (QStringList{"Factory Default", "Letter two-sided"}));
    // Row 0 is Factory Default, row 1 the profile just written.
    profiles->table()->setCurrentCell(1, 0);
    // Every button labelled Apply inside the profile window is clicked.
    for (QPushButton *button : profiles->findChildren<QPushButton *>()) {
        if (button->text() == "Apply")
            button->click();
    }
    // Applying a profile records its file as the current profile and fills the main dialog's
    // controls from it.
    QCOMPARE(currentProfilePath, env.userDir + "Letter two-sided.cfg");
    QCOMPARE(DialogTestEnv::combo(dialog, "cmbBxPageSize")->currentText(), QStringLiteral("Letter"));
    // Loading alone sends nothing to CUPS.
    QVERIFY(DialogTestEnv::defaultsOf(queue).split(' ').contains("PageSize=A4"));
    // The main dialog's Apply is the step that writes the defaults to the queue.
    dialog.slotButtonApply();
    QVERIFY(DialogTestEnv::settle(dialog));
    QVERIFY(closer.seen.contains("Success|Settings applied."));
    QString listing;
    // lpoptions -l marks each option's current choice with an asterisk, so "*Letter" and
    // "*DuplexTumble" show that both values reached the queue.
    QVERIFY(TestQueues::run("lpoptions", {"-p", queue, "-l"}, &listing));
    QVERIFY2(listing.contains("*Letter") && listing.contains("*DuplexTumble"), qPrintable(listing));
}

void tst_ProfileApply::profileNamedAsQueueSurvivesApply_data()
{
    // With true, the named queue already exists on a private CUPS server when the save is tried.
    // With false, the profile is saved first and a queue of that name is added afterwards.
    QTest::addColumn<bool>("otherServer");
    QTest::newRow("queue on another CUPS server") << true;
    QTest::newRow("queue added after the save") << false;
}

// A queue's settings file and a profile have the same form of name, and the
// queue's PPD need not lie in /etc/cups/ppd: the queue's Apply keeps the
// profile and says why its settings were not saved.
void tst_ProfileApply::profileNamedAsQueueSurvivesApply()
{
    QFETCH(bool, otherServer);
    std::unique_ptr<PrivateCupsd> server;
    if (otherServer) {
        server.reset(new PrivateCupsd);
        QVERIFY2(server->isRunning(), qPrintable(server->problem()));
    }
    // Removed before the server that holds them ends.
    TestQueues queues;
    const QString chosen = TestQueues::uniqueName("qb_chosen");
    const QString named = TestQueues::uniqueName("qb_named");
    // Named exactly as the queue's settings file would be: the queue name plus ".cfg" in the user
    // directory.
    const QString profilePath = env.userDir + named + ".cfg";
    QVERIFY(queues.add(chosen, DialogTestEnv::fixture("maker.ppd")));
    if (otherServer)
        QVERIFY(queues.add(named, DialogTestEnv::fixture("maker.ppd")));
    QVERIFY(!QFile::exists("/etc/cups/ppd/" + named + ".ppd"));

    VelDialog dialog;
    ModalCloser closer;
    closer.onModal = [](QWidget *modal) { return qobject_cast<ProfileSaveDialog *>(modal) != nullptr; };
    QVERIFY2(DialogTestEnv::choose(dialog, chosen), qPrintable(closer.seen.join("; ")));
    DialogTestEnv::button(dialog, "Save As...")->click();
    ProfileSaveDialog *save = nullptr;
    // A hidden save window may still be a child of the dialog, so only a visible one is taken; the
    // last visible one found wins.
    for (ProfileSaveDialog *candidate : dialog.findChildren<ProfileSaveDialog *>()) {
        if (candidate->isVisible())
            save = candidate;
    }
    QVERIFY(save);
    save->findChild<QLineEdit *>()->setText(named);
    QPushButton *ok = save->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    if (otherServer) {
        // The window lists that queue: its name is no profile's.
        QVERIFY(!ok->isEnabled());
        save->close();
        // As saved while the user's CUPS was another one.
        QVERIFY(writeBytes(profilePath, "[Profile]\n[Velmora QB 4020]\nProfileDescription=kept\nPageSize=Letter\n"));
    } else {
        QVERIFY(ok->isEnabled());
        ok->click();
        QVERIFY(!save->isVisible());
        // The queue is added only after the profile file exists, and the list is refreshed so the
        // dialog can choose it.
        QVERIFY(queues.add(named, DialogTestEnv::fixture("maker.ppd")));
        dialog.findChild<PrinterTab *>()->refreshPrinterList();
    }
    // Both branches must leave a profile file here, and its bytes are kept to show that Apply
    // leaves it unchanged.
    const QByteArray before = readBytes(profilePath);
    QVERIFY2(before.startsWith("[Profile]\n"), before.constData());

    QVERIFY(DialogTestEnv::choose(dialog, named));
    QVERIFY(DialogTestEnv::settle(dialog));
    dialog.slotButtonApply();
    QVERIFY(DialogTestEnv::settle(dialog));
    QCOMPARE(readBytes(profilePath), before);
    const QString told = "Warning|The printer's defaults were set, but your settings could not be\u00a0saved.\nThe file\n"
        + profilePath + "\nholds your profile \"" + named + "\", which was kept: a printer's settings are never saved "
        "over a profile. Give the profile another name so that this printer's settings can be saved.";
    QVERIFY2(closer.seen.contains(told), qPrintable(closer.seen.join("; ")));
    // The warning comes in place of the success box, not beside it.
    QVERIFY(!closer.seen.contains("Success|Settings applied."));
    DialogTestEnv::button(dialog, "Profiles...")->click();
    // The profile is still listed under its name after the Apply.
    QVERIFY(rows(*dialog.findChild<ProfileDialog *>()).contains(named));
}

QTEST_MAIN(tst_ProfileApply)
#include "tst_profileapply.moc"
