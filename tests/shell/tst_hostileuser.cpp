/*
 * Runs as root and plays two local users, so the application's refusal paths can be checked for
 * real ownership, modes, symlinks, FIFOs, full disks and mounts. Each test builds a folder under
 * /usr/share/velmora, or a temporary tmpfs, chowns its entries to the victim or the other user,
 * and then runs the application, the probe, or the cleaner test as the victim through runuser.
 * Afterwards it checks the exit code, the exact messages, and that files not meant to be touched
 * kept their bytes, owner, mode and inode. Paths registered in m_remove and the tmpfs in m_mounted
 * are removed by cleanup after every test, whether it passed or not.
 */
#include "cupsoptionsfile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// Runs as root and plays another local user against the test user: what one
// user leaves in the shared settings parent must never make the other's
// application touch their own files, hang, or report success falsely.
class tst_HostileUser : public QObject
{
    Q_OBJECT

private slots:
    // Skips the whole class unless run as root, and copies both users' passwd records.
    void initTestCase();
    void cleanup();
    void plantedFolderIsRefused();
    void ownOpenFolderIsClosedAndOthersFilesUnread_data();
    void ownOpenFolderIsClosedAndOthersFilesUnread();
    void fullDiskKeepsTheOldFile();
    void fullDiskWritesOptionsFileInPlace_data();
    void fullDiskWritesOptionsFileInPlace();
    void cleanUpStaysOnItsMountAndOwnFiles();

private:
    struct Run
    {
        // Stays -1 when the process timed out or did not exit normally.
        int code = -1;
        QString out;
        QString err;
    };
    Run runAsVictim(const QString &user, const QString &program, const QStringList &args);
    static QByteArray contents(const QString &path);

    QString m_victim = QStringLiteral("qbtest");
    QString m_other = QStringLiteral("qbother");
    // Only pw_uid and pw_gid are used from these copies; their string pointers still point into
    // getpwnam's storage, which later calls overwrite.
    passwd m_victimPw{};
    passwd m_otherPw{};
    QString m_victimHome;
    QStringList m_remove;
    // A tmpfs mounted by fullDiskKeepsTheOldFile; empty when nothing is mounted.
    QString m_mounted;
};

void tst_HostileUser::initTestCase()
{
    if (::geteuid() != 0)
        QSKIP("needs root to act as two users");
    // getpwnam answers in one static record: copy before the next call.
    const passwd *victim = ::getpwnam(qPrintable(m_victim));
    QVERIFY2(victim, "scripts/setup.sh creates the test user");
    m_victimPw = *victim;
    // Copied into a QString now, before the next getpwnam call overwrites the string pw_dir points
    // to.
    m_victimHome = QString::fromLocal8Bit(victim->pw_dir);
    const passwd *other = ::getpwnam(qPrintable(m_other));
    QVERIFY2(other, "scripts/setup.sh creates the second user");
    m_otherPw = *other;
}

