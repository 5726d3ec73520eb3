#include "dialogtestenv.h"
#include "globals.h"
#include "startup.h"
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

QTEST_MAIN(tst_Translations)
#include "tst_translations.moc"
