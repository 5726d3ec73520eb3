#include "aboutdialog.h"
#include "globals.h"
#include "startup.h"
#include "telemetrydialog.h"
#include "testfiles.h"
#include "windowfont.h"

#include <QtTest>

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTranslator>

class tst_InfoDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void localeTables_data();
    void localeTables();
    void telemetryAnswer_data();
    void telemetryAnswer();
    void telemetryCancelStoresNothing();
    void aboutDialog();
    void licenseNamesWhatWeLink();
    void licenseResourcePerLanguage_data();
    void licenseResourcePerLanguage();
    void ownLinesTranslated_data();
    void ownLinesTranslated();
    void noticesKeepAddressesAndVersionsWhole_data();
    void noticesKeepAddressesAndVersionsWhole();

private:
    QString m_dir;
};

void tst_InfoDialogs::init()
{
    // USER is set before perUserDirectory is called, which ties the directory to this process. The
    // directory is then wiped, so each test starts with no Settings file.
    qputenv("USER", QStringLiteral("qbinfo-%1").arg(QCoreApplication::applicationPid()).toUtf8());
    m_dir = perUserDirectory();
    QDir(m_dir).removeRecursively();
}

void tst_InfoDialogs::cleanup()
{
    QDir(m_dir).removeRecursively();
}

void tst_InfoDialogs::localeTables_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("policy");
    // Locales with no table entry, such as nl_NL and C, fall back to English, and so does FR_fr in
    // the wrong case.
    QTest::newRow("en_GB") << "en_GB" << ":/strings/english" << ":/strings/policy";
    QTest::newRow("fr_FR") << "fr_FR" << ":/strings/french" << ":/strings/policy_fr";
    QTest::newRow("de_AT") << "de_AT" << ":/strings/german" << ":/strings/policy_de";
    QTest::newRow("it_IT") << "it_IT" << ":/strings/italian" << ":/strings/policy_it";
    QTest::newRow("pt_BR") << "pt_BR" << ":/strings/portuguese" << ":/strings/policy_pt";
    QTest::newRow("es_MX") << "es_MX" << ":/strings/spanish" << ":/strings/policy_es";
    QTest::newRow("nl_NL") << "nl_NL" << ":/strings/english" << ":/strings/policy";
    QTest::newRow("C") << "C" << ":/strings/english" << ":/strings/policy";
    QTest::newRow("upper case") << "FR_fr" << ":/strings/english" << ":/strings/policy";
}

void tst_InfoDialogs::localeTables()
{
    QFETCH(QString, locale);
    QFETCH(QString, translation);
    QFETCH(QString, policy);
    QCOMPARE(translationResource(locale), translation);
    QCOMPARE(TelemetryDialog::policyResource(locale), policy);
    // Both resources must exist, and the policy must hold more than 100 bytes, not merely be
    // present.
    QVERIFY(QFile::exists(translation));
    QFile text(policy);
    QVERIFY(text.open(QIODevice::ReadOnly));
    QVERIFY(text.size() > 100);
}

void tst_InfoDialogs::telemetryAnswer_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("presetYes");
    QTest::addColumn<bool>("chooseYes");
    QTest::addColumn<QByteArray>("after");
    // An empty before means no Settings file exists, and the dialog then presets Yes.
    QTest::newRow("first start, yes") << QByteArray() << true << true << QByteArray("Telemetry=True\n");
    QTest::newRow("first start, no") << QByteArray() << true << false << QByteArray("Telemetry=False\n");
    // "True" is one character shorter than "False", so the rewritten file must end exactly after
    // the new line.
    QTest::newRow("false to true leaves no stray byte")
        << QByteArray("Telemetry=False\n") << false << true << QByteArray("Telemetry=True\n");
    QTest::newRow("true to false") << QByteArray("Telemetry=True\n") << true << false << QByteArray("Telemetry=False\n");
    QTest::newRow("answer on a later line, other lines kept")
        << QByteArray("Other=1\nTelemetry=True\n") << true << false << QByteArray("Other=1\nTelemetry=False\n");
}

