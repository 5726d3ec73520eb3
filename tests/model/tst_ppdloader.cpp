/*
 * Tests how a PPD is read into an OptionModel, judged mostly through the model's text dump. Models
 * come from fixture files or from extra lines added to a base PPD, and the tests pick dump lines
 * by prefix: "conflict X/a -> Y/b", "blocked X/a" and "group …". The tests cover the synthetic
 * options that announced features add, which conflicts those options take over from the PPD's
 * constraints, and how priority levels decide which side of a conflict blocks. Tests that select
 * choices first call unlinkAll on the loaded model. The last test runs the dump tool as a separate
 * process.
 */
#include "modelbuilder.h"
#include "modeldump.h"
#include "optionmodel.h"
#include "ppdfixtures.h"

#include <QProcess>
#include <QTranslator>
#include <QtTest>

#include <cups/ppd.h>

// One dump line per entry, compared as raw bytes.
typedef QList<QByteArray> Lines;

namespace {

// Keeps dump order, so tests can compare whole lists. A trailing blank or slash in the prefix
// narrows the match to that exact option or choice.
Lines linesWithPrefix(const OptionModel &model, const QByteArray &prefix)
{
    Lines found;
    for (const QByteArray &line : modelDumpLines(model)) {
        if (line.startsWith(prefix))
            found.append(line);
    }
    return found;
}

// Sorted so that the comparison does not depend on the order in which options are declared.
QStringList syntheticKeywords(const OptionModel &model)
{
    QStringList keywords;
    for (const zOption *opt : model.options()) {
        if (!opt->isFromPPD())
            keywords.append(opt->keyword());
    }
    keywords.sort();
    return keywords;
}

// A choice that does not exist also counts as not blocked, so a negative check passes for a
// misspelt name too.
bool blocked(OptionModel *model, const QString &keyword, const QString &choice)
{
    const zChoice *found = choiceOf(model, keyword, choice);
    return found && found->isConstrained();
}

} // namespace

class tst_PpdLoader : public QObject
{
    Q_OBJECT

private slots:
    void nullPpdLeavesModelEmpty();
    void fixtureDumps_data();
    void fixtureDumps();
    void loadingTwiceGivesEqualDumps_data();
    void loadingTwiceGivesEqualDumps();
    void filterFlag_data();
    void filterFlag();
    void subGroupOptionsAreNotRead();
    void defaultsAreCurrentAndBlockTheirPeers();
    void ppdConstraints();
    void syntheticOptions_data();
    void syntheticOptions();
    void caseDifferentFoldOptionInheritsNothing();
    void commonConflicts_data();
    void commonConflicts();
    void foldInheritance();
    void prioritiesDecideWhoBlocks();
    void mediaTypeRule();
    void derivedRules();
    void cupsUIConstraintGroups_data();
    void cupsUIConstraintGroups();
    void fixedGroupsBlockStapling();
    void ppdOptionWithSyntheticKeywordIsReplaced();
    void networkOptionTextsAreTranslated();
    void foldNameMapping();
    void dumpTool_data();
    void dumpTool();
};

void tst_PpdLoader::nullPpdLeavesModelEmpty()
{
    OptionModel model;
    // A null PPD adds nothing, sets no model name, and leaves the driver-filter flag unset.
    OptionModel::loadFromPPD(nullptr, &model);
    QVERIFY(model.options().isEmpty());
    QVERIFY(model.modelName().isEmpty());
    QVERIFY(!model.hasDriverFilter());
}

// The expected dumps were checked by hand; a change in them is a change in
// what a printer offers, so read the diff before regenerating one with
// tools/ppd-model-dump.
void tst_PpdLoader::fixtureDumps_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("bare printer: only the network options") << "velmora-base";
    QTest::newRow("every feature") << "velmora-finisher";
}

// Lines are compared one by one first, so a failure names the first line that differs. The size is
// checked after that, to catch lines that are missing or extra at the end.
void tst_PpdLoader::fixtureDumps()
{
    QFETCH(QString, fixture);
    OptionModel model;
    QVERIFY(loadPpdFile(ppdFixturePath(fixture + ".ppd"), &model));
    const Lines actual = modelDump(model).split('\n');
    const Lines expected = readBytes(ppdFixturePath(fixture + ".dump")).split('\n');
    // A missing or empty dump splits into a single empty line, so this guard stops such a file
    // from passing as a match.
    QVERIFY(expected.size() > 1);
    for (int i = 0; i < qMin(actual.size(), expected.size()); ++i)
        QCOMPARE(actual.at(i), expected.at(i));
    QCOMPARE(actual.size(), expected.size());
}

void tst_PpdLoader::loadingTwiceGivesEqualDumps_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("finisher") << "velmora-finisher.ppd";
    QTest::newRow("synthetic keyword") << "velmora-qtxtoggle.ppd";
}