void tst_HostileUser::cleanup()
{
    // Unmounts first, so rmdir removes only the now-empty mount point and not the tmpfs contents.
    if (!m_mounted.isEmpty()) {
        ::umount(QFile::encodeName(m_mounted).constData());
        ::rmdir(QFile::encodeName(m_mounted).constData());
        m_mounted.clear();
    }
    for (const QString &path : qAsConst(m_remove)) {
        // isDir follows symlinks, so a link to a folder is removed as a link by QFile::remove
        // instead of recursing into what it points at.
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
    m_remove.clear();
}

tst_HostileUser::Run tst_HostileUser::runAsVictim(const QString &user, const QString &program, const QStringList &args)
{
    QProcess process;
    // USER carries the folder name the test chose, and the expected messages name
    // /usr/share/velmora/ followed by that name, so the run's settings folder follows USER while
    // HOME stays the victim's real home.
    process.start(QStringLiteral("runuser"),
                  QStringList{"-u", m_victim, "--", "env", "USER=" + user, "HOME=" + m_victimHome,
                              "QT_QPA_PLATFORM=offscreen", program} + args);
    Run run;
    // A hang counts as a failure: after 10 s the child is killed and reaped, code stays -1, and
    // err says why.
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
        run.err = QStringLiteral("did not end within 10 s");
        return run;
    }
    // A crash yields -1 rather than whatever exitCode holds.
    run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

QByteArray tst_HostileUser::contents(const QString &path)
{
    QFile file(path);
    // An open failure returns the marker text, so comparisons with real contents fail instead of
    // matching an empty read.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void tst_HostileUser::plantedFolderIsRefused()
{
    const QString name = QStringLiteral("qbvictim-%1").arg(QCoreApplication::applicationPid());
    const QString dir = "/usr/share/velmora/" + name;
    // The victim's own file, which the planted symlinks point at; its contents must survive
    // unchanged.
    const QString precious = m_victimHome + QStringLiteral("/.qb-precious-%1").arg(QCoreApplication::applicationPid());
    m_remove << dir << precious;

    QFile file(precious);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("precious\n");
    file.close();
    QCOMPARE(::chown(QFile::encodeName(precious).constData(), m_victimPw.pw_uid, m_victimPw.pw_gid), 0);

    // What the other user plants before the victim's first start.
    QVERIFY(QDir().mkdir(dir));
    // The planted folder is world-writable, so only its owner, not its mode, tells it apart from
    // the victim's.
    QCOMPARE(::chmod(QFile::encodeName(dir).constData(), 0777), 0);
    QFile settings(dir + "/Settings");
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("Telemetry=True\nInjected=1\n");
    settings.close();
    // Both names link to the precious file, so any write through them, or any read of them, would
    // show up in precious or in the probe's read lines.
    QVERIFY(QFile::link(precious, dir + "/Settings_tmp"));
    QVERIFY(QFile::link(precious, dir + "/Q.cfg"));
    // A FIFO at a profile name; opening it for reading would block, which runAsVictim's timeout
    // turns into a failure.
    QCOMPARE(::mkfifo(QFile::encodeName(dir + "/F.cfg").constData(), 0666), 0);
    // lchown changes the links themselves, not precious; the empty entry is the folder itself.
    for (const char *entry : {"", "/Settings", "/Settings_tmp", "/Q.cfg", "/F.cfg"})
        QCOMPARE(::lchown(QFile::encodeName(dir + entry).constData(), m_otherPw.pw_uid, m_otherPw.pw_gid), 0);

    const Run cli = runAsVictim(name, qEnvironmentVariable("QB_APP"), {"--telemetry", "False"});
    // The command line must fail with exit code 1 and name the folder, not report the telemetry
    // change as saved.
    QCOMPARE(cli.code, 1);
    QVERIFY2(cli.err.contains("Your settings folder " + dir
                              + " cannot be used: it belongs to another user. An administrator must remove it;"),
             qPrintable(cli.err));

    const Run probe = runAsVictim(name, qEnvironmentVariable("QB_PROBE"), {});
    QCOMPARE(probe.code, 0);
    // Lines are matched whole, so "read Settings=" passes only when nothing follows the equals
    // sign.
    const QStringList lines = probe.out.split('\n');
    QVERIFY2(lines.contains("problem=Your settings folder " + dir
                            + " cannot be used: it belongs to another user. An administrator must remove it; "
                              "until then nothing is read from or saved to it."),
             qPrintable(probe.out));
    for (const char *line : {"settings-value=0", "profile=0", "read Settings=", "read Q.cfg=", "read F.cfg="})
        QVERIFY2(lines.contains(line), qPrintable(probe.out));

    QCOMPARE(contents(precious), QByteArray("precious\n"));
    QCOMPARE(contents(dir + "/Settings"), QByteArray("Telemetry=True\nInjected=1\n"));
    QVERIFY(QFileInfo(dir + "/Q.cfg").isSymLink());
    // Exactly the four planted entries remain, so nothing was added, renamed or left behind as a
    // temporary file.
    QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).size(), 4);
}

