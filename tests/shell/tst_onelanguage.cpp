/*
 * Checks that the application shows one language throughout its window, whichever locale variables
 * choose it. The choice rows call chooseLocale directly on values of LC_ALL, LANGUAGE, LC_MESSAGES
 * and LANG and compare the locale it returns. The window rows rerun this same executable with a
 * rebuilt environment; main then sees the queue variable and runs showTexts instead of the tests.
 * That child starts as the application does, opens the dialog on the queue added in initTestCase
 * and prints key and text pairs, which the parent compares with the kTexts row of the expected
 * language.
 */
#include "dialogtestenv.h"
#include "privatelocale.h"
#include "profilesavedialog.h"
#include "startup.h"
#include "tab.h"
#include "veldialog.h"
#include "veltabwidget.h"

#include <QtTest>

#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTextEdit>
#include <QTranslator>

#include <clocale>
#include <cstdio>
#include <locale.h>
#include <memory>

namespace {

// Set only in a child started by oneLanguageInTheWindow, where it carries the queue name; main
// checks it first, so its presence decides whether the process is a test run or a child that
// prints texts.
const char kShowQueue[] = "QB_SHOW_QUEUE";

// The menu a right click on the multi-line field opens, its entries joined
// by '|' without their shortcuts and mnemonics.
QString textFieldMenu(QTextEdit *field)
{
    // The click goes to the viewport, which receives a text edit's mouse events, at its centre
    // mapped into window coordinates because the QWindow overload of mouseClick takes positions
    // relative to the top-level window.
    QWidget *viewport = field->viewport();
    const QPoint inWindow = viewport->mapTo(viewport->window(), viewport->rect().center());
    QTest::mouseClick(viewport->window()->windowHandle(), Qt::RightButton, Qt::NoModifier, inWindow);
    // The menu is read back as the active popup; if none is open, the returned "no menu" can never
    // equal an expected entry list, so the parent's comparison fails showing that text.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return QStringLiteral("no menu");
    QStringList entries;
    // Separators are skipped, and each text is cut at the tab before its shortcut and loses its
    // ampersands: "&Undo\tCtrl+Z" becomes "Undo".
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator())
            entries.append(action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')));
    }
    // Closing the popup leaves no menu open above the dialog while the message box and the output
    // follow.
    menu->close();
    return entries.join(QLatin1Char('|'));
}

