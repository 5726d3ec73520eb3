#include "cupsoptionsfile.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cups/cups.h>

#include <atomic>
#include <limits>
#include <thread>

#include <csignal>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

// What a write of one printer's defaults must leave of the rest of the
// user's CUPS options file, and how the file is read and written.
static bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class tst_CupsOptionsFile : public QObject
{
    Q_OBJECT

private slots:
    void restoresWhatWasLost_data();
    void restoresWhatWasLost();
    void printerOptionsAsLibcupsReads_data();
    void printerOptionsAsLibcupsReads();
    void largeFileMendsLinearly();
    void readsOnlyRegularFiles();
    void readsWholeOrNothing();
    void writeKeepsModeOrTightens();
    void writesInPlaceWhereNoFileCanBeMade_data();
    void writesInPlaceWhereNoFileCanBeMade();
    void failedWriteInPlaceKeepsTheOldText();
    void leftoversAreRemoved();
    void writeOverKeepsAnotherProgramsText_data();
    void writeOverKeepsAnotherProgramsText();
    void writeOverDuringAppendsLosesNone_data();
    void writeOverDuringAppendsLosesNone();
    void missingNamesOnlyWhatIsGone();
};

void tst_CupsOptionsFile::restoresWhatWasLost_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // The destinations CUPS lists; Q is gone when it is not among them.
    QTest::addColumn<QStringList>("known");
    // Null: nothing to put back, the file stays as it is after the run.
    QTest::addColumn<QByteArray>("mended");
    QTest::addColumn<QStringList>("putBack");
    const QStringList all{"a", "b", "o", "q", "z"};
    const QByteArray three = "Dest A PageSize=Legal\nDest B PageSize=A5\nDefault B/draft Duplex=DuplexNoTumble\n";
    QTest::newRow("listing failed: only the printer written is left")
        << three << QByteArray("Dest Q Duplex=None\n") << all
        << QByteArray("Dest A PageSize=Legal\nDest B PageSize=A5\nDefault B/draft Duplex=DuplexNoTumble\n"
                      "Dest Q Duplex=None\n")
        << QStringList{"A", "B", "B/draft"};
    QTest::newRow("everything kept")
        << three << QByteArray(three + "Dest Q Duplex=None\n") << all << QByteArray() << QStringList();
    QTest::newRow("an instance gains its printer's new value")
        << QByteArray("Dest Q/x a=1\n") << QByteArray("Dest Q b=2\nDest Q/x a=1 b=2\n") << all << QByteArray()
        << QStringList();
    QTest::newRow("the printer keeps the options the run did not set")
        << QByteArray("Dest A a=1\nDest Q old=1 new=0\nDest Z z=1\n") << QByteArray("Dest Q new=1\n") << all
        << QByteArray("Dest A a=1\nDest Q new=1 old=1\nDest Z z=1\n") << QStringList{"A", "Q", "Z"};
    QTest::newRow("the printer alone before: its options and instance back")
        << QByteArray("Dest Q a=1 n=\"two words\"\nDest Q/draft a=1 b=2\n") << QByteArray("Dest Q q=1\n") << all
        << QByteArray("Dest Q q=1 a=1 n=\"two words\"\nDest Q/draft a=1 b=2\n") << QStringList{"Q", "Q/draft"};
    QTest::newRow("another program changed another printer's value")
        << QByteArray("Dest A a=1 b=2\n") << QByteArray("Dest A a=1\nDest Q q=1\n") << all << QByteArray()
        << QStringList();
    QTest::newRow("another program removed a printer CUPS lists")
        << QByteArray("Dest A a=1\nDest B b=1\n") << QByteArray("Dest A a=1\nDest Q q=1\n") << all << QByteArray()
        << QStringList();
    QTest::newRow("a printer CUPS does not list is put back")
        << QByteArray("Dest A a=1\nDest B b=1\n") << QByteArray("Dest A a=1\nDest Q q=1\n")
        << QStringList{"a", "q"} << QByteArray("Dest A a=1\nDest B b=1\nDest Q q=1\n") << QStringList{"B"};
    QTest::newRow("another program's default stays")
        << QByteArray("Default A a=1\nDest O o=1\n") << QByteArray("Dest A a=1\nDefault O o=1\nDest Q q=1\n") << all
        << QByteArray() << QStringList();
    QTest::newRow("the default of a printer CUPS does not list is put back")
        << QByteArray("Default G g=1\nDest A a=1\n") << QByteArray("Dest A a=1\nDest Q q=1\n") << all
        << QByteArray("Default G g=1\nDest A a=1\nDest Q q=1\n") << QStringList{"G"};
    QTest::newRow("listing failed: the printer written was the default")
        << QByteArray("Dest A a=1\nDefault Q q=0\n") << QByteArray("Dest Q q=1\n") << all
        << QByteArray("Dest A a=1\nDefault Q q=1\n") << QStringList{"A", "Q"};
    // lpoptions writes a "#" back without its backslash, and libcups then
    // reads the line cut there.
    QTest::newRow("another printer's escaped \"#\" in quotes, written back bare")
        << QByteArray("Dest A w=\"a\\\\#b c\" z=1\n") << QByteArray("Dest A w=\"a#b c\" z=1\nDest Q q=1\n") << all
        << QByteArray("Dest A w=\"a\\\\#b c\" z=1\nDest Q q=1\n") << QStringList{"A"};
    QTest::newRow("an instance's escaped \"#\", written back bare")
        << QByteArray("Default A/x w=a\\#b z=1\n") << QByteArray("Default A/x w=a#b z=1\nDest Q q=1\n") << all
        << QByteArray("Default A/x w=a\\#b z=1\nDest Q q=1\n") << QStringList{"A/x"};
    QTest::newRow("another program's new value with \"#\" stays")
        << QByteArray("Dest A w=a\\#b z=1\n") << QByteArray("Dest A w=a#c z=1\nDest Q q=1\n") << all << QByteArray()
        << QStringList();
    QTest::newRow("names in another case are the same")
        << QByteArray("dest a x=1\n") << QByteArray("Dest A x=1\nDest Q q=1\n") << all << QByteArray()
        << QStringList();
    QTest::newRow("listing failed: comments and two lines for one printer kept")
        << QByteArray("# mine\nDest A a=1\nDest A b=2\n") << QByteArray("Dest Q q=1\n") << all
        << QByteArray("# mine\nDest A a=1\nDest A b=2\nDest Q q=1\n") << QStringList{"A"};
    QTest::newRow("a run ended in its write: what it left out is back")
        << QByteArray("Dest A a=1\nDest B b=1\nDest Q q=0\n") << QByteArray("Dest A a=1\nDest Q q=1\n")
        << QStringList{"a", "b", "q", "cut short"} << QByteArray("Dest A a=1\nDest B b=1\nDest Q q=1\n")
        << QStringList{"B"};
    QTest::newRow("the printer gone: what the run wrote goes")
        << QByteArray("Dest A a=1\n") << QByteArray("Dest A a=1\nDest Q q=1\n") << QStringList{"a"}
        << QByteArray("Dest A a=1\n") << QStringList();
    // libcups reads "Q/" as an instance named "", lpoptions writes it back so.
    QTest::newRow("listing failed: an instance named \"\" back as it was")
        << QByteArray("Dest Q/ a=1\nDest A x=1\n") << QByteArray("Dest Q q=1\n") << all
        << QByteArray("Dest Q/ a=1\nDest A x=1\nDest Q q=1\n") << QStringList{"Q/", "A"};
    QTest::newRow("an instance named \"\" keeps nothing of the printer's own")
        << QByteArray("Dest Q/ a=1\nDest Q b=1\n") << QByteArray("Dest Q/ a=1\nDest Q b=1 q=1\n") << all
        << QByteArray() << QStringList();
    // lpoptions leaves out a printer's attributes; what goes back keeps its bytes.
    QTest::newRow("the printer's own value put back byte for byte")
        << QByteArray("Dest Q printer-location=caf\xe9 n=\"b\xe9 \xff\"\n") << QByteArray("Dest Q q=1\n") << all
        << QByteArray("Dest Q q=1 n=\"b\xe9 \xff\" printer-location=caf\xe9\n") << QStringList{"Q"};
    // libcups reads 8191 bytes of a line and the rest as a line of its own;
    // written back, the line stays one line.
    const QByteArray longLine = "Dest A t=" + QByteArray(8300, 'x') + " u=1";
    QTest::newRow("listing failed: another printer's long line back as one line")
        << QByteArray(longLine + "\nDest B b=1\n") << QByteArray("Dest Q q=1\n") << all
        << QByteArray(longLine + "\nDest B b=1\nDest Q q=1\n") << QStringList{"A", "B"};
    QTest::newRow("a long line lpoptions kept stays one line beside what goes back")
        << QByteArray(longLine + "\nDest G g=1\n") << QByteArray(longLine + "\nDest Q q=1\n")
        << QStringList{"a", "q"} << QByteArray(longLine + "\nDest G g=1\nDest Q q=1\n") << QStringList{"G"};
    QTest::newRow("the printer gone: its old line back")
        << QByteArray("Dest Q old=1\nDest A a=1\n") << QByteArray("Dest Q q=1\nDest A a=1\n") << QStringList{"a"}
        << QByteArray("Dest Q old=1\nDest A a=1\n") << QStringList{"Q"};
}

