/*
 * Tests the clean-up that runs after a printer apply: it deletes other applications' cached
 * print-settings files found under the home, rewrites the page-setup file to the applied size, and
 * turns Collate values in the registry file from false to true, all in place, while every other
 * entry stays as it was. FixtureHome builds a throwaway home byte for byte, plus an outside tree
 * for links to point into. populate and populateLinks fill it and return each path's required end
 * state, which verify compares through FixtureHome::state. runCleaner drives the cleaner directly,
 * always calling findFiles before apply while HOME and XDG_DATA_HOME are swapped. The dialog tests
 * instead press Apply in VelDialog inside the environment that init starts and cleanup finishes
 * around every test function.
 */
#include "appsettingscleaner.h"
#include "dialogtestenv.h"
#include "modalcloser.h"
#include "optionmap.h"
#include "pagesetuptable.h"

#include <QtTest>

#include <QDialogButtonBox>

#include <dirent.h>
#include <fcntl.h>
#include <csignal>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Empty but not null: null stands for "gone" below.
QByteArray nonNull(const QByteArray &bytes)
{
    // For example, the "custom size: emptied" rows expect the page setup to read back as "", while
    // the removed print-settings files must read back as null.
    return bytes.isNull() ? QByteArray("", 0) : bytes;
}

// A home tree built byte for byte (names need not be UTF-8), with a second
// tree outside it for links to point into.
class FixtureHome
{
public:
    // With no home given, root is the temporary dir, whose template holds a blank, so every path
    // the cleaner meets contains a space. With a home given, root is that path and dir only exists
    // beside it. outside is always a fresh directory of its own.
    explicit FixtureHome(const QString &home = QString())
        : dir(QDir::tempPath() + QLatin1String("/qb home XXXXXX"))
        , root(home.isEmpty() ? QFile::encodeName(dir.path()) : QFile::encodeName(home))
    {
    }

    // QDir cannot remove names that are not UTF-8: those go first.
    ~FixtureHome()
    {
        // The body runs before the QTemporaryDir members are destroyed, so the names QDir would
        // choke on are gone by the time they delete the rest. If root cannot be opened, for
        // example because a test removed it, nothing is removed here.
        const int fd = ::open(root.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0)
            removeRawNames(fd);
    }

    // Plain concatenation with no normalising, so rel must be relative: path(".config/x") gives
    // root + "/.config/x".
    QByteArray path(const QByteArray &rel) const { return root + '/' + rel; }
    // Builds paths in the outside tree, which is outside root, so links into it let verify see
    // whether the cleaner followed them.
    QByteArray outsidePath(const QByteArray &rel) const { return QFile::encodeName(outside.path()) + '/' + rel; }

    // Parents are created first, so a test can name a file deep in a tree that does not yet exist.
    void file(const QByteArray &rel, const QByteArray &bytes, mode_t mode = 0644) { write(path(rel), bytes, mode); }
    void outsideFile(const QByteArray &rel, const QByteArray &bytes) { write(outsidePath(rel), bytes, 0644); }
    // The target is stored verbatim. Callers pass either an absolute path into the outside tree
    // or, in trashStays, a name relative to the link's own folder.
    void link(const QByteArray &rel, const QByteArray &target)
    {
        makeParents(path(rel));
        QVERIFY(::symlink(target.constData(), path(rel).constData()) == 0);
    }
    // Both names are relative to root. Afterwards the two share one inode, so writing through
    // either changes both.
    void hardLink(const QByteArray &rel, const QByteArray &existing)
    {
        makeParents(path(rel));
        QVERIFY(::link(path(existing).constData(), path(rel).constData()) == 0);
    }
    void fifo(const QByteArray &rel)
    {
        makeParents(path(rel));
        QVERIFY(::mkfifo(path(rel).constData(), 0644) == 0);
    }

    // Null when the entry is missing; "<link>" or "<fifo>" for those kinds.
    QByteArray state(const QByteArray &fullPath) const
    {
        struct stat st;
        if (::lstat(fullPath.constData(), &st) != 0)
            return QByteArray();
        if (S_ISLNK(st.st_mode))
            return "<link>";
        if (S_ISFIFO(st.st_mode))
            return "<fifo>";
        if (S_ISDIR(st.st_mode))
            return "<dir>";
        // Anything that is not a link, fifo or directory is read as a file's bytes, with
        // decodeName turning the raw path into the QString that readBytes takes.
        return nonNull(readBytes(QFile::decodeName(fullPath)));
    }

    // The temporary home, used as root only when the constructor gets no home.
    QTemporaryDir dir;
    // Holds the targets of the links that populateLinks makes. verify checks its files after every
    // full run.
    QTemporaryDir outside;
    // The home's path as raw bytes, handed to HOME and used for every path the fixture builds.
    QByteArray root;

private:
    // Takes over dirFd.
    static void removeRawNames(int dirFd, bool all = false)
    {
        // If fdopendir fails it has not taken the descriptor, so it is closed here to keep the
        // ownership rule.
        DIR *dir = ::fdopendir(dirFd);
        if (!dir) {
            ::close(dirFd);
            return;
        }
        // Names are collected before anything is removed, so readdir never walks a directory that
        // is changing under it.
        QList<QByteArray> names;
        while (const dirent *entry = ::readdir(dir)) {
            const QByteArray name = entry->d_name;
            // At the top level only names that change on a UTF-8 round trip are taken. For
            // example, "\xff\xfe raw" comes back with replacement characters and so differs.
            // Nested calls pass all, so everything below such a name goes.
            if (name != "." && name != ".." && (all || QString::fromUtf8(name).toUtf8() != name))
                names << name;
        }
        for (const QByteArray &name : qAsConst(names)) {
            // O_NOFOLLOW together with O_DIRECTORY opens only real directories. A link is
            // therefore unlinked itself, never walked into, and the outside tree is left alone.
            const int child = ::openat(::dirfd(dir), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child >= 0) {
                removeRawNames(child, true);
                ::unlinkat(::dirfd(dir), name.constData(), AT_REMOVEDIR);
            } else {
                ::unlinkat(::dirfd(dir), name.constData(), 0);
            }
        }
        ::closedir(dir);
    }