// What the General page and text fields show, one "key<TAB>text" line each:
// the page's title (our catalogue), the media type caption and choice (the
// PPD's translations), the context menus of a line and of the profile's
// description and a box's details button (Qt's own texts) and a number.
int showTexts(int argc, char **argv, const QString &queue)
{
    // The start-up of the application, step by step.
    settleLanguage();
    // Built only after settleLanguage, so whatever it settles is in place when QApplication starts
    // and when QLocale::system is asked for the name the translation is installed under.
    QApplication app(argc, argv);
    QTranslator translator;
    installTranslation(translator, QLocale::system().name());

    VelDialog dialog;
    // Each early return has its own code so that the parent's failure message tells which step
    // failed: 3 no queue, 4 no General page, 5 no caption or choice, 6 the save dialog never
    // exposed.
    if (!DialogTestEnv::choose(dialog, queue))
        return 3;
    Tab *general = nullptr;
    for (Tab *page : dialog.pageList()) {
        if (qstrcmp(page->metaObject()->className(), "GeneralTab") == 0)
            general = page;
    }
    if (!general)
        return 4;
    QLabel *caption = nullptr;
    for (QLabel *label : general->findChildren<QLabel *>()) {
        if (label->accessibleName() == QLatin1String("lblMediaType"))
            caption = label;
    }
    QComboBox *choice = DialogTestEnv::combo(dialog, QStringLiteral("cmbBxMediaType"));
    if (!caption || !choice)
        return 5;
    auto *field = new QLineEdit(&dialog);
    // createStandardContextMenu hands the menu to the caller, so the unique_ptr deletes it when
    // showTexts returns.
    const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    QString selectAll;
    // Known by its shortcut, which Qt writes after a tab.
    const QString shortcut = QKeySequence(QKeySequence::SelectAll).toString(QKeySequence::NativeText);
    // The entry is found by its shortcut rather than its text, since the text is what is being
    // tested; the entry whose part after the tab is exactly the native Select All sequence gives
    // its part before the tab, and with no such entry selectAll stays empty.
    for (QAction *action : menu->actions()) {
        if (action->text().section(QLatin1Char('\t'), 1) == shortcut)
            selectAll = action->text().section(QLatin1Char('\t'), 0, 0);
    }
    // The profile's description, right-clicked as a user does.
    ProfileSaveDialog save(&dialog, nullptr);
    // The qualified call runs QWidget's own show, not any show that ProfileSaveDialog declares
    // itself.
    save.QWidget::show();
    // The right click is sent through the dialog's window handle, which must be exposed first;
    // return 6 marks that it never was.
    if (!QTest::qWaitForWindowExposed(&save))
        return 6;
    const QString textMenu = textFieldMenu(save.findChild<QTextEdit *>());
    save.hide();
    // setDetailedText makes the box add its details button; every push button's text is appended
    // in child order, and the parent compares the whole string, so the text of any other button
    // would make it differ from the details entry of kTexts.
    QMessageBox box(&dialog);
    box.setDetailedText(QStringLiteral("details"));
    QString details;
    for (QPushButton *button : box.findChildren<QPushButton *>())
        details += button->text();
    // The number line shows the default QLocale's decimal separator: 2.5 gives "2,5" in the
    // French, German, Italian, Portuguese and Spanish rows and "2.5" in English.
    const QStringList lines{
        QStringLiteral("tab\t") + dialog.tabs()->tabText(dialog.tabs()->indexOf(general)),
        QStringLiteral("caption\t") + caption->text(),
        QStringLiteral("choice\t") + choice->currentText(),
        QStringLiteral("selectAll\t") + selectAll,
        QStringLiteral("textMenu\t") + textMenu,
        QStringLiteral("details\t") + details,
        QStringLiteral("number\t") + QLocale().toString(2.5),
    };
    // Lines are joined without a trailing newline; the parent splits the output at each newline
    // and each line at its first tab, so a text holding a newline would be cut.
    std::fputs(lines.join(QLatin1Char('\n')).toUtf8().constData(), stdout);
    return 0;
}

// One language's expected window texts, found by the language code a window row expects; every
// field but caption must equal the child's output exactly.
struct LanguageTexts
{
    const char *language;
    const char *tab;
    const char *caption; // the caption starts with it
    const char *choice;
    const char *selectAll;
    const char *textMenu;
    const char *details;
    const char *number;
};

// One row per language the window rows may expect; a row naming any other code fails at
// QVERIFY(expected).
const LanguageTexts kTexts[] = {
    {"en", "Basic", "Media Type", "Plain paper", "Select All", "Undo|Redo|Cut|Copy|Paste|Delete|Select All",
     "Show Details...", "2.5"},
    {"fr", "Général", "Type de support", "Papier ordinaire", "Tout sélectionner",
     "Annuler|Rétablir|Couper|Copier|Coller|Supprimer|Tout sélectionner", "Montrer les détails...", "2,5"},
    {"de", "Allgemein", "Medientyp", "Normalpapier", "Alles auswählen",
     "Rückgängig|Wiederherstellen|Ausschneiden|Kopieren|Einfügen|Löschen|Alles auswählen", "Details einblenden...",
     "2,5"},
    {"it", "Di base", "Tipo di supporto", "Carta comune", "Seleziona tutto",
     "Annulla|Rifai|Taglia|Copia|Incolla|Elimina|Seleziona tutto", "Mostra dettagli...", "2,5"},
    {"pt", "Básico", "Tipo de suporte", "Papel normal", "Selecionar tudo",
     "Anular|Refazer|Cortar|Copiar|Colar|Eliminar|Selecionar tudo", "Mostrar detalhes...", "2,5"},
    {"es", "Básico", "Tipo de soporte", "Papel normal", "Seleccionar todo",
     "Deshacer|Rehacer|Cortar|Copiar|Pegar|Borrar|Seleccionar todo", "Mostrar los detalles...", "2,5"},
};

} // namespace

// The language the application starts in, as a user sees it: our texts, the
// PPD's and Qt's own all in one language, whichever variables choose it.
class tst_OneLanguage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { env.finish(); }
    void choice_data();
    void choice();
    void oneLanguageInTheWindow_data();
    void oneLanguageInTheWindow();