void tst_CupsOptionsFile::restoresWhatWasLost()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QStringList, known);
    QFETCH(QByteArray, mended);
    QFETCH(QStringList, putBack);
    CupsOptionsFile::Run run;
    run.before = before;
    run.after = after;
    run.printer = QStringLiteral("Q");
    run.printerGone = !known.contains("q");
    run.cutShort = known.contains("cut short");
    // What the run set: the options lpoptions wrote on the printer's line.
    QHash<QString, QString> written;
    CupsOptionsFile::addOptions(after, run.printer, &written);
    for (auto it = written.cbegin(); it != written.cend(); ++it)
        run.written.insert(it.key());
    run.known = [&known](const QByteArray &name) { return known.contains(QString::fromUtf8(name)); };
    QStringList told;
    QStringList lost;
    const QByteArray result = CupsOptionsFile::restored(run, &told, &lost);
    QCOMPARE(result, mended);
    QCOMPARE(result.isNull(), mended.isNull());
    QCOMPARE(told, putBack);
    QCOMPARE(lost, QStringList());
    // A file too large to hold is checked from its outline: the same is found dropped.
    CupsOptionsFile::Run outlined = run;
    outlined.before = CupsOptionsFile::outline(before, run.printer);
    outlined.after = CupsOptionsFile::outline(after, run.printer);
    QStringList toldByOutline;
    QCOMPARE(CupsOptionsFile::restored(outlined, &toldByOutline).isNull(), mended.isNull());
    QCOMPARE(toldByOutline, putBack);
    // What libcups then reads for every printer put back is what it read before.
    if (!mended.isNull()) {
        for (const QString &printer : putBack) {
            QHash<QString, QString> was;
            QHash<QString, QString> now;
            CupsOptionsFile::addOptions(before, printer, &was);
            CupsOptionsFile::addOptions(result, printer, &now);
            if (printer == run.printer && !run.printerGone)
                was.insert(written);
            QCOMPARE(now, was);
        }
    }
}

