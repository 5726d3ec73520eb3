/*
 * Exercises named profiles through ProfileDialog, ProfileSaveDialog, ProfileEditDialog and
 * ProfileNames against a per-test user directory from UserDirTestEnv. init points the global
 * userSettingsDir at that directory and ProfileDialog::ppdDirectory at a private folder holding a
 * copy of the fixture PPD. It also makes the running user the trusted PPD owner. Tests that open
 * save or edit dialogs install their own OptionModel as the global currentOptionModel and clear it
 * again, and cleanup clears it too. Message boxes are checked through ModalCloser::seen, whose
 * entries read "title|text".
 */
#include "globals.h"
#include "modalcloser.h"
#include "modelbuilder.h"
#include "optioncollector.h"
#include "optionmodel.h"
#include "profiledialog.h"
#include "profileeditdialog.h"
#include "profilenames.h"
#include "profilesavedialog.h"
#include "testfiles.h"
#include "userdirtestenv.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QTranslator>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// Named profiles: listing, summaries, saving, renaming and deleting, in a
// per-user directory of the test's own.
class tst_Profiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void listing();
    void nameRules_data();
    void nameRules();
    void factoryEntryNameIsReserved_data();
    void factoryEntryNameIsReserved();
    void modelLineNamesItsPpd_data();
    void modelLineNamesItsPpd();
    void fileSummary_data();
    void fileSummary();
    void untrustedMakerPpdReadsAsMissing_data();
    void untrustedMakerPpdReadsAsMissing();
    void factorySummarySkipsOptionsWithoutDefault();
    void summaryLabelsFitTheirColumn_data();
    void summaryLabelsFitTheirColumn();
    void listedQueueNamesAreRefused();
    void longestNameIsSaved_data();
    void longestNameIsSaved();
    void saveWritesHeaderAndOneLineDescription();
    void saveLimitAndRefusals();
    void failedSaveKeepsDialogOpen();
    void renameAndDescription_data();
    void renameAndDescription();
    void failedRenameKeepsTheOldProfile();
    void editKeepsTheRowsOwnFile_data();
    void editKeepsTheRowsOwnFile();
    void deleteRemovesOnlyThatFile();

private:
    // Builds profile text from the "[Profile]" marker line, the model in brackets and body as
    // UTF-8. For example, model "M" and body "A=1\n" give "[Profile]\n[M]\nA=1\n".
    QString profile(const QString &model, const QByteArray &body) const;
    // Collects the column-0 text of every table row in order, including the factory entry at row
    // 0.
    QStringList rows(ProfileDialog &dialog) const;
    // Returns the Ok button of the first QDialogButtonBox found among the dialog's children.
    static QPushButton *okOf(QDialog &dialog)
    {
        return dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    }

    // Supplies userDir, which ends in a slash because every path here is built by appending a file
    // name to it.
    UserDirTestEnv env;
    // Lives as long as the test object, so each init replaces the PPD inside it rather than making
    // a new folder.
    QTemporaryDir m_ppdDir;
    // An empty page list handed to every OptionCollector; no test adds to it.
    QList<Tab *> m_pages;
};

void tst_Profiles::init()
{
    env.start("qbprofiles");
    // The profile code reads this global, so listing, counting and saving all happen inside the
    // test's directory.
    userSettingsDir = env.userDir;
    ProfileDialog::ppdDirectory = m_ppdDir.path() + "/";
    // The fixture copy belongs to whoever runs the tests, so that user is trusted here; the
    // root-owned case is left to tst_MakerPpdOwner.
    ProfileDialog::ppdOwner = ::getuid();
    // The maker's PPD for the model line "[Velmora QB 4020]".
    QFile::remove(m_ppdDir.path() + "/Velmora_QB_4020.ppd");
    // The old copy is removed first because QFile::copy does not overwrite an existing file.
    QVERIFY(QFile::copy(UserDirTestEnv::fixture("maker.ppd"), m_ppdDir.path() + "/Velmora_QB_4020.ppd"));
}

void tst_Profiles::cleanup()
{
    // A test that fails midway returns before its own reset, so the global is cleared here so that
    // no later test can see a destroyed OptionModel.
    currentOptionModel = nullptr;
    env.finish();
}

QString tst_Profiles::profile(const QString &model, const QByteArray &body) const
{
    return "[Profile]\n[" + model + "]\n" + QString::fromUtf8(body);
}

QStringList tst_Profiles::rows(ProfileDialog &dialog) const
{
    QStringList texts;
    for (int row = 0; row < dialog.table()->rowCount(); ++row)
        texts << dialog.table()->item(row, 0)->text();
    return texts;
}