private:
    DialogTestEnv env;
    QString m_queue;
};

// The queue exists for the whole run, so every window row's child opens the same queue;
// cleanupTestCase ends the environment only after all rows.
void tst_OneLanguage::initTestCase()
{
    env.start("qbonelang");
    m_queue = TestQueues::uniqueName("qb_onelang");
    QVERIFY(env.queues->add(m_queue, qEnvironmentVariable("QB_FIXTURES") + "/ppd/velmora-basic-color.ppd"));
}

void tst_OneLanguage::choice_data()
{
    // Each row gives the values of LC_ALL, LANGUAGE, LC_MESSAGES and LANG, an empty array for an
    // unset one, and the locale chooseLocale must return.
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QByteArray>("lcMessages");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QByteArray>("chosen");
    // LANGUAGE wins over the messages locale unless that is the plain C one.
    QTest::newRow("LANGUAGE over LC_ALL") << QByteArray("it_IT.UTF-8") << QByteArray("fr") << QByteArray("de_DE")
                                          << QByteArray("es_ES") << QByteArray("fr");
    QTest::newRow("LC_ALL without LANGUAGE") << QByteArray("it_IT.UTF-8") << QByteArray() << QByteArray("de_DE")
                                             << QByteArray("es_ES") << QByteArray("it_IT.UTF-8");
    QTest::newRow("C.UTF-8 reads LANGUAGE") << QByteArray("C.UTF-8") << QByteArray("de") << QByteArray()
                                            << QByteArray() << QByteArray("de");
    QTest::newRow("LANG=C ignores LANGUAGE") << QByteArray() << QByteArray("de") << QByteArray() << QByteArray("C")
                                             << QByteArray("C");
    QTest::newRow("LC_MESSAGES=C ignores LANGUAGE") << QByteArray() << QByteArray("fr:en") << QByteArray("C")
                                                    << QByteArray("fr_FR.UTF-8") << QByteArray("C");
    QTest::newRow("LC_ALL=POSIX ignores LANGUAGE") << QByteArray("POSIX") << QByteArray("es") << QByteArray("de_DE")
                                                   << QByteArray("de_DE") << QByteArray("C");
    QTest::newRow("no messages locale ignores LANGUAGE") << QByteArray() << QByteArray("fr") << QByteArray()
                                                         << QByteArray() << QByteArray("C");
    QTest::newRow("LANGUAGE before LC_MESSAGES") << QByteArray() << QByteArray("fr") << QByteArray("de_DE")
                                                 << QByteArray("es_ES") << QByteArray("fr");
    // nl is skipped as a language we have no texts for, so pt_BR, the next entry, is chosen over
    // LANG's de_DE and the later fr.
    QTest::newRow("first entry we have") << QByteArray() << QByteArray("nl:pt_BR:fr") << QByteArray()
                                         << QByteArray("de_DE.UTF-8") << QByteArray("pt_BR");
    QTest::newRow("empty entries skipped") << QByteArray() << QByteArray("::es") << QByteArray() << QByteArray("de_DE")
                                           << QByteArray("es");
    QTest::newRow("English is ours") << QByteArray() << QByteArray("en_GB:fr") << QByteArray() << QByteArray("de_DE")
                                     << QByteArray("en_GB");
    // Where we keep Qt's choice and gettext differs: English first is English
    // (a gettext program without an English catalogue shows French).
    QTest::newRow("LANGUAGE=en:fr is English") << QByteArray() << QByteArray("en:fr") << QByteArray()
                                               << QByteArray("de_DE.UTF-8") << QByteArray("en");
    // gettext shows English here; we show the messages locale's language.
    QTest::newRow("no entry we have") << QByteArray() << QByteArray("xx:nl") << QByteArray() << QByteArray("de_DE")
                                      << QByteArray("de_DE");
    QTest::newRow("LC_MESSAGES before LANG") << QByteArray() << QByteArray() << QByteArray("en") << QByteArray("de_DE")
                                             << QByteArray("en");
    QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << QByteArray() << QByteArray("C");
}

void tst_OneLanguage::choice()
{
    QFETCH(QByteArray, lcAll);
    QFETCH(QByteArray, language);
    QFETCH(QByteArray, lcMessages);
    QFETCH(QByteArray, lang);
    QFETCH(QByteArray, chosen);
    // chooseLocale takes the four raw values in that order, so these rows test the choice alone,
    // without setting the environment or starting an application.
    QCOMPARE(chooseLocale(lcAll, language, lcMessages, lang), chosen);
}