    static void makeParents(const QByteArray &full)
    {
        // Each prefix is made in turn and errors are ignored, because most prefixes already exist.
        // For "/tmp/H/a/b/f" the parent is "/tmp/H/a/b", the loop makes "/tmp", "/tmp/H" and
        // "/tmp/H/a", and the last call makes "/tmp/H/a/b".
        QByteArray parent = full.left(full.lastIndexOf('/'));
        for (int slash = parent.indexOf('/', 1); slash >= 0; slash = parent.indexOf('/', slash + 1))
            ::mkdir(parent.left(slash).constData(), 0755);
        ::mkdir(parent.constData(), 0755);
    }
    static void write(const QByteArray &full, const QByteArray &bytes, mode_t mode)
    {
        makeParents(full);
        // Created as 0600 and only then given its mode, so the final mode is exact whatever the
        // umask is. A 0444 file is also written before it loses its write bit.
        const int fd = ::open(full.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
        QVERIFY(::fchmod(fd, mode) == 0);
        ::close(fd);
    }
};

// HOME pointed elsewhere for one block, then put back.
class HomeOverride
{
public:
    // unset removes HOME entirely, which homeResolution uses to reach the password-database
    // fallback. Otherwise home becomes HOME until the end of the block.
    explicit HomeOverride(const QByteArray &home, bool unset = false)
        : saved(qgetenv("HOME"))
    {
        if (unset)
            qunsetenv("HOME");
        else
            qputenv("HOME", home);
    }
    ~HomeOverride() { qputenv("HOME", saved); }

private:
    QByteArray saved;
};

// One environment variable set (or unset) for one block, then put back.
class VariableOverride
{
public:
    // Both the value and whether the variable was set are recorded, because qgetenv returns the
    // same thing for unset and for empty. name is kept as a pointer, not copied, so it must
    // outlive the object; the only caller passes a string literal.
    VariableOverride(const char *name, const QByteArray &value)
        : name(name)
        , saved(qgetenv(name))
        , wasSet(qEnvironmentVariableIsSet(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~VariableOverride()
    {
        if (wasSet)
            qputenv(name, saved);
        else
            qunsetenv(name);
    }

private:
    const char *name;
    QByteArray saved;
    bool wasSet;
};

ino_t inode(const QByteArray &path)
{
    struct stat st;
    // Uses lstat, so a link's own inode is returned. It gives 0 when the path is missing, which
    // never equals a real inode taken earlier.
    return ::lstat(path.constData(), &st) == 0 ? st.st_ino : 0;
}

// `dataHome` is XDG_DATA_HOME for the run; null leaves it unset.
void runCleaner(const QByteArray &home, const OptionMap &options, const QByteArray &dataHome = QByteArray())
{
    // The destructors run in reverse, so XDG_DATA_HOME is put back before HOME.
    HomeOverride override(home);
    VariableOverride data("XDG_DATA_HOME", dataHome);
    // The cleaner gets the address of options, which stays alive until after apply.
    AppSettingsCleaner cleaner(&options);
    cleaner.findFiles();
    cleaner.apply();
}

// The registry input has CRLF line ends, a Collate line with both a value and a comment reading
// false, and a last line with no line feed. That last line holds non-ASCII text and "false" but no
// Collate name, so it must not change.
const QByteArray xcuBefore = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                             "<item oor:path=\"/org.openoffice.Office.Common/Print/Option/Printer\">"
                             "<prop oor:name=\"Collate\" oor:op=\"fuse\"><value>false</value><!-- false --></prop></item>\r\n"
                             "<item><prop oor:name=\"Titre\"><value>R\xc3\xa9sum\xc3\xa9 false</value></prop></item>";
// The expected output: line ends become LF, both falses on the Collate line become true, the
// unrelated line keeps its false, and a final line feed is added.
const QByteArray xcuAfter = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<item oor:path=\"/org.openoffice.Office.Common/Print/Option/Printer\">"
                            "<prop oor:name=\"Collate\" oor:op=\"fuse\"><value>true</value><!-- true --></prop></item>\n"
                            "<item><prop oor:name=\"Titre\"><value>R\xc3\xa9sum\xc3\xa9 false</value></prop></item>\n";
// Contents of every print-settings cache in the fixtures, so any survivor still reads back as
// this.
const QByteArray cached = "[Print Settings]\ncollate=false\n";
// Stays in the outside file behind a registry-named link. Its false must survive, which shows the
// rewrite did not go through the link.
const QByteArray linkedCollate = "<prop oor:name=\"Collate\"><value>false</value></prop>\n";

// One path's required end state, in the form FixtureHome::state returns, so verify can compare the
// two directly.
struct Expectation
{
    QByteArray path;  // below home
    QByteArray after; // null: gone
};

// Every kind of entry the walk meets; returns what each must hold afterwards.
QList<Expectation> populate(FixtureHome &home, const QByteArray &pageSetup)
{
    // The page setup starts at a size other than every applied one, so a rewrite always shows up
    // as changed bytes.
    const QByteArray old = "[Page Setup]\nPPDName=A5\n";
    home.file(".config/gedit/gedit-print-settings", cached);
    // The 0640 mode is checked after the run, to show the in-place rewrite keeps it.
    home.file(".config/gedit/gedit-page-setup", old, 0640);
    home.file(".config/evince/print-settings", cached);
    home.file(".config/eog/eog-print-settings.ini", cached);
    home.file(".config/libreoffice/4/user/registrymodifications.xcu", xcuBefore);
    // Whoever left these, they must not reach the files beside them, and stay
    // byte for byte: the rewrites go through names of their own.
    home.file(".config/libreoffice/4/user/registrymodifications.xcu.tmp", "stale <value>junk</value>\n");
    home.file(".config/gedit/gedit-page-setup.tmp", "[Page Setup]\nPPDName=Executive\n", 0600);
    // Blanks and quotes split nothing, and the name "My" alone is no target.
    home.file("My Docs/gedit-print-settings", cached);
    home.file("My", "decoy\n");
    home.file("Docs", "decoy\n");
    home.file("Old \"saved\" gedit-print-settings", cached);
    // A name with quotes, a line feed and a "-rf" folder is expected to be removed: only the final
    // name has to match.
    home.file("\"saved\" -rf\n/gedit-print-settings", cached);
    // Written in place, a file with a second name would change under it too.
    home.file("hardlinked/gedit-page-setup", old);
    // Both names are expected to keep the old text, so a page setup with a second link is left
    // alone entirely rather than rewritten.
    home.hardLink("hardlinked/saved copy", "hardlinked/gedit-page-setup");
    // Directories named like a target say nothing about the files in them.
    home.file("backup/gedit-print-settings/thesis.odt", "thesis\n");
    // This one is expected to be rewritten like the real page setup, even though its folder
    // carries a target's name.
    home.file("gedit-print-settings/gedit-page-setup", old);
    home.file(".config/evince/print-settings-old/notes", "notes\n");
    home.file("evince-print-settings", "decoy\n");
    // A target must be the whole name, not part of one.
    home.file("both gedit-print-settings gedit-page-setup", cached);
    // A suffix after the target name makes it no target: expected to stay.
    home.file(".config/gedit/gedit-print-settings.tmp", cached);
    // Expected to stay even though its own name matches, because the folder above it ends in
    // ".tmp".
    home.file("cache.tmp/gedit-print-settings", cached);
    // Reached through a folder whose name is not UTF-8 and still expected to be removed, so the
    // walk handles raw names.
    home.file("\xff\xfe raw/eog-print-settings.ini", cached);
    // Expected to stay a fifo: only a regular file with a target name is removed.
    home.fifo("pipes/eog-print-settings.ini");
    // Expected to keep its old text and its 0444 mode.
    home.file("readonly/gedit-page-setup", old, 0444);

    // Each entry mirrors the fixtures above. pageSetup goes through nonNull so an emptied page
    // setup is required to exist, empty, and not be gone.
    return {
        {".config/gedit/gedit-print-settings", QByteArray()},
        {".config/gedit/gedit-page-setup", nonNull(pageSetup)},
        {".config/evince/print-settings", QByteArray()},
        {".config/eog/eog-print-settings.ini", QByteArray()},
        {".config/libreoffice/4/user/registrymodifications.xcu", xcuAfter},
        {".config/libreoffice/4/user/registrymodifications.xcu.tmp", "stale <value>junk</value>\n"},
        {".config/gedit/gedit-page-setup.tmp", "[Page Setup]\nPPDName=Executive\n"},
        {"My Docs/gedit-print-settings", QByteArray()},
        {"My", "decoy\n"},
        {"Docs", "decoy\n"},
        {"Old \"saved\" gedit-print-settings", cached},
        {"\"saved\" -rf\n/gedit-print-settings", QByteArray()},
        {"hardlinked/gedit-page-setup", old},
        {"hardlinked/saved copy", old},
        {"backup/gedit-print-settings/thesis.odt", "thesis\n"},
        {"backup/gedit-print-settings", "<dir>"},
        {"gedit-print-settings/gedit-page-setup", nonNull(pageSetup)},
        {".config/evince/print-settings-old/notes", "notes\n"},
        {"evince-print-settings", "decoy\n"},
        {"both gedit-print-settings gedit-page-setup", cached},
        {".config/gedit/gedit-print-settings.tmp", cached},
        {"cache.tmp/gedit-print-settings", cached},
        {"\xff\xfe raw/eog-print-settings.ini", QByteArray()},
        {"pipes/eog-print-settings.ini", "<fifo>"},
        {"readonly/gedit-page-setup", old},
    };
}

// Links named like targets, one into a directory outside holding a target.
QList<Expectation> populateLinks(FixtureHome &home)
{
    home.outsideFile("victim", cached);
    home.outsideFile("victim.xcu", linkedCollate);
    home.outsideFile("dir/gedit-print-settings", cached);
    // Both links carry target names and point at the same outside file. They must remain links,
    // and the file must keep cached.
    home.link(".gnome2/gedit-print-settings", home.outsidePath("victim"));
    home.link(".config/gedit2/gedit-page-setup", home.outsidePath("victim"));
    home.link(".config/libreoffice/3/user/registrymodifications.xcu", home.outsidePath("victim.xcu"));
    // A link to a folder that holds a target: the walk must not go through it, so the outside
    // target stays.
    home.link("linked", home.outsidePath("dir"));
    return {
        {".gnome2/gedit-print-settings", "<link>"},
        {".config/gedit2/gedit-page-setup", "<link>"},
        {".config/libreoffice/3/user/registrymodifications.xcu", "<link>"},
        {"linked", "<link>"},
    };
}

void verify(const FixtureHome &home, const QList<Expectation> &expected)
{
    for (const Expectation &entry : expected) {
        const QByteArray actual = home.state(home.path(entry.path));
        // QByteArray's == treats null and empty as equal, so isNull is compared on its own as
        // well. Without that, a removed file would pass for an emptied one.
        QVERIFY2(actual.isNull() == entry.after.isNull() && actual == entry.after,
                 (entry.path + ": " + (actual.isNull() ? QByteArray("<gone>") : actual)).constData());
    }
    // The outside tree is checked on every call. Each caller passes populate plus populateLinks,
    // so these three files always exist.
    QCOMPARE(home.state(home.outsidePath("victim")), cached);
    QCOMPARE(home.state(home.outsidePath("victim.xcu")), linkedCollate);
    QCOMPARE(home.state(home.outsidePath("dir/gedit-print-settings")), cached);
}

} // namespace

// The clean-up of other applications' cached print settings after an apply.
class tst_AppSettingsCleaner : public QObject
{
    Q_OBJECT

private slots:
    // Each test function gets a fresh environment from env, and cleanup tears it down even when
    // the function failed.
    void init() { env.start("qbclean"); }
    void cleanup() { env.finish(); }
    void pageSetupTable();
    void cleansTheHome_data();
    void cleansTheHome();
    void collation_data();
    void collation();
    void unwritableFilesStay();
    void failedWriteKeepsTheOldText();
    void homeResolution_data();
    void homeResolution();
    void missingHomeTouchesNothing();
    void walkBeyondItsBoundActsOnNothing();
    void trashStays_data();
    void trashStays();
    void applyThroughTheDialog();
    void decoysStayThroughTheDialog_data();
    void decoysStayThroughTheDialog();
    void applyBesideOtherMountsAndUsers();
    void applyWithoutAHomeStillSucceeds_data();
    void applyWithoutAHomeStillSucceeds();

private:
    // Chooses a new queue of the maker, sets Letter and applies through the
    // window; true when it said "Settings applied.".
    bool applyLetter();

