/*
 * Tests the UserFiles checks that guard per-user files. directoryProblem and userDirectoryProblem
 * vet the folder, writeFile replaces a target without following a link, the readers take only
 * regular files with lines of bounded length, and rewriteInPlace updates an open file while
 * another writer is active. Each test builds an owner-only folder m_safe and a victim file beside
 * it in a fresh temporary folder. init saves currentProfilePath and cleanup restores it, because
 * the readers use that global. The rewriteInPlace tests put the other writer either between
 * readAll and the rewrite, or inside the callback that rewriteInPlace runs after its write.
 */
#include "globals.h"
#include "settingsfiles.h"
#include "testfiles.h"
#include "userfiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The per-user files against what another local user could leave in a
// world-writable parent: links, FIFOs, directories open to others.
class tst_UserFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void unsafeDirectoryIsRefused_data();
    void unsafeDirectoryIsRefused();
    void ownOpenDirectoryIsClosedAndUsed_data();
    void ownOpenDirectoryIsClosedAndUsed();
    void badUserNameIsRefused_data();
    void badUserNameIsRefused();
    void linkAtTargetIsReplacedNotFollowed();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
    void overlongLineReadsAsNoValue();
    void missingUserDirIsCreatedPrivate();
    void rewriteInPlaceLeavesAnotherWritersText_data();
    void rewriteInPlaceLeavesAnotherWritersText();
    void rewriteInPlaceLeavesTextWrittenOverOurs_data();
    void rewriteInPlaceLeavesTextWrittenOverOurs();

private:
    // Owned by the fixture: created in init and deleted in cleanup, which removes m_safe and
    // m_victim with it.
    QTemporaryDir *m_tmp = nullptr;
    QString m_safe;   // a directory of ours that nobody else may write to
    QString m_victim; // a file of ours outside it, which nothing may touch
    QString m_previousProfile;
};

void tst_UserFiles::init()
{
    m_tmp = new QTemporaryDir;
    m_safe = m_tmp->path() + "/safe";
    QVERIFY(QDir().mkdir(m_safe));
    // Owner-only rights, so m_safe itself passes the folder checks.
    QVERIFY(QFile::setPermissions(m_safe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    m_victim = m_tmp->path() + "/victim";
    QVERIFY(writeBytes(m_victim, "mine\n"));
    // Saved because these tests point currentProfilePath into the temporary folder.
    m_previousProfile = currentProfilePath;
}

void tst_UserFiles::cleanup()
{
    currentProfilePath = m_previousProfile;
    delete m_tmp;
    m_tmp = nullptr;
}

void tst_UserFiles::unsafeDirectoryIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a link to a folder of ours") << "link" << "it is a link or not a folder";
    QTest::newRow("a file, not a folder") << "file" << "it is a link or not a folder";
}

void tst_UserFiles::unsafeDirectoryIsRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString dir = m_tmp->path() + "/planted";
    // In the link case, "planted" is a symlink to m_safe that holds a real Q.cfg; otherwise
    // "planted" is a regular file.
    if (kind == "link") {
        QVERIFY(QFile::link(m_safe, dir));
        QVERIFY(writeBytes(m_safe + "/Q.cfg", "PageSize=A4\n"));
    } else {
        QVERIFY(writeBytes(dir, "x"));
    }

    const QString problem = UserFiles::directoryProblem(dir + "/", true);
    // The message has the form "<folder> cannot be used: <reason>".
    QVERIFY2(problem.contains(dir + " cannot be used: " + reason), qPrintable(problem));
    QString error;
    QVERIFY(!UserFiles::writeFile(dir + "/Q.cfg", "PageSize=Letter\n", &error));
    // writeFile refuses with exactly the text directoryProblem gave.
    QCOMPARE(error, problem);
    currentProfilePath = dir + "/Q.cfg";
    QVERIFY(readValueForKey("Q", "PageSize").isNull());
    // Neither the read nor the write went through the link, so the file behind it keeps its
    // content.
    if (kind == "link")
        QCOMPARE(readBytes(m_safe + "/Q.cfg"), QByteArray("PageSize=A4\n"));
}

