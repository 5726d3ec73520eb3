#include "dialogtestenv.h"
#include "modalcloser.h"
#include "optionmodel.h"
#include "velcheckboxbutton.h"
#include "veltabwidget.h"
#include "watermarktab.h"
#include "widgetfinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QStandardPaths>
#include <QtTest>

#include <cups/cups.h>

// A custom watermark text typed on the Watermark page of the real main dialog,
// applied to a real queue and read back from CUPS.
class tst_WatermarkApply : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { env.start("qbwmark"); }
    void cleanup() { env.finish(); }
    void customTextReachesCups_data();
    void customTextReachesCups();
    void storedAndTypedTextsReachCups();
    void chosenColourReachesCups_data();
    void chosenColourReachesCups();

private:
    QStringList lpoptionsArguments() const;
    static QString decodedOption(const QString &argument, const char *name);
    static QString cupsDefault(const QString &queue, const char *name);
    static WatermarkTab *watermarkPage(VelDialog &dialog);

    DialogTestEnv env;
    QTemporaryDir m_bin;
};

void tst_WatermarkApply::initTestCase()
{
    // lpoptions on the PATH is a wrapper that records its arguments, one a
    // line (none of them holds a line break), and runs the real one.
    const QString real = QStandardPaths::findExecutable(QStringLiteral("lpoptions"));
    QVERIFY(!real.isEmpty() && !real.contains('\''));
    const QString wrapper = m_bin.filePath(QStringLiteral("lpoptions"));
    QVERIFY(writeBytes(wrapper, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + m_bin.filePath("args").toUtf8() + "'\nexec '"
                                    + real.toUtf8() + "' \"$@\"\n"));
    QVERIFY(QFile::setPermissions(wrapper, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("PATH", m_bin.path().toUtf8() + ':' + qgetenv("PATH"));
}

QStringList tst_WatermarkApply::lpoptionsArguments() const
{
    QStringList args = QString::fromUtf8(readBytes(m_bin.filePath(QStringLiteral("args")))).split('\n');
    args.removeLast();
    return args;
}

// The value lpoptions makes of an "-o" argument, by the library call it uses.
QString tst_WatermarkApply::decodedOption(const QString &argument, const char *name)
{
    cups_option_t *options = nullptr;
    const int count = cupsParseOptions(argument.toUtf8().constData(), 0, &options);
    const QString value = QString::fromUtf8(cupsGetOption(name, count, options));
    cupsFreeOptions(count, options);
    return value;
}

QString tst_WatermarkApply::cupsDefault(const QString &queue, const char *name)
{
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(), nullptr);
    if (!dest)
        return QStringLiteral("<no destination>");
    const QString value = QString::fromUtf8(cupsGetOption(name, dest->num_options, dest->options));
    cupsFreeDests(1, dest);
    return value;
}

WatermarkTab *tst_WatermarkApply::watermarkPage(VelDialog &dialog)
{
    for (Tab *tab : dialog.pageList()) {
        if (auto *watermark = qobject_cast<WatermarkTab *>(tab))
            return watermark;
    }
    return nullptr;
}

void tst_WatermarkApply::customTextReachesCups_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("blanks and !") << "Not for sale!";
    QTest::newRow("backslashes") << "C:\\temp\\new";
    QTest::newRow("double quotes") << "say \"hi\" twice";
    QTest::newRow("apostrophe") << "it's mine";
    QTest::newRow("$ and @") << "$5 @ home $HOME";
    QTest::newRow("non-ASCII") << QString::fromUtf8("Entwurf – Übersicht é");
    // Braces are collection syntax in CUPS option text; the field refuses a
    // leading one, which CUPS would read as an unfinished collection.
    QTest::newRow("braces inside") << "a{b}c}";
    QTest::newRow("a whole braced word after a blank") << "x {y}";
    QTest::newRow("quotes and a brace") << "'{a}'";
    // libcups reads the first "#" of a line in ~/.cups/lpoptions as a comment
    // unless a backslash stands before it: a name read from a file may hold one.
    QTest::newRow("#") << "No #1";
    QTest::newRow("# with a backslash, quotes and blanks") << "No #1 \\ \"x\" it's #2";
}