    // Supplies the test home and the print queues that the dialog tests use.
    DialogTestEnv env;
};

bool tst_AppSettingsCleaner::applyLetter()
{
    // A unique queue name keeps repeated runs from meeting a queue left by an earlier one.
    const QString queue = TestQueues::uniqueName("qb_clean");
    // Every step returns false instead of failing, so callers can wrap the whole apply in one
    // QVERIFY.
    if (!env.queues->add(queue, DialogTestEnv::fixture("maker.ppd")))
        return false;
    VelDialog dialog;
    ModalCloser closer;
    if (!DialogTestEnv::choose(dialog, queue))
        return false;
    QComboBox *size = DialogTestEnv::combo(dialog, "cmbBxPageSize");
    if (!size)
        return false;
    size->setCurrentIndex(size->findText("Letter"));
    dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Apply)->click();
    // closer must have seen exactly one message, the success one. An extra error message or a
    // missing one gives false.
    return DialogTestEnv::settle(dialog) && closer.seen == QStringList{"Success|Settings applied."};
}

void tst_AppSettingsCleaner::pageSetupTable()
{
    const QHash<QString, QString> table = PageSetupTable::build();
    // The table must hold 28 sizes.
    QCOMPARE(table.size(), 28);
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        const QStringList lines = it.value().split('\n');
        // Ten lines, each ending in a line feed, split into eleven parts, the last of them empty.
        QCOMPARE(lines.size(), 11);
        QCOMPARE(lines.last(), QString());
        // The second line names the key itself, so each entry's text matches the size it is stored
        // under.
        QCOMPARE(lines.at(1), "PPDName=" + it.key());
        QCOMPARE(lines.at(9), QStringLiteral("Orientation=portrait"));
    }
    QCOMPARE(PageSetupTable().text("Statement"), QStringLiteral("[Page Setup]\n"
                                                                 "PPDName=Statement\n"
                                                                 "DisplayName=Invoice\n"
                                                                 "Width=139.69999694824219\n"
                                                                 "Height=215.89999389648438\n"
                                                                 "MarginTop=4.2333333333333325\n"
                                                                 "MarginBottom=4.2333333333333325\n"
                                                                 "MarginLeft=4.2333333333333325\n"
                                                                 "MarginRight=4.2333333333333325\n"
                                                                 "Orientation=portrait\n"));
    QVERIFY(PageSetupTable().text("B5").contains("DisplayName=JB5\n"));
    QVERIFY(PageSetupTable().text("ISOB5").contains("DisplayName=B5\n"));
    // This size's top margin differs from its bottom margin, so entries are not all built with
    // four equal margins.
    QVERIFY(PageSetupTable().text("P8K").contains("MarginTop=3.8805555555555551\nMarginBottom=4.2333333333333325\n"));
    // Lookups are case-sensitive, and a custom size has no entry: both give an empty text.
    QVERIFY(PageSetupTable().text("b5").isEmpty());
    QVERIFY(PageSetupTable().text("Custom.200x300mm").isEmpty());
}

