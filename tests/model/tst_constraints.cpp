/*
 * Unit tests for the option model's constraint rules, run on small models built with addTestOption
 * from a keyword, choice keywords and sometimes a default choice and a level. A pair constraint
 * blocks the other side's choice only while the blocking choice is current, and only when the
 * blocker's level is equal or lower in number; each blocker is counted on its own. A three-member
 * group blocks its weakest member's choice once the other two are selected, and it is stored on
 * every member sorted by level. Further tests check that a malformed group is dropped, that a
 * duplicate declaration stays single, that unlinkAll lifts every block, and that replacing an
 * option removes every conflict and group it took part in.
 */
#include "modelbuilder.h"
#include "optionmodel.h"

#include <QtTest>

#include <memory>

// A group declaration given as (option keyword, choice keyword) pairs, used as a test data column.
typedef QList<QPair<QString, QString>> Pairs;

// Each slot is one test; a slot with a _data twin runs once for each row that twin adds.
class tst_Constraints : public QObject
{
    Q_OBJECT

private slots:
    void newOptionState();
    void findAndDefaults();
    void validity_data();
    void validity();
    void pairBlockingByLevel_data();
    void pairBlockingByLevel();
    void blocksAreCountedOnce();
    void twoBlockersMustBothGo();
    void foreignOrNullSelection();
    void addConstraintNeedsBothChoices();
    void groupBlocksWeakestMember();
    void groupOnSelectedWeakestMember();
    void groupMemberWithoutSelectionNeverBlocks();
    void groupOrdering_data();
    void groupOrdering();
    void unresolvedGroupsAreDropped_data();
    void unresolvedGroupsAreDropped();
    void installableOptionsOrder();
    void unlinkAllClearsEveryBlock();
    void replacingAnOptionDropsItsTraces();
    void declarationsStayUniqueAfterLoading_data();
    void declarationsStayUniqueAfterLoading();
};

// A bare option starts at level 99, the level the unlisted-option row of pairBlockingByLevel uses,
// with no choices and nothing current or default. A default-constructed option carries the keyword
// ZNULL and so is invalid.
void tst_Constraints::newOptionState()
{
    zOption opt(QStringLiteral("Duplex"), QStringLiteral("Two-sided"));
    QCOMPARE(opt.priority(), 99);
    QCOMPARE(opt.choiceCount(), 0);
    QVERIFY(!opt.currentChoice());
    QVERIFY(!opt.defaultChoice());
    QVERIFY(!opt.isFromPPD());
    zOption unset;
    QCOMPARE(unset.keyword(), QStringLiteral("ZNULL"));
    QVERIFY(!unset.isValid());
}

// Lookup by keyword is exact and case-sensitive, and with a duplicated keyword the first choice
// wins: PageSize holds A4, Letter, A4, and findChoice("A4") gives index 0.
void tst_Constraints::findAndDefaults()
{
    OptionModel model;
    zOption *size = addTestOption(&model, "PageSize", {"A4", "Letter", "A4"});
    zOption *other = addTestOption(&model, "Duplex", {"None"});
    zOption *staple = addTestOption(&model, "cStpl", {"False", "True"});

    QCOMPARE(size->findChoice("A4"), size->choices().at(0));
    QVERIFY(!size->findChoice("a4"));
    QVERIFY(!size->findChoice("Legal"));
    QVERIFY(size->hasChoice("Letter"));
    QCOMPARE(size->findChoiceByText("Letter"), size->choices().at(1));
    // With no default set, the default keyword is the option keyword with NULL appended.
    QCOMPARE(staple->defaultChoiceKeyword(), QStringLiteral("cStplNULL"));

    // Letter becomes the default. A choice of another option and a null pointer are both ignored,
    // so the keyword stays Letter.
    size->setDefaultChoice(size->choices().at(1));
    size->setDefaultChoice(other->choices().at(0));
    size->setDefaultChoice(nullptr);
    QCOMPARE(size->defaultChoiceKeyword(), QStringLiteral("Letter"));
}

// Only a keyword and a text that are both ZNULL make an object invalid. The comparison is
// case-sensitive, so znull counts as set.
void tst_Constraints::validity_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("both unset") << "ZNULL" << "ZNULL" << false;
    QTest::newRow("keyword unset only") << "ZNULL" << "Paper" << true;
    QTest::newRow("text unset only") << "PageSize" << "ZNULL" << true;
    QTest::newRow("other case") << "znull" << "ZNULL" << true;
}