void tst_OneLanguage::oneLanguageInTheWindow_data()
{
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QString>("language");
    // Made for the run with localedef, so that glibc finds it installed.
    QTest::addColumn<QString>("madeLocale");
    QTest::addColumn<QByteArray>("ungenerated"); // a locale the row needs missing from the machine
    QTest::newRow("LANGUAGE over LANG") << QStringList{"LANG=en_US.UTF-8", "LANGUAGE=fr"} << "fr" << QString() << QByteArray();
    QTest::newRow("LANGUAGE without ours") << QStringList{"LANG=en_US.UTF-8", "LANGUAGE=xx"} << "en" << QString() << QByteArray();
    QTest::newRow("LANGUAGE's first of ours") << QStringList{"LANG=de_DE.UTF-8", "LANGUAGE=xx:es:fr"} << "es" << QString() << QByteArray();
    QTest::newRow("LANGUAGE over LC_ALL") << QStringList{"LC_ALL=it_IT.UTF-8", "LANGUAGE=fr"} << "fr" << QString() << QByteArray();
    QTest::newRow("C.UTF-8 reads LANGUAGE") << QStringList{"LC_ALL=C.UTF-8", "LANGUAGE=de"} << "de" << QString() << QByteArray();
    QTest::newRow("LANG=C ignores LANGUAGE") << QStringList{"LANG=C", "LANGUAGE=de"} << "en" << QString() << QByteArray();
    QTest::newRow("LC_MESSAGES=C ignores LANGUAGE")
        << QStringList{"LANG=fr_FR.UTF-8", "LANGUAGE=fr:en", "LC_MESSAGES=C"} << "en" << QString() << QByteArray();
    QTest::newRow("LC_ALL") << QStringList{"LC_ALL=it"} << "it" << QString() << QByteArray();
    QTest::newRow("LC_MESSAGES over LANG") << QStringList{"LC_MESSAGES=en", "LANG=de_DE.UTF-8"} << "en" << QString() << QByteArray();
    QTest::newRow("LC_NUMERIC chooses no words") << QStringList{"LC_NUMERIC=de_DE.UTF-8", "LANG=en_GB.UTF-8"} << "en" << QString() << QByteArray();
    QTest::newRow("German") << QStringList{"LANG=de_DE.UTF-8"} << "de" << QString() << QByteArray();
    QTest::newRow("European Portuguese") << QStringList{"LANG=pt_PT.UTF-8"} << "pt" << QString() << QByteArray();
    QTest::newRow("French") << QStringList{"LANG=fr_FR.UTF-8"} << "fr" << QString() << QByteArray();
    QTest::newRow("Spanish") << QStringList{"LANG=es_ES.UTF-8"} << "es" << QString() << QByteArray();
    // A modifier is no part of the language CUPS is asked in.
    for (const char *language : {"de_DE", "fr_FR", "it_IT", "es_ES", "pt_PT"}) {
        // For "de_DE@euro" the code is its first two letters, "de"; each language gets one row
        // with the locale made for the run and one without, and both must show the same language.
        const QString euro = QLatin1String(language) + QLatin1String("@euro");
        const QString code = euro.left(2);
        QTest::addRow("LANG=%s, installed", qPrintable(euro)) << QStringList{"LANG=" + euro} << code << euro << QByteArray();
        QTest::addRow("LANG=%s, not installed", qPrintable(euro)) << QStringList{"LANG=" + euro} << code << QString() << QByteArray();
    }
    QTest::newRow("LC_ALL with a modifier") << QStringList{"LC_ALL=de_DE@euro"} << "de" << "de_DE@euro" << QByteArray();
    QTest::newRow("codeset and modifier") << QStringList{"LANG=fr_FR.ISO-8859-15@euro"} << "fr" << QString() << QByteArray();
    // Where we keep Qt's choice and gettext differs (it shows English in each).
    QTest::newRow("LANGUAGE only of languages we lack")
        << QStringList{"LANG=de_DE.UTF-8", "LANGUAGE=nl:xx"} << "de" << QString() << QByteArray();
    QTest::newRow("messages locale not generated")
        << QStringList{"LANG=it_IT.UTF-8"} << "it" << QString() << QByteArray("it_IT.UTF-8");
    QTest::newRow("LANGUAGE=en:fr") << QStringList{"LANG=fr_FR.UTF-8", "LANGUAGE=en:fr"} << "en" << QString()
                                    << QByteArray();
}