void tst_Profiles::listing()
{
    const QByteArray header = "[Profile]\n[Velmora QB 4020]\nProfileDescription=\n";
    QVERIFY(writeBytes(env.userDir + "plain.cfg", header + "PageSize=A4\n"));
    QVERIFY(writeBytes(env.userDir + "blank.cfg", "[Profile] \nPageSize=A4\n"));
    QVERIFY(writeBytes(env.userDir + "eq.cfg", "[Profile]=x\n"));
    QVERIFY(writeBytes(env.userDir + "A.CFG", header));
    QVERIFY(writeBytes(env.userDir + "x.cfg.cfg", header));
    QVERIFY(writeBytes(env.userDir + ".hidden.cfg", header));
    QVERIFY(writeBytes(env.userDir + "Queue.cfg", "PageSize=A4\n"));
    // A printer's own settings, "[Profile]" in a value or on a later line.
    QVERIFY(writeBytes(env.userDir + "Valued.cfg", "PageSize=A4\nWtxt=[Profile]\n"));
    QVERIFY(writeBytes(env.userDir + "Later.cfg", "PageSize=A4\n[Profile]\n"));
    QVERIFY(writeBytes(env.userDir + "other.txt", header));

    ProfileDialog dialog(nullptr, nullptr);
    dialog.fillProfileTable();
    // Only *.cfg files in any case are listed, after the factory entry. Each must not start with a
    // dot, and its first line must be the marker or, as in eq.cfg, the marker as a key. blank.cfg
    // fails on the blank after the marker. Files with the marker only later or inside a value are
    // skipped. x.cfg.cfg shows as "x", while A.CFG keeps its capitals.
    QCOMPARE(rows(dialog), (QStringList{"Factory Default", "A.CFG", "eq", "plain", "x"}));
    QCOMPARE(dialog.table()->currentRow(), 0);
    // Row 0, the factory entry, maps to the directory itself rather than to a file.
    QCOMPARE(dialog.rowPath(0), env.userDir);
    // Rows keep their real file, whatever their text.
    QCOMPARE(dialog.rowPath(1), env.userDir + "A.CFG");
    QCOMPARE(dialog.rowPath(4), env.userDir + "x.cfg.cfg");

    // The current row stays current over a refill; a new profile wins.
    dialog.table()->setCurrentCell(3, 0);
    // Row 3 holds "plain", and a refill with no new file must keep it current.
    dialog.fillProfileTable();
    QCOMPARE(dialog.table()->currentRow(), 3);
    QVERIFY(writeBytes(env.userDir + "new.cfg", header));
    // A profile that appeared since the last fill becomes current instead of the previously
    // selected "plain".
    dialog.fillProfileTable();
    QCOMPARE(dialog.table()->currentItem()->text(), QStringLiteral("new"));
}

void tst_Profiles::nameRules_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("descriptionLength");
    QTest::addColumn<bool>("accepted");
    // Each row feeds one name, and a description of descriptionLength 'x' characters, both to
    // ProfileNames::isAcceptable and to the save dialog's Ok button.
    QTest::newRow("ordinary") << "Office" << 0 << true;
    QTest::newRow("empty") << "" << 0 << false;
    // Reserved names are the factory entry's text in each catalogue, matched without regard to
    // case or surrounding blanks.
    QTest::newRow("reserved, other case") << "factory default" << 0 << false;
    QTest::newRow("reserved, blanks around and inside") << "  Werkseinstellung " << 0 << false;
    QTest::newRow("reserved, capitals") << "WERKSEINSTELLUNG" << 0 << false;
    QTest::newRow("reserved, other language") << "Padrão de fábrica" << 0 << false;
    QTest::newRow("reserved, the word shown now") << "paramètres d'usine" << 0 << false;
    QTest::newRow("reserved, Italian as shown") << "Impostazioni di fabbrica" << 0 << false;
    QTest::newRow("reserved, Spanish as shown") << "Valores de fábrica" << 0 << false;
    // The reserved text followed by another word is a different name and is accepted, so the whole
    // trimmed name is matched.
    QTest::newRow("reserved text and a word") << "Factory Default 2" << 0 << true;
    // "QUEUE" matches the queue name "Queue" given to isAcceptable below, whatever the case.
    QTest::newRow("queue name, other case") << "QUEUE" << 0 << false;
    // A leading full stop would make a hidden file, which the list skips, or name the parent
    // folder, so it is refused; a full stop inside the name is fine.
    QTest::newRow("starts with a full stop") << ".hidden" << 0 << false;
    QTest::newRow("parent folder") << ".." << 0 << false;
    QTest::newRow("full stop inside") << "a.b" << 0 << true;
    // Slash, semicolon, double quote and backquote are refused, while a backslash and a blank are
    // allowed, as the next rows show.
    QTest::newRow("slash") << "a/b" << 0 << false;
    QTest::newRow("semicolon") << "a;b" << 0 << false;
    QTest::newRow("double quote") << "a\"b" << 0 << false;
    QTest::newRow("backquote") << "a`b" << 0 << false;
    QTest::newRow("backslash and blank") << "a\\b c" << 0 << true;
    // The write's temporary name, the name, ".cfg" and seven more, must fit
    // 255 bytes.
    QTest::newRow("244 ASCII characters") << QString(244, 'a') << 0 << true;
    QTest::newRow("245 ASCII characters") << QString(245, 'a') << 0 << false;
    QTest::newRow("251 ASCII characters") << QString(251, 'a') << 0 << false;
    // Length is counted in UTF-8 bytes. QChar(0xe9) takes two bytes, so 122 of them make 244 bytes
    // and pass, while 123 make 246 and fail.
    QTest::newRow("244 UTF-8 bytes") << QString(122, QChar(0xe9)) << 0 << true;
    QTest::newRow("246 UTF-8 bytes") << QString(123, QChar(0xe9)) << 0 << false;
    QTest::newRow("252 UTF-8 bytes") << QString(126, QChar(0xe9)) << 0 << false;
    // A description may hold up to 1024 characters; at 1025 it is refused.
    QTest::newRow("description of 1024") << "d" << 1024 << true;
    QTest::newRow("description of 1025") << "d" << 1025 << false;
    // Printer.cfg and Valued.cfg lack the marker first line, so they are a queue's own settings
    // and may not be overwritten. Stored.cfg is a profile and may be replaced.
    QTest::newRow("a printer's own settings file") << "Printer" << 0 << false;
    QTest::newRow("a printer's settings, [Profile] in a value") << "Valued" << 0 << false;
    QTest::newRow("an existing profile") << "Stored" << 0 << true;
}