void tst_Constraints::validity()
{
    QFETCH(QString, keyword);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(zOption(keyword, text).isValid(), valid);
    // The same rows hold for a choice built with a null first argument.
    QCOMPARE(zChoice(nullptr, keyword, text).isValid(), valid);
}

// A lower level number is the stronger one, and A's choice blocks B's when levelA <= levelB. For
// example, 3 against 5 blocks B only, 7 against 7 blocks both ways, and 0 against 99 blocks B
// only.
void tst_Constraints::pairBlockingByLevel_data()
{
    QTest::addColumn<int>("levelA");
    QTest::addColumn<int>("levelB");
    QTest::addColumn<bool>("aBlocksB");
    QTest::addColumn<bool>("bBlocksA");
    QTest::newRow("stronger blocks weaker only") << 3 << 5 << true << false;
    QTest::newRow("weaker never blocks stronger") << 5 << 3 << false << true;
    QTest::newRow("equal levels block both ways") << 7 << 7 << true << true;
    QTest::newRow("unlisted options at 99") << 99 << 99 << true << true;
    QTest::newRow("level 0 against 99") << 0 << 99 << true << false;
}

void tst_Constraints::pairBlockingByLevel()
{
    QFETCH(int, levelA);
    QFETCH(int, levelB);
    QFETCH(bool, aBlocksB);
    QFETCH(bool, bBlocksA);

    OptionModel model;
    addTestOption(&model, "A", {"x", "a"}, QString(), levelA);
    addTestOption(&model, "B", {"y", "b"}, QString(), levelB);
    // One constraint links A/a with B/b; the choices x and y stay outside it.
    model.addConstraint("A", "a", "B", "b");

    // A block holds only while the blocking choice is current, so going back to x lifts it.
    model.selectChoice("A", "a");
    QCOMPARE(choiceOf(&model, "B", "b")->isConstrained(), aBlocksB);
    model.selectChoice("A", "x");
    QVERIFY(!choiceOf(&model, "B", "b")->isConstrained());

    // The same check from B's side, compared against the reverse column.
    model.selectChoice("B", "b");
    QCOMPARE(choiceOf(&model, "A", "a")->isConstrained(), bBlocksA);
    model.selectChoice("B", "y");
    QVERIFY(!choiceOf(&model, "A", "a")->isConstrained());
}

// Declaring the same pair twice records it once on each side. Selecting a twice still counts one
// active conflict, so a single change back to x frees B/b.
void tst_Constraints::blocksAreCountedOnce()
{
    OptionModel model;
    addTestOption(&model, "A", {"x", "a"}, QString(), 3);
    addTestOption(&model, "B", {"y", "b"}, QString(), 5);
    model.addConstraint("A", "a", "B", "b");
    model.addConstraint("A", "a", "B", "b");
    QCOMPARE(choiceOf(&model, "A", "a")->conflicts().size(), 1);
    QCOMPARE(choiceOf(&model, "B", "b")->conflicts().size(), 1);

    model.selectChoice("A", "a");
    model.selectChoice("A", "a");
    zChoice *b = choiceOf(&model, "B", "b");
    QCOMPARE(b->activeConflicts().size(), 1);
    model.selectChoice("A", "x");
    QVERIFY(!b->isConstrained());
}

// Blocks are kept per blocker. With A/a (level 1) and E/e (level 2) both blocking B/b (level 5),
// dropping A leaves E's block, and b is freed only once E is dropped as well.
void tst_Constraints::twoBlockersMustBothGo()
{
    OptionModel model;
    addTestOption(&model, "A", {"x", "a"}, QString(), 1);
    addTestOption(&model, "E", {"z", "e"}, QString(), 2);
    addTestOption(&model, "B", {"y", "b"}, QString(), 5);
    model.addConstraint("A", "a", "B", "b");
    model.addConstraint("E", "e", "B", "b");
    zChoice *b = choiceOf(&model, "B", "b");

    model.selectChoice("A", "a");
    model.selectChoice("E", "e");
    model.selectChoice("A", "x");
    QVERIFY(b->isConstrained());
    model.selectChoice("E", "z");
    QVERIFY(!b->isConstrained());
}