void tst_UserFiles::ownOpenDirectoryIsClosedAndUsed_data()
{
    QTest::addColumn<uint>("mode");
    // The modes cover group or other write rights and the sticky bit.
    QTest::newRow("earlier installations") << 0775u;
    QTest::newRow("open to all") << 0777u;
    QTest::newRow("open to the group") << 0770u;
    QTest::newRow("sticky and open to all") << 01777u;
}

void tst_UserFiles::ownOpenDirectoryIsClosedAndUsed()
{
    QFETCH(uint, mode);
    const QString dir = m_tmp->path() + "/open";
    QVERIFY(QDir().mkdir(dir));
    QVERIFY(writeBytes(dir + "/Q.cfg", "PageSize=A4\n"));
    QCOMPARE(::chmod(QFile::encodeName(dir).constData(), mode_t(mode)), 0);

    // The check passes and also narrows the mode to 0700; for 01777 the sticky bit goes too, since
    // all 07777 bits are compared.
    QCOMPARE(UserFiles::directoryProblem(dir + "/", false), QString());
    struct stat st;
    QCOMPARE(::lstat(QFile::encodeName(dir).constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0700));
    currentProfilePath = dir + "/Q.cfg";
    QCOMPARE(readValueForKey("Q", "PageSize"), QStringLiteral("A4"));
    QVERIFY(UserFiles::writeFile(dir + "/Q.cfg", "PageSize=Letter\n"));
    QCOMPARE(readValueForKey("Q", "PageSize"), QStringLiteral("Letter"));
}

void tst_UserFiles::badUserNameIsRefused_data()
{
    QTest::addColumn<QByteArray>("user");
    // These names are ".", "..", or contain a '/', so none names one folder under the root.
    QTest::newRow("parent") << QByteArray("..");
    QTest::newRow("self") << QByteArray(".");
    QTest::newRow("a path") << QByteArray("qbtest/../x");
}

void tst_UserFiles::badUserNameIsRefused()
{
    QFETCH(QByteArray, user);
    const QByteArray saved = qgetenv("USER");
    qputenv("USER", user);
    userSettingsDir = perUserDirectory();
    // The problem text is taken while the bad USER is set, and checked only after USER is
    // restored.
    const QString problem = UserFiles::userDirectoryProblem(true);
    QVERIFY(!writeSettingsValue("Telemetry", "True"));
    QVERIFY(!writeProfileFile(userSettingsDir + "Q.cfg", OptionMap(), true));
    qputenv("USER", saved);
    QVERIFY2(problem.contains("the user name does not name a folder"), qPrintable(problem));
}

void tst_UserFiles::linkAtTargetIsReplacedNotFollowed()
{
    const QString target = m_safe + "/Q.cfg";
    // The target is a link to m_victim, outside m_safe.
    QVERIFY(QFile::link(m_victim, target));
    QVERIFY(UserFiles::writeFile(target, "PageSize=Letter\n"));
    // writeFile replaced the link with a regular file instead of writing through it.
    QVERIFY(!QFileInfo(target).isSymLink());
    QCOMPARE(readBytes(target), QByteArray("PageSize=Letter\n"));
    QCOMPARE(readBytes(m_victim), QByteArray("mine\n"));
    // Only the file itself is left: no temporary file stays behind.
    QCOMPARE(QDir(m_safe).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"Q.cfg"});
    // The new file grants others neither read nor write.
    QCOMPARE(QFileInfo(target).permissions() & (QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
}

void tst_UserFiles::onlyRegularFilesAreRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to a readable file") << "link";
    QTest::newRow("folder") << "dir";
}