void tst_AppSettingsCleaner::cleansTheHome_data()
{
    QTest::addColumn<QString>("pageSize");
    QTest::addColumn<QByteArray>("pageSetup");
    QTest::newRow("A4") << "A4" << PageSetupTable().text("A4").toUtf8();
    QTest::newRow("Statement") << "Statement" << PageSetupTable().text("Statement").toUtf8();
    // With a custom size or no PageSize at all, the page setup is expected to be emptied, not
    // removed.
    QTest::newRow("custom size: emptied") << "Custom.200x300mm" << QByteArray("");
    QTest::newRow("no PageSize: emptied") << QString() << QByteArray("");
}

void tst_AppSettingsCleaner::cleansTheHome()
{
    QFETCH(QString, pageSize);
    QFETCH(QByteArray, pageSetup);
    FixtureHome home;
    // Links are added after the main fixtures, so one expectation list covers both and verify also
    // checks the outside tree.
    const QList<Expectation> expected = populate(home, pageSetup) + populateLinks(home);
    OptionMap options;
    options.insert("Duplex", "None");
    if (!pageSize.isNull())
        options.insert("PageSize", pageSize);

    // Inodes are taken before the run. Matching values afterwards show the files were written
    // through their own names, not replaced.
    const ino_t pageSetupInode = inode(home.path(".config/gedit/gedit-page-setup"));
    const ino_t registryInode = inode(home.path(".config/libreoffice/4/user/registrymodifications.xcu"));
    runCleaner(home.root, options);
    verify(home, expected);
    // Rewritten in place, as the applications write them.
    QCOMPARE(inode(home.path(".config/gedit/gedit-page-setup")), pageSetupInode);
    QCOMPARE(inode(home.path(".config/libreoffice/4/user/registrymodifications.xcu")), registryInode);
    struct stat st;
    QVERIFY(::lstat(home.path(".config/gedit/gedit-page-setup").constData(), &st) == 0);
    // The original modes must survive: 0640 on the rewritten file, 0444 on the file left alone,
    // and 0600 on the stale ".tmp" file.
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
    QVERIFY(::lstat(home.path("readonly/gedit-page-setup").constData(), &st) == 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0444));
    QVERIFY(::lstat(home.path(".config/gedit/gedit-page-setup.tmp").constData(), &st) == 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0600));
    // No temporary file is left behind.
    QCOMPARE(QDir(QFile::decodeName(home.path(".config/gedit"))).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"gedit-page-setup", "gedit-page-setup.tmp", "gedit-print-settings.tmp"}));
    QCOMPARE(QDir(QFile::decodeName(home.path(".config/libreoffice/4/user"))).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"registrymodifications.xcu", "registrymodifications.xcu.tmp"}));
    // A second run finds nothing left to remove and writes the same again.
    runCleaner(home.root, options);
    verify(home, expected);
}