void tst_Constraints::foreignOrNullSelection()
{
    OptionModel model;
    zOption *a = addTestOption(&model, "A", {"x", "a"}, QString(), 3);
    zOption *b = addTestOption(&model, "B", {"y", "b"}, QString(), 5);
    model.addConstraint("A", "a", "B", "b");
    model.selectChoice("A", "a");
    QVERIFY(choiceOf(&model, "B", "b")->isConstrained());

    // An unknown choice keyword changes nothing: a stays current and b stays blocked.
    model.selectChoice("A", "missing");
    QVERIFY(choiceOf(&model, "B", "b")->isConstrained());

    // A choice of option B handed to A is not taken and a stays current, yet B/b is no longer
    // blocked afterwards.
    a->setCurrentChoice(b->choices().at(0));
    QCOMPARE(a->currentChoice(), choiceOf(&model, "A", "a"));
    QVERIFY(!choiceOf(&model, "B", "b")->isConstrained());

    a->setCurrentChoice(choiceOf(&model, "A", "a"));
    // A null choice likewise leaves a current, and B/b is not blocked after it.
    a->setCurrentChoice(nullptr);
    QCOMPARE(a->currentChoice(), choiceOf(&model, "A", "a"));
    QVERIFY(!choiceOf(&model, "B", "b")->isConstrained());
}

// A constraint is recorded only when both of its sides resolve. An unknown choice, an unknown
// option or an empty choice keyword leaves neither side with a conflict.
void tst_Constraints::addConstraintNeedsBothChoices()
{
    OptionModel model;
    addTestOption(&model, "A", {"a"});
    addTestOption(&model, "B", {"b"});
    model.addConstraint("A", "a", "B", "missing");
    model.addConstraint("A", "a", "Missing", "b");
    model.addConstraint("A", "", "B", "b");
    QVERIFY(choiceOf(&model, "A", "a")->conflicts().isEmpty());
    QVERIFY(choiceOf(&model, "B", "b")->conflicts().isEmpty());
}

// In this three-member group the block falls on D/d, the weakest member at level 3, and only while
// A/a and B/b are both selected; A and B are not blocked by it. The declared order, with D first,
// makes no difference.
void tst_Constraints::groupBlocksWeakestMember()
{
    OptionModel model;
    addTestOption(&model, "A", {"x", "a"}, QString(), 1);
    addTestOption(&model, "B", {"y", "b"}, QString(), 2);
    addTestOption(&model, "D", {"w", "d"}, QString(), 3);
    model.addConstraintGroup({{"D", "d"}, {"A", "a"}, {"B", "b"}});
    zChoice *d = choiceOf(&model, "D", "d");

    model.selectChoice("A", "a");
    QVERIFY(!d->isConstrained());
    model.selectChoice("B", "b");
    QVERIFY(d->isConstrained());
    QVERIFY(!choiceOf(&model, "A", "a")->isConstrained());
    QVERIFY(!choiceOf(&model, "B", "b")->isConstrained());

    // Choosing and leaving d itself keeps its block while a and b stay.
    model.selectChoice("D", "d");
    model.selectChoice("D", "w");
    QVERIFY(d->isConstrained());

    // Dropping either of the other two members lifts the block, and selecting it again brings the
    // block back.
    model.selectChoice("A", "x");
    QVERIFY(!d->isConstrained());
    model.selectChoice("A", "a");
    QVERIFY(d->isConstrained());
    model.selectChoice("B", "y");
    QVERIFY(!d->isConstrained());
}

// The block lands on the weakest member even while it is D's current choice, which here comes from
// the default d passed to addTestOption.
void tst_Constraints::groupOnSelectedWeakestMember()
{
    OptionModel model;
    addTestOption(&model, "A", {"x", "a"}, QString(), 1);
    addTestOption(&model, "B", {"y", "b"}, QString(), 2);
    addTestOption(&model, "D", {"w", "d"}, "d", 3);
    model.addConstraintGroup({{"A", "a"}, {"B", "b"}, {"D", "d"}});

    model.selectChoice("A", "a");
    model.selectChoice("B", "b");
    QVERIFY(model.option("D")->currentChoice()->isConstrained());
}

// cSyn/True is never selected, so with only A/a and D/d selected the group is incomplete and D/d
// stays free, even though D is the weakest member.
void tst_Constraints::groupMemberWithoutSelectionNeverBlocks()
{
    OptionModel model;
    addTestOption(&model, "A", {"x", "a"}, QString(), 1);
    addTestOption(&model, "cSyn", {"False", "True"}, QString(), 2);
    addTestOption(&model, "D", {"w", "d"}, QString(), 3);
    model.addConstraintGroup({{"A", "a"}, {"cSyn", "True"}, {"D", "d"}});

    model.selectChoice("A", "a");
    model.selectChoice("D", "d");
    QVERIFY(!choiceOf(&model, "D", "d")->isConstrained());
}