void tst_Profiles::nameRules()
{
    QFETCH(QString, name);
    QFETCH(int, descriptionLength);
    QFETCH(bool, accepted);
    // All three files exist for every row, but only the last three rows name them.
    QVERIFY(writeBytes(env.userDir + "Printer.cfg", "PageSize=A4\n"));
    QVERIFY(writeBytes(env.userDir + "Valued.cfg", "PageSize=A4\nWtxt=[Profile]\n"));
    QVERIFY(writeBytes(env.userDir + "Stored.cfg", "[Profile]\n[Velmora QB 4020]\n"));
    const QString description(descriptionLength, 'x');
    // The third argument lists queue names that a profile may not take.
    QCOMPARE(ProfileNames::isAcceptable(name, description, {"Queue", ""}), accepted);

    // The save dialog's Ok follows the same rules.
    {
        OptionModel model;
        // The save dialog needs a current model, and its printer name differs from every name
        // tried here.
        model.setPrinterName("SomeQueue");
        currentOptionModel = &model;
        OptionCollector collector(&m_pages);
        ProfileSaveDialog save(nullptr, &collector);
        save.show();
        save.findChild<QLineEdit *>()->setText(name);
        save.findChild<QTextEdit *>()->setPlainText(description);
        // The dialog was never given "Queue", so the "QUEUE" row is checked only through
        // isAcceptable.
        if (!name.contains("QUEUE", Qt::CaseInsensitive))
            QCOMPARE(okOf(save)->isEnabled(), accepted && name.size() <= 251);
        save.close();
        // Cleared inside the block, before model is destroyed at its end.
        currentOptionModel = nullptr;
    }
}

void tst_Profiles::factoryEntryNameIsReserved_data()
{
    QTest::addColumn<QString>("catalogue");
    // One row per translation catalogue loaded from the ":/strings/" resources.
    for (const char *catalogue : {"english", "french", "german", "italian", "portuguese", "spanish"})
        QTest::newRow(catalogue) << QString::fromLatin1(catalogue);
}

// No profile can take the name the Profiles list shows for the factory entry,
// in any language the list speaks.
void tst_Profiles::factoryEntryNameIsReserved()
{
    QFETCH(QString, catalogue);
    QTranslator translator;
    QVERIFY(translator.load(":/strings/" + catalogue));
    // The catalogue is installed before the dialog is built, so row 0 shows the factory entry in
    // that language.
    QCoreApplication::installTranslator(&translator);
    ProfileDialog dialog(nullptr, nullptr);
    dialog.fillProfileTable();
    const QString shown = rows(dialog).value(0);
    // The translator is removed right after the text is read, before any check that could return
    // early.
    QCoreApplication::removeTranslator(&translator);
    QVERIFY(!shown.isEmpty());
    // The text shown, exactly as the catalogue gives it, must count as reserved.
    QVERIFY2(ProfileNames::isReservedName(shown), qPrintable(shown));
}

void tst_Profiles::modelLineNamesItsPpd_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("file");
    // A trailing " ZPDL" word is dropped, and the remaining blanks become underscores.
    QTest::newRow("ZPDL dropped") << "[Velmora ABC-1 ZPDL]" << "Velmora_ABC-1.ppd";
    // A partner-brand line maps to a different file name, with "B/W" written as "Monochrome", so
    // its slash never reaches the path.
    QTest::newRow("partner brand, B/W") << "[QB-RENX 5 B/W]" << "QB_5_Monochrome.ppd";
    QTest::newRow("plain") << "[Velmora QB 4020]" << "Velmora_QB_4020.ppd";
    // Any other slash, or a "..", gives an empty path rather than a file outside ppdDirectory.
    QTest::newRow("a slash") << "[Velmora/QB 4020]" << "";
    QTest::newRow("parent folder") << "[Velmora/../QB 4020]" << "";
    QTest::newRow("two full stops") << "[Velmora ..]" << "";
}

void tst_Profiles::modelLineNamesItsPpd()
{
    QFETCH(QString, line);
    QFETCH(QString, file);
    // The expected value is ppdDirectory followed by the file name, or a null QString when the
    // line is refused.
    QCOMPARE(ProfileDialog::modelPpdPath(line), file.isEmpty() ? QString() : ProfileDialog::ppdDirectory + file);
}

