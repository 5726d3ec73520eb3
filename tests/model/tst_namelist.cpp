/*
 * Tests NameList::of, which turns a list of names into a short text (shown) and a longer one
 * (details), laid out inline or one name per line. The first test fixes the locale and checks
 * where each text cuts off. The second installs each translation together with its locale and
 * checks the wording and digit grouping of the remaining count.
 */
#include "namelist.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>
#include <QtTest>

// The names a box speaks of: a handful, then how many more, in the user's
// language with the number as it writes numbers; the longer list in the
// details, itself held to a bound.
class tst_NameList : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void capsTheList_data();
    void capsTheList();
    void countIsInTheUsersLanguage_data();
    void countIsInTheUsersLanguage();

private:
    // Builds count names made of GHOST/i and the index zero-padded to six digits, so index 5 gives
    // GHOST/i000005, the form the expected last entries below use.
    static QStringList names(int count)
    {
        QStringList list;
        for (int i = 0; i < count; ++i)
            list.append(QStringLiteral("GHOST/i%1").arg(i, 6, 10, QLatin1Char('0')));
        return list;
    }
};

void tst_NameList::cleanup()
{
    // QLocale::setDefault is process-wide, so a locale set by one row would otherwise carry over
    // into the next test.
    QLocale::setDefault(QLocale::c());
}

void tst_NameList::capsTheList_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("inLines");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("detailLines"); // 0: no details
    QTest::addColumn<QString>("detailEnd");
    // Once there are more than five names, only these four are shown before the count.
    const QString four = "GHOST/i000000, GHOST/i000001, GHOST/i000002, GHOST/i000003";
    QTest::newRow("none") << 0 << false << QString() << 0 << QString();
    QTest::newRow("one") << 1 << false << "GHOST/i000000" << 0 << QString();
    QTest::newRow("five, all shown") << 5 << false << four + ", GHOST/i000004" << 0 << QString();
    // Never "and 1 more": the name takes no more room than the count.
    QTest::newRow("six") << 6 << false << four + " …and 2 more" << 6 << "GHOST/i000005";
    QTest::newRow("six, in lines") << 6 << true
                                   << "GHOST/i000000\nGHOST/i000001\nGHOST/i000002\nGHOST/i000003\n…and 2 more"
                                   << 6 << "GHOST/i000005";
    // Details list up to 1001 names in full, so here the last entry is index 1000.
    QTest::newRow("all details up to the bound") << 1001 << false << four + " …and 997 more" << 1001
                                                 << "GHOST/i001000";
    // Past that bound the details keep 1000 names and end with a count line: 19,600 − 1000 =
    // 18,600, while the shown text counts 19,600 − 4 = 19,596.
    QTest::newRow("19,600") << 19600 << false << four + " …and 19,596 more" << 1001 << "…and 18,600 more";
}

void tst_NameList::capsTheList()
{
    QFETCH(int, count);
    QFETCH(bool, inLines);
    QFETCH(QString, shown);
    QFETCH(int, detailLines);
    QFETCH(QString, detailEnd);
    // US English gives the comma thousands separator that the rows expect.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const NameList list = NameList::of(names(count), inLines ? NameList::Layout::Lines : NameList::Layout::Inline);
    QCOMPARE(list.shown, shown);
    // Splitting an empty string would yield one empty line, so empty details count as zero lines.
    const QStringList details = list.details.isEmpty() ? QStringList() : list.details.split('\n');
    QCOMPARE(details.size(), detailLines);
    if (detailLines) {
        QCOMPARE(details.first(), QStringLiteral("GHOST/i000000"));
        QCOMPARE(details.last(), detailEnd);
    }
}

void tst_NameList::countIsInTheUsersLanguage_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("inSentence");
    QTest::addColumn<QString>("inLines");
    // The count is grouped as each locale writes numbers: a narrow no-break space in French, a
    // no-break space in Portuguese, and a dot in German, Italian and Spanish.
    QTest::newRow("en") << "english" << "en_US" << "A, B, C, D …and 19,596 more" << "A\nB\nC\nD\n…and 19,596 more";
    QTest::newRow("fr") << "french" << "fr_FR" << QString("A, B, C, D …et 19\u202f596 autres")
                        << QString("A\nB\nC\nD\n…et 19\u202f596 autres");
    QTest::newRow("de") << "german" << "de_DE" << "A, B, C, D …und 19.596 weitere" << "A\nB\nC\nD\n…und 19.596 weitere";
    QTest::newRow("it") << "italian" << "it_IT" << "A, B, C, D …e altri 19.596" << "A\nB\nC\nD\n…e altri 19.596";
    QTest::newRow("pt") << "portuguese" << "pt_PT" << QString("A, B, C, D …e mais 19\u00a0596")
                        << QString("A\nB\nC\nD\n…e mais 19\u00a0596");
    QTest::newRow("es") << "spanish" << "es_ES" << "A, B, C, D …y 19.596 más" << "A\nB\nC\nD\n…y 19.596 más";
}

void tst_NameList::countIsInTheUsersLanguage()
{
    QFETCH(QString, resource);
    QFETCH(QString, locale);
    QFETCH(QString, inSentence);
    QFETCH(QString, inLines);
    QTranslator translator;
    QVERIFY(translator.load(":/strings/" + resource));
    QCoreApplication::installTranslator(&translator);
    QLocale::setDefault(QLocale(locale));
    QStringList many{"A", "B", "C", "D"};
    // A to D plus 19,596 generated names make 19,600, so both layouts show A to D and count the
    // other 19,596.
    many += names(19596);
    QCOMPARE(NameList::of(many, NameList::Layout::Inline).shown, inSentence);
    QCOMPARE(NameList::of(many, NameList::Layout::Lines).shown, inLines);
    QCoreApplication::removeTranslator(&translator);
}

QTEST_GUILESS_MAIN(tst_NameList)
#include "tst_namelist.moc"