// Two independent loads of the same file must agree, both in the dump and in the order of options
// and conflicts.
void tst_PpdLoader::loadingTwiceGivesEqualDumps()
{
    QFETCH(QString, fixture);
    OptionModel first;
    OptionModel second;
    QVERIFY(loadPpdFile(ppdFixturePath(fixture), &first));
    QVERIFY(loadPpdFile(ppdFixturePath(fixture), &second));
    QCOMPARE(modelDump(first), modelDump(second));
    // Declaration order too, which decides the order of every conflict list.
    const QList<zOption *> a = first.options();
    const QList<zOption *> b = second.options();
    QCOMPARE(a.size(), b.size());
    for (int i = 0; i < a.size(); ++i) {
        QCOMPARE(a.at(i)->keyword(), b.at(i)->keyword());
        for (int c = 0; c < a.at(i)->choiceCount(); ++c) {
            const ConflictList ca = a.at(i)->choices().at(c)->conflicts();
            const ConflictList cb = b.at(i)->choices().at(c)->conflicts();
            QCOMPARE(ca.size(), cb.size());
            for (int k = 0; k < ca.size(); ++k) {
                // Each conflict entry holds the peer option first and its choice second, so the
                // two keyword checks compare the option and then the choice.
                QCOMPARE(ca.at(k).first->keyword(), cb.at(k).first->keyword());
                QCOMPARE(ca.at(k).second->keyword(), cb.at(k).second->keyword());
            }
        }
    }
}

void tst_PpdLoader::filterFlag_data()
{
    // The flag is set when some filter line names "ras" or "pdf" in its type or program, with case
    // counting, as the rows below show.
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<bool>("flag");
    QTest::newRow("no filter") << QByteArray() << false;
    QTest::newRow("neither ras nor pdf")
        << QByteArray("*cupsFilter: \"application/vnd.cups-postscript 0 velfilter_F\"\n") << false;
    QTest::newRow("raster type, plain program")
        << QByteArray("*cupsFilter: \"application/vnd.cups-raster 0 velfilter_F\"\n") << true;
    QTest::newRow("raster program")
        << QByteArray("*cupsFilter: \"application/vnd.cups-postscript 0 velfilter_ras_F\"\n") << true;
    QTest::newRow("pdf program")
        << QByteArray("*cupsFilter: \"application/vnd.cups-postscript 0 velfilter_pdf_F\"\n") << true;
    QTest::newRow("second line qualifies")
        << QByteArray("*cupsFilter: \"application/vnd.cups-postscript 0 velfilter_F\"\n"
                      "*cupsFilter: \"application/vnd.cups-pdf 0 velfilter_F\"\n")
        << true;
    QTest::newRow("case-sensitive") << QByteArray("*cupsFilter: \"application/PDF 0 velfilter_F\"\n") << false;
    // libcups drops *cupsFilter lines when *cupsFilter2 is present, and keeps
    // only source type, cost and program of each *cupsFilter2 line.
    QTest::newRow("filter2 hides filter and its destination type")
        << QByteArray("*cupsFilter: \"application/vnd.cups-raster 0 velfilter_F\"\n"
                      "*cupsFilter2: \"application/vnd.cups-postscript application/vnd.cups-raster 10 velfilter_F\"\n")
        << false;
    // Only the source type of a *cupsFilter2 line is kept, so a pdf source here sets the flag.
    QTest::newRow("filter2 source type")
        << QByteArray("*cupsFilter2: \"application/pdf application/vnd.cups-postscript 10 velfilter_F\"\n") << true;
}

void tst_PpdLoader::filterFlag()
{
    QFETCH(QByteArray, lines);
    QFETCH(bool, flag);
    OptionModel model;
    QVERIFY(loadBasePlus(lines, &model));
    QCOMPARE(model.hasDriverFilter(), flag);
    // The extra lines must leave the base PPD's model name untouched.
    QCOMPARE(model.modelName(), QStringLiteral("Velmora QB 100"));
}

