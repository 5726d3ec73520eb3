/*
 * Tests the settings-file layer in a fresh temporary folder for each test. The readers
 * readValueForKey and readValuesForKey, the writers writeProfileFile and writeNamedProfileFile,
 * the profile check holdsProfile and writeSettingsValue for the per-user Settings file are each
 * driven through shared globals. Those globals are userSettingsDir, currentProfilePath and
 * currentOptionModel, which init resets and cleanup frees, plus the USER variable that
 * perUserDirectory reads. Inputs are laid down as raw bytes with writeBytes, and written files are
 * checked byte for byte with readBytes. The readers read the file set in currentProfilePath,
 * whatever name is passed as their first argument.
 */
#include "globals.h"
#include "optionmodel.h"
#include "settingsfiles.h"
#include "testfiles.h"
#include "userfiles.h"

#include <QtTest>

#include <csignal>
#include <sys/resource.h>

// Each test gets its own temporary folder and its own random user name, so no file or per-user
// folder carries over between tests or rows.
class tst_SettingsFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readers_data();
    void readers();
    void unreadableFileReadsNothing();
    void longLineIsOneValue();
    void writeLayout_data();
    void writeLayout();
    void repeatedKeysRoundTrip();
    void lineBreaksNeverSplitALine();
    void failedWriteKeepsOldFile();
    void profileFileExists();
    void profileByHeaderLine_data();
    void profileByHeaderLine();
    void neitherKindReplacesTheOther_data();
    void neitherKindReplacesTheOther();
    void settingsValue_data();
    void settingsValue();
    void settingsValueWithoutFile();
    void userDirFallsBackToLoginName();

private:
    // Owned by the fixture: created in init and deleted in cleanup, so path() may only be used
    // between the two.
    QTemporaryDir *m_dir = nullptr;
    QString m_userName;
    QString path(const QString &name) const { return m_dir->filePath(name); }
};

void tst_SettingsFiles::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    // Points at a "user/" folder that init does not create; the trailing slash lets tests append
    // file names directly.
    userSettingsDir = m_dir->path() + "/user/";
    // Cleared so that neither a profile path nor a model from the previous test reaches the code
    // under test.
    currentProfilePath.clear();
    currentOptionModel = nullptr;
    // A user name of our own gives Settings tests a fresh per-user directory.
    m_userName = QStringLiteral("qbtest-%1-%2").arg(QCoreApplication::applicationPid()).arg(QRandomGenerator::global()->generate());
    // perUserDirectory builds its path from USER, so this gives each test an unused per-user
    // folder.
    qputenv("USER", m_userName.toUtf8());
}

void tst_SettingsFiles::cleanup()
{
    // This runs before USER changes and while perUserDirectory still names this test's folder,
    // which a Settings test may have created.
    QDir(perUserDirectory()).removeRecursively();
    delete m_dir;
    m_dir = nullptr;
    // A test that sets currentOptionModel hands it over here; deleting a null pointer does
    // nothing.
    delete currentOptionModel;
    currentOptionModel = nullptr;
}

// Columns: the raw file bytes, the key looked up, the expected readValueForKey result (a null
// string means no value), and the expected readValuesForKey list. For example, "K=1\nX=0\nK=2"
// gives first "1" and all {"1", "2"}.
void tst_SettingsFiles::readers_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QStringList>("all");

    QTest::newRow("plain") << QByteArray("Duplex=None\nPageSize=A4\n") << "PageSize" << "A4" << QStringList{"A4"};
    // A line without '=' counts as the key with no value, and it still adds one entry to the list.
    QTest::newRow("no equals sign") << QByteArray("Duplex\n") << "Duplex" << QString() << QStringList{QString()};
    QTest::newRow("two equals signs") << QByteArray("Wtext=a=b\n") << "Wtext" << "a=b" << QStringList{"a=b"};
    QTest::newRow("repeated") << QByteArray("K=1\nX=0\nK=2\n") << "K" << "1" << QStringList{"1", "2"};
    // An empty value reads as a null string from readValueForKey, like a missing key, while
    // readValuesForKey still returns an entry for it.
    QTest::newRow("empty first value") << QByteArray("K=\nK=2\n") << "K" << QString() << QStringList{"", "2"};
    QTest::newRow("case-sensitive") << QByteArray("duplex=None\n") << "Duplex" << QString() << QStringList{};
    // The key must equal the whole text before the first '='; a prefix does not match.
    QTest::newRow("key is text before the first =") << QByteArray("PageSize=A4\n") << "Page" << QString()
                                                    << QStringList{};
    QTest::newRow("utf-8") << QByteArray("Wtext=\xc3\xa9t\xc3\xa9\n") << "Wtext" << QString::fromUtf8("été")
                           << QStringList{QString::fromUtf8("été")};
    QTest::newRow("no final newline") << QByteArray("A=1\nB=2") << "B" << "2" << QStringList{"2"};
    // The header lines have no '=', so they do not disturb lookups of the keys after them.
    QTest::newRow("header lines") << QByteArray("[Profile]\n[Model X]\nProfileDescription=\nA=1\n")
                                  << "ProfileDescription" << QString() << QStringList{""};
}