void tst_CupsOptionsFile::printerOptionsAsLibcupsReads_data()
{
    QTest::addColumn<QByteArray>("text");
    // What libcups reads for P, and what the lines hold read whole.
    QTest::addColumn<QByteArray>("held");
    QTest::addColumn<QByteArray>("whole");
    QTest::addColumn<QStringList>("cut");
    const QByteArray others = [] {
        QByteArray lines;
        while (lines.size() < 3 * 1024 * 1024)
            lines += "Dest O/i" + QByteArray::number(lines.size()) + " Text=\"" + QByteArray(1500, 'o') + "\"\r\n";
        return lines;
    }();
    QTest::newRow("an instance named \"\" is no line of the printer's")
        << QByteArray("Dest P/ a=1\nDest P b=2\n") << QByteArray("b=2") << QByteArray("b=2") << QStringList();
    QTest::newRow("bytes that are no UTF-8 stay bytes")
        << QByteArray("Dest P t=\"caf\xe9 \\\\#1\" z=\xff\n") << QByteArray("t=\"caf\xe9 #1\" z=\xff")
        << QByteArray("t=\"caf\xe9 #1\" z=\xff") << QStringList();
    QTest::newRow("after megabytes of other lines, CR LF")
        << others + "Dest P a=1\r\n" + others + "Default p b=2" << QByteArray("a=1 b=2") << QByteArray("a=1 b=2")
        << QStringList();
    // libcups reads 8191 bytes of a line and the rest as a line of its own.
    QTest::newRow("a line longer than libcups reads")
        << others + "Dest P Aa=" + QByteArray(8180, 'x') + " Duplex=None PageSize=A4\n"
        << "Aa=" + QByteArray(8180, 'x') << "Aa=" + QByteArray(8180, 'x') + " Duplex=None PageSize=A4"
        << QStringList{"Duplex", "PageSize"};
    QTest::newRow("the rest of a long line read as a line of the printer's")
        << "Dest O t=" + QByteArray(8191 - 9, 'o') + "Dest P a=1\nDest P b=2\n" << QByteArray("a=1 b=2")
        << QByteArray("b=2") << QStringList();
}