void tst_Profiles::fileSummary_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("shown");
    // Each row writes one key line and checks that key in the summary map. Expected values are the
    // PPD's choice text, "ERROR 1" for an empty value, "ERROR 2" for a key the PPD lacks, "ERROR
    // 3" when the model's PPD is absent, and "-" for no entry at all.
    QTest::newRow("choice text") << "Velmora QB 4020" << QByteArray("Duplex=DuplexTumble") << "Duplex" << "Short edge";
    QTest::newRow("empty value") << "Velmora QB 4020" << QByteArray("Duplex=") << "Duplex" << "ERROR 1";
    QTest::newRow("unknown key") << "Velmora QB 4020" << QByteArray("Foo=bar") << "Foo" << "ERROR 2";
    QTest::newRow("PPD missing") << "Velmora QB 9999" << QByteArray("Duplex=None") << "Duplex" << "ERROR 3";
    // The stored "\n" escape stays as a backslash and an n in the summary.
    QTest::newRow("description, two lines") << "Velmora QB 4020" << QByteArray("ProfileDescription=a\\nb")
                                             << "ProfileDescription" << "a\\nb";
    // EMailNotification shows "Off" for "off" and the address itself otherwise.
    QTest::newRow("mail off") << "Velmora QB 4020" << QByteArray("EMailNotification=off") << "EMailNotification"
                              << "Off";
    QTest::newRow("mail address") << "Velmora QB 4020" << QByteArray("EMailNotification=a@b.c")
                                  << "EMailNotification" << "a@b.c";
    // QTX_enabled counts as on only for the upper-case "ON"; "on" shows "Off".
    QTest::newRow("network manager in lower case") << "Velmora QB 4020" << QByteArray("QTX_enabled=on")
                                                   << "QTX_enabled" << "Off";
    QTest::newRow("network manager on") << "Velmora QB 4020" << QByteArray("QTX_enabled=ON") << "QTX_enabled" << "On";
    // ColorModel=Gray shows as black and white even though the PPD has no such option.
    QTest::newRow("colour mode without option") << "Velmora QB 4020" << QByteArray("ColorModel=Gray") << "ColorModel"
                                                << "Black & white";
    QTest::newRow("value with an equals sign") << "Velmora QB 4020" << QByteArray("Foo=a=b") << "Foo" << "ERROR 2";
    // Stored for every colour printer; a PPD without them has no row for them.
    QTest::newRow("colour adjustment the PPD lacks") << "Velmora QB 4020" << QByteArray("Cadj=False") << "Cadj" << "-";
    QTest::newRow("colour space the PPD lacks") << "Velmora QB 4020" << QByteArray("CaColorSpace=-1") << "CaColorSpace"
                                                << "-";
    QTest::newRow("mono adjustment the PPD lacks") << "Velmora QB 4020" << QByteArray("Madj=False") << "Madj" << "-";
    // With the PPD missing, even these keys show "ERROR 3" instead of being dropped.
    QTest::newRow("adjustment, PPD missing") << "Velmora QB 9999" << QByteArray("Cadj=False") << "Cadj" << "ERROR 3";
}

void tst_Profiles::fileSummary()
{
    QFETCH(QString, model);
    QFETCH(QByteArray, line);
    QFETCH(QString, key);
    QFETCH(QString, shown);
    QVERIFY(writeBytes(env.userDir + "p.cfg", profile(model, line + "\n").toUtf8()));
    ProfileDialog dialog(nullptr, nullptr);
    const QHash<QString, QString> map = dialog.parseSettingsFile(env.userDir + "p.cfg");
    // "-" in the data means the key must be absent; any value found is printed on failure.
    if (shown == "-")
        QVERIFY2(!map.contains(key), qPrintable(map.value(key)));
    else
        QCOMPARE(map.value(key), shown);
}

void tst_Profiles::untrustedMakerPpdReadsAsMissing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("shown");
    // kind picks how the folder or a PPD is spoiled. Rows that spoil a second file use model 4021,
    // so the sound 4020 copy stays beside it and stays unchanged.
    QTest::newRow("a sound folder and file") << "" << "Velmora QB 4020" << "Short edge";
    // Octal folder modes: group write, world write and a sticky world-writable folder each make
    // the folder untrusted.
    QTest::newRow("folder open to the group") << "0770" << "Velmora QB 4020" << "ERROR 3";
    QTest::newRow("folder open to all") << "0777" << "Velmora QB 4020" << "ERROR 3";
    QTest::newRow("folder like its sticky parent") << "1777" << "Velmora QB 4020" << "ERROR 3";
    QTest::newRow("folder is a link") << "folder link" << "Velmora QB 4020" << "ERROR 3";
    QTest::newRow("PPD is a link") << "file link" << "Velmora QB 4021" << "ERROR 3";
    QTest::newRow("PPD is a FIFO") << "fifo" << "Velmora QB 4021" << "ERROR 3";
    QTest::newRow("PPD is a folder") << "dir" << "Velmora QB 4021" << "ERROR 3";
    // A model line with a slash is refused even though the sub-folder and file it names exist.
    QTest::newRow("model line in a sub-folder") << "sub" << "Velmora/QB 4020" << "ERROR 3";
    // With ppdDirectory one level down, the two ".." would land on the real PPD, yet the line is
    // still refused.
    QTest::newRow("model line climbs out") << "climb" << "Velmora/../../Velmora QB 4020" << "ERROR 3";
}

// Whoever may write to the maker's folder could show any text in another
// user's summary, or hang it: a PPD counts only from a closed folder, as a
// plain file.
void tst_Profiles::untrustedMakerPpdReadsAsMissing()
{
    QFETCH(QString, kind);
    QFETCH(QString, model);
    QFETCH(QString, shown);
    QTemporaryDir top;
    const QString folder = top.filePath("ppd");
    QVERIFY(QDir().mkdir(folder));
    // The folder starts as 0700 and owned by the test user, whom init made the trusted owner; this
    // is the sound row.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString ppd = folder + "/Velmora_QB_4020.ppd";
    QVERIFY(QFile::copy(UserDirTestEnv::fixture("maker.ppd"), ppd));
    ProfileDialog::ppdDirectory = folder + "/";
    // Modes from the data are parsed as octal, so "1777" sets the sticky bit and full access for
    // all.
    if (kind.startsWith('0') || kind.startsWith('1')) {
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(kind.toUInt(nullptr, 8))), 0);
    } else if (kind == "folder link") {
        QVERIFY(QFile::link(folder, top.filePath("link")));
        // ppdDirectory now names the link, whose target is the sound folder, so only the link
        // itself can make it fail.
        ProfileDialog::ppdDirectory = top.filePath("link") + "/";
    } else if (kind == "file link") {
        // The link points at the sound fixture, so the only thing wrong is that the PPD is a link.
        QVERIFY(QFile::link(ppd, folder + "/Velmora_QB_4021.ppd"));
    } else if (kind == "fifo") {
        // A FIFO with no writer; opening it to read would block, which the time bound below
        // catches.
        QCOMPARE(::mkfifo(QFile::encodeName(folder + "/Velmora_QB_4021.ppd").constData(), 0600), 0);
    } else if (kind == "dir") {
        QVERIFY(QDir().mkdir(folder + "/Velmora_QB_4021.ppd"));
    } else if (kind == "sub") {
        QVERIFY(QDir().mkdir(folder + "/Velmora"));
        QVERIFY(QFile::copy(ppd, folder + "/Velmora/QB_4020.ppd"));
    } else if (kind == "climb") {
        QVERIFY(QDir().mkpath(folder + "/inner/Velmora"));
        // One level down, so the model line's two ".." reach folder's real PPD through the
        // existing inner/ folder.
        ProfileDialog::ppdDirectory = folder + "/inner/";
    }

    QVERIFY(writeBytes(env.userDir + "p.cfg", profile(model, "Duplex=DuplexTumble\n").toUtf8()));
    ProfileDialog dialog(nullptr, nullptr);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(dialog.parseSettingsFile(env.userDir + "p.cfg").value("Duplex"), shown);
    QVERIFY(clock.elapsed() < 2000);
    // Whatever the dialog opened, the fixture copy must come through unchanged.
    QCOMPARE(readBytes(ppd), readBytes(UserDirTestEnv::fixture("maker.ppd")));
    // Restored so later code sees init's folder; init sets it again before each test in any case.
    ProfileDialog::ppdDirectory = m_ppdDir.path() + "/";
}