void tst_WatermarkApply::customTextReachesCups()
{
    QFETCH(QString, text);
    const QString queue = TestQueues::uniqueName("qb_wmark");
    QVERIFY(env.queues->add(queue, DialogTestEnv::fixture("watermark.ppd")));
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    WatermarkTab *page = watermarkPage(dialog);
    QVERIFY(page);
    QVERIFY(dialog.tabs()->isTabEnabled(dialog.tabs()->indexOf(page)));

    findByAccessibleName<VelCheckBoxButton>(page, "chkButWatermark")->checkBox()->click();
    // Set, not typed: the edit refuses "#" from the keyboard, but a stored name may hold one.
    findByAccessibleName<QLineEdit>(page, "lnEditCustomWatermark")->setText(text);
    QPushButton *newButton = findByAccessibleName<QPushButton>(page, "butNewCustomWatermark");
    QVERIFY(newButton->isEnabled());
    newButton->click();
    dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Apply)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    QVERIFY2(closer.seen == QStringList{"Success|Settings applied."}, qPrintable(closer.seen.join(" / ")));

    const QStringList args = lpoptionsArguments();
    QVERIFY2(args.mid(0, 2) == (QStringList{"-p", queue}), qPrintable(args.join(" | ")));
    int sent = -1;
    for (int i = 3; i < args.size(); ++i) {
        if (args.at(i).startsWith("Wtxt=") && args.at(i - 1) == "-o")
            sent = i;
    }
    QVERIFY2(sent > 0, qPrintable(args.join(' ')));
    // lpoptions keeps the first "#" with a backslash before it, which libcups drops.
    const QString lpoptionsValue = decodedOption(args.at(sent), "Wtxt");
    QCOMPARE(lpoptionsValue, text.contains('#') ? QString(text).insert(text.indexOf('#'), '\\') : text);
    QVERIFY(args.contains("Wren=True"));
    QCOMPARE(cupsDefault(queue, "Wtxt"), text);

    const QByteArray stored = readBytes(env.userDir + queue + ".cfg");
    QVERIFY2(stored.contains("\nCustomWatermarkSet=" + text.toUtf8() + "\n"), stored.constData());
    QVERIFY2(stored.contains("\nCustomWatermarkStore=" + text.toUtf8() + "="), stored.constData());
    if (!text.contains('#'))
        QVERIFY2(stored.contains("\n" + args.at(sent).toUtf8() + "\n"), stored.constData());
}

// A record the window stored, its name holding "#", a backslash, quotes and
// blanks, chosen in a later window and applied again; and a text typed into
// the field with a backslash, quotes and blanks ("#" the field refuses).
void tst_WatermarkApply::storedAndTypedTextsReachCups()
{
    const QString queue = TestQueues::uniqueName("qb_wstore");
    QVERIFY(env.queues->add(queue, DialogTestEnv::fixture("watermark.ppd")));
    const QString name = "No #1 \\ \"x\" it's #2";
    {
        VelDialog dialog;
        ModalCloser closer;
        QVERIFY(DialogTestEnv::choose(dialog, queue));
        WatermarkTab *page = watermarkPage(dialog);
        findByAccessibleName<VelCheckBoxButton>(page, "chkButWatermark")->checkBox()->click();
        findByAccessibleName<QLineEdit>(page, "lnEditCustomWatermark")->setText(name);
        findByAccessibleName<QPushButton>(page, "butNewCustomWatermark")->click();
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Apply)->click();
        QVERIFY(DialogTestEnv::settle(dialog));
        QCOMPARE(closer.seen, QStringList{"Success|Settings applied."});
    }
    // CUPS holds another text meanwhile: only the next Apply brings the record back.
    QVERIFY(TestQueues::run("lpoptions", {"-p", queue, "-o", "Wtxt=other"}));
    QCOMPARE(cupsDefault(queue, "Wtxt"), QStringLiteral("other"));
    const QString typed = "a \\ \"b\" 'c'";
    {
        VelDialog dialog;
        ModalCloser closer;
        QVERIFY(DialogTestEnv::choose(dialog, queue));
        WatermarkTab *page = watermarkPage(dialog);
        QComboBox *texts = nullptr;
        for (QComboBox *combo : page->findChildren<QComboBox *>()) {
            if (combo->findText(name) >= 0)
                texts = combo;
        }
        QVERIFY2(texts, "the stored record is not offered");
        texts->setCurrentIndex(texts->findText(name));
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Apply)->click();
        QVERIFY(DialogTestEnv::settle(dialog));
        QCOMPARE(closer.seen, QStringList{"Success|Settings applied."});
        QCOMPARE(cupsDefault(queue, "Wtxt"), name);

        closer.seen.clear();
        auto *edit = findByAccessibleName<QLineEdit>(page, "lnEditCustomWatermark");
        edit->clear();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), typed);
        findByAccessibleName<QPushButton>(page, "butNewCustomWatermark")->click();
        QCOMPARE(texts->currentText(), typed);
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Apply)->click();
        QVERIFY(DialogTestEnv::settle(dialog));
        QCOMPARE(closer.seen, QStringList{"Success|Settings applied."});
        QCOMPARE(cupsDefault(queue, "Wtxt"), typed);
    }
}