void tst_AppSettingsCleaner::collation_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("CRLF, two on one line, non-ASCII") << xcuBefore << xcuAfter;
    // The last line, which has no line feed, changes, and so gains one.
    QTest::newRow("last line gets its line feed") << QByteArray("a\nname=\"Collate\">false") << QByteArray("a\nname=\"Collate\">true\n");
    // Only CR-LF pairs become LF. A lone CR, as in "b\rc", and blank lines stay as they are.
    QTest::newRow("blank lines and stray CR kept") << QByteArray("a\r\n\nb\rc\r\nname=\"Collate\" false\r\n")
                                                   << QByteArray("a\n\nb\rc\nname=\"Collate\" true\n");
    const QByteArray unchanged = "a\r\nname=\"Collate\"><value>true</value>\r\nb false";
    // The Collate line here already reads true and the line with false has no Collate name, so
    // nothing changes and even the CRLF line ends stay.
    QTest::newRow("no Collate line changes: left alone") << unchanged << unchanged;
    // Neither "collate" in lower case nor "FALSE" in capitals matches, so the input passes through
    // unchanged.
    QTest::newRow("case-sensitive") << QByteArray("name=\"collate\" false\nname=\"Collate\" FALSE\n")
                                    << QByteArray("name=\"collate\" false\nname=\"Collate\" FALSE\n");
    // Bytes that are not UTF-8 pass through untouched while the match on the same line is still
    // rewritten.
    QTest::newRow("not UTF-8") << QByteArray("\xff\xfe name=\"Collate\" false\n") << QByteArray("\xff\xfe name=\"Collate\" true\n");
    QTest::newRow("empty") << QByteArray("") << QByteArray("");
}