// libcups never fills sub-groups from a file, so the structure is built here.
void tst_PpdLoader::subGroupOptionsAreNotRead()
{
    // Zero-initialised structs keep every count and pointer not set below at zero or null.
    ppd_choice_t duplexChoices[2] = {};
    qstrcpy(duplexChoices[0].choice, "None");
    qstrcpy(duplexChoices[0].text, "Off");
    qstrcpy(duplexChoices[1].choice, "DuplexTumble");
    qstrcpy(duplexChoices[1].text, "Short Edge");
    ppd_option_t duplex = {};
    qstrcpy(duplex.keyword, "Duplex");
    qstrcpy(duplex.text, "Two-Sided");
    qstrcpy(duplex.defchoice, "DuplexTumble");
    duplex.num_choices = 2;
    duplex.choices = duplexChoices;

    ppd_choice_t sorterChoice = {};
    qstrcpy(sorterChoice.choice, "On");
    ppd_option_t sorter = {};
    qstrcpy(sorter.keyword, "Sorter");
    sorter.num_choices = 1;
    sorter.choices = &sorterChoice;
    ppd_group_t subgroup = {};
    qstrcpy(subgroup.name, "Sorting");
    subgroup.num_options = 1;
    subgroup.options = &sorter;

    ppd_group_t group = {};
    qstrcpy(group.name, "General");
    group.num_options = 1;
    group.options = &duplex;
    group.num_subgroups = 1;
    group.subgroups = &subgroup;
    ppd_file_t ppd = {};
    ppd.num_groups = 1;
    ppd.groups = &group;

    OptionModel model;
    // Only addPPDOptions runs here, not a full load. This is why Duplex keeps its default keyword
    // but gets no current choice.
    OptionModel::addPPDOptions(&ppd, &model);
    QCOMPARE(model.options().size(), 1);
    // The Sorter option sits only in the subgroup, so it must not appear.
    QVERIFY(!model.option("Sorter"));
    const zOption *read = model.option("Duplex");
    QVERIFY(read);
    QVERIFY(read->isFromPPD());
    QCOMPARE(read->text(), QStringLiteral("Two-Sided"));
    QCOMPARE(read->choices().at(1)->text(), QStringLiteral("Short Edge"));
    QCOMPARE(read->defaultChoiceKeyword(), QStringLiteral("DuplexTumble"));
    QVERIFY(!read->currentChoice());
}

void tst_PpdLoader::defaultsAreCurrentAndBlockTheirPeers()
{
    OptionModel model;
    QVERIFY(loadPpdFile(ppdFixturePath("velmora-finisher.ppd"), &model));
    for (const zOption *opt : model.options()) {
        // After a full load, each option's current choice is its default. Synthetic options have
        // neither.
        QCOMPARE(opt->currentChoice(), opt->defaultChoice());
        if (!opt->isFromPPD())
            QVERIFY2(!opt->currentChoice(), qPrintable(opt->keyword()));
    }
    const zOption *resolution = model.option("Resolution");
    // ResolutionNULL names no choice, so the default keyword is kept while the default choice
    // stays null.
    QVERIFY(!resolution->defaultChoice());
    QCOMPARE(resolution->defaultChoiceKeyword(), QStringLiteral("ResolutionNULL"));
    QCOMPARE(model.option("Duplex")->text(), QStringLiteral("Two-Sided"));
    QCOMPARE(choiceOf(&model, "InputSlot", "Tray2")->text(), QStringLiteral("Tray 2"));

    // Tray Auto blocks thick media and Duplex None blocks bi-fold; the
    // links laid later by our own tables are not applied to the defaults.
    const Lines expected = {"blocked FldA/Bifold", "blocked MediaType/Thick"};
    QCOMPARE(linesWithPrefix(model, "blocked "), expected);
}

void tst_PpdLoader::ppdConstraints()
{
    OptionModel model;
    QVERIFY(loadPpdFile(ppdFixturePath("velmora-finisher.ppd"), &model));
    // The fixture's constraints between Coll and ZVCollate1 must not produce links in either
    // direction.
    const Lines conflicts = linesWithPrefix(model, "conflict ");
    for (const QByteArray &line : conflicts) {
        const bool collateStorage = line.contains("Coll/") && line.contains("ZVCollate1/");
        QVERIFY2(!collateStorage, line.constData());
    }
    // Each PPD constraint is declared in both directions.
    QVERIFY(conflicts.contains("conflict Coll/False -> OutputBin/Upper"));
    QVERIFY(conflicts.contains("conflict OutputBin/Upper -> Coll/False"));
    // A whole option and an unknown option declare nothing.
    QVERIFY(linesWithPrefix(model, "conflict Resolution/").isEmpty());
    // Constraints that name a whole option or an unknown option add nothing, not even on the other
    // side.
    QVERIFY(!linesWithPrefix(model, "conflict Ecop/").join().contains("Resolution"));
    const Lines tumble = {"conflict Duplex/DuplexTumble -> MediaType/Transparency"};
    // The trailing blank in the prefix matches DuplexTumble exactly. The result is exactly one
    // conflict.
    QCOMPARE(linesWithPrefix(model, "conflict Duplex/DuplexTumble "), tumble);
}