void tst_InfoDialogs::telemetryAnswer()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, presetYes);
    QFETCH(bool, chooseYes);
    QFETCH(QByteArray, after);

    // Only a non-empty before creates the directory and the file; mkdir must succeed because init
    // removed the directory.
    if (!before.isEmpty()) {
        QVERIFY(QDir().mkdir(m_dir));
        QVERIFY(writeBytes(m_dir + "Settings", before));
    }
    TelemetryDialog dialog;
    QRadioButton *yes = nullptr;
    QRadioButton *no = nullptr;
    // A radio button whose text starts with "Yes" is the yes choice, and any other radio button is
    // taken as no.
    for (QRadioButton *button : dialog.findChildren<QRadioButton *>())
        (button->text().startsWith("Yes") ? yes : no) = button;
    QVERIFY(yes && no);
    // exec() blocks, so this timer runs inside its loop to check the preset, make the choice, and
    // accept.
    QTimer::singleShot(0, &dialog, [&] {
        QCOMPARE(yes->isChecked(), presetYes);
        QCOMPARE(no->isChecked(), !presetYes);
        (chooseYes ? yes : no)->setChecked(true);
        dialog.accept();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(readBytes(m_dir + "Settings"), after);
}

void tst_InfoDialogs::telemetryCancelStoresNothing()
{
    TelemetryDialog dialog;
    // Rejecting at once must leave no Settings file behind.
    QTimer::singleShot(0, &dialog, &QDialog::reject);
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(!QFile::exists(m_dir + "Settings"));
    // The policy text is filled in whether or not the dialog is accepted.
    QVERIFY(!dialog.findChild<QTextEdit *>()->toPlainText().isEmpty());
}

void tst_InfoDialogs::aboutDialog()
{
    AboutDialog about;
    QStringList texts;
    // Only the direct-child button box is read, so buttons in any nested box are not counted.
    for (QAbstractButton *button :
         about.findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly)->buttons())
        texts << button->text();
    // Sorted, so the check does not depend on the order of the buttons.
    texts.sort();
    QCOMPARE(texts, (QStringList{"Close", "Data collection...", "Legal notices..."}));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(about.minimumSize(), about.maximumSize());
    const QPixmap picture = about.paintAboutPicture();
    QCOMPARE(picture.size(), QSize(483, 310));
}

void tst_InfoDialogs::licenseNamesWhatWeLink()
{
    const QString text = LicenseDialog::loadLicenseText();
    for (const char *name : {"Qt", "CUPS", "OpenSSL", "Apache License", "Lesser General Public License"})
        QVERIFY2(text.contains(QLatin1String(name)), name);
    LicenseDialog dialog;
    // The view gives its no-break spaces back as plain ones.
    QCOMPARE(dialog.findChild<QTextEdit *>()->toPlainText(), QString(text).replace(QChar::Nbsp, QLatin1Char(' ')));
}

void tst_InfoDialogs::licenseResourcePerLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("notice"); // the maker's rights, the text's first line
    QTest::newRow("en_US") << "en_US" << "Copyright © 2026 Velmora. All rights reserved.";
    QTest::newRow("fr_FR") << "fr_FR" << "Copyright © 2026 Velmora. Tous droits réservés.";
    QTest::newRow("de_AT") << "de_AT" << "Copyright © 2026 Velmora. Alle Rechte vorbehalten.";
    QTest::newRow("it_IT") << "it_IT" << "Copyright © 2026 Velmora. Tutti i diritti riservati.";
    QTest::newRow("pt_PT") << "pt_PT" << "© 2026 Velmora. Todos os direitos reservados.";
    QTest::newRow("es_ES") << "es_ES" << "© 2026 Velmora. Todos los derechos reservados.";
    QTest::newRow("nl_NL falls back") << "nl_NL" << "Copyright © 2026 Velmora. All rights reserved.";
}