void tst_Profiles::factorySummarySkipsOptionsWithoutDefault()
{
    OptionModel model;
    // Duplex has the default "None", whose text "Off" the factory summary shows. PageSize is
    // expected to have no default, so it is left out.
    zOption *duplex = addTextOption(&model, "Duplex", "Duplex", {{"None", "Off"}, {"DuplexTumble", "Short"}}, "None");
    duplex->setFromPPD(true);
    addTestOption(&model, "PageSize", {"A4", "Letter"})->setFromPPD(true);
    // A driver filter is set, which the check below ties to a missing Publishing section.
    model.setHasDriverFilter(true);
    currentOptionModel = &model;
    ProfileDialog dialog(nullptr, nullptr);
    const QHash<QString, QString> map = dialog.defaultSettings();
    QCOMPARE(map.value("Duplex"), QStringLiteral("Off"));
    QVERIFY(!map.contains("PageSize"));
    // UserLogin appears as "Off" even though the model has no option for it.
    QCOMPARE(map.value("UserLogin"), QStringLiteral("Off"));
    dialog.fillDetails(map);
    // The texts of the top-level items give the sections in order.
    QStringList sections;
    for (int i = 0; i < dialog.details()->topLevelItemCount(); ++i)
        sections << dialog.details()->topLevelItem(i)->text(0);
    // A raster or PDF filter hides Publishing.
    QCOMPARE(sections, (QStringList{"Basic", "Job", "Quorvane"}));
    currentOptionModel = nullptr;
}

void tst_Profiles::summaryLabelsFitTheirColumn_data()
{
    QTest::addColumn<QString>("catalogue");
    // An empty catalogue is the untranslated English text; nothing is installed for it.
    QTest::newRow("en") << QString();
    for (const char *catalogue : {"french", "german", "italian", "portuguese", "spanish"})
        QTest::newRow(catalogue) << QString::fromLatin1(catalogue);
}

// Every label the summary can show, in each language, is shown whole, and so
// is a value of a usual length beside it.
void tst_Profiles::summaryLabelsFitTheirColumn()
{
    QFETCH(QString, catalogue);
    QTranslator translator;
    if (!catalogue.isEmpty()) {
        QVERIFY(translator.load(":/strings/" + catalogue));
        QCoreApplication::installTranslator(&translator);
    }
    QHash<QString, QString> map;
    // Each key gets the same value of a usual length, so that all nine sections below are filled.
    for (const char *key :
         {"ProfileDescription", "PageSize", "MediaType", "InputSlot", "OutputBin", "Coll", "Duplex", "ZVBooklet", "Sep",
          "FldA", "FldB", "FldC", "FldD", "Stpl", "Scnt", "Pnch", "Rotate", "Trap", "ZVGlossmode", "CIE",
          "ZSCREENMODE", "Resolution", "Ecop", "CaColorSpace", "Cadj", "Madj", "ColorModel", "Crep", "RCM",
          "Smoothing", "GBTn", "QxCoverModeEnabled", "QxPageInsertEnabled", "QxIntLvEnabled", "ZVCollate1",
          "QxManagment", "CustomJobName", "EMailNotification", "UserLogin", "Wren", "Wtxt"})
        map.insert(key, QStringLiteral("Bandeja multifuncional"));
    {
        ProfileDialog dialog(nullptr, nullptr);
        dialog.show();
        // Column widths only mean something once the dialog is shown and exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTreeWidget *tree = dialog.details();
        dialog.fillDetails(map);
        QCOMPARE(tree->topLevelItemCount(), 9);
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            QVERIFY2(!tree->topLevelItem(i)->isExpanded(), "sections start collapsed");
        // The sections start collapsed, so they are opened before the labels are gathered and
        // measured.
        tree->expandAll();
        QStringList labels;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            labels << (*it)->text(0);
        // What the view itself needs for the column (QTreeView hides it behind the base class).
        const int needed = static_cast<QAbstractItemView *>(tree)->sizeHintForColumn(0);
        QVERIFY2(needed <= tree->columnWidth(0),
                 qPrintable(QStringLiteral("%1 wide, needs %2 for %3")
                                .arg(tree->columnWidth(0))
                                .arg(needed)
                                .arg(labels.join(QLatin1String(" | ")))));
        // And the values beside them.
        QTRY_VERIFY2(static_cast<QAbstractItemView *>(tree)->sizeHintForColumn(1) <= tree->columnWidth(1),
                     qPrintable(QStringLiteral("%1 wide, needs %2")
                                    .arg(tree->columnWidth(1))
                                    .arg(static_cast<QAbstractItemView *>(tree)->sizeHintForColumn(1))));
    }
    // For the English row nothing was installed, and removing a translator that is not installed
    // just returns false.
    QCoreApplication::removeTranslator(&translator);
}