void tst_OneLanguage::oneLanguageInTheWindow()
{
    QFETCH(QStringList, variables);
    QFETCH(QString, language);
    QFETCH(QString, madeLocale);
    QFETCH(QByteArray, ungenerated);
    if (!ungenerated.isEmpty()) {
        // A row that needs a locale missing from the machine is skipped where newlocale can load
        // it for LC_MESSAGES, since the row's case cannot arise there.
        const locale_t generated = newlocale(LC_MESSAGES_MASK, ungenerated.constData(), locale_t(nullptr));
        if (generated) {
            freelocale(generated);
            QSKIP("the locale is generated on this machine");
        }
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Every variable starting with LC_ or LANG is removed, which takes LANGUAGE too, so only the
    // row's variables choose the child's language.
    for (const QString &name : environment.keys()) {
        if (name.startsWith(QLatin1String("LC_")) || name.startsWith(QLatin1String("LANG")))
            environment.remove(name);
    }
    PrivateLocales locales;
    if (!madeLocale.isEmpty()) {
        QString error;
        // The locale is made from the name before the modifier, for "de_DE@euro" from "de_DE", in
        // ISO-8859-15, and LOCPATH makes glibc in the child look for it in the private directory.
        QVERIFY2(locales.make(madeLocale, madeLocale.section(QLatin1Char('@'), 0, 0), QStringLiteral("ISO-8859-15"),
                              &error),
                 qPrintable(error));
        environment.insert(QStringLiteral("LOCPATH"), locales.path());
    }
    // Each variable splits at its first '=', so a value may itself hold '='.
    for (const QString &variable : variables)
        environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
    environment.insert(QLatin1String(kShowQueue), m_queue);
    QProcess child;
    child.setProcessEnvironment(environment);
    // The child is this very executable with no arguments; the queue variable makes its main run
    // showTexts instead of the tests.
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(child.waitForFinished(120000));
    // 3: the queue was not listed.
    QVERIFY2(child.exitCode() == 0,
             qPrintable(QStringLiteral("exit %1: %2").arg(child.exitCode()).arg(QString::fromLocal8Bit(child.readAllStandardError()))));

    QMap<QString, QString> shown;
    // A line is split at its first tab only; everything after it, tabs included, is the text.
    for (const QString &line : QString::fromUtf8(child.readAllStandardOutput()).split('\n'))
        shown.insert(line.section('\t', 0, 0), line.section('\t', 1));
    const LanguageTexts *expected = nullptr;
    for (const LanguageTexts &texts : kTexts) {
        if (language == QLatin1String(texts.language))
            expected = &texts;
    }
    QVERIFY(expected);
    QCOMPARE(shown.value("tab"), QString::fromUtf8(expected->tab));
    // Only the caption is compared by its start, so whatever the caption carries after the media
    // type name does not matter.
    QVERIFY2(shown.value("caption").startsWith(QString::fromUtf8(expected->caption)), qPrintable(shown.value("caption")));
    QCOMPARE(shown.value("choice"), QString::fromUtf8(expected->choice));
    QCOMPARE(shown.value("selectAll"), QString::fromUtf8(expected->selectAll));
    QCOMPARE(shown.value("textMenu"), QString::fromUtf8(expected->textMenu));
    QCOMPARE(shown.value("details"), QString::fromUtf8(expected->details));
    QCOMPARE(shown.value("number"), QString::fromUtf8(expected->number));
}

int main(int argc, char **argv)
{
    // An empty value counts as unset, so the test run is chosen unless the parent passed a queue
    // name.
    const QByteArray queue = qgetenv(kShowQueue);
    if (!queue.isEmpty())
        return showTexts(argc, argv, QString::fromUtf8(queue));
    // A plain QTest run under its own QApplication; main is written out rather than made by
    // QTEST_MAIN because it must first choose between the two roles.
    QApplication app(argc, argv);
    tst_OneLanguage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_onelanguage.moc"