// The legal text is the resource ":/strings/license", in the language the
// windows speak: the maker's rights first, then the notices of what we link.
void tst_InfoDialogs::licenseResourcePerLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, notice);
    // The default locale is saved before installTranslation changes it. The guard restores the
    // locale and removes the translator on any exit, including a failed check.
    const QLocale before;
    QTranslator translator;
    installTranslation(translator, locale);
    const auto restore = qScopeGuard([&] {
        QCoreApplication::removeTranslator(&translator);
        QLocale::setDefault(before);
    });
    // The Qt resource system picks the language variant of this one path from the default locale,
    // which is why the locale is switched around it.
    QFile file(QStringLiteral(":/strings/license"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(file.readAll());
    // section(..., 0, 0) is the first line; nl_NL has no variant of its own and gets the English
    // text.
    QCOMPARE(text.section(QLatin1Char('\n'), 0, 0), notice);
    for (const char *kept : {"OpenSSL", "SSLeay", "Copyright © 1995-1998 Eric A. Young, Tim J. Hudson.",
                             "Apache License, Version 2.0", "GNU Lesser General Public License"})
        QVERIFY2(text.contains(QString::fromUtf8(kept)), kept);
    // The dialog's loader must return the same file that the raw resource read gives.
    QCOMPARE(LicenseDialog::loadLicenseText(), text);
}

void tst_InfoDialogs::ownLinesTranslated_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("introduction"); // its start
    QTest::newRow("english") << "english" << "en_US" << "Copyright © 2026 Velmora. All rights reserved."
                             << "Quillboard is built with";
    QTest::newRow("french") << "french" << "fr_FR" << "Copyright © 2026 Velmora. Tous droits réservés."
                            << "Quillboard est conçu avec";
    QTest::newRow("german") << "german" << "de_DE" << "Copyright © 2026 Velmora. Alle Rechte vorbehalten."
                            << "Quillboard verwendet";
    QTest::newRow("italian") << "italian" << "it_IT" << "Copyright © 2026 Velmora. Tutti i diritti riservati."
                             << "Quillboard è realizzato";
    QTest::newRow("portuguese") << "portuguese" << "pt_PT" << "© 2026 Velmora. Todos os direitos reservados."
                                << "O Quillboard é feito";
    QTest::newRow("spanish") << "spanish" << "es_ES" << "© 2026 Velmora. Todos los derechos reservados."
                             << "Quillboard se ha creado";
}

// Our own lines of the legal notices (the introduction and each licence's
// summary) and the About picture's rights notice speak the user's language;
// copyright lines, licence names and addresses stay as their authors wrote them.
void tst_InfoDialogs::ownLinesTranslated()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, locale);
    QFETCH(QString, notice);
    QFETCH(QString, introduction);
    const QLocale before;
    // The locale is set to English first, to record the reference picture and paragraphs before
    // switching language.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QImage english = AboutDialog().paintAboutPicture().toImage();
    const QStringList englishParagraphs = LicenseDialog::loadLicenseText().split("\n\n");
    // As the application speaks a language: its catalogue and its locale.
    QTranslator translator;
    installTranslation(translator, locale);
    const QString text = LicenseDialog::loadLicenseText();
    const QImage shown = AboutDialog().paintAboutPicture().toImage();
    // Everything that depends on language is built before this point, so the translator and locale
    // are restored before any check runs.
    QCoreApplication::removeTranslator(&translator);
    QLocale::setDefault(before);

    // Paragraphs are split at blank lines: 0 is the rights notice, 1 the introduction, and from
    // index 2 on they come in pairs of heading and summary.
    const QStringList paragraphs = text.split("\n\n");
    QCOMPARE(paragraphs.value(0), notice);
    QVERIFY2(paragraphs.value(1).startsWith(introduction), qPrintable(paragraphs.value(1)));
    QVERIFY(text.contains("Apache License, Version 2.0"));
    // Each section: its heading and copyright lines, then our summary of it.
    QCOMPARE(paragraphs.size(), englishParagraphs.size());
    QVERIFY(paragraphs.size() > 2);
    // The step is two: i is a heading paragraph and i + 1 is its summary.
    for (int i = 2; i < paragraphs.size(); i += 2) {
        const QStringList heading = paragraphs.at(i).split('\n');
        const QStringList englishHeading = englishParagraphs.at(i).split('\n');
        QCOMPARE(heading.mid(3), englishHeading.mid(3)); // the copyright lines
        // The heading's second line names a linked component or a licence.
        QVERIFY2(heading.value(1).contains(QRegularExpression("Qt|CUPS|OpenSSL|License")), qPrintable(heading.value(1)));
        const QString summary = paragraphs.value(i + 1);
        // A summary differs from the English one exactly when the catalogue is not English.
        QCOMPARE(summary != englishParagraphs.value(i + 1), catalogue != "english");
        // No summary may contain a '%', translated or not.
        QVERIFY2(!summary.contains('%'), qPrintable(summary));
    }
    for (const char *kept : {"Copyright © 2020-2024 by OpenPrinting.", "Eric A. Young, Tim J. Hudson.",
                             "https://www.apache.org/licenses/LICENSE-2.0.",
                             "https://www.gnu.org/licenses/lgpl-3.0.html.", "GNU Lesser General Public License"})
        QVERIFY2(text.contains(QString::fromUtf8(kept)), kept);
    // The picture's notice line, below the version, is drawn anew.
    const QRect noticeLine(120, 225, 363, 20);
    // The strip differs from the English picture exactly when a translation is used. It runs from
    // x 120 to the picture's right edge, since 120 + 363 = 483.
    QCOMPARE(shown.copy(noticeLine) == english.copy(noticeLine), catalogue == "english");
}