// A queue the window lists has a settings file of that name, wherever its
// PPD lies: neither dialog gives a profile its name.
void tst_Profiles::listedQueueNamesAreRefused()
{
    OptionModel model;
    model.setPrinterName("SomeQueue");
    currentOptionModel = &model;
    // listedPrinters is a global, so its old value is kept here and put back at the end.
    const QSet<QString> listedBefore = listedPrinters;
    listedPrinters = {"Remote Q"};
    QVERIFY(writeBytes(env.userDir + "Old.cfg", "[Profile]\n[M]\nProfileDescription=\n"));
    OptionCollector collector(&m_pages);
    ProfileSaveDialog save(nullptr, &collector);
    ProfileEditDialog edit(nullptr);
    // The edit dialog starts from the existing profile "Old", so what is tested is renaming it to
    // a queue name.
    edit.setProfile("Old", QString());
    save.show();
    edit.show();
    for (QDialog *dialog : {static_cast<QDialog *>(&save), static_cast<QDialog *>(&edit)}) {
        // The listed name must be refused whatever its case.
        for (const QString &name : {"Remote Q", "remote q"}) {
            dialog->findChild<QLineEdit *>()->setText(name);
            QVERIFY2(!okOf(*dialog)->isEnabled(), qPrintable(dialog->windowTitle() + ": " + name));
        }
        // A name that only begins with a queue name is free.
        dialog->findChild<QLineEdit *>()->setText("Remote Q2");
        QVERIFY(okOf(*dialog)->isEnabled());
        dialog->close();
    }
    listedPrinters = listedBefore;
    currentOptionModel = nullptr;
}

void tst_Profiles::longestNameIsSaved_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("244 ASCII characters") << QString(244, 'a');
    QTest::newRow("122 two-byte characters") << QString(122, QChar(0xe9));
    // 81 three-byte characters make 243 bytes, and one ASCII letter brings the total to 244.
    QTest::newRow("81 three-byte characters and one") << QString(81, QChar(0x20ac)) + 'a';
}

// The longest name the check takes is saved; one byte more is refused
// before a write could fail on it.
void tst_Profiles::longestNameIsSaved()
{
    QFETCH(QString, name);
    // Each row must be exactly 244 UTF-8 bytes, the limit the nameRules rows set.
    QCOMPARE(name.toUtf8().size(), 244);
    OptionModel model;
    model.setPrinterName("SomeQueue");
    model.setModelName("Velmora QB 4020");
    currentOptionModel = &model;
    OptionCollector collector(&m_pages);
    ProfileSaveDialog save(nullptr, &collector);
    ModalCloser closer;
    save.show();
    save.findChild<QLineEdit *>()->setText(name + 'b');
    // One more byte, 245 in all, disables Ok.
    QVERIFY(!okOf(save)->isEnabled());
    save.findChild<QLineEdit *>()->setText(name);
    QVERIFY(okOf(save)->isEnabled());
    okOf(save)->click();
    // No message box may appear, because the write of the longest name succeeds.
    QVERIFY2(closer.seen.isEmpty(), qPrintable(closer.seen.join("; ")));
    QVERIFY(!save.isVisible());
    // With no pages, the file holds only the marker, the model line from setModelName and an empty
    // description.
    QCOMPARE(readBytes(env.userDir + name + ".cfg"), QByteArray("[Profile]\n[Velmora QB 4020]\nProfileDescription=\n"));
    currentOptionModel = nullptr;
}

void tst_Profiles::saveWritesHeaderAndOneLineDescription()
{
    OptionModel model;
    model.setPrinterName("SomeQueue");
    model.setModelName("Velmora QB 4020");
    currentOptionModel = &model;
    OptionCollector collector(&m_pages);
    ProfileSaveDialog save(nullptr, &collector);
    ModalCloser closer;
    save.show();
    save.findChild<QLineEdit *>()->setText("Two lines");
    save.findChild<QTextEdit *>()->setPlainText("<b>first</b>\nsecond");
    QVERIFY(okOf(save)->isEnabled());
    okOf(save)->click();
    QVERIFY(closer.seen.isEmpty());
    QVERIFY(!save.isVisible());
    // The markup is kept as plain text, and the line break is stored as a backslash and an n, so
    // the description stays on one line.
    QCOMPARE(readBytes(env.userDir + "Two lines.cfg"),
             QByteArray("[Profile]\n[Velmora QB 4020]\nProfileDescription=<b>first</b>\\nsecond\n"));

    // Opening again clears both fields.
    save.show();
    // The name field starts empty, so Ok starts disabled.
    QVERIFY(save.findChild<QLineEdit *>()->text().isEmpty());
    QVERIFY(!okOf(save)->isEnabled());
    currentOptionModel = nullptr;
}