void tst_SettingsFiles::readers()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, key);
    QFETCH(QString, first);
    QFETCH(QStringList, all);

    currentProfilePath = path("printer.cfg");
    QVERIFY(writeBytes(currentProfilePath, content));
    const QString value = readValueForKey("ignored", key);
    QCOMPARE(value, first);
    // QCOMPARE on QString treats null and empty as equal, so null-ness is compared on its own.
    QCOMPARE(value.isNull(), first.isNull());
    QCOMPARE(readValuesForKey("ignored", key), all);
}

void tst_SettingsFiles::unreadableFileReadsNothing()
{
    // An empty path, the folder with and without a slash, and a missing file all read as nothing
    // rather than as an error.
    for (const QString &where : {QString(), m_dir->path(), m_dir->path() + "/", path("missing.cfg")}) {
        currentProfilePath = where;
        QVERIFY(readValueForKey("p", "Duplex").isNull());
        QVERIFY(readValuesForKey("p", "Duplex").isEmpty());
    }
}

void tst_SettingsFiles::longLineIsOneValue()
{
    // "Wtext=" plus 1018 bytes is 1024, so "Evil=1" starts at byte 1024 of one line. The whole
    // rest of the line, 1018 + 6 + 500 = 1524 characters, must come back as Wtext's value.
    QByteArray content = "Wtext=" + QByteArray(1018, 'x') + "Evil=1" + QByteArray(500, 'y') + "\n";
    currentProfilePath = path("long.cfg");
    QVERIFY(writeBytes(currentProfilePath, content));
    QVERIFY(readValueForKey("p", "Evil").isNull());
    QCOMPARE(readValueForKey("p", "Wtext").size(), 1018 + 6 + 500);
}

void tst_SettingsFiles::writeLayout_data()
{
    // bare writes the plain key=value layout, described uses writeNamedProfileFile with a
    // description, and withModel sets currentOptionModel for the header's model line.
    QTest::addColumn<bool>("bare");
    QTest::addColumn<bool>("described");
    QTest::addColumn<bool>("withModel");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("bare") << true << false << true << QByteArray("Duplex=None\nPageSize=A4\n");
    // In the bare layout the description is dropped along with the header.
    QTest::newRow("bare ignores description") << true << true << true << QByteArray("Duplex=None\nPageSize=A4\n");
    QTest::newRow("profile header") << false << false << true
                                    << QByteArray("[Profile]\n[QB 4020]\nDuplex=None\nPageSize=A4\n");
    QTest::newRow("described profile")
        << false << true << true
        << QByteArray("[Profile]\n[QB 4020]\nProfileDescription=two\\nlines\nDuplex=None\nPageSize=A4\n");
    // With no option model the model line is written as an empty "[]".
    QTest::newRow("header without a model") << false << true << false
                                            << QByteArray("[Profile]\n[]\nProfileDescription=two\\nlines\n"
                                                          "Duplex=None\nPageSize=A4\n");
}