// The printer's own options read from a file of any size, line by line, as
// libcups reads them, and as its lines were written.
void tst_CupsOptionsFile::printerOptionsAsLibcupsReads()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, held);
    QFETCH(QByteArray, whole);
    QFETCH(QStringList, cut);
    auto options = [](const QByteArray &line) {
        QHash<QString, QByteArray> values;
        cups_option_t *list = nullptr;
        const int count = cupsParseOptions(line.constData(), 0, &list);
        for (int i = 0; i < count; ++i)
            values.insert(QString::fromUtf8(list[i].name).toLower(), list[i].value);
        cupsFreeOptions(count, list);
        return values;
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("lpoptions");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(text), qint64(text.size()));
    file.close();
    CupsOptionsFile::PrinterOptions read;
    QCOMPARE(CupsOptionsFile::printerOptions(path, "P", &read), CupsOptionsFile::Read::Regular);
    QCOMPARE(read.held, options(held));
    QCOMPARE(read.whole, options(whole));
    QCOMPARE(read.cut(), cut);
    const CupsOptionsFile::PrinterOptions fromText = CupsOptionsFile::printerOptions(text, "P");
    QCOMPARE(fromText.held, read.held);
    QCOMPARE(fromText.whole, read.whole);
}

// A large file of many instances: the check and the mend grow with its
// length, a tenth of the file takes about a tenth of the time (an entry
// compared with every other would take a hundredth), and 5 MB are done well
// within a second in a plain build (within 3 s under the sanitizers, the
// machine shared).
void tst_CupsOptionsFile::largeFileMendsLinearly()
{
    auto fileOf = [](int bytes, int *lines) {
        QByteArray text;
        *lines = 0;
        for (int printer = 0; text.size() < bytes; ++printer) {
            text += "Dest P" + QByteArray::number(printer) + " PageSize=A4\n";
            ++*lines;
            for (int instance = 0; instance < 40; ++instance, ++*lines)
                text += "Dest P" + QByteArray::number(printer) + "/i" + QByteArray::number(instance) + " Text=\""
                        + QByteArray(2000, 'x') + "\"\n";
        }
        return text;
    };
    CupsOptionsFile::Run run;
    run.printer = QStringLiteral("P0");
    run.written.insert(QStringLiteral("duplex"));
    run.known = [](const QByteArray &) { return true; };
    QElapsedTimer clock;
    for (const bool cut : {false, true}) {
        qint64 ms[2] = {0, 0};
        for (int size = 0; size < 2; ++size) {
            int lines = 0;
            run.before = fileOf(size ? 5 * 1000 * 1000 : 500 * 1000, &lines);
            QVERIFY(run.before.size() < CupsOptionsFile::maxBytes);
            run.after = cut ? QByteArray("Dest P0 Duplex=None\n")
                            : QByteArray(run.before).replace("Dest P0 PageSize=A4\n", "Dest P0 Duplex=None PageSize=A4\n");
            // The best of three: the machine is shared.
            ms[size] = std::numeric_limits<qint64>::max();
            for (int round = 0; round < 3; ++round) {
                clock.start();
                QStringList told;
                const QByteArray result = CupsOptionsFile::restored(run, &told);
                ms[size] = qMin(ms[size], clock.elapsed());
                QCOMPARE(result.isNull(), !cut);
                if (cut) {
                    QCOMPARE(result.size(), run.before.size() + int(sizeof "Duplex=None"));
                    // Every entry, the printer's own with its PageSize.
                    QCOMPARE(told.size(), lines);
                }
            }
            qInfo("%d lines, %d bytes, %s: %lld ms", lines, int(run.before.size()), cut ? "listing cut" : "no cut",
                  ms[size]);
        }
        QVERIFY2(ms[1] < 3000, qPrintable(QString::number(ms[1])));
        QVERIFY2(ms[1] <= 25 * ms[0] + 100, qPrintable(QString("%1 ms against %2 ms").arg(ms[1]).arg(ms[0])));
    }
}