void tst_AppSettingsCleaner::collation()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    FixtureHome home;
    home.file(".config/libreoffice/4/user/registrymodifications.xcu", before, 0600);
    // Empty options are enough: the Collate rewrite does not depend on any applied option.
    runCleaner(home.root, OptionMap());
    QCOMPARE(home.state(home.path(".config/libreoffice/4/user/registrymodifications.xcu")), after);
    // Only the registry file may remain, so no temporary file is left even when nothing changed.
    QCOMPARE(QDir(QFile::decodeName(home.path(".config/libreoffice/4/user"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{"registrymodifications.xcu"});
}

void tst_AppSettingsCleaner::unwritableFilesStay()
{
    // Their folders are closed against changes, though the files themselves
    // could be written: the old files stay whole.
    FixtureHome home;
    home.file("locked/user/registrymodifications.xcu", xcuBefore);
    home.file("locked/gedit-page-setup", "old\n");
    home.file("locked/gedit-print-settings", cached);
    // The inner folder is locked first. Both lose their write bit, so nothing inside can be
    // created, renamed or unlinked.
    QVERIFY(::chmod(home.path("locked/user").constData(), 0555) == 0);
    QVERIFY(::chmod(home.path("locked").constData(), 0555) == 0);
    OptionMap options;
    options.insert("PageSize", "A4");
    runCleaner(home.root, options);
    QCOMPARE(home.state(home.path("locked/user/registrymodifications.xcu")), xcuBefore);
    QCOMPARE(home.state(home.path("locked/gedit-page-setup")), QByteArray("old\n"));
    QCOMPARE(home.state(home.path("locked/gedit-print-settings")), cached);
    ::chmod(home.path("locked").constData(), 0755);
    ::chmod(home.path("locked/user").constData(), 0755);
}

// The page setup grows in place: a write stopped part-way (here by a file-size
// limit, as a full disk would) leaves the old text as it was.
void tst_AppSettingsCleaner::failedWriteKeepsTheOldText()
{
    FixtureHome home;
    const QByteArray old = "[Page Setup]\nPPDName=A5\n";
    home.file(".config/gedit/gedit-page-setup", old, 0640);
    const QByteArray path = home.path(".config/gedit/gedit-page-setup");
    const ino_t before = inode(path);
    OptionMap options;
    options.insert("PageSize", "Letter");
    HomeOverride override(home.root);
    AppSettingsCleaner cleaner(&options);
    // The walk happens before the limit is set, so only apply runs under it.
    cleaner.findFiles();
    rlimit saved;
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Ignoring SIGXFSZ makes an over-limit write fail with an error instead of ending the test
    // process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    // 64 bytes is more than the 24-byte old text but less than the Letter page setup, so the grown
    // text cannot be fully written.
    tight.rlim_cur = 64;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    cleaner.apply();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    QCOMPARE(home.state(path), old);
    // Same bytes and same inode: the failed write left the original file as it was.
    QCOMPARE(inode(path), before);
}

void tst_AppSettingsCleaner::homeResolution_data()
{
    // The fallback rows expect the home from the password database, read for the current user.
    const struct passwd *entry = ::getpwuid(::getuid());
    QVERIFY(entry);
    const QByteArray fromPasswd = entry->pw_dir;
    QTest::addColumn<bool>("unset");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("HOME") << false << QByteArray("/srv/some home") << QByteArray("/srv/some home");
    // Trailing slashes are stripped: "/srv/h//" becomes "/srv/h", while "/" alone stays "/".
    QTest::newRow("trailing slashes") << false << QByteArray("/srv/h//") << QByteArray("/srv/h");
    QTest::newRow("root") << false << QByteArray("/") << QByteArray("/");
    QTest::newRow("empty: password database") << false << QByteArray("") << fromPasswd;
    QTest::newRow("unset: password database") << true << QByteArray() << fromPasswd;
    // A relative HOME is not used; like an empty or unset one, it falls back to the password
    // database.
    QTest::newRow("relative: password database") << false << QByteArray("somewhere") << fromPasswd;
}

void tst_AppSettingsCleaner::homeResolution()
{
    QFETCH(bool, unset);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, expected);
    HomeOverride override(value, unset);
    // Only resolved, never walked: the fallback is the test user's real home.
    const OptionMap options;
    QCOMPARE(AppSettingsCleaner(&options).homePath(), expected);
}

void tst_AppSettingsCleaner::missingHomeTouchesNothing()
{
    FixtureHome home;
    home.file("gedit-print-settings", cached);
    const QByteArray missing = home.path("gone");
    // HOME names a folder that does not exist inside the fixture. The target in the fixture's root
    // must stay, so a missing home makes the cleaner touch nothing.
    runCleaner(missing, OptionMap());
    QCOMPARE(home.state(home.path("gedit-print-settings")), cached);
}

// A walk that does not end within its bound acts on nothing, not even on
// what it met before; given time, the same walk cleans the tree. The
// caller's event loop runs while the walk goes on.
void tst_AppSettingsCleaner::walkBeyondItsBoundActsOnNothing()
{
    FixtureHome home;
    // 60 folders with 50 folders each, 3060 in all, give the walk enough to do to outlast a bound
    // of 5.
    for (int a = 0; a < 60; ++a) {
        const QByteArray outer = home.path("d" + QByteArray::number(a));
        QVERIFY(::mkdir(outer.constData(), 0755) == 0);
        for (int b = 0; b < 50; ++b)
            QVERIFY(::mkdir((outer + "/e" + QByteArray::number(b)).constData(), 0755) == 0);
    }
    // Targets at the top, in the first nested folder and in the last one, so a walk cut short
    // cannot have met them all.
    const QList<QByteArray> targets{"gedit-print-settings", "d0/e0/eog-print-settings.ini",
                                    "d59/e49/gedit-print-settings"};
    for (const QByteArray &target : targets)
        home.file(target, cached);
    const OptionMap options;
    HomeOverride override(home.root);
    const int bound = 5;
    {
        AppSettingsCleaner cleaner(&options);
        // The bound is in the units of clock.elapsed(), milliseconds, as the check on walked below
        // shows.
        cleaner.findFiles(bound);
        cleaner.apply();
        QVERIFY(!cleaner.walkFinished());
    }
    // Even the target at the top, which the bounded walk may already have met, must still hold
    // cached.
    for (const QByteArray &target : targets)
        QCOMPARE(home.state(home.path(target)), cached);

    int ticks = 0;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    // Counts timer ticks. With a 1 ms precise timer, any event processing during findFiles would
    // raise the count.
    connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(1);
    QElapsedTimer clock;
    clock.start();
    AppSettingsCleaner cleaner(&options);
    cleaner.findFiles();
    const qint64 walked = clock.elapsed();
    timer.stop();
    QVERIFY(cleaner.walkFinished());
    // Otherwise the short bound above proved nothing.
    QVERIFY2(walked > 4 * bound, qPrintable(QString::number(walked)));
    // The walk is waited for, not spun around: no timer ran in its middle.
    QCOMPARE(ticks, 0);
    cleaner.apply();
    for (const QByteArray &target : targets)
        QVERIFY(home.state(home.path(target)).isNull());
}

void tst_AppSettingsCleaner::trashStays_data()
{
    QTest::addColumn<QByteArray>("dataHome"); // XDG_DATA_HOME, "~" standing for home; null: unset
    QTest::addColumn<QByteArray>("trash");    // below home
    QTest::newRow("the usual trash") << QByteArray() << QByteArray(".local/share/Trash");
    QTest::newRow("the usual trash, the data folder moved") << QByteArray("~/data") << QByteArray(".local/share/Trash");
    QTest::newRow("the moved data folder's trash") << QByteArray("~/data") << QByteArray("data/Trash");
    // The data folder named with "." and doubled slashes must still resolve to home/data.
    QTest::newRow("named with dots and doubled slashes") << QByteArray("~/./data//") << QByteArray("data/Trash");
    // "linked data" is a link to "data" made by the test, so the trash is reached through another
    // name.
    QTest::newRow("named through a link") << QByteArray("~/linked data") << QByteArray("data/Trash");
}

// What the desktop's trash holds stays as it was, wherever the data folder
// is; a folder merely named Trash and the rest of the data folder are cleaned.
void tst_AppSettingsCleaner::trashStays()
{
    QFETCH(QByteArray, dataHome);
    QFETCH(QByteArray, trash);
    FixtureHome home;
    const QByteArray old = "[Page Setup]\nPPDName=A5\n";
    const QByteArray info = "[Trash Info]\nPath=/home/u/.config/gedit/gedit-page-setup\n";
    home.file(trash + "/files/gedit-page-setup", old);
    home.file(trash + "/files/user/registrymodifications.xcu", xcuBefore);
    home.file(trash + "/files/evince/print-settings", cached);
    home.file(trash + "/info/gedit-page-setup.trashinfo", info);
    home.file("Documents/Trash/gedit-print-settings", cached);
    home.file("data/gedit/gedit-print-settings", cached);
    home.link("linked data", "data");
    // QFETCH gives a local copy, so replace rewrites only this row's value, turning "~" into the
    // fixture's root.
    runCleaner(home.root, OptionMap(), dataHome.isNull() ? QByteArray() : dataHome.replace("~", home.root));
    QCOMPARE(home.state(home.path(trash + "/files/gedit-page-setup")), old);
    QCOMPARE(home.state(home.path(trash + "/files/user/registrymodifications.xcu")), xcuBefore);
    QCOMPARE(home.state(home.path(trash + "/files/evince/print-settings")), cached);
    QCOMPARE(home.state(home.path(trash + "/info/gedit-page-setup.trashinfo")), info);
    // A folder named Trash outside the data folder is no trash: its target is removed.
    QVERIFY(home.state(home.path("Documents/Trash/gedit-print-settings")).isNull());
    // Removed in every row, including those where data is not the data folder.
    QVERIFY(home.state(home.path("data/gedit/gedit-print-settings")).isNull());
}

void tst_AppSettingsCleaner::applyThroughTheDialog()
{
    const QString queue = TestQueues::uniqueName("qb_clean");
    QVERIFY(env.queues->add(queue, DialogTestEnv::fixture("maker.ppd")));
    // The fixture is built in the home that env already provides, so HOME is not overridden here.
    FixtureHome home(env.home());
    const QByteArray letter = PageSetupTable().text("Letter").toUtf8();
    const QList<Expectation> expected = populate(home, letter) + populateLinks(home);

    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QComboBox *size = DialogTestEnv::combo(dialog, "cmbBxPageSize");
    QVERIFY(size);
    size->setCurrentIndex(size->findText("Letter"));
    dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Apply)->click();
    QVERIFY(DialogTestEnv::settle(dialog));

    QCOMPARE(closer.seen, QStringList{"Success|Settings applied."});
    verify(home, expected);
    // lpoptions' own file in the same home is no target.
    QVERIFY(home.state(home.path(".cups/lpoptions")).contains(queue.toUtf8()));
    QString listing;
    QVERIFY(TestQueues::run("lpoptions", {"-p", queue, "-l"}, &listing));
    // The listing must offer A4 and Letter on the PageSize line, with Letter marked as the
    // default.
    QVERIFY2(listing.contains(QRegularExpression("^PageSize/[^:]*: A4 \\*Letter$", QRegularExpression::MultilineOption)),
             qPrintable(listing));
}

