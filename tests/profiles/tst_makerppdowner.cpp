/*
 * Checks, as root, that a profile summary reads the maker's PPD only when root owns both the
 * folder and the file and the PPD is a regular file. Each row builds a fresh folder, plants the
 * fixture PPD or a FIFO, may hand one of them to a second user, points ProfileDialog::ppdDirectory
 * at it and parses a one-line profile. Only the sound row shows the choice text. Every other row
 * must read as a missing PPD, "ERROR 3", and within two seconds.
 */
#include "userdirtestenv.h"
#include "profiledialog.h"
#include "testfiles.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// Runs as root: the maker's PPD folder and files must be root's as installed,
// so what another local user puts there never reaches a summary.
class tst_MakerPpdOwner : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void onlyRootsPpdIsRead_data();
    void onlyRootsPpdIsRead();

private:
    uid_t m_other = 0;
};

void tst_MakerPpdOwner::initTestCase()
{
    // Without root the test can neither keep files as root's nor chown them to another user, so
    // the whole case is skipped.
    if (::geteuid() != 0)
        QSKIP("needs root to own the folder and give files to another user");
    const passwd *other = ::getpwnam("qbother");
    QVERIFY2(other, "scripts/setup.sh creates the second user");
    m_other = other->pw_uid;
    // This test never sets ppdOwner, so the dialog's default trusted owner must already be uid 0.
    QCOMPARE(ProfileDialog::ppdOwner, uid_t(0));
}

void tst_MakerPpdOwner::onlyRootsPpdIsRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("shown");
    QTest::newRow("root's folder and PPD") << "" << "Short edge";
    QTest::newRow("PPD of another user") << "other's file" << "ERROR 3";
    QTest::newRow("folder of another user") << "other's folder" << "ERROR 3";
    QTest::newRow("root's FIFO") << "fifo" << "ERROR 3";
    QTest::newRow("FIFO of another user") << "other's fifo" << "ERROR 3";
}

void tst_MakerPpdOwner::onlyRootsPpdIsRead()
{
    QFETCH(QString, kind);
    QFETCH(QString, shown);
    QTemporaryDir top;
    const QString folder = top.filePath("ppd6");
    QVERIFY(QDir().mkdir(folder));
    // Mode 0755 keeps the folder closed to group and others, so ownership alone decides each row.
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    const QString ppd = folder + "/Velmora_QB_4020.ppd";
    const QByteArray planted = readBytes(UserDirTestEnv::fixture("maker.ppd"));
    if (kind.endsWith("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(ppd).constData(), 0644), 0);
    else
        QVERIFY(writeBytes(ppd, planted));
    if (kind.startsWith("other's"))
        QCOMPARE(::chown(QFile::encodeName(kind == "other's folder" ? folder : ppd).constData(), m_other, m_other), 0);
    ProfileDialog::ppdDirectory = folder + "/";

    const QString profile = top.filePath("p.cfg");
    QVERIFY(writeBytes(profile, "[Profile]\n[Velmora QB 4020]\nDuplex=DuplexTumble\n"));
    ProfileDialog dialog(nullptr, nullptr);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(dialog.parseSettingsFile(profile).value("Duplex"), shown);
    // A FIFO with no writer blocks an open for reading, and the time bound catches a read that
    // waits on it.
    QVERIFY(clock.elapsed() < 2000);
}

QTEST_MAIN(tst_MakerPpdOwner)
#include "tst_makerppdowner.moc"