// Members are stored strongest first, by ascending level, and equal levels keep their declared
// order. For example, levels 2, 2, 1 give C (level 1) first, then A and B (level 2) as declared.
void tst_Constraints::groupOrdering_data()
{
    QTest::addColumn<QList<int>>("levels");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("5 1 3") << QList<int>{5, 1, 3} << QStringList{"B", "C", "A"};
    QTest::newRow("2 2 1") << QList<int>{2, 2, 1} << QStringList{"C", "A", "B"};
    QTest::newRow("equal") << QList<int>{4, 4, 4} << QStringList{"A", "B", "C"};
    QTest::newRow("ascending") << QList<int>{0, 1, 99} << QStringList{"A", "B", "C"};
    QTest::newRow("descending") << QList<int>{9, 8, 7} << QStringList{"C", "B", "A"};
}

void tst_Constraints::groupOrdering()
{
    QFETCH(QList<int>, levels);
    QFETCH(QStringList, order);

    OptionModel model;
    const QStringList names{"A", "B", "C"};
    for (int i = 0; i < 3; ++i)
        addTestOption(&model, names[i], {"on"}, QString(), levels[i]);
    model.addConstraintGroup({{"A", "on"}, {"B", "on"}, {"C", "on"}});

    // Each of the three choices holds the same single group, in the same order.
    for (const QString &name : names) {
        const QVector<ConstraintGroup> groups = choiceOf(&model, name, "on")->groups();
        QCOMPARE(groups.size(), 1);
        QStringList stored;
        for (const ConflictEntry &member : groups.first())
            stored << member.first->keyword();
        QCOMPARE(stored, order);
    }
}

// The whole group is dropped, so no member holds it, when it has two or four members, names an
// unknown option, has an unknown choice even in first place, or has an empty choice keyword.
void tst_Constraints::unresolvedGroupsAreDropped_data()
{
    QTest::addColumn<Pairs>("pairs");
    QTest::newRow("two members") << Pairs{{"A", "on"}, {"B", "on"}};
    QTest::newRow("four members") << Pairs{{"A", "on"}, {"B", "on"}, {"C", "on"}, {"D", "on"}};
    QTest::newRow("unknown option") << Pairs{{"A", "on"}, {"B", "on"}, {"Z", "on"}};
    QTest::newRow("unknown choice first") << Pairs{{"A", "off"}, {"B", "on"}, {"C", "on"}};
    QTest::newRow("empty choice") << Pairs{{"A", "on"}, {"B", ""}, {"C", "on"}};
}

void tst_Constraints::unresolvedGroupsAreDropped()
{
    QFETCH(Pairs, pairs);
    OptionModel model;
    for (const char *name : {"A", "B", "C", "D"})
        addTestOption(&model, name, {"on"});
    model.addConstraintGroup(pairs);
    for (const char *name : {"A", "B", "C", "D"})
        QVERIFY(choiceOf(&model, name, "on")->groups().isEmpty());
}

// Runs once with finishLoading() after each round and once without, so both paths must keep each
// declaration single.
void tst_Constraints::declarationsStayUniqueAfterLoading_data()
{
    QTest::addColumn<bool>("finished");
    QTest::newRow("while loading") << false;
    QTest::newRow("after loading") << true;
}

void tst_Constraints::declarationsStayUniqueAfterLoading()
{
    QFETCH(bool, finished);
    OptionModel model;
    addTestOption(&model, "A", {"x", "a", "a"}, "a", 1);
    addTestOption(&model, "B", {"y", "b"}, "b", 2);
    addTestOption(&model, "D", {"w", "d"}, QString(), 3);
    // Every declaration is made twice, and the checks below expect each one to count once.
    for (int round = 0; round < 2; ++round) {
        model.addConstraint("A", "a", "D", "w");
        model.addConstraintGroup({{"A", "a"}, {"B", "b"}, {"D", "d"}});
        model.addConstraintGroup({{"B", "b"}, {"A", "x"}, {"D", "d"}});
        if (finished)
            model.finishLoading();
    }
    // Of A's two choices named a, the first one, at index 1, is the one that is found and the one
    // the constraints attach to.
    zChoice *a = model.option("A")->findChoice("a");
    QCOMPARE(a, model.option("A")->choices().at(1));
    QCOMPARE(a->conflicts().size(), 1);
    QCOMPARE(choiceOf(&model, "D", "w")->conflicts().size(), 1);
    // Groups keep the order they were declared in.
    const QVector<ConstraintGroup> groups = choiceOf(&model, "D", "d")->groups();
    QCOMPARE(groups.size(), 2);
    // Each group starts with its A member, since A is the strongest at level 1: the first group
    // starts with a and the second with x.
    QCOMPARE(groups.at(0).at(0).second, a);
    QCOMPARE(groups.at(1).at(0).second, choiceOf(&model, "A", "x"));
    // Lookup compares choice keywords, so the option's own keyword A matches none of its choices.
    QVERIFY(!model.option("A")->findChoice("A"));
}

