#include "dialogtestenv.h"
#include "globals.h"
#include "modalcloser.h"
#include "optionmodel.h"
#include "startup.h"
#include "tab.h"
#include "velbuttongroup.h"
#include "veldialog.h"
#include "widgetfinder.h"

#include <QtTest>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTranslator>

#include <clocale>

// Button groups and paired values in every language of ours, against PPDs
// without translations, translated in our words and in other words: what a
// user sees and stores must not depend on the language.
class tst_LocalisedPpd : public QObject
{
    Q_OBJECT

private slots:
    void init() { env.start("qblang"); }
    void cleanup();
    void buttonGroupsStoreWhatEnglishStores_data();
    void buttonGroupsStoreWhatEnglishStores();

private:
    DialogTestEnv env;
    QByteArray m_lcAll = qgetenv("LC_ALL");
    QByteArray m_lang = qgetenv("LANG");
};

namespace {

struct GroupCase
{
    const char *page;
    const char *name;      // accessible name; empty for the Imaging page's colour group
    const char *keyword;
    int shown;             // the button of the PPD default
    int clicked;           // -1: follows another group
    int stored;            // the button a new dialog shows after Apply
};

// Every fixture defaults to the second button of each group.
const GroupCase kGroups[] = {
    {"GeneralTab", "butGroupCol", "Coll", 1, 0, 0},
    {"GeneralTab", "butGroupDuplex", "Duplex", 1, 2, 2},
    {"GeneralTab", "butGroupColorModelGeneral", "ColorModel", 1, 0, 0},
    {"ImagingTab", "", "ColorModel", 1, -1, 0},
    {"ImagingTab", "butGroupEcop", "Ecop", 1, 0, 0},
    {"FinishingTab", "butGroupSep", "Sep", 1, 2, 2},
    {"FinishingTab", "butGroupRot", "Rotate", 1, 0, 0},
    {"BookletTab", "butGroupZVBooklet", "ZVBooklet", 1, 2, 2},
};

// What English stores for those clicks, stapling left off.
const QMap<QString, QString> kStored{{"Coll", "False"},   {"Duplex", "DuplexTumble"}, {"ColorModel", "CMYK"},
                                     {"Ecop", "Off"},     {"Sep", "Rot"},             {"Rotate", "Off"},
                                     {"ZVBooklet", "Right"}, {"Stpl", "None"},        {"Scnt", "None"}};

Tab *pageOf(VelDialog &dialog, const char *className)
{
    for (Tab *page : dialog.pageList()) {
        if (qstrcmp(page->metaObject()->className(), className) == 0)
            return page;
    }
    return nullptr;
}

VelButtonGroup *groupOf(VelDialog &dialog, const GroupCase &group)
{
    Tab *page = pageOf(dialog, group.page);
    if (!page)
        return nullptr;
    for (VelButtonGroup *found : page->findChildren<VelButtonGroup *>()) {
        const bool colour = qstrlen(group.name) == 0 && found->accessibleName() != QLatin1String("butGroupEcop");
        if (colour || found->accessibleName() == QLatin1String(group.name))
            return found;
    }
    return nullptr;
}

} // namespace

void tst_LocalisedPpd::cleanup()
{
    qputenv("LC_ALL", m_lcAll);
    qputenv("LANG", m_lang);
    setlocale(LC_ALL, "C");
    setlocale(LC_ALL, "");
    env.finish();
}

void tst_LocalisedPpd::buttonGroupsStoreWhatEnglishStores_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("ppd");
    for (const char *locale : {"en_US", "fr_FR", "de_DE", "it_IT", "pt_PT", "es_ES"}) {
        for (const char *ppd : {"velmora-groups.ppd", "velmora-groups-ours.ppd", "velmora-groups-other.ppd"})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(locale), QLatin1String(ppd))))
                << locale << ppd;
    }
}

void tst_LocalisedPpd::buttonGroupsStoreWhatEnglishStores()
{
    QFETCH(QString, locale);
    QFETCH(QString, ppd);
    const bool sameWords = locale.startsWith("en") || ppd.endsWith("-ours.ppd");
    // The PPD's translations follow the environment, ours the translator. The
    // C locale again first, as in a process started in that environment (no
    // such locale is installed here, so the environment decides).
    qputenv("LC_ALL", (locale + ".UTF-8").toUtf8());
    qputenv("LANG", (locale + ".UTF-8").toUtf8());
    setlocale(LC_ALL, "C");
    setlocale(LC_ALL, "");
    QTranslator translator;
    installTranslation(translator, locale);
    const QString queue = TestQueues::uniqueName("qb_lang");
    QVERIFY(env.queues->add(queue, qEnvironmentVariable("QB_FIXTURES") + "/ppd/" + ppd));

    {
        VelDialog dialog;
        ModalCloser closer;
        QVERIFY(DialogTestEnv::choose(dialog, queue));
        for (const GroupCase &group : kGroups) {
            VelButtonGroup *buttons = groupOf(dialog, group);
            QVERIFY2(buttons, group.keyword);
            QVERIFY2(buttons->checkedIndex() == group.shown,
                     qPrintable(QStringLiteral("%1 shows %2").arg(group.keyword, buttons->checkedName())));
            // The row tests what it claims: names and PPD texts agree exactly
            // in English and in our wording, and nowhere else.
            const zChoice *choice = currentOptionModel->option(group.keyword)->choices().value(group.shown);
            QVERIFY(choice);
            QCOMPARE(choice->text() == buttons->checkedName(), sameWords);
        }
        // Stapling is off: its combo boxes offer only what switching it on gives.
        for (const char *name : {"cmbBxStpl", "cmbBxScnt"}) {
            QComboBox *combo = DialogTestEnv::combo(dialog, name);
            QVERIFY2(combo && combo->count() == 2, name);
        }
        for (const GroupCase &group : kGroups) {
            if (group.clicked >= 0)
                groupOf(dialog, group)->buttonAt(group.clicked)->click();
        }
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Apply)->click();
        QVERIFY(DialogTestEnv::settle(dialog));
        QCOMPARE(closer.seen.size(), 1);
    }

    const QMap<QString, QString> listed = DialogTestEnv::listedDefaultsOf(queue);
    QMap<QString, QString> stored;
    for (const QString &keyword : kStored.keys())
        stored.insert(keyword, listed.value(keyword));
    QStringList differ;
    for (auto it = kStored.cbegin(); it != kStored.cend(); ++it) {
        if (stored.value(it.key()) != it.value())
            differ << QStringLiteral("%1=%2 (English stores %3)").arg(it.key(), stored.value(it.key()), it.value());
    }
    QVERIFY2(differ.isEmpty(), qPrintable(differ.join(", ")));

    VelDialog again;
    QVERIFY(DialogTestEnv::choose(again, queue));
    for (const GroupCase &group : kGroups) {
        VelButtonGroup *buttons = groupOf(again, group);
        QVERIFY2(buttons->checkedIndex() == group.stored,
                 qPrintable(QStringLiteral("%1 shows %2 after Apply").arg(group.keyword, buttons->checkedName())));
    }
    QCoreApplication::removeTranslator(&translator);
}

QTEST_MAIN(tst_LocalisedPpd)
#include "tst_localisedppd.moc"