void tst_CupsOptionsFile::readsOnlyRegularFiles()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QVERIFY(QFile::link(fifo, dir.filePath("fifolink")));
    QByteArray text;
    QElapsedTimer clock;
    clock.start();
    for (const QString &path : {fifo, dir.filePath("fifolink"), QStringLiteral("/dev/zero"), dir.path()})
        QCOMPARE(CupsOptionsFile::read(path, &text), CupsOptionsFile::Read::NotRegular);
    QVERIFY(clock.elapsed() < 1000);
    QCOMPARE(CupsOptionsFile::read(dir.filePath("none"), &text), CupsOptionsFile::Read::Missing);
}

void tst_CupsOptionsFile::writeKeepsModeOrTightens()
{
    QTemporaryDir dir;
    const QString target = dir.filePath("real");
    const QString link = dir.filePath("lpoptions");
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Dest A a=1\n");
    file.close();
    QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    QVERIFY(QFile::link(target, link));
    QVERIFY(CupsOptionsFile::write(link, "Dest A a=2\n", false));
    // The link stays, the file it points to is the new one, its mode kept.
    QVERIFY(QFileInfo(link).isSymLink());
    QByteArray text;
    QCOMPARE(CupsOptionsFile::read(link, &text), CupsOptionsFile::Read::Regular);
    QCOMPARE(text, QByteArray("Dest A a=2\n"));
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 0777), 0640);
    QVERIFY(CupsOptionsFile::write(link, "Dest A a=3\n", true));
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 0777), 0600);
    // Nothing left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot).size(), 2);
    // Created owner-only where missing, tightened where open to others.
    const QString fresh = dir.filePath("sub/lpoptions");
    QVERIFY(CupsOptionsFile::makeOwnerOnly(fresh));
    QCOMPARE(::stat(QFile::encodeName(fresh).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 0777), 0600);
    QCOMPARE(::chmod(QFile::encodeName(fresh).constData(), 0644), 0);
    QVERIFY(CupsOptionsFile::makeOwnerOnly(fresh));
    QCOMPARE(::stat(QFile::encodeName(fresh).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 0777), 0600);
    const QString fifo = dir.filePath("fifo");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    QVERIFY(!CupsOptionsFile::makeOwnerOnly(fifo));
}

// A file over the cap is not read at all: nothing is ever decided from a part.
void tst_CupsOptionsFile::readsWholeOrNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("lpoptions");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(CupsOptionsFile::maxBytes + 1));
    file.close();
    QByteArray text("x");
    QCOMPARE(CupsOptionsFile::read(path, &text), CupsOptionsFile::Read::TooLarge);
    QVERIFY(text.isEmpty());
    QVERIFY(file.resize(CupsOptionsFile::maxBytes));
    QCOMPARE(CupsOptionsFile::read(path, &text), CupsOptionsFile::Read::Regular);
    QCOMPARE(text.size(), int(CupsOptionsFile::maxBytes));
}