void tst_UserFiles::onlyRegularFilesAreRead()
{
    QFETCH(QString, kind);
    const QString path = m_safe + "/Q.cfg";
    // A FIFO, a link to a readable file, or a folder sits at the file's path.
    if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == "link")
        QVERIFY(QFile::link(m_victim, path));
    else
        QVERIFY(QDir().mkdir(path));
    currentProfilePath = path;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(readValueForKey("Q", "mine").isNull());
    QVERIFY(readValuesForKey("Q", "mine").isEmpty());
    // A FIFO nobody writes to would block an ordinary open for good.
    QVERIFY(clock.elapsed() < 2000);
}

void tst_UserFiles::overlongLineReadsAsNoValue()
{
    const QString path = m_safe + "/Q.cfg";
    // The line is 10 bytes longer than the limit, not counting the key.
    const QByteArray huge(UserFiles::maxLineLength + 10, 'x');
    // The first Wtxt line and the last line, which has no final newline, are both too long; only
    // the short lines in between should be read.
    QVERIFY(writeBytes(path, "Wtxt=" + huge + "\nPageSize=A4\nWtxt=short\n" + "Tail=" + huge));
    currentProfilePath = path;
    QCOMPARE(readValuesForKey("Q", "Wtxt"), QStringList{"short"});
    QCOMPARE(readValueForKey("Q", "PageSize"), QStringLiteral("A4"));
    QVERIFY(readValueForKey("Q", "Tail").isNull());
}

void tst_UserFiles::missingUserDirIsCreatedPrivate()
{
    const QByteArray saved = qgetenv("USER");
    // The process id gives a user whose folder does not exist yet.
    qputenv("USER", QStringLiteral("qbuserfiles-%1").arg(QCoreApplication::applicationPid()).toUtf8());
    const QString dir = perUserDirectory();
    QVERIFY(!QFileInfo::exists(dir));
    QVERIFY(UserFiles::writeFile(dir + "Settings", "Telemetry=True\n"));
    struct stat st;
    QCOMPARE(::lstat(QFile::encodeName(dir).constData(), &st), 0);
    // writeFile created the missing folder with owner-only rights.
    QCOMPARE(st.st_mode & 0777, mode_t(0700));
    // The folder lies outside m_tmp, so it is removed here.
    QDir(dir).removeRecursively();
    qputenv("USER", saved);
}

void tst_UserFiles::rewriteInPlaceLeavesAnotherWritersText_data()
{
    QTest::addColumn<QByteArray>("theirs"); // the file as another writer left it after our read
    QTest::addColumn<QByteArray>("ours");
    // old is 22 bytes; one version of ours is 33 bytes and the other 11, so both a longer and a
    // shorter write are covered.
    const QByteArray old = "Dest A a=1\nDest B b=1\n";
    for (const QByteArray &ours : {QByteArray("Dest A a=2\nDest B b=1\nDest Q q=1\n"), QByteArray("Dest A a=2\n")}) {
        const char *length = ours.size() > old.size() ? "longer" : "shorter";
        QTest::addRow("grown by a line, our text %s", length) << old + "Dest C c=1\n" << ours;
        QTest::addRow("rewritten shorter, our text %s", length) << QByteArray("Dest C c=1\n") << ours;
    }
}