void tst_InfoDialogs::noticesKeepAddressesAndVersionsWhole_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QFont>("font");
    for (const char *locale : {"en_US", "fr_FR", "de_DE", "it_IT", "pt_PT", "es_ES"}) {
        // Each locale runs twice, with the window font and with 12 pt Sans Serif, so line breaking
        // is checked at two text sizes.
        QTest::addRow("%s, window font", locale) << QString::fromLatin1(locale) << windowFont();
        QTest::addRow("%s, 12 pt", locale) << QString::fromLatin1(locale) << QFont(QStringLiteral("Sans Serif"), 12);
    }
}

// As the legal notices lay out in their dialog: no address broken across
// lines, no word of the sentence that names it left alone on the line above
// it, and no version number carried away from the word "version".
void tst_InfoDialogs::noticesKeepAddressesAndVersionsWhole()
{
    QFETCH(QString, locale);
    QFETCH(QFont, font);
    const QFont oldFont = QApplication::font();
    QApplication::setFont(font);
    const auto restoreFont = qScopeGuard([&] { QApplication::setFont(oldFont); });
    const QLocale before;
    QTranslator translator;
    installTranslation(translator, locale);
    // The dialog is built while the translation is installed, so it takes that language; the
    // translator can be removed once the dialog exists.
    LicenseDialog dialog;
    QCoreApplication::removeTranslator(&translator);
    QLocale::setDefault(before);
    // Shown and exposed, so the text layouts have real line breaks to inspect.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTextDocument *document = dialog.findChild<QTextEdit *>()->document();
    // A stretch of a block's text that must sit on one line of it.
    QStringList broken;
    // to is one past the end, so the stretch's last character is at to - 1.
    auto onOneLine = [&](const QTextBlock &block, int from, int to) {
        const QTextLayout *layout = block.layout();
        if (layout->lineForTextPosition(from).lineNumber() != layout->lineForTextPosition(to - 1).lineNumber())
            broken << block.text().mid(from, to - from);
    };
    // An address runs up to the next whitespace, so any punctuation that follows it counts as part
    // of it.
    const QRegularExpression address(QStringLiteral("https?://\\S+"));
    // Covers the spellings of "version" in the tested languages, in any case; with Unicode
    // properties, \s also matches a no-break space.
    const QRegularExpression version(
        QStringLiteral("\\b(version|versão|versión|versione)\\s\\d+"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    int addresses = 0;
    int versions = 0;
    QStringList stranded;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // The loop step counts each address it checks.
        for (auto it = address.globalMatch(block.text()); it.hasNext(); ++addresses) {
            const auto match = it.next();
            onOneLine(block, match.capturedStart(), match.capturedEnd());
            // The line the address follows, in its block or the one before.
            const QTextLayout *layout = block.layout();
            const int line = layout->lineForTextPosition(match.capturedStart()).lineNumber();
            QTextBlock above = block;
            // On a block's first line, the line above is the last line of the previous block.
            QTextLine previous = line > 0 ? layout->lineAt(line - 1) : QTextLine();
            if (!previous.isValid() && block.previous().isValid()) {
                above = block.previous();
                previous = above.layout()->lineAt(above.layout()->lineCount() - 1);
            }
            const QString words = previous.isValid()
                                      ? above.text().mid(previous.textStart(), previous.textLength()).trimmed()
                                      : QString();
            // A line above with no space or no-break space holds at most one word, so that word is
            // counted as left alone above the address.
            if (!words.contains(QLatin1Char(' ')) && !words.contains(QChar(0x00a0)))
                stranded << words;
        }
        for (auto it = version.globalMatch(block.text()); it.hasNext(); ++versions) {
            const auto match = it.next();
            onOneLine(block, match.capturedStart(), match.capturedEnd());
        }
    }
    // Every language and font must give exactly two addresses and at least three version mentions.
    QCOMPARE(addresses, 2);
    QVERIFY(versions >= 3);
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QLatin1String(" | "))));
    QVERIFY2(stranded.isEmpty(), qPrintable(QStringLiteral("alone above an address: ") + stranded.join(" | ")));
}

QTEST_MAIN(tst_InfoDialogs)
#include "tst_infodialogs.moc"