void tst_CupsOptionsFile::writesInPlaceWhereNoFileCanBeMade_data()
{
    QTest::addColumn<QString>("why");
    QTest::addColumn<bool>("longer");
    for (const bool longer : {true, false}) {
        const char *length = longer ? "longer" : "shorter";
        QTest::addRow("read-only folder, %s text", length) << "folder" << longer;
        QTest::addRow("a second hard link, %s text", length) << "link" << longer;
    }
}

// The folder takes no new file, or another name links the file: the file
// itself is written, as lpoptions writes it, its inode, links and mode kept;
// the mode tightened on the file when asked, and the process's umask
// untouched.
void tst_CupsOptionsFile::writesInPlaceWhereNoFileCanBeMade()
{
    QFETCH(QString, why);
    QFETCH(bool, longer);
    QTemporaryDir dir;
    const QString folder = dir.filePath("cups");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/lpoptions";
    const QByteArray old = "Dest A a=1 b=2 c=3\nDest B x=1\n";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(old);
    file.close();
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    if (why == "link")
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(dir.filePath("other")).constData()), 0);
    else
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    const auto reopen = qScopeGuard([&] { ::chmod(QFile::encodeName(folder).constData(), 0755); });
    struct stat was;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &was), 0);
    const mode_t maskBefore = ::umask(0);
    ::umask(maskBefore);
    const QByteArray text = longer ? old + "Dest C y=2\n" : QByteArray("Dest A a=1\n");
    QString reason;
    QVERIFY2(CupsOptionsFile::write(path, text, false, &reason), qPrintable(reason));
    QByteArray read;
    QCOMPARE(CupsOptionsFile::read(path, &read), CupsOptionsFile::Read::Regular);
    QCOMPARE(read, text);
    struct stat now;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &now), 0);
    QCOMPARE(now.st_ino, was.st_ino);
    QCOMPARE(now.st_nlink, was.st_nlink);
    QCOMPARE(int(now.st_mode & 0777), 0644);
    QVERIFY(CupsOptionsFile::write(path, text, true));
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &now), 0);
    QCOMPARE(now.st_ino, was.st_ino);
    QCOMPARE(int(now.st_mode & 0777), 0600);
    const mode_t maskAfter = ::umask(0);
    ::umask(maskAfter);
    QCOMPARE(maskAfter, maskBefore);
    // Nothing left beside it.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"lpoptions"});
}

// What an interrupted write left (a temporary file of ours, some seconds
// old) goes; a write under way, and every other name, stays.
// A write in place that stops part-way (here at a file-size limit) leaves
// the old text, whole, where it was.
void tst_CupsOptionsFile::failedWriteInPlaceKeepsTheOldText()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("cups");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/lpoptions";
    const QByteArray old = "Dest A a=1 b=2 c=3\nDest B x=1\n";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(old);
    file.close();
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    const auto reopen = qScopeGuard([&] { ::chmod(QFile::encodeName(folder).constData(), 0755); });
    struct stat was;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &was), 0);
    rlimit saved;
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    tight.rlim_cur = 64;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    const bool written = CupsOptionsFile::write(path, QByteArray(200, 'x') + "\n", false);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    QVERIFY(!written);
    QByteArray read;
    QCOMPARE(CupsOptionsFile::read(path, &read), CupsOptionsFile::Read::Regular);
    QCOMPARE(read, old);
    struct stat now;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &now), 0);
    QCOMPARE(now.st_ino, was.st_ino);
}

void tst_CupsOptionsFile::leftoversAreRemoved()
{
    QTemporaryDir dir;
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0700), 0);
    const QStringList old{"lpoptions.Ab12xZ", "lpoptions.000000"};
    const QStringList kept{"lpoptions", "lpoptions.fresh1", "lpoptions.Ab12x", "lpoptions.bak", "other.Ab12xZ",
                           "lpoptions.Ab-2xZ"};
    for (const QString &name : old + kept) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Dest A a=1\n");
        file.close();
        const struct timeval old[2] = {{::time(nullptr) - 60, 0}, {::time(nullptr) - 60, 0}};
        if (name != "lpoptions.fresh1")
            QCOMPARE(::utimes(QFile::encodeName(dir.filePath(name)).constData(), old), 0);
    }
    CupsOptionsFile::removeLeftovers(dir.filePath("lpoptions"));
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    QStringList expected = kept;
    left.sort();
    expected.sort();
    QCOMPARE(left, expected);
}