// Another writer changed the file between our read and our write: the
// rewrite fails and leaves its text as it is, never ours in front of the
// rest of theirs.
void tst_UserFiles::rewriteInPlaceLeavesAnotherWritersText()
{
    QFETCH(QByteArray, theirs);
    QFETCH(QByteArray, ours);
    const QString path = m_safe + "/lpoptions";
    const QByteArray old = "Dest A a=1\nDest B b=1\n";
    QVERIFY(writeBytes(path, old));
    // The raw descriptor lets readAll take the snapshot that rewriteInPlace later holds the file
    // against.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    QVERIFY(fd >= 0);
    QByteArray read;
    QVERIFY(UserFiles::readAll(fd, &read));
    QCOMPARE(read, old);
    // The other writer, in place as lpoptions writes.
    QFile other(path);
    QVERIFY(other.open(QIODevice::ReadWrite));
    // The other writer writes from the start and truncates to its own length, so the file is no
    // longer the snapshot.
    QCOMPARE(other.write(theirs), qint64(theirs.size()));
    QVERIFY(other.resize(theirs.size()));
    other.close();
    // Cleared so a nonzero errno afterwards can only come from rewriteInPlace.
    errno = 0;
    const bool written = UserFiles::rewriteInPlace(fd, read, ours);
    const int error = errno;
    ::close(fd);
    QVERIFY(!written);
    QVERIFY(error != 0);
    // The other writer's text is left exactly as it wrote it.
    QCOMPARE(readBytes(path), theirs);
}

void tst_UserFiles::rewriteInPlaceLeavesTextWrittenOverOurs_data()
{
    QTest::addColumn<QByteArray>("ours");
    // What the other writer does right after our write: "rewrite" its own
    // text of `length` bytes (0: as long as the file), or "append" a line.
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("length");
    const QByteArray old = "Dest A a=1\nDest B b=1\n";
    for (const QByteArray &ours : {QByteArray("Dest A a=2\nDest B b=1\nDest Q q=1\n"), QByteArray("Dest A a=2\n")}) {
        const char *length = ours.size() > old.size() ? "longer" : "shorter";
        QTest::addRow("rewritten shorter, our text %s", length) << ours << "rewrite" << 6;
        QTest::addRow("rewritten as long, our text %s", length) << ours << "rewrite" << 0;
        QTest::addRow("rewritten longer, our text %s", length) << ours << "rewrite" << 200;
        QTest::addRow("a line appended, our text %s", length) << ours << "append" << 0;
    }
}

// Another writer truncates and rewrites the file, or appends to it, between
// our write and the check after it: a text it wrote over ours stays as it
// is; the old text goes back only over ours, its line after it.
void tst_UserFiles::rewriteInPlaceLeavesTextWrittenOverOurs()
{
    QFETCH(QByteArray, ours);
    QFETCH(QString, how);
    QFETCH(int, length);
    const QString path = m_safe + "/lpoptions";
    const QByteArray old = "Dest A a=1\nDest B b=1\n";
    QVERIFY(writeBytes(path, old));
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    QVERIFY(fd >= 0);
    // The number of bytes our write covers: the larger of old and ours, so 33 or 22.
    const int written = qMax(old.size(), ours.size());
    // A rewrite is length-1 'c's plus a newline. For example, length 6 gives "ccccc\n", and 0
    // gives a text as long as our write.
    const QByteArray theirs = how == "append" ? QByteArray("Dest C c=1\n")
                                              : QByteArray((length ? length : written) - 1, 'c') + '\n';
    bool acted = false;
    // The lambda plays the other writer at the moment right after our write.
    const bool done = UserFiles::rewriteInPlace(fd, old, ours, [&] {
        acted = true;
        QFile other(path);
        if (how == "append") {
            QVERIFY(other.open(QIODevice::Append));
        } else {
            // Truncate empties the file before the other writer's text goes in, so its text
            // replaces ours.
            QVERIFY(other.open(QIODevice::ReadWrite | QIODevice::Truncate));
        }
        QCOMPARE(other.write(theirs), qint64(theirs.size()));
    });
    const int error = errno;
    ::close(fd);
    QVERIFY(acted);
    QVERIFY(!done);
    // The failure is reported as EAGAIN.
    QCOMPARE(error, EAGAIN);
    const QByteArray left = readBytes(path);
    if (how == "append")
        QCOMPARE(left, old + QByteArray(written - old.size(), '\n') + theirs);
    else
        QCOMPARE(left, theirs);
}

QTEST_GUILESS_MAIN(tst_UserFiles)
#include "tst_userfiles.moc"