// Files of the user's own that only look like the applications' settings:
// each beside the applications' own files, which are still cleaned.
void tst_AppSettingsCleaner::decoysStayThroughTheDialog_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("a note naming it") << QByteArray("Documents/notes on gedit-print-settings.txt") << cached;
    QTest::newRow("a saved copy") << QByteArray("Documents/gedit-print-settings.bak") << cached;
    QTest::newRow("the viewer's sources") << QByteArray("src/evince/print-settings.c") << QByteArray("int main(void);\n");
    QTest::newRow("the viewer's dialog") << QByteArray("src/evince/print-settings-dialog.ui") << QByteArray("<ui/>\n");
    QTest::newRow("an editor's backup") << QByteArray(".config/gedit/gedit-page-setup~")
                                        << QByteArray("[Page Setup]\nPPDName=A5\n");
    QTest::newRow("in the trash") << QByteArray(".local/share/Trash/files/gedit-page-setup")
                                  << QByteArray("[Page Setup]\nPPDName=A5\n");
    // An old profile copy has the registry's name with a suffix, so it is no target.
    QTest::newRow("an old profile") << QByteArray("backup/libreoffice/4/user/registrymodifications.xcu.2023") << xcuBefore;
}

void tst_AppSettingsCleaner::decoysStayThroughTheDialog()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, bytes);
    FixtureHome home(env.home());
    home.file(path, bytes);
    home.file(".config/gedit/gedit-print-settings", cached);
    home.file(".config/gedit/gedit-page-setup", "[Page Setup]\nPPDName=A5\n", 0640);
    home.file(".config/evince/print-settings", cached);
    home.file(".config/eog/eog-print-settings.ini", cached);
    home.file(".config/libreoffice/4/user/registrymodifications.xcu", xcuBefore, 0600);
    const QByteArray pageSetup = home.path(".config/gedit/gedit-page-setup");
    const QByteArray registry = home.path(".config/libreoffice/4/user/registrymodifications.xcu");
    // Inodes and modes are recorded so the checks below can show the dialog's apply rewrites in
    // place, as the direct runs do.
    const ino_t pageSetupInode = inode(pageSetup);
    const ino_t registryInode = inode(registry);

    QVERIFY(applyLetter());
    // The decoy must keep its bytes, while the real files beside it are removed or rewritten
    // below.
    QCOMPARE(home.state(home.path(path)), bytes);
    QVERIFY(home.state(home.path(".config/gedit/gedit-print-settings")).isNull());
    QVERIFY(home.state(home.path(".config/evince/print-settings")).isNull());
    QVERIFY(home.state(home.path(".config/eog/eog-print-settings.ini")).isNull());
    QCOMPARE(home.state(pageSetup), PageSetupTable().text("Letter").toUtf8());
    QCOMPARE(home.state(registry), xcuAfter);
    struct stat st;
    QVERIFY(::lstat(pageSetup.constData(), &st) == 0);
    QCOMPARE(st.st_ino, pageSetupInode);
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
    QVERIFY(::lstat(registry.constData(), &st) == 0);
    QCOMPARE(st.st_ino, registryInode);
    QCOMPARE(st.st_mode & 07777, mode_t(0600));
}