void tst_SettingsFiles::writeLayout()
{
    QFETCH(bool, bare);
    QFETCH(bool, described);
    QFETCH(bool, withModel);
    QFETCH(QByteArray, expected);

    if (withModel) {
        currentOptionModel = new OptionModel;
        currentOptionModel->setModelName("QB 4020");
    }
    OptionMap map;
    map.insert("Duplex", "None");
    map.insert("PageSize", "A4");
    // The user folder does not exist yet, so ok can only hold if the writer creates it.
    const QString file = userSettingsDir + "p.cfg";
    const bool ok = described ? writeNamedProfileFile(file, map, bare, "two\\nlines")
                              : writeProfileFile(file, map, bare);
    QVERIFY(ok);
    QCOMPARE(readBytes(file), expected);
}

void tst_SettingsFiles::repeatedKeysRoundTrip()
{
    OptionMap map;
    map.insert("Duplex", "None");
    map.insertMulti("CustomWatermarkStore", "third");
    map.insertMulti("CustomWatermarkStore", "first");
    map.insertMulti("CustomWatermarkStore", "second");
    // insert replaces Duplex's value in place. The three insertMulti values come back in insertion
    // order (third, first, second), not sorted, as the expected bytes show.
    map.insert("Duplex", "DuplexNoTumble");
    currentProfilePath = userSettingsDir + "r.cfg";
    QVERIFY(writeProfileFile(currentProfilePath, map, true));
    QCOMPARE(readBytes(currentProfilePath),
             QByteArray("Duplex=DuplexNoTumble\nCustomWatermarkStore=third\nCustomWatermarkStore=first\n"
                        "CustomWatermarkStore=second\n"));
    QCOMPARE(readValuesForKey("r", "CustomWatermarkStore"), (QStringList{"third", "first", "second"}));
}

void tst_SettingsFiles::lineBreaksNeverSplitALine()
{
    OptionMap map;
    map.insert("Wtext", "line\nEvil=1");
    map.insert("Bad\r\nKey", "v");
    // A carriage return alone ends a line for many readers, and one at the end
    // would be lost on reading.
    map.insert("Wcr", "a\rb\r");
    currentProfilePath = userSettingsDir + "n.cfg";
    QVERIFY(writeProfileFile(currentProfilePath, map, true));
    QVERIFY(readValueForKey("n", "Evil").isNull());
    // Three newlines mean one line per key, so no value or key split a line.
    QCOMPARE(readBytes(currentProfilePath).count('\n'), 3);
    QVERIFY(!readBytes(currentProfilePath).contains('\r'));
    // Each line-break byte becomes one space. "\r\n" in the key becomes two spaces ("Bad  Key"),
    // and "a\rb\r" reads back as "a b ".
    QCOMPARE(readValueForKey("n", "Wtext"), QStringLiteral("line Evil=1"));
    QCOMPARE(readValueForKey("n", "Bad  Key"), QStringLiteral("v"));
    QCOMPARE(readValueForKey("n", "Wcr"), QStringLiteral("a b "));

    // The header's model line and description too.
    currentOptionModel = new OptionModel;
    // The model name and the description get the same replacement in the header and description
    // lines.
    currentOptionModel->setModelName("QB\n4020");
    QVERIFY(writeNamedProfileFile(userSettingsDir + "d.cfg", OptionMap(), false, "one\r\nEvil=2"));
    QCOMPARE(readBytes(userSettingsDir + "d.cfg"), QByteArray("[Profile]\n[QB 4020]\nProfileDescription=one  Evil=2\n"));
}

void tst_SettingsFiles::failedWriteKeepsOldFile()
{
    const QString file = userSettingsDir + "keep.cfg";
    ensureUserDir();
    const QByteArray old("Duplex=None\nPageSize=A4\n");
    QVERIFY(writeBytes(file, old));

    OptionMap map;
    // At 4096 bytes the value is far past the 64-byte limit set below, so the write must fail
    // part-way.
    map.insert("Wtext", QString(4096, QLatin1Char('w')));
    // A file-size limit makes the write fail part-way through, root or not.
    rlimit saved;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going past RLIMIT_FSIZE raises SIGXFSZ, which would end the process by default; with it
    // ignored, the write returns an error instead.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    tight.rlim_cur = 64;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const bool ok = writeProfileFile(file, map, true);
    // The limit and handler are put back right after the write, before any QVERIFY can leave the
    // function with them still set.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!ok);
    QCOMPARE(readBytes(file), old);
    // The old file is byte-for-byte intact, and no temporary file is left in the user folder.
    QCOMPARE(QDir(userSettingsDir).entryList(QDir::Files), QStringList{"keep.cfg"});

    // A folder other than the user folder is not created, so writing to this path fails.
    QVERIFY(!writeProfileFile(path("no/such/dir/x.cfg"), map, true));
}