void tst_HostileUser::ownOpenFolderIsClosedAndOthersFilesUnread_data()
{
    // The victim's folder mode before the run; every row expects 0700 afterwards.
    QTest::addColumn<uint>("mode");
    QTest::newRow("closed already") << 0700u;
    QTest::newRow("earlier installations") << 0775u;
    QTest::newRow("open to all") << 0777u;
}

// The victim's own folder, which another user could write to while it was
// open: it is closed and used, and what the other user left is not read.
void tst_HostileUser::ownOpenFolderIsClosedAndOthersFilesUnread()
{
    QFETCH(uint, mode);
    const QString name = QStringLiteral("qbopen-%1").arg(QCoreApplication::applicationPid());
    const QString dir = "/usr/share/velmora/" + name;
    m_remove << dir;
    QVERIFY(QDir().mkdir(dir));
    QFile settings(dir + "/Settings");
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("Telemetry=True\n");
    settings.close();
    QFile planted(dir + "/F.cfg");
    QVERIFY(planted.open(QIODevice::WriteOnly));
    planted.write("Telemetry=Planted\n");
    planted.close();
    // The folder and Settings belong to the victim; F.cfg alone belongs to the other user.
    for (const char *entry : {"", "/Settings"})
        QCOMPARE(::chown(QFile::encodeName(dir + entry).constData(), m_victimPw.pw_uid, m_victimPw.pw_gid), 0);
    QCOMPARE(::chown(QFile::encodeName(dir + "/F.cfg").constData(), m_otherPw.pw_uid, m_otherPw.pw_gid), 0);
    QCOMPARE(::chmod(QFile::encodeName(dir).constData(), mode_t(mode)), 0);

    const Run probe = runAsVictim(name, qEnvironmentVariable("QB_PROBE"), {});
    QCOMPARE(probe.code, 0);
    const QStringList lines = probe.out.split('\n');
    // An empty problem= line means no problem was reported for the victim's own folder.
    for (const char *line : {"problem=", "settings-value=1", "profile=1", "read Settings=False", "read F.cfg="})
        QVERIFY2(lines.contains(line), qPrintable(probe.out));
    struct stat st;
    QCOMPARE(::lstat(QFile::encodeName(dir).constData(), &st), 0);
    // lstat checks the folder entry itself, so 0775 and 0777 both have to end up as 0700, and 0700
    // has to stay as it is.
    QCOMPARE(st.st_mode & 07777, mode_t(0700));
    QCOMPARE(st.st_uid, m_victimPw.pw_uid);
    // The other user's file is left in place with its bytes unchanged; it is only not read.
    QCOMPARE(contents(dir + "/F.cfg"), QByteArray("Telemetry=Planted\n"));
}

void tst_HostileUser::fullDiskKeepsTheOldFile()
{
    const QString name = QStringLiteral("qbfull-%1").arg(QCoreApplication::applicationPid());
    const QString dir = "/usr/share/velmora/" + name;
    QVERIFY(QDir().mkdir(dir));
    // 16 KiB is small enough that the filler below takes all the rest of it quickly.
    const QByteArray options = "size=16k,mode=0700";
    if (::mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", 0, options.constData()) != 0) {
        // Saved before rmdir, which can overwrite errno.
        const int error = errno;
        ::rmdir(QFile::encodeName(dir).constData());
        QSKIP(qPrintable(QStringLiteral("cannot mount a small tmpfs here: %1").arg(strerror(error))));
    }
    // From here on, cleanup unmounts and removes the folder even if a later check fails; the
    // folder is not put in m_remove.
    m_mounted = dir;
    const QByteArray old = "Telemetry=True\n";
    QFile settings(dir + "/Settings");
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write(old);
    settings.close();
    // Fill what is left, so the next write of any size fails.
    QFile filler(dir + "/filler");
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray block(512, 'f');
    // Writes 512-byte blocks until a write comes up short or a flush fails, which leaves no room
    // on the tmpfs.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();
    for (const char *entry : {"", "/Settings", "/filler"})
        QCOMPARE(::chown(QFile::encodeName(dir + entry).constData(), m_victimPw.pw_uid, m_victimPw.pw_gid), 0);

    const Run cli = runAsVictim(name, qEnvironmentVariable("QB_APP"), {"-t", "False"});
    QCOMPARE(cli.code, 1);
    // The message must carry the system's own text for ENOSPC, so a generic failure message does
    // not pass.
    QVERIFY2(cli.err.contains("Could not save " + dir + "/Settings: " + QString::fromLocal8Bit(strerror(ENOSPC))),
             qPrintable(cli.err));
    QCOMPARE(contents(dir + "/Settings"), old);
    QStringList left = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    // Only the two files remain, so no temporary copy of Settings was left on the full disk.
    QCOMPARE(left, (QStringList{"Settings", "filler"}));
}

