#include "dialogtestenv.h"
#include "globals.h"
#include "printertab.h"
#include "startup.h"
#include "tab.h"
#include "testfiles.h"
#include "veldialog.h"
#include "veltabwidget.h"

#include <QtTest>

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTranslator>

// The main dialog, the Printer page and the standard buttons in each language.
class tst_Translations : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void dialogTexts_data();
    void dialogTexts();
    void everyPageFitsTheDialog_data();
    void everyPageFitsTheDialog();

private:
    QString m_userDir;
};

void tst_Translations::init()
{
    qputenv("USER", QStringLiteral("qbtr-%1").arg(QCoreApplication::applicationPid()).toUtf8());
    m_userDir = perUserDirectory();
    QVERIFY(QDir().mkpath(m_userDir));
    QVERIFY(writeBytes(m_userDir + "Settings", "Telemetry=False\n"));
}

void tst_Translations::cleanup()
{
    QDir(m_userDir).removeRecursively();
}

void tst_Translations::dialogTexts_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("expected"); // Printer tab, table header, Apply, Cancel, Save As
    QTest::newRow("en") << "en_US" << QStringList{"Printer", "Printers", "Apply", "Cancel", "Save As..."};
    QTest::newRow("fr") << "fr_FR" << QStringList{"Imprimante", "Imprimantes", "Appliquer", "Annuler", "Enregistrer sous..."};
    QTest::newRow("de") << "de_DE" << QStringList{"Drucker", "Drucker", "Anwenden", "Abbrechen", "Speichern unter..."};
    QTest::newRow("it") << "it_IT" << QStringList{"Stampante", "Stampanti", "Applica", "Annulla", "Salva con nome..."};
    QTest::newRow("pt") << "pt_BR" << QStringList{"Impressora", "Impressoras", "Aplicar", "Cancelar", "Guardar como..."};
    QTest::newRow("es") << "es_ES" << QStringList{"Impresora", "Impresoras", "Aplicar", "Cancelar", "Guardar como..."};
    QTest::newRow("nl falls back") << "nl_NL" << QStringList{"Printer", "Printers", "Apply", "Cancel", "Save As..."};
}

void tst_Translations::dialogTexts()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, expected);
    QTranslator translator;
    installTranslation(translator, locale);
    {
        VelDialog dialog;
        QDialogButtonBox *box = dialog.findChild<QDialogButtonBox *>();
        // The dialog's own buttons, "Save As..." first.
        const QString saveAs =
            dialog.findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly).value(0)->text();
        const QStringList actual{dialog.tabs()->tabText(0),
                                 DialogTestEnv::printerTable(dialog)->horizontalHeaderItem(0)->text(),
                                 box->button(QDialogButtonBox::Apply)->text().remove('&'),
                                 box->button(QDialogButtonBox::Cancel)->text().remove('&'), saveAs};
        QCOMPARE(actual, expected);
    }
    QCoreApplication::removeTranslator(&translator);
}

void tst_Translations::everyPageFitsTheDialog_data()
{
    QTest::addColumn<QString>("locale");
    for (const char *locale : {"en_US", "fr_FR", "de_DE", "it_IT", "pt_PT", "es_ES"})
        QTest::newRow(locale) << locale;
}

// The dialog has a fixed size: a page wider or taller than its area in some
// language would be cut off there.
void tst_Translations::everyPageFitsTheDialog()
{
    QFETCH(QString, locale);
    QTranslator translator;
    installTranslation(translator, locale);
    TestQueues queues;
    const QString fixtures = qEnvironmentVariable("QB_FIXTURES");
    const QStringList ppds{"/queues/maker.ppd", "/ppd/velmora-finishing.ppd", "/ppd/velmora-imaging.ppd",
                           "/queues/publisher.ppd", "/queues/jobpage.ppd", "/queues/watermark.ppd",
                           "/queues/qtxpolicy.ppd", "/queues/installable.ppd"};
    QStringList names;
    for (const QString &ppd : ppds) {
        names << TestQueues::uniqueName("qb_fit");
        QVERIFY2(queues.add(names.last(), fixtures + ppd), qPrintable(ppd));
    }
    {
        VelDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QStringList tooBig;
        for (int i = 0; i < names.size(); ++i) {
            QVERIFY(DialogTestEnv::choose(dialog, names[i]));
            for (Tab *page : dialog.pageList()) {
                if (!dialog.tabs()->isTabEnabled(dialog.tabs()->indexOf(page)))
                    continue;
                dialog.tabs()->setCurrentWidget(page);
                QApplication::processEvents();
                const QSize needed = page->minimumSizeHint();
                if (needed.width() > page->width() || needed.height() > page->height())
                    tooBig << QStringLiteral("%1 with %2 needs %3x%4, has %5x%6")
                                  .arg(QLatin1String(page->metaObject()->className()), ppds[i])
                                  .arg(needed.width()).arg(needed.height()).arg(page->width()).arg(page->height());
            }
        }
        QVERIFY2(tooBig.isEmpty(), qPrintable(tooBig.join("; ")));
    }
    QCoreApplication::removeTranslator(&translator);
}

QTEST_MAIN(tst_Translations)
#include "tst_translations.moc"