void tst_CupsOptionsFile::writeOverKeepsAnotherProgramsText_data()
{
    QTest::addColumn<bool>("linked"); // a second hard link: written in place
    // What another program made of the file after it was read; empty: nothing.
    QTest::addColumn<QByteArray>("theirs");
    QTest::addColumn<int>("written"); // CupsOptionsFile::Written
    QTest::addColumn<QByteArray>("left");
    const QByteArray was = "Dest A a=1\nDest B b=1\n";
    const QByteArray ours = "Dest A a=1\nDest B b=1\nDest G g=1\n";
    for (const bool linked : {false, true}) {
        const char *road = linked ? "in place" : "renamed";
        QTest::addRow("%s, unchanged", road) << linked << QByteArray() << int(CupsOptionsFile::Written::Done) << ours;
        QTest::addRow("%s, a line appended", road)
            << linked << was + "Dest C c=1\n" << int(CupsOptionsFile::Written::Done) << ours + "Dest C c=1\n";
        QTest::addRow("%s, rewritten as long", road)
            << linked << QByteArray("Dest A a=2\nDest B b=1\n") << int(CupsOptionsFile::Written::Changed)
            << QByteArray("Dest A a=2\nDest B b=1\n");
        QTest::addRow("%s, rewritten shorter", road)
            << linked << QByteArray("Dest A a=1\n") << int(CupsOptionsFile::Written::Changed)
            << QByteArray("Dest A a=1\n");
    }
}

// A text made from the file as it was read goes over it only while it
// still holds that: another program's appended lines go after it, any
// other change of its stays, and the caller gets its text to start again.
void tst_CupsOptionsFile::writeOverKeepsAnotherProgramsText()
{
    QFETCH(bool, linked);
    QFETCH(QByteArray, theirs);
    QFETCH(int, written);
    QFETCH(QByteArray, left);
    QTemporaryDir dir;
    const QString path = dir.filePath("lpoptions");
    const QByteArray was = "Dest A a=1\nDest B b=1\n";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(was);
    file.close();
    if (linked)
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(dir.filePath("other")).constData()), 0);
    struct stat before;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
    if (!theirs.isEmpty()) {
        // In place, as lpoptions writes.
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.write(theirs);
        QVERIFY(file.resize(theirs.size()));
        file.close();
    }
    QByteArray now;
    const CupsOptionsFile::Written got
        = CupsOptionsFile::writeOver(path, was, "Dest A a=1\nDest B b=1\nDest G g=1\n", false, &now);
    QCOMPARE(int(got), written);
    QByteArray read;
    QCOMPARE(CupsOptionsFile::read(path, &read), CupsOptionsFile::Read::Regular);
    QCOMPARE(read, left);
    if (got == CupsOptionsFile::Written::Changed)
        QCOMPARE(now, theirs);
    struct stat after;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &after), 0);
    QCOMPARE(after.st_ino == before.st_ino, linked || got == CupsOptionsFile::Written::Changed);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), linked ? 2 : 1);
}

void tst_CupsOptionsFile::writeOverDuringAppendsLosesNone_data()
{
    QTest::addColumn<bool>("reopens"); // the other program opens the file for each line
    QTest::newRow("a line at a time, the file opened for each") << true;
    QTest::newRow("a line at a time, the file held open") << false;
}

