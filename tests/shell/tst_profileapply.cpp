#include "dialogtestenv.h"
#include "globals.h"
#include "modalcloser.h"
#include "profiledialog.h"
#include "testfiles.h"
#include "veldialog.h"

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
        currentOptionModel = nullptr;
        env.finish();
    }
    void loadedProfileReachesCups();

private:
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
    QVERIFY2(DialogTestEnv::choose(dialog, queue), qPrintable(closer.seen.join("; ")));
    QVERIFY(writeBytes(env.userDir + "Letter two-sided.cfg",
                       "[Profile]\n[Velmora QB 4020]\nProfileDescription=\nPageSize=Letter\nDuplex=DuplexTumble\n"));
    DialogTestEnv::button(dialog, "Profiles...")->click();
    ProfileDialog *profiles = dialog.findChild<ProfileDialog *>();
    QVERIFY(profiles->isVisible());
    QCOMPARE(rows(*profiles), (QStringList{"Factory Default", "Letter two-sided"}));
    profiles->table()->setCurrentCell(1, 0);
    for (QPushButton *button : profiles->findChildren<QPushButton *>()) {
        if (button->text() == "Apply")
            button->click();
    }
    QCOMPARE(currentProfilePath, env.userDir + "Letter two-sided.cfg");
    QCOMPARE(DialogTestEnv::combo(dialog, "cmbBxPageSize")->currentText(), QStringLiteral("Letter"));
    // Loading alone sends nothing to CUPS.
    QVERIFY(DialogTestEnv::defaultsOf(queue).split(' ').contains("PageSize=A4"));
    dialog.slotButtonApply();
    QVERIFY(DialogTestEnv::settle(dialog));
    QVERIFY(closer.seen.contains("Success|Settings applied."));
    QString listing;
    QVERIFY(TestQueues::run("lpoptions", {"-p", queue, "-l"}, &listing));
    QVERIFY2(listing.contains("*Letter") && listing.contains("*DuplexTumble"), qPrintable(listing));
}

QTEST_MAIN(tst_ProfileApply)
#include "tst_profileapply.moc"