void tst_PpdLoader::syntheticOptions_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QStringList>("made");
    // The cover feature alone adds these twelve options.
    const QStringList cover = {"cCovBRad", "cCovBut",  "cCovPOBI", "cCovPOBO", "cCovPOFI", "cCovPOFO",
                               "cCovTRad", "cInsBut",  "cInsPrnB", "cInsPrnF", "cIntBut",  "cIntPrn"};
    QTest::newRow("nothing announced") << QByteArray() << QStringList();
    // Fold announces both fold options, even when only Bifold is offered.
    QTest::newRow("fold") << pickOne("FldA", {"None", "Bifold"}) << QStringList{"cBiFld", "cTriFld"};
    // Punch and collate storage add their options even when None is the only choice.
    QTest::newRow("punch") << pickOne("Pnch", {"None"}) << QStringList{"cHole"};
    QTest::newRow("staple") << pickOne("Stpl", {"None", "Left"}) << QStringList{"cStpl"};
    QTest::newRow("cover") << pickOne("CvrM", {"Off", "On"}) << cover;
    QTest::newRow("collate storage") << pickOne("ZVCollate1", {"None"}) << QStringList{"cJobStore"};
    // Only this spelling of the keyword adds the accounting option; the correct spelling adds
    // nothing.
    QTest::newRow("accounting, misspelt") << pickOne("QxManagment", {"False"}) << QStringList{"cJobAccount"};
    QTest::newRow("accounting, spelt right") << pickOne("QxManagement", {"False"}) << QStringList();
    QTest::newRow("super watermark") << pickOne("ZVSuperWatermark", {"False"}) << QStringList{"cSuper"};
    // Only the presence of the keyword counts here, since the value False still adds the option.
    QTest::newRow("user login False") << QByteArray("*SupportsUserLogin: False\n") << QStringList{"cUserLogin"};
    QTest::newRow("finish notice") << QByteArray("*JobFinishNotice: True\n") << QStringList{"cEmail"};
    QTest::newRow("job name") << QByteArray("*SupportsCustomJobName: False\n") << QStringList{"cJobName"};
    QTest::newRow("custom box") << QByteArray("*SupportsCustomBox: \"\"\n") << QStringList{"cCustomBox"};
    QTest::newRow("private print True") << QByteArray("*SupportsPrivatePrint: True\n")
                                        << QStringList{"cPrivatePrint"};
    // Private print is added only for exactly True, with case counting and no trailing blank.
    QTest::newRow("private print true") << QByteArray("*SupportsPrivatePrint: true\n") << QStringList();
    QTest::newRow("private print trailing blank") << QByteArray("*SupportsPrivatePrint: \"True \"\n")
                                                  << QStringList();
}

void tst_PpdLoader::syntheticOptions()
{
    QFETCH(QByteArray, lines);
    QFETCH(QStringList, made);
    OptionModel model;
    QVERIFY(loadBasePlus(lines, &model));
    // The four QTX network options are added for every PPD, even when nothing else is announced.
    QStringList expected = made + QStringList{"QTXColorMode", "QTXDuplex", "QTXEcoprint", "QTXToggle"};
    expected.sort();
    QCOMPARE(syntheticKeywords(model), expected);
    for (const QString &keyword : made) {
        const zOption *opt = model.option(keyword);
        // Each added option has choice False then True, and no default or current choice.
        QCOMPARE(opt->choiceCount(), 2);
        QCOMPARE(opt->choices().at(0)->keyword(), QStringLiteral("False"));
        QCOMPARE(opt->choices().at(1)->text(), QStringLiteral("True"));
        QVERIFY(!opt->defaultChoice());
        QVERIFY(!opt->currentChoice());
    }
}

// libcups finds options regardless of case while the model does not: the
// fold options are made, but there is no "FldA" of ours to inherit from.
void tst_PpdLoader::caseDifferentFoldOptionInheritsNothing()
{
    OptionModel model;
    QVERIFY(loadBasePlus(pickOne("fldA", {"None", "Bifold"}) + "*UIConstraints: *fldA Bifold *Duplex None\n",
                         &model));
    QVERIFY(model.option("cBiFld"));
    const Lines expected = {"conflict cBiFld/True -> cTriFld/True"};
    QCOMPARE(linesWithPrefix(model, "conflict cBiFld/"), expected);
}