void tst_Profiles::saveLimitAndRefusals()
{
    OptionModel model;
    model.setPrinterName("SomeQueue");
    currentOptionModel = &model;
    OptionCollector collector(&m_pages);
    ProfileSaveDialog save(nullptr, &collector);
    ModalCloser closer;
    // A leftover copy holding "[Profile]" counts; a ".cfg" without it does not.
    for (int i = 0; i < 23; ++i)
        QVERIFY(writeBytes(env.userDir + QString("p%1.cfg").arg(i), "[Profile]\n"));
    QVERIFY(writeBytes(env.userDir + "left.tmp", "[Profile]\n"));
    // A save ended midway leaves its temporary file, which is no profile.
    QVERIFY(writeBytes(env.userDir + "p23.cfg.Ab12xZ", "[Profile]\n"));
    // A queue's own settings, and a file with the marker only inside a value, are not profiles
    // either.
    QVERIFY(writeBytes(env.userDir + "SomeQueue.cfg", "PageSize=A4\n"));
    QVERIFY(writeBytes(env.userDir + "Valued.cfg", "PageSize=A4\nWtxt=[Profile]\n"));
    // 24 is the 23 p*.cfg files plus left.tmp. The half-written save and the two files without the
    // marker are not counted.
    QCOMPARE(ProfileSaveDialog::countProfiles(), 24);
    save.show();
    QVERIFY(save.isVisible());
    save.findChild<QLineEdit *>()->setText("SomeQueue");
    // saveProfile is called directly, so its own checks and message boxes are reached without the
    // Ok button; the model's queue name is refused as reserved.
    save.saveProfile();
    QCOMPARE(closer.seen.takeLast(), QStringLiteral("Save Profile|This name is reserved"));
    // A refused name leaves the dialog open so the user can change it.
    QVERIFY(save.isVisible());
    save.findChild<QLineEdit *>()->setText("");
    save.saveProfile();
    QCOMPARE(closer.seen.takeLast(), QStringLiteral("Save Profile|You must enter a profile name"));
    save.close();

    // A 25th profile reaches the limit, so show refuses to open the dialog and reports the maximum
    // instead.
    QVERIFY(writeBytes(env.userDir + "p24.cfg", "[Profile]\n"));
    save.show();
    QVERIFY(!save.isVisible());
    QCOMPARE(closer.seen.takeLast(),
             QStringLiteral("Save Profile|The profile could not be added. A maximum profile count of 25 has been reached."));
    currentOptionModel = nullptr;
}

void tst_Profiles::failedSaveKeepsDialogOpen()
{
    OptionModel model;
    model.setPrinterName("SomeQueue");
    currentOptionModel = &model;
    // Kept.cfg already exists, so saving under that name replaces it.
    QVERIFY(writeBytes(env.userDir + "Kept.cfg", "[Profile]\n[M]\nProfileDescription=old\n"));
    OptionCollector collector(&m_pages);
    ProfileSaveDialog save(nullptr, &collector);
    ModalCloser closer;
    save.show();
    save.findChild<QLineEdit *>()->setText("Kept");
    save.findChild<QTextEdit *>()->setPlainText("new");
    // A directory without write permission makes the save fail, since its temporary file is made
    // in the same directory.
    QVERIFY(QFile::setPermissions(env.userDir, QFile::ReadOwner | QFile::ExeOwner));
    okOf(save)->click();
    // Write permission is restored before any check, so env.finish can still remove the directory
    // if a check fails.
    QFile::setPermissions(env.userDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(closer.seen.size(), 1);
    // The message names the target file; the system's error text after the colon is not checked.
    QVERIFY2(closer.seen.first().startsWith("Save Profile|The profile could not be saved.\nCould not save "
                                            + env.userDir + "Kept.cfg: "),
             qPrintable(closer.seen.first()));
    QVERIFY(save.isVisible());
    QCOMPARE(save.findChild<QLineEdit *>()->text(), QStringLiteral("Kept"));
    // The old file survives byte for byte.
    QCOMPARE(readBytes(env.userDir + "Kept.cfg"), QByteArray("[Profile]\n[M]\nProfileDescription=old\n"));
    currentOptionModel = nullptr;
}

void tst_Profiles::renameAndDescription_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QByteArray>("after");
    // The tail holds "ProfileDescription" inside another key's value; only the real
    // ProfileDescription line may change.
    const QByteArray tail = "Wtxt=my ProfileDescription text\nPageSize=A4\n";
    QTest::newRow("rename") << "Renamed" << "two\nlines"
                            << "[Profile]\n[Velmora QB 9999]\nProfileDescription=two\\nlines\n" + tail;
    QTest::newRow("description only") << "Old" << "<i>plain</i>"
                                      << "[Profile]\n[Velmora QB 9999]\nProfileDescription=<i>plain</i>\n" + tail;
}

void tst_Profiles::renameAndDescription()
{
    QFETCH(QString, newName);
    QFETCH(QString, description);
    QFETCH(QByteArray, after);
    // Its PPD is missing: the summary's description would read "ERROR 3".
    QVERIFY(writeBytes(env.userDir + "Old.cfg", "[Profile]\n[Velmora QB 9999]\nProfileDescription=was\\nhere\n"
                                                 "Wtxt=my ProfileDescription text\nPageSize=A4\n"));
    ProfileDialog dialog(nullptr, nullptr);
    dialog.fillProfileTable();
    // Row 1 is "Old", the only profile in the directory.
    dialog.table()->setCurrentCell(1, 0);
    ProfileEditDialog *edit = dialog.findChild<ProfileEditDialog *>();
    // The zero timer fills in and accepts the edit dialog while the Edit... click below is still
    // running.
    QTimer::singleShot(0, edit, [&] {
        // The stored "\n" escape appears as a real line break in the editor.
        QCOMPARE(edit->findChild<QTextEdit *>()->toPlainText(), QStringLiteral("was\nhere"));
        edit->findChild<QLineEdit *>()->setText(newName);
        edit->findChild<QTextEdit *>()->setPlainText(description);
        okOf(*edit)->click();
    });
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->text() == "Edit...")
            button->click();
    }
    QCOMPARE(readBytes(env.userDir + newName + ".cfg"), after);
    // Only the target file and the environment's Settings file remain, so no old name and no
    // temporary file is left behind.
    QCOMPARE(QDir(env.userDir).entryList(QDir::Files | QDir::Hidden), (QStringList{newName + ".cfg", "Settings"}));
    // The list is refilled, and the renamed or re-described profile is current.
    QCOMPARE(dialog.table()->currentItem()->text(), newName);
}