// Duplex is left out of the installable options. The other three come back as Option17, Option8,
// Option22, which is neither their numeric order nor the order in which they were added.
void tst_Constraints::installableOptionsOrder()
{
    OptionModel model;
    addTestOption(&model, "Option22", {"False", "True"});
    addTestOption(&model, "Duplex", {"None"});
    addTestOption(&model, "Option8", {"False", "True"});
    addTestOption(&model, "Option17", {"False", "True"});
    QStringList keywords;
    for (zOption *opt : model.installableOptions())
        keywords << opt->keyword();
    QCOMPARE(keywords, (QStringList{"Option17", "Option8", "Option22"}));
}

// Three blocks are set up: the pair from A/a on D/w, the group of A/a and B/b on D/d, and the
// one-choice group on D/d. A and B start on a and b.
void tst_Constraints::unlinkAllClearsEveryBlock()
{
    OptionModel model;
    addTestOption(&model, "A", {"x", "a"}, "a", 1);
    addTestOption(&model, "B", {"y", "b"}, "b", 2);
    addTestOption(&model, "D", {"w", "d"}, QString(), 3);
    model.addConstraint("A", "a", "D", "w");
    model.addConstraintGroup({{"A", "a"}, {"B", "b"}, {"D", "d"}});
    // A group whose members are all one choice blocks that very choice.
    model.addConstraintGroup({{"D", "d"}, {"D", "d"}, {"D", "d"}});
    model.selectChoice("A", "a");
    model.selectChoice("D", "d");
    QVERIFY(choiceOf(&model, "D", "d")->isConstrained());
    QVERIFY(choiceOf(&model, "D", "w")->isConstrained());

    // unlinkAll lifts every block on every choice but keeps each option's current choice.
    model.unlinkAll();
    for (zOption *opt : model.options()) {
        for (zChoice *choice : opt->choices())
            QVERIFY2(!choice->isConstrained(), qPrintable(opt->keyword() + "/" + choice->keyword()));
    }
    QCOMPARE(model.option("A")->currentChoice()->keyword(), QStringLiteral("a"));
    QCOMPARE(model.option("D")->currentChoice()->keyword(), QStringLiteral("d"));
}

// QTXToggle (level 0) blocks B/b directly. Together with C/c it also blocks B/y through a group in
// which B, at level 5, is the weakest member.
void tst_Constraints::replacingAnOptionDropsItsTraces()
{
    OptionModel model;
    addTestOption(&model, "QTXToggle", {"Off", "On"}, "On", 0);
    addTestOption(&model, "B", {"y", "b"}, QString(), 5);
    addTestOption(&model, "C", {"z", "c"}, "c", 4);
    model.addConstraint("QTXToggle", "On", "B", "b");
    model.addConstraintGroup({{"QTXToggle", "On"}, {"C", "c"}, {"B", "y"}});
    model.selectChoice("QTXToggle", "On");
    model.selectChoice("C", "c");
    QVERIFY(choiceOf(&model, "B", "b")->isConstrained());
    QVERIFY(choiceOf(&model, "B", "y")->isConstrained());

    // A new option with the same keyword takes the old one's place instead of adding a fourth
    // option.
    zOption *replacement = new zOption("QTXToggle", "Other");
    replacement->addChoice("Off", "Off");
    model.insertOption(replacement);

    QCOMPARE(model.option("QTXToggle"), replacement);
    QCOMPARE(model.options().size(), 3);
    // No choice may keep a block, a conflict entry that names QTXToggle, or a group; the group's
    // other members, C and B, lose it too.
    for (zOption *opt : model.options()) {
        for (zChoice *choice : opt->choices()) {
            QVERIFY(!choice->isConstrained());
            for (const ConflictEntry &entry : choice->conflicts())
                QVERIFY(entry.first != replacement && entry.first->keyword() != "QTXToggle");
            QVERIFY(choice->groups().isEmpty());
        }
    }
    // Selecting and deselecting afterwards touches no freed option (ASan checks).
    model.selectChoice("B", "b");
    model.selectChoice("C", "z");
    model.unlinkAll();
}

// The tests run under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(tst_Constraints)
#include "tst_constraints.moc"