// Another program appends while writes of several megabytes go through a
// new file renamed over the old: every line it wrote before the last write
// returned is in the file, but for one written into the old file after the
// write last looked at it (opened before the rename, held up between its
// open and its write), which no writer can see. One that holds the old file
// open writes on into
// the old file alone once it is replaced: the lines it wrote before the
// write began count, and one write is made.
void tst_CupsOptionsFile::writeOverDuringAppendsLosesNone()
{
    QFETCH(bool, reopens);
    QTemporaryDir dir;
    const QString path = dir.filePath("lpoptions");
    QByteArray base;
    while (base.size() < 4 * 1024 * 1024)
        base += "Dest P/i" + QByteArray::number(base.size()) + " Text=" + QByteArray(1000, 'x') + '\n';
    QVERIFY(writeFileBytes(path, base));
    std::atomic<bool> stop{false};
    std::atomic<int> appended{0};
    // Lines that went into a file already replaced: opened before a rename,
    // written after the write last looked at the old file. No writer can
    // take those; only the appender's thread touches this before the join.
    QSet<int> intoReplaced;
    std::thread appender([&] {
        const QByteArray name = QFile::encodeName(path);
        int fd = reopens ? -1 : ::open(name.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
        for (int i = 0; !stop && i < 1000000; ++i) {
            if (reopens)
                fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
            const QByteArray line = "Dest G/a" + QByteArray::number(i) + '\n';
            if (fd < 0 || ::write(fd, line.constData(), size_t(line.size())) != line.size())
                break;
            struct stat into, named;
            if (reopens
                && (::fstat(fd, &into) != 0 || ::stat(name.constData(), &named) != 0 || into.st_ino != named.st_ino))
                intoReplaced.insert(i);
            if (reopens)
                ::close(fd);
            appended = i + 1;
        }
        if (!reopens && fd >= 0)
            ::close(fd);
    });
    int lastBefore = 0;
    int rounds = 0;
    for (; rounds < 5; ++rounds) {
        QByteArray was;
        QCOMPARE(CupsOptionsFile::read(path, &was), CupsOptionsFile::Read::Regular);
        // Time for the other program to add lines after the read.
        QTRY_VERIFY(appended > lastBefore + 10);
        const QByteArray text = was + "Dest G/r" + QByteArray::number(rounds) + '\n';
        QByteArray now;
        const int sampled = appended;
        const CupsOptionsFile::Written got = CupsOptionsFile::writeOver(path, was, text, false, &now);
        lastBefore = reopens ? int(appended) : sampled;
        QCOMPARE(int(got), int(CupsOptionsFile::Written::Done));
        // The held-open descriptor now writes into the old file.
        if (!reopens)
            break;
    }
    stop = true;
    appender.join();
    QByteArray read;
    QCOMPARE(CupsOptionsFile::read(path, &read), CupsOptionsFile::Read::Regular);
    const QList<QByteArray> lines = read.split('\n');
    const QSet<QByteArray> kept(lines.cbegin(), lines.cend());
    int lost = 0;
    for (int i = 0; i < lastBefore; ++i)
        lost += !intoReplaced.contains(i) && !kept.contains("Dest G/a" + QByteArray::number(i));
    qInfo("%d lines appended before the last write returned, %d lost, %d written into a file already replaced",
          lastBefore, lost, int(intoReplaced.size()));
    QCOMPARE(lost, 0);
    for (int round = 0; round <= qMin(rounds, 4); ++round)
        QVERIFY(kept.contains("Dest G/r" + QByteArray::number(round)));
    QVERIFY(read.startsWith(base));
}

// What a write kept is told by the lines it wrote, whatever was added.
void tst_CupsOptionsFile::missingNamesOnlyWhatIsGone()
{
    const QByteArray mended = "Dest A a=1\nDest A/x b=2\nDefault B b=1\nDest Q q=1 z=2\n";
    const QStringList putBack{"A", "A/x", "B", "Q"};
    QCOMPARE(CupsOptionsFile::missing(mended, mended + "Dest C c=1\n", putBack), QStringList());
    QCOMPARE(CupsOptionsFile::missing(mended, "Dest C c=1\n" + mended, putBack), QStringList());
    QCOMPARE(CupsOptionsFile::missing(mended, "Dest A a=1\nDest a/X b=2\nDest B b=1\nDest Q q=1\n", putBack),
             (QStringList{"A/x", "B", "Q"}));
    QCOMPARE(CupsOptionsFile::missing(mended, QByteArray(), putBack), putBack);
}

QTEST_MAIN(tst_CupsOptionsFile)
#include "tst_cupsoptionsfile.moc"