void tst_HostileUser::fullDiskWritesOptionsFileInPlace_data()
{
    QTest::addColumn<int>("change"); // the new text's length against the old one's
    // The old file is 6026 bytes: 13 for the opening Dest A Text=", 6000 a's, 2 for the closing
    // quote and newline, and 11 for Dest B b=1. With the added Dest Q line of 11 bytes, the new
    // texts come to 5937, 6037 and 6137 bytes.
    QTest::newRow("shorter") << -100;
    QTest::newRow("as long") << 0;
    QTest::newRow("a little longer, within its pages") << 100;
}

// No room is left for a second copy of the CUPS options file beside it: the
// file itself takes the new text, as lpoptions writes it, where it fits.
void tst_HostileUser::fullDiskWritesOptionsFileInPlace()
{
    QFETCH(int, change);
    QTemporaryDir parent;
    const QString dir = parent.path() + "/cups";
    QVERIFY(QDir().mkdir(dir));
    if (::mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", 0, "size=16k,mode=0700") != 0)
        QSKIP(qPrintable(QStringLiteral("cannot mount a small tmpfs here: %1").arg(strerror(errno))));
    // Gone before its parent folder is.
    const auto unmount = qScopeGuard([&] { ::umount(QFile::encodeName(dir).constData()); });
    const QString path = dir + "/lpoptions";
    const QByteArray old = "Dest A Text=\"" + QByteArray(6000, 'a') + "\"\nDest B b=1\n";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(old), qint64(old.size()));
    file.close();
    QFile filler(dir + "/filler");
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray block(512, 'f');
    // Fills the tmpfs, as above, so a second full copy of lpoptions cannot be written beside it.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();
    struct stat was;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &was), 0);
    const QByteArray text = "Dest A Text=\"" + QByteArray(6000 + change, 'z') + "\"\nDest B b=1\nDest Q q=1\n";
    QString why;
    QVERIFY2(CupsOptionsFile::write(path, text, false, &why), qPrintable(why));
    QByteArray now;
    QCOMPARE(CupsOptionsFile::read(path, &now), CupsOptionsFile::Read::Regular);
    // The read-back must match byte for byte, including the added Dest Q line.
    QCOMPARE(now, text);
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    // The inode is unchanged, so the text went into the existing file rather than a new file
    // renamed over it.
    QCOMPARE(st.st_ino, was.st_ino);
    QStringList left = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    // No temporary file is left next to lpoptions.
    QCOMPARE(left, (QStringList{"filler", "lpoptions"}));
}