// Peers: a = PageSize/Letter, b = Duplex/DuplexTumble, c = Resolution/1200dpi.
void tst_PpdLoader::commonConflicts_data()
{
    QTest::addColumn<QByteArray>("option");
    QTest::addColumn<QList<QByteArray>>("choices");
    QTest::addColumn<QByteArray>("constraints");
    QTest::addColumn<Lines>("inherited");
    const QByteArray a = "*PageSize Letter\n";
    const QByteArray b = "*Duplex DuplexTumble\n";
    const QByteArray c = "*Resolution 1200dpi\n";
    const QByteArray b_ = "Duplex/DuplexTumble";

    // None{a} is skipped; P{a,b} ∩ Q{b,c} leaves b, so cHole inherits Duplex/DuplexTumble.
    QTest::newRow("None skipped, common peer kept")
        << QByteArray("Pnch") << QList<QByteArray>{"None", "P", "Q"}
        << "*UIConstraints: *Pnch None " + a + "*UIConstraints: *Pnch P " + a + "*UIConstraints: *Pnch P " + b
               + "*UIConstraints: *Pnch Q " + b + "*UIConstraints: *Pnch Q " + c
        << Lines{"conflict cHole/True -> " + b_};
    // P{a} ∩ Q{c} is empty, and R{a} then seeds the set again, leaving a.
    QTest::newRow("empty intersection re-seeded")
        << QByteArray("Pnch") << QList<QByteArray>{"P", "Q", "R"}
        << "*UIConstraints: *Pnch P " + a + "*UIConstraints: *Pnch Q " + c + "*UIConstraints: *Pnch R " + a
        << Lines{"conflict cHole/True -> PageSize/Letter"};
    // P has no conflicts, which leaves the set empty; Q then seeds it with c.
    QTest::newRow("choice without conflicts leaves set empty")
        << QByteArray("Pnch") << QList<QByteArray>{"P", "Q"} << "*UIConstraints: *Pnch Q " + c
        << Lines{"conflict cHole/True -> Resolution/1200dpi"};
    // P{a} ∩ Q{c} is empty with no choice left to seed again, so nothing is inherited.
    QTest::newRow("disjoint at the end") << QByteArray("Pnch") << QList<QByteArray>{"P", "Q"}
                                         << "*UIConstraints: *Pnch P " + a + "*UIConstraints: *Pnch Q " + c
                                         << Lines();
    QTest::newRow("only None") << QByteArray("Pnch") << QList<QByteArray>{"None"}
                               << "*UIConstraints: *Pnch None " + a << Lines();
    // Left{a,b} ∩ Dual{b,a,c} keeps both a and b.
    QTest::newRow("staple, two common peers")
        << QByteArray("Stpl") << QList<QByteArray>{"None", "Left", "Dual"}
        << "*UIConstraints: *Stpl Left " + a + "*UIConstraints: *Stpl Left " + b + "*UIConstraints: *Stpl Dual "
               + b + "*UIConstraints: *Stpl Dual " + a + "*UIConstraints: *Stpl Dual " + c
        << Lines{"conflict cStpl/True -> " + b_, "conflict cStpl/True -> PageSize/Letter"};
}

void tst_PpdLoader::commonConflicts()
{
    QFETCH(QByteArray, option);
    QFETCH(QList<QByteArray>, choices);
    QFETCH(QByteArray, constraints);
    QFETCH(Lines, inherited);
    OptionModel model;
    QVERIFY(loadBasePlus(pickOne(option, choices) + constraints, &model));
    // Only Pnch and Stpl appear in the rows, so anything other than Pnch means staple.
    const QByteArray target = option == "Pnch" ? "cHole" : "cStpl";
    Lines found;
    for (const QByteArray &line : linesWithPrefix(model, "conflict " + target + "/True -> ")) {
        // Lines naming a QTX option are left out, so only the inherited peers are compared.
        if (!line.contains("QTX"))
            found.append(line);
    }
    QCOMPARE(found, inherited);
    // Declared in both directions.
    for (const QByteArray &line : inherited) {
        // The peer follows "-> ", which is three characters long.
        const QByteArray peer = line.mid(line.indexOf("-> ") + 3);
        QVERIFY(modelDumpLines(model).contains("conflict " + peer + " -> " + target + "/True"));
    }
}

void tst_PpdLoader::foldInheritance()
{
    OptionModel model;
    QVERIFY(loadPpdFile(ppdFixturePath("velmora-finisher.ppd"), &model));
    model.unlinkAll();
    // Selecting either fold option blocks the other one.
    model.selectChoice("cBiFld", "True");
    QVERIFY(blocked(&model, "cTriFld", "True"));
    // cBiFld does not block Duplex/None, but selecting Duplex/None blocks cBiFld. The conflict
    // only acts from the stronger side.
    QVERIFY(!blocked(&model, "Duplex", "None"));
    model.selectChoice("Duplex", "None");
    QVERIFY(blocked(&model, "cBiFld", "True"));
    // The staple set saw what the punch set declared before it: both staple
    // choices refuse Hole2, only Dual refuses the punch mode itself.
    const Lines staple = {"conflict cStpl/True -> MediaType/Transparency", "conflict cStpl/True -> Pnch/Hole2"};
    QCOMPARE(linesWithPrefix(model, "conflict cStpl/True"), staple);
    // Only cHole inherits the punch set's conflict with Stpl/Dual.
    QVERIFY(modelDumpLines(model).contains("conflict cHole/True -> Stpl/Dual"));
}