void tst_Profiles::failedRenameKeepsTheOldProfile()
{
    const QByteArray old = "[Profile]\n[M]\nProfileDescription=was\nPageSize=A4\n";
    QVERIFY(writeBytes(env.userDir + "Old.cfg", old));
    ProfileEditDialog edit(nullptr);
    ModalCloser closer;
    // setProfile is given the name and the current description directly, without a ProfileDialog.
    edit.setProfile("Old", "was");
    edit.show();
    edit.findChild<QLineEdit *>()->setText("New");
    // Without write permission in the directory, writing New.cfg must fail.
    QVERIFY(QFile::setPermissions(env.userDir, QFile::ReadOwner | QFile::ExeOwner));
    edit.editProfile();
    QFile::setPermissions(env.userDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(closer.seen.size(), 1);
    // The message names the new file, and the rename stops there.
    QVERIFY(closer.seen.first().startsWith("Edit Profile|Could not save " + env.userDir + "New.cfg: "));
    QCOMPARE(readBytes(env.userDir + "Old.cfg"), old);
    // Old.cfg is untouched, and neither New.cfg nor a temporary file is left.
    QCOMPARE(QDir(env.userDir).entryList(QDir::Files | QDir::Hidden), (QStringList{"Old.cfg", "Settings"}));
}

void tst_Profiles::editKeepsTheRowsOwnFile_data()
{
    QTest::addColumn<QString>("file"); // the row edited; both show the text "A.CFG"
    QTest::addColumn<QString>("other");
    QTest::newRow("file without .cfg") << "A.CFG" << "A.CFG.cfg";
    QTest::newRow("file with .cfg") << "A.CFG.cfg" << "A.CFG";
}

// Two files listed under one text: a new description goes into the edited
// row's own file, and the other profile stays as it was.
void tst_Profiles::editKeepsTheRowsOwnFile()
{
    QFETCH(QString, file);
    QFETCH(QString, other);
    const QByteArray otherBytes = "[Profile]\n[M]\nProfileDescription=other\nPageSize=Letter\n";
    QVERIFY(writeBytes(env.userDir + file, "[Profile]\n[M]\nProfileDescription=mine\nPageSize=A4\n"));
    QVERIFY(writeBytes(env.userDir + other, otherBytes));
    ProfileDialog dialog(nullptr, nullptr);
    dialog.fillProfileTable();
    QCOMPARE(rows(dialog), (QStringList{"Factory Default", "A.CFG", "A.CFG"}));
    // Both rows show "A.CFG", so the row is found by its path, whichever order the list gives.
    const int row = dialog.rowPath(1) == env.userDir + file ? 1 : 2;
    QCOMPARE(dialog.rowPath(row), env.userDir + file);
    dialog.table()->setCurrentCell(row, 0);
    ProfileEditDialog *edit = dialog.findChild<ProfileEditDialog *>();
    QTimer::singleShot(0, edit, [&] {
        QCOMPARE(edit->findChild<QTextEdit *>()->toPlainText(), QStringLiteral("mine"));
        edit->findChild<QTextEdit *>()->setPlainText("new words");
        okOf(*edit)->click();
    });
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->text() == "Edit...")
            button->click();
    }
    // Only the description line changes; the other lines keep their place and values.
    QCOMPARE(readBytes(env.userDir + file), QByteArray("[Profile]\n[M]\nProfileDescription=new words\nPageSize=A4\n"));
    QCOMPARE(readBytes(env.userDir + other), otherBytes);
    QCOMPARE(QDir(env.userDir).entryList(QDir::Files | QDir::Hidden), (QStringList{"A.CFG", "A.CFG.cfg", "Settings"}));
    // savedFileName reports the file that was written, the row's own, with no ".cfg" added.
    QCOMPARE(edit->savedFileName(), file);
}

void tst_Profiles::deleteRemovesOnlyThatFile()
{
    QVERIFY(writeBytes(env.userDir + "A.CFG", "[Profile]\n"));
    QVERIFY(writeBytes(env.userDir + "A.CFG.cfg", "[Profile]\n"));
    ProfileDialog dialog(nullptr, nullptr);
    dialog.fillProfileTable();
    QCOMPARE(rows(dialog), (QStringList{"Factory Default", "A.CFG", "A.CFG"}));
    // Row 1 is one of the two "A.CFG" rows, and the checks below expect it to be the file A.CFG.
    dialog.table()->setCurrentCell(1, 0);
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->text() == "Delete")
            button->click();
    }
    // currentProfilePath names the row's own file, A.CFG, not A.CFG.cfg.
    QCOMPARE(currentProfilePath, env.userDir + "A.CFG");
    QVERIFY(!QFile::exists(env.userDir + "A.CFG"));
    QVERIFY(QFile::exists(env.userDir + "A.CFG.cfg"));
    // Reselection goes by text: the other file of the same text stays current.
    QCOMPARE(rows(dialog), (QStringList{"Factory Default", "A.CFG"}));
    QCOMPARE(dialog.rowPath(dialog.table()->currentRow()), env.userDir + "A.CFG.cfg");
}

QTEST_MAIN(tst_Profiles)
#include "tst_profiles.moc"