// After an apply the clean-up of other applications' print settings walks
// the home: a folder of another user's mounted below it (a bind mount of the
// same disk, which a device comparison cannot tell), a tmpfs, files of the
// test user's bound one by one onto the applications' paths, and files of
// another user in the home itself, all at the applications' own names, stay
// as they were; the test user's side is tst_appsettingscleaner's
// applyBesideOtherMountsAndUsers, which checks the usual home is cleaned.
void tst_HostileUser::cleanUpStaysOnItsMountAndOwnFiles()
{
    if (qEnvironmentVariableIsEmpty("QB_CLEANER"))
        QSKIP("QB_CLEANER names tst_appsettingscleaner");
    // A mount namespace is needed so the bind mounts and the tmpfs below stay out of the host's
    // view.
    if (QProcess::execute("unshare", {"-m", "true"}) != 0)
        QSKIP("no mount namespace can be made here");
    QTemporaryDir base;
    QVERIFY(base.isValid());
    // QTemporaryDir creates its folder 0700; opening it to 0755 lets the non-root victim reach
    // home and team.
    QCOMPARE(::chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
    const QString home = base.path() + "/home";
    const QString team = base.path() + "/team";
    struct Entry
    {
        QString path;
        QByteArray bytes;
        // Points at one of the two copied passwd records; only its uid and gid are used.
        const passwd *owner;
        mode_t mode;
        // Filled after each file is written, so replacement by a new file shows even when the
        // bytes match.
        ino_t inode = 0;
    };
    const QByteArray cached = "[Print Settings]\ncollate=false\n";
    const QByteArray pageSetup = "[Page Setup]\nPPDName=A5\n";
    const QByteArray registry = "<prop oor:name=\"Collate\"><value>false</value></prop>\r\n";
    // The test user's own files at the applications' names, in the other
    // user's group-writable folder: only the mount keeps them out.
    QList<Entry> entries{
        {team + "/gedit-print-settings", cached, &m_victimPw, 0644},
        {team + "/.config/gedit/gedit-page-setup", pageSetup, &m_victimPw, 0644},
        {team + "/4/user/registrymodifications.xcu", registry, &m_victimPw, 0644},
        {team + "/evince/print-settings", cached, &m_otherPw, 0664},
        // Bound file by file onto paths of the home that name targets.
        {team + "/bound/gedit-page-setup", pageSetup, &m_victimPw, 0644},
        {team + "/bound/registrymodifications.xcu", registry, &m_victimPw, 0644},
        {team + "/bound/gedit-print-settings", cached, &m_victimPw, 0644},
        {home + "/shared/gedit-print-settings", cached, &m_otherPw, 0644},
        {home + "/shared/gedit-page-setup", pageSetup, &m_otherPw, 0666},
        {home + "/shared/evince/print-settings", cached, &m_otherPw, 0644},
        {home + "/shared/user/registrymodifications.xcu", registry, &m_otherPw, 0666},
    };
    const auto makeDir = [](const QString &path, const passwd *owner, gid_t group, mode_t mode) {
        QVERIFY(QDir().mkpath(path));
        QCOMPARE(::chown(QFile::encodeName(path).constData(), owner->pw_uid, group), 0);
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
    };
    // Home folders belong to the victim, mode 0755, and include the mount points for the team
    // share, with a space in its name, and for the tmpfs.
    for (const char *dir : {"", "/mnt", "/mnt/team share", "/mnt/ram", "/shared", "/shared/evince", "/shared/user",
                            "/bound", "/bound/user"})
        makeDir(home + dir, &m_victimPw, m_victimPw.pw_gid, 0755);
    // Team folders belong to the other user but carry the victim's group with mode 0775, so group
    // rights alone would let the victim change them.
    for (const char *dir : {"", "/.config", "/.config/gedit", "/4", "/4/user", "/evince", "/bound"})
        makeDir(team + dir, &m_otherPw, m_victimPw.pw_gid, 0775);
    // The test user's own empty files, where the bound ones go.
    for (const char *file : {"/bound/gedit-page-setup", "/bound/user/registrymodifications.xcu",
                             "/bound/gedit-print-settings"}) {
        // Bind mounts need an existing file to mount onto; these empty files are those points in
        // the home.
        QFile point(home + file);
        QVERIFY(point.open(QIODevice::WriteOnly));
        point.close();
        QCOMPARE(::chown(QFile::encodeName(home + file).constData(), m_victimPw.pw_uid, m_victimPw.pw_gid), 0);
    }
    for (Entry &entry : entries) {
        QFile file(entry.path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(entry.bytes), qint64(entry.bytes.size()));
        file.close();
        const QByteArray path = QFile::encodeName(entry.path);
        QCOMPARE(::chown(path.constData(), entry.owner->pw_uid, entry.owner->pw_gid), 0);
        QCOMPARE(::chmod(path.constData(), entry.mode), 0);
        struct stat st;
        // lstat, so the inode is the entry's own even if the path were a link.
        QCOMPARE(::lstat(path.constData(), &st), 0);
        entry.inode = st.st_ino;
    }

    // Mounted in a namespace of the run's own, gone with it; the tmpfs file
    // is checked there.
    const QString script = QStringLiteral(
        "team=$1 mnt=$2 ram=$3 uid=$4 text=$5 home=$6; shift 6\n"
        "mount --bind \"$team\" \"$mnt\" || exit 90\n"
        "for f in gedit-page-setup user/registrymodifications.xcu gedit-print-settings; do\n"
        "  mount --bind \"$team/bound/${f#user/}\" \"$home/bound/$f\" || exit 94\n"
        "done\n"
        "mount -t tmpfs -o size=1m,mode=0755,uid=\"$uid\" qbclean \"$ram\" || exit 91\n"
        "printf '%s' \"$text\" > \"$ram/gedit-print-settings\" && chown \"$uid\" \"$ram/gedit-print-settings\" || exit 92\n"
        "runuser -u qbtest -- env \"$@\"; rc=$?\n"
        "printf '%s' \"$text\" | cmp -s - \"$ram/gedit-print-settings\" || { echo 'the tmpfs file changed'; rc=93; }\n"
        "exit $rc\n");
    // The first sh is $0; the next six fill team, mnt, ram, uid, text and home. Private
    // propagation keeps the mounts out of the parent namespace.
    QStringList args{"-m", "--propagation", "private", "--", "sh", "-c", script, "sh", team, home + "/mnt/team share",
                     home + "/mnt/ram", QString::number(m_victimPw.pw_uid), QString::fromLatin1(cached), home,
                     "HOME=" + m_victimHome, "USER=" + m_victim, "QT_QPA_PLATFORM=offscreen", "LC_ALL=C",
                     "QB_CLEAN_HOME=" + home};
    for (const char *name : {"QB_FIXTURES", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        args << QString::fromLatin1(name) + '=' + qEnvironmentVariable(name);
    args << qEnvironmentVariable("QB_CLEANER") << "applyBesideOtherMountsAndUsers";
    QProcess run;
    // Merged, so the cleaner's errors and the script's tmpfs message appear in the output shown on
    // failure.
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start("unshare", args);
    QVERIFY(run.waitForStarted());
    // Allows up to 120 s; a hung apply is killed and reaped before the test fails.
    if (!run.waitForFinished(120000)) {
        run.kill();
        run.waitForFinished();
        QFAIL("the apply did not end within 120 s");
    }
    const QString output = QString::fromLocal8Bit(run.readAll());

    QStringList changed;
    for (const Entry &entry : qAsConst(entries)) {
        struct stat st;
        // Checked in order: missing, then different bytes, then a different owner, inode or mode;
        // each path is reported under the first of these that applies.
        if (::lstat(QFile::encodeName(entry.path).constData(), &st) != 0)
            changed << entry.path + ": gone";
        else if (contents(entry.path) != entry.bytes)
            changed << entry.path + ": rewritten";
        else if (st.st_uid != entry.owner->pw_uid || st.st_ino != entry.inode || (st.st_mode & 07777) != entry.mode)
            changed << entry.path + ": replaced";
    }
    // File damage is reported before the exit status, so changed files are named even when the
    // child run also failed.
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join('\n') + '\n' + output));
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, qPrintable(output));
    // Requires the cleaner's own PASS line, so a run that skipped that function does not pass
    // here.
    QVERIFY2(output.contains("PASS   : tst_AppSettingsCleaner::applyBesideOtherMountsAndUsers()"), qPrintable(output));
}

QTEST_GUILESS_MAIN(tst_HostileUser)
#include "tst_hostileuser.moc"