void tst_PpdLoader::prioritiesDecideWhoBlocks()
{
    OptionModel model;
    QVERIFY(loadPpdFile(ppdFixturePath("velmora-finisher.ppd"), &model));
    // Both options sit at level 99, the same level as each other.
    QCOMPARE(model.option("QxManagment")->priority(), 99);
    QCOMPARE(model.option("cEmail")->priority(), 99);
    model.unlinkAll();

    // ColorModel (2) over Pnch (6).
    model.selectChoice("Pnch", "Hole3");
    QVERIFY(!blocked(&model, "ColorModel", "Gray"));
    model.selectChoice("ColorModel", "Gray");
    QVERIFY(blocked(&model, "Pnch", "Hole3"));

    // Equal levels block each other.
    model.selectChoice("cJobAccount", "True");
    // Both options are at the same level, so whichever is selected blocks the other.
    QVERIFY(blocked(&model, "cUserLogin", "True"));
    model.selectChoice("cJobAccount", "False");
    model.selectChoice("cUserLogin", "True");
    QVERIFY(blocked(&model, "cJobAccount", "True"));

    // The network toggle (0) blocks its peers and is blocked by none.
    QVERIFY(!blocked(&model, "QTXToggle", "On"));
    model.selectChoice("QTXToggle", "On");
    QVERIFY(blocked(&model, "cJobStore", "True"));

    // Collation (10) gives way to the output tray (9).
    model.selectChoice("Coll", "False");
    QVERIFY(!blocked(&model, "OutputBin", "Upper"));
    model.selectChoice("OutputBin", "Upper");
    QVERIFY(blocked(&model, "Coll", "False"));
}

void tst_PpdLoader::mediaTypeRule()
{
    OptionModel model;
    QVERIFY(loadPpdFile(ppdFixturePath("velmora-finisher.ppd"), &model));
    const Lines expected = {"conflict cIntBut/True -> MediaType/Plain", "conflict cIntBut/True -> MediaType/Thick",
                            "conflict cIntBut/True -> MediaType/transparency"};
    // Exactly these three MediaType choices conflict with interleaving.
    QCOMPARE(linesWithPrefix(model, "conflict cIntBut/True -> MediaType/"), expected);

    // Without the cover feature there is no interleaving option to declare.
    OptionModel bare;
    QVERIFY(loadBasePlus(pickOne("MediaType", {"Plain", "Transparency"}), &bare));
    QVERIFY(linesWithPrefix(bare, "conflict MediaType/").isEmpty());
}

void tst_PpdLoader::derivedRules()
{
    OptionModel model;
    QVERIFY(loadPpdFile(ppdFixturePath("velmora-finisher.ppd"), &model));
    // Collation peers weaker than Option18 (not Option8, level 1 like it),
    // collate storage except None, private print and custom box.
    const Lines option18 = {"conflict Option18/None -> OutputBin/Upper",  "conflict Option18/None -> ZVCollate1/Hold",
                            "conflict Option18/None -> ZVCollate1/Proof", "conflict Option18/None -> cCovBut/True",
                            "conflict Option18/None -> cCustomBox/True",  "conflict Option18/None -> cInsBut/True",
                            "conflict Option18/None -> cIntBut/True",     "conflict Option18/None -> cJobStore/True",
                            "conflict Option18/None -> cPrivatePrint/True", "conflict Option18/None -> cSuper/True"};
    QCOMPARE(linesWithPrefix(model, "conflict Option18/None"), option18);
    // Two-sided peers weaker than QTXDuplex (4): the upper tray, not the media (3).
    const Lines netDuplex = {"conflict QTXDuplex/On -> Duplex/None", "conflict QTXDuplex/On -> OutputBin/Upper",
                             "conflict QTXDuplex/On -> QTXToggle/Off"};
    QCOMPARE(linesWithPrefix(model, "conflict QTXDuplex/On"), netDuplex);

    model.unlinkAll();
    model.selectChoice("cPrivatePrint", "True");
    // The weaker private print does not block Option18/None, but Option18/None blocks private
    // print and ZVCollate1/Hold. It leaves ZVCollate1/None free.
    QVERIFY(!blocked(&model, "Option18", "None"));
    model.selectChoice("Option18", "None");
    QVERIFY(blocked(&model, "cPrivatePrint", "True"));
    QVERIFY(blocked(&model, "ZVCollate1", "Hold"));
    QVERIFY(!blocked(&model, "ZVCollate1", "None"));

    // No Option18: nothing of the collate rules.
    OptionModel bare;
    QVERIFY(loadBasePlus(pickOne("Coll", {"True", "False"}) + pickOne("ZVCollate1", {"None", "Hold"})
                             + "*SupportsPrivatePrint: True\n",
                         &bare));
    QVERIFY(linesWithPrefix(bare, "conflict cPrivatePrint/").isEmpty());
}