// The user's side of tst_hostileuser::cleanUpStaysOnItsMountAndOwnFiles,
// which mounts other folders below this home and gives some of its entries
// to another user first: the usual home is still cleaned around them.
void tst_AppSettingsCleaner::applyBesideOtherMountsAndUsers()
{
    const QByteArray prepared = qgetenv("QB_CLEAN_HOME");
    // The variable carries the home that the mounting test prepared. Without it this test is
    // skipped.
    if (prepared.isEmpty())
        QSKIP("needs root to mount below the home (run by tst_hostileuser)");
    // HOME is overridden before the fixture fills the prepared home, and it stays overridden
    // through the dialog's apply.
    HomeOverride override(prepared);
    FixtureHome home(QFile::decodeName(prepared));
    const QList<Expectation> expected = populate(home, PageSetupTable().text("Letter").toUtf8()) + populateLinks(home);
    QVERIFY(applyLetter());
    verify(home, expected);
}

void tst_AppSettingsCleaner::applyWithoutAHomeStillSucceeds_data()
{
    QTest::addColumn<QByteArray>("homeName");
    QTest::addColumn<QString>("optionsFile");
    QTest::newRow("a missing folder") << QByteArray("missing") << QString();
    // The root folder gets an explicit expected path, because joining "/" with "/.cups/lpoptions"
    // would give "//.cups/lpoptions".
    QTest::newRow("the root folder") << QByteArray("/") << QStringLiteral("/.cups/lpoptions");
}

void tst_AppSettingsCleaner::applyWithoutAHomeStillSucceeds()
{
    QFETCH(QByteArray, homeName);
    QFETCH(QString, optionsFile);
    const QString queue = TestQueues::uniqueName("qb_nohome");
    QVERIFY(env.queues->add(queue, DialogTestEnv::fixture("maker.ppd")));
    VelDialog dialog;
    ModalCloser closer;
    // The queue is chosen while HOME is still the test home. Only the Apply click and the settling
    // run with the missing or root home.
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    FixtureHome home;
    home.file("gedit-print-settings", cached);
    // A relative row name is placed inside the fixture, so "missing" becomes a folder that does
    // not exist under it.
    const QByteArray homePath = homeName.startsWith('/') ? homeName : home.path(homeName);
    if (optionsFile.isEmpty())
        optionsFile = QFile::decodeName(homePath) + "/.cups/lpoptions";
    {
        HomeOverride override(homePath);
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Apply)->click();
        QVERIFY(DialogTestEnv::settle(dialog));
    }
    // Without a home lpoptions has nowhere to keep the user's defaults (it
    // still exits 0): the user hears that CUPS did not keep them, because
    // that file cannot be written, and nothing outside the home is touched.
    QCOMPARE(closer.seen, QStringList{"Error|The printing system (CUPS) did not keep the printer's new defaults.\n"
                                      "Your CUPS options file\n" + optionsFile + "\ncannot be written."});
    // The fixture's target is outside the home the apply used, so it must stay untouched.
    QCOMPARE(home.state(home.path("gedit-print-settings")), cached);
}

QTEST_MAIN(tst_AppSettingsCleaner)
#include "tst_appsettingscleaner.moc"