void tst_SettingsFiles::profileFileExists()
{
    // profileFileExists takes the name without ".cfg" and matches case-sensitively.
    QVERIFY(!::profileFileExists("Queue$1"));
    ensureUserDir();
    QVERIFY(writeBytes(userSettingsDir + "Queue$1.cfg", ""));
    QVERIFY(::profileFileExists("Queue$1"));
    QVERIFY(!::profileFileExists("queue$1"));
}

void tst_SettingsFiles::profileByHeaderLine_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("profile");
    QTest::newRow("written header") << QByteArray("[Profile]\n[QB 4020]\nProfileDescription=\nPageSize=A4\n") << true;
    // Per these rows, the first line must be exactly "[Profile]", optionally with a CR, or with
    // one '=' followed by text that has no further '='. A trailing blank, a header on a later
    // line, or an empty file does not count.
    QTest::newRow("header with one =") << QByteArray("[Profile]=x\nPageSize=A4\n") << true;
    QTest::newRow("header with CR LF") << QByteArray("[Profile]\r\n[QB 4020]\r\n") << true;
    QTest::newRow("settings, [Profile] as a value") << QByteArray("PageSize=A4\nWtxt=[Profile]\n") << false;
    QTest::newRow("settings, [Profile] as a later line") << QByteArray("PageSize=A4\n[Profile]\n") << false;
    QTest::newRow("settings, first value [Profile]") << QByteArray("Wtxt=[Profile]\n[Profile]\n") << false;
    QTest::newRow("header and a blank") << QByteArray("[Profile] \nPageSize=A4\n") << false;
    QTest::newRow("header with two =") << QByteArray("[Profile]=a=b\n") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

// A file is a profile by its first line alone: a printer's settings may hold
// any text in a value.
void tst_SettingsFiles::profileByHeaderLine()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, profile);
    ensureUserDir();
    QVERIFY(writeBytes(userSettingsDir + "f.cfg", contents));
    QCOMPARE(holdsProfile(userSettingsDir + "f.cfg"), profile);
}

void tst_SettingsFiles::neitherKindReplacesTheOther_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("bare"); // writing a printer's settings, not a profile
    QTest::addColumn<QString>("refusal"); // the start of the error; empty: written
    const QByteArray profile("[Profile]\n[QB 4020]\nProfileDescription=mine\nPageSize=Letter\n");
    const QByteArray settings("PageSize=A4\nWtxt=[Profile]\n");
    // The refusal is a format string; %1 is filled with the file path at the comparison, and the
    // quoted name "Q 1" is the file's base name.
    QTest::newRow("settings over a profile") << profile << true
                                             << "The file\n%1\nholds your profile \"Q 1\", which was kept";
    QTest::newRow("profile over settings") << settings << false
                                           << "The file\n%1\nholds the settings of the printer \"Q 1\", which were "
                                              "kept";
    // An empty file has no header line, so it counts as a printer's settings and is not replaced
    // by a profile.
    QTest::newRow("profile over empty settings") << QByteArray() << false
                                                 << "The file\n%1\nholds the settings of the printer";
    QTest::newRow("settings over settings") << settings << true << QString();
    QTest::newRow("profile over a profile") << profile << false << QString();
    // "-" means no file is written beforehand.
    QTest::newRow("settings, no file") << QByteArray("-") << true << QString();
    QTest::newRow("profile, no file") << QByteArray("-") << false << QString();
}