void tst_PpdLoader::cupsUIConstraintGroups_data()
{
    // The value must name exactly three options, each written as "*Option Choice" with single
    // blanks, or no group is made.
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<Lines>("groups");
    // Members are listed by level, and members at equal levels keep their input order, so Duplex
    // comes before the fold and staple options here.
    QTest::newRow("fold, staple, duplex")
        << QByteArray("*FldA Bifold *Stpl Left *Duplex None")
        << Lines{"group Duplex/None cBiFld/True cStpl/True"};
    // Under Pnch even None stands for punching, so it maps to cHole/True.
    QTest::newRow("punch None stands for punching")
        << QByteArray("*Pnch None *InputSlot Tray2 *MediaType Thick")
        << Lines{"group InputSlot/Tray2 MediaType/Thick cHole/True"};
    // Any Stpl choice maps to cStpl/True, and a trailing blank is accepted.
    QTest::newRow("any staple choice") << QByteArray("*Stpl Whatever *PageSize A4 *Duplex None ")
                                       << Lines{"group PageSize/A4 Duplex/None cStpl/True"};
    // The fold word maps to its fold option whichever option it is written under.
    QTest::newRow("fold word under another option") << QByteArray("*Sorter Trifold *Duplex None *PageSize A4")
                                                    << Lines{"group PageSize/A4 Duplex/None cTriFld/True"};
    QTest::newRow("equal levels keep input order") << QByteArray("*Stpl Left *FldA Bifold *MediaType Thick")
                                                   << Lines{"group MediaType/Thick cStpl/True cBiFld/True"};
    // The first member may lack its asterisk.
    QTest::newRow("no leading asterisk") << QByteArray("PageSize A4 *Duplex None *MediaType Thick")
                                         << Lines{"group PageSize/A4 MediaType/Thick Duplex/None"};
    QTest::newRow("two members") << QByteArray("*FldA Trifold *Duplex None") << Lines();
    QTest::newRow("four members") << QByteArray("*PageSize A4 *Duplex None *InputSlot Tray2 *MediaType Thick")
                                  << Lines();
    QTest::newRow("last member without choice") << QByteArray("*PageSize A4 *Duplex None *MediaType") << Lines();
    QTest::newRow("middle member without choice") << QByteArray("*PageSize A4 *Duplex *MediaType Thick")
                                                  << Lines();
    // One malformed member rejects the whole group.
    QTest::newRow("two blanks") << QByteArray("*PageSize A4 *Duplex  None *MediaType Thick") << Lines();
    QTest::newRow("blank after asterisk") << QByteArray("* PageSize A4 *Duplex None *MediaType Thick") << Lines();
    // Sorter is not in the model and On is not a fold word, so the group is dropped.
    QTest::newRow("unknown option") << QByteArray("*Sorter On *Duplex None *MediaType Thick") << Lines();
    QTest::newRow("keywords are case-sensitive") << QByteArray("*stpl Left *Duplex None *MediaType Thick")
                                                 << Lines();
}

void tst_PpdLoader::cupsUIConstraintGroups()
{
    QFETCH(QByteArray, value);
    QFETCH(Lines, groups);
    // These options give the rows their peers and bring in the fold, staple and punch options.
    const QByteArray options = pickOne("FldA", {"None", "Bifold", "Trifold"}) + pickOne("Stpl", {"None", "Left"})
                               + pickOne("Pnch", {"None", "Hole2"}) + pickOne("InputSlot", {"Auto", "Tray2"})
                               + pickOne("MediaType", {"Plain", "Thick"});
    OptionModel model;
    QVERIFY(loadBasePlus(options + "*cupsUIConstraints check: \"" + value + "\"\n", &model));
    QCOMPARE(linesWithPrefix(model, "group "), groups);
}

void tst_PpdLoader::fixedGroupsBlockStapling()
{
    OptionModel model;
    QVERIFY(loadPpdFile(ppdFixturePath("velmora-finisher.ppd"), &model));
    model.unlinkAll();
    // With Option22 at False, either ZVBooklet/Left or PageSize/Statement blocks stapling. The
    // block lifts again when the choice is undone.
    model.selectChoice("Option22", "False");
    QVERIFY(!blocked(&model, "cStpl", "True"));
    model.selectChoice("ZVBooklet", "Left");
    QVERIFY(blocked(&model, "cStpl", "True"));
    model.selectChoice("ZVBooklet", "None");
    QVERIFY(!blocked(&model, "cStpl", "True"));
    model.selectChoice("PageSize", "Statement");
    QVERIFY(blocked(&model, "cStpl", "True"));
}