void tst_WatermarkApply::chosenColourReachesCups_data()
{
    QTest::addColumn<QString>("text"); // a text of the PPD, or else a custom one made with New
    QTest::addColumn<QString>("keyword"); // what CUPS then holds for "Wtxt"
    QTest::newRow("text of the PPD") << "DRAFT" << "Draft";
    QTest::newRow("custom text") << "Office" << "Office";
}

// The colour chosen last is the one CUPS gets, on a printer with a colour list
// of other than four entries; the stored record and the model agree with it.
void tst_WatermarkApply::chosenColourReachesCups()
{
    QFETCH(QString, text);
    QFETCH(QString, keyword);
    QTemporaryDir dir;
    QByteArray ppd = readBytes(DialogTestEnv::fixture("watermark.ppd"));
    const QByteArray gray = "*Wclr Gray/Gray: \"\"\n";
    QVERIFY(ppd.contains(gray));
    ppd.replace(gray, gray + "*Wclr Black/Black: \"\"\n");
    QVERIFY(writeBytes(dir.filePath("five-colours.ppd"), ppd));
    const QString queue = TestQueues::uniqueName("qb_wclr");
    QVERIFY(env.queues->add(queue, dir.filePath("five-colours.ppd")));

    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    WatermarkTab *page = watermarkPage(dialog);
    QVERIFY(page);
    findByAccessibleName<VelCheckBoxButton>(page, "chkButWatermark")->checkBox()->click();
    QComboBox *texts = nullptr;
    for (QComboBox *box : page->findChildren<QComboBox *>()) {
        if (box->findText("DRAFT") >= 0)
            texts = box;
    }
    QVERIFY(texts);
    if (texts->findText(text) >= 0) {
        texts->setCurrentIndex(texts->findText(text));
    } else {
        findByAccessibleName<QLineEdit>(page, "lnEditCustomWatermark")->setText(text);
        findByAccessibleName<QPushButton>(page, "butNewCustomWatermark")->click();
    }
    QCOMPARE(texts->currentText(), text);
    QComboBox *colours = findByAccessibleName<QComboBox>(page, "cmbBxClr");
    QCOMPARE(colours->count(), 5);
    colours->setCurrentIndex(colours->findText("Blue"));
    QCOMPARE(currentOptionModel->option("Wclr")->currentChoice()->keyword(), QStringLiteral("Blue"));

    dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Apply)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    QCOMPARE(closer.seen, QStringList{"Success|Settings applied."});
    QCOMPARE(DialogTestEnv::listedDefaultsOf(queue).value("Wclr"), QStringLiteral("Blue"));
    QCOMPARE(colours->currentText(), QStringLiteral("Blue"));
    QCOMPARE(currentOptionModel->option("Wclr")->currentChoice()->keyword(), QStringLiteral("Blue"));
    QCOMPARE(cupsDefault(queue, "Wtxt"), keyword);
    const QByteArray stored = readBytes(env.userDir + queue + ".cfg");
    QVERIFY2(stored.contains("\nWclr=Blue\n"), stored.constData());
    QVERIFY2(stored.contains("\nCustomWatermarkStore=" + text.toUtf8() + "=0 8 2 23 0 0 0\n"), stored.constData());
}

QTEST_MAIN(tst_WatermarkApply)
#include "tst_watermarkapply.moc"