void tst_SettingsFiles::neitherKindReplacesTheOther()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, bare);
    QFETCH(QString, refusal);
    const QString file = userSettingsDir + "Q 1.cfg";
    ensureUserDir();
    if (before != "-")
        QVERIFY(writeBytes(file, before));
    currentOptionModel = new OptionModel;
    currentOptionModel->setModelName("QB 4020");
    OptionMap map;
    map.insert("Duplex", "DuplexTumble");
    const bool written = writeNamedProfileFile(file, map, bare, "new");
    QCOMPARE(written, refusal.isEmpty());
    if (written) {
        // A bare write has no header; a profile write gets the header with the model set below and
        // the description "new".
        QCOMPARE(readBytes(file), QByteArray(bare ? "" : "[Profile]\n[QB 4020]\nProfileDescription=new\n")
                                      + "Duplex=DuplexTumble\n");
    } else {
        QCOMPARE(readBytes(file), before);
        QVERIFY2(UserFiles::lastError().startsWith(refusal.arg(file)), qPrintable(UserFiles::lastError()));
    }
    // Hidden files are listed too, so a temporary file left behind would also fail the test.
    QCOMPARE(QDir(userSettingsDir).entryList(QDir::Files | QDir::Hidden), QStringList{"Q 1.cfg"});
}

void tst_SettingsFiles::settingsValue_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // The key is replaced only where a line begins with "Telemetry="; otherwise the line is
    // appended, and a missing final newline is added first.
    QTest::newRow("replace") << QByteArray("A=1\nTelemetry=True\nB=2\n") << QByteArray("A=1\nTelemetry=False\nB=2\n");
    QTest::newRow("append") << QByteArray("A=1\n") << QByteArray("A=1\nTelemetry=False\n");
    QTest::newRow("empty file") << QByteArray() << QByteArray("Telemetry=False\n");
    QTest::newRow("key inside other lines is left alone")
        << QByteArray("OldTelemetry=True\nNote=Telemetry=x\n")
        << QByteArray("OldTelemetry=True\nNote=Telemetry=x\nTelemetry=False\n");
    QTest::newRow("no final newline") << QByteArray("Telemetry=True") << QByteArray("Telemetry=False\n");
}

void tst_SettingsFiles::settingsValue()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    // The per-user folder belongs to this test's random user, so the test has to create it.
    const QString dir = perUserDirectory();
    QVERIFY2(QDir().mkpath(dir), qPrintable(dir));
    QVERIFY(writeBytes(dir + "Settings", before));
    QVERIFY(writeSettingsValue("Telemetry", "False"));
    QCOMPARE(readBytes(dir + "Settings"), after);
    // No "Settings_tmp" may be left after a successful update.
    QVERIFY(!QFile::exists(dir + "Settings_tmp"));
}

void tst_SettingsFiles::settingsValueWithoutFile()
{
    const QString dir = perUserDirectory();
    QVERIFY(!QFileInfo::exists(dir));
    // With no folder the call fails, yet it leaves the folder created and makes no Settings file:
    // it only updates a file that exists.
    QVERIFY(!writeSettingsValue("Telemetry", "False"));
    QVERIFY(QFileInfo(dir).isDir());
    QVERIFY(!QFile::exists(dir + "Settings"));
}

void tst_SettingsFiles::userDirFallsBackToLoginName()
{
    // The folder is a fixed root, then USER, then a slash.
    QCOMPARE(perUserDirectory(), QStringLiteral("/usr/share/velmora/%1/").arg(m_userName));
    // An empty USER and an unset USER give the same path, and it does not have an empty name
    // segment, so some other name is used.
    qputenv("USER", "");
    const QString fallback = perUserDirectory();
    qunsetenv("USER");
    QCOMPARE(perUserDirectory(), fallback);
    QVERIFY(fallback != QStringLiteral("/usr/share/velmora//"));
    QVERIFY(fallback.startsWith("/usr/share/velmora/") && fallback.endsWith("/"));
    // USER is restored so cleanup removes this test's per-user folder.
    qputenv("USER", m_userName.toUtf8());
}

QTEST_GUILESS_MAIN(tst_SettingsFiles)
#include "tst_settingsfiles.moc"