void tst_PpdLoader::ppdOptionWithSyntheticKeywordIsReplaced()
{
    OptionModel model;
    // The fixture declares its own QTXToggle. The loader replaces it with the synthetic two-choice
    // option and drops the PPD's Auto choice.
    QVERIFY(loadPpdFile(ppdFixturePath("velmora-qtxtoggle.ppd"), &model));
    const zOption *toggle = model.option("QTXToggle");
    QVERIFY(!toggle->isFromPPD());
    QVERIFY(!toggle->defaultChoice());
    QVERIFY(!toggle->currentChoice());
    QCOMPARE(toggle->choiceCount(), 2);
    QVERIFY(!toggle->hasChoice("Auto"));

    // Nothing stuck, and every reference points into the model.
    QVERIFY(linesWithPrefix(model, "blocked ").isEmpty());
    const QList<zOption *> options = model.options();
    // An entry is valid only if its option is in the model and its choice belongs to that option.
    // This catches entries still pointing at the replaced option.
    auto inModel = [&options](const ConflictEntry &entry) {
        return options.contains(entry.first) && entry.first->choices().contains(entry.second);
    };
    for (const zOption *opt : options) {
        for (const zChoice *choice : opt->choices()) {
            for (const ConflictEntry &entry : choice->conflicts())
                QVERIFY(inModel(entry));
            for (const ConstraintGroup &group : choice->groups()) {
                for (const ConflictEntry &entry : group)
                    QVERIFY(inModel(entry));
            }
        }
    }
    // The PPD's own conflicts of the old option are gone with it.
    QVERIFY(linesWithPrefix(model, "conflict Duplex/").size() == 1);

    // Selecting around afterwards touches no freed memory (the sanitizers watch).
    model.selectChoice("QTXToggle", "On");
    model.selectChoice("MediaType", "Thick");
    QVERIFY(blocked(&model, "Duplex", "DuplexNoTumble"));
    model.selectChoice("QTXToggle", "Off");
    QVERIFY(!blocked(&model, "Duplex", "DuplexNoTumble"));
    model.unlinkAll();
}

void tst_PpdLoader::networkOptionTextsAreTranslated()
{
    QTranslator french;
    QVERIFY(french.load(QStringLiteral(":/strings/french")));
    QCoreApplication::installTranslator(&french);
    OptionModel model;
    // The translator is removed before the checks, so the texts must already be fixed at load
    // time. The result is stored so the translator is removed even when loading fails.
    const bool loaded = loadBasePlus(QByteArray(), &model);
    QCoreApplication::removeTranslator(&french);
    QVERIFY(loaded);
    const zOption *toggle = model.option("QTXToggle");
    QCOMPARE(toggle->text(), QStringLiteral("Quorvane"));
    QCOMPARE(toggle->choices().at(0)->keyword(), QStringLiteral("Off"));
    QCOMPARE(toggle->choices().at(0)->text(), QStringLiteral("Désactivé"));
    QCOMPARE(toggle->choices().at(1)->keyword(), QStringLiteral("On"));
    // The translated On text only has to differ from its keyword.
    QVERIFY(toggle->choices().at(1)->text() != QLatin1String("On"));
}

void tst_PpdLoader::foldNameMapping()
{
    // Mapping counts case: lowercase pnch and the fold option FldA come back unchanged.
    QCOMPARE(OptionModel::mapFoldOptionName("Bifold"), QStringLiteral("cBiFld"));
    QCOMPARE(OptionModel::mapFoldOptionName("Trifold"), QStringLiteral("cTriFld"));
    QCOMPARE(OptionModel::mapFoldOptionName("Stpl"), QStringLiteral("cStpl"));
    QCOMPARE(OptionModel::mapFoldOptionName("Pnch"), QStringLiteral("cHole"));
    QCOMPARE(OptionModel::mapFoldOptionName("pnch"), QStringLiteral("pnch"));
    QCOMPARE(OptionModel::mapFoldOptionName("FldA"), QStringLiteral("FldA"));
}

void tst_PpdLoader::dumpTool_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output");
    // The tool must print exactly the stored dump that fixtureDumps compares against.
    QTest::newRow("fixture") << QStringList{ppdFixturePath("velmora-finisher.ppd")} << 0
                             << readBytes(ppdFixturePath("velmora-finisher.dump"));
    // Every failure exits with code 2 and prints nothing on stdout.
    QTest::newRow("missing file") << QStringList{ppdFixturePath("no-such-printer.ppd")} << 2 << QByteArray();
    QTest::newRow("not a PPD") << QStringList{ppdFixturePath("velmora-base.dump")} << 2 << QByteArray();
    QTest::newRow("no argument") << QStringList() << 2 << QByteArray();
}

void tst_PpdLoader::dumpTool()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    QProcess tool;
    // The tool's path comes from QB_DUMP_TOOL; if it is unset, the process cannot start and the
    // wait below fails.
    tool.start(qEnvironmentVariable("QB_DUMP_TOOL"), arguments);
    // Waits at most 30 seconds.
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tool.exitCode(), exitCode);
    QCOMPARE(tool.readAllStandardOutput(), output);
    const QByteArray errors = tool.readAllStandardError();
    // stderr is empty exactly when the run succeeds.
    QCOMPARE(errors.isEmpty(), exitCode == 0);
    if (!arguments.isEmpty() && exitCode != 0)
        QVERIFY(errors.contains(QFile::encodeName(arguments.first())));
}

// A QCoreApplication is needed for the translators and the process.
QTEST_GUILESS_MAIN(tst_PpdLoader)
#include "tst_ppdloader.moc"
