/*
 * Qt Test cases for monoDialog and adjustmentDialog, run against a model filled by
 * addAdjustmentOptions and a settings file written with TempSettings. A typical case makes a
 * ScopedCurrentModel, writes stored key=value lines, builds the dialog under a parent widget and
 * calls loadFromProfile. It then drives sliders or line edits found by object name and checks
 * slider values, edit texts, optionPairs and the model's current choices. Slider units are tenths
 * for mono rows, hundredths for colour rows and whole degrees for the master hue. runDialog queues
 * work inside exec so accept and cancel paths can be tested.
 */
#include "adjustmentdialog.h"
#include "comboboxex.h"
#include "imagingmodel.h"
#include "monodialog.h"
#include "tempsettings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QValidator>
#include <QtTest>

#include <functional>
#include <memory>

// Option keyword and value pairs in the order optionPairs returns them, the type pairValue takes.
typedef QList<QPair<QString, QString>> Pairs;

namespace {

// Every hue row key, in the same order as addAdjustmentOptions' default list and the hue
// selector's items.
const QStringList kHueKeys{"CaHueMaster", "CaHr", "CaHy", "CaHg", "CaHc", "CaHb", "CaHm"};

// Finds a named child of the dialog; a missing name stops the whole run with qFatal instead of
// letting a test dereference null, so a renamed object fails at once.
template <typename T>
T *child(QWidget *dialog, const QString &name)
{
    T *widget = dialog->findChild<T *>(name);
    if (!widget)
        qFatal("no child %s", qPrintable(name));
    return widget;
}

// Rows follow one naming rule, key plus Slider or Edit, so CaHr gives CaHrSlider and CaHrEdit.
QSlider *slider(QWidget *dialog, const QString &key)
{
    return child<QSlider>(dialog, key + "Slider");
}

QLineEdit *edit(QWidget *dialog, const QString &key)
{
    return child<QLineEdit>(dialog, key + "Edit");
}

// Runs the dialog's exec(); `inside` works in the open dialog and ends it
// with the button it names.
int runDialog(QDialog *dialog, std::function<void()> inside, QDialogButtonBox::StandardButton end)
{
    // A zero-delay timer fires only once exec has started its event loop, so inside runs in the
    // open modal dialog; with the dialog as context the timer is dropped if the dialog goes first.
    // Clicking the named button of the first button box ends exec.
    QTimer::singleShot(0, dialog, [dialog, inside, end] {
        inside();
        dialog->findChild<QDialogButtonBox *>()->button(end)->click();
    });
    // Blocks until the queued lambda's click ends the dialog, then returns exec's result code.
    return dialog->exec();
}

} // namespace

// Each private slot is a test; a slot ending in _data supplies rows for the slot of the same name
// without the suffix.
class TestAdjustmentDialogs : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before every test function; clearing currentProfilePath keeps one test's
    // profile path from reaching the next.
    void init() { currentProfilePath.clear(); }

    // ---- monochrome ----

    void monoPairs_data()
    {
        // Rows: slider value in tenths, the coarse level keyword and the exact f-prefixed text.
        // The coarse form drops tenths toward zero, so 57 gives 5.0 and -5 gives 0.0 rather than
        // -1.0; the exact form is shortest, so -100 gives -10.
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("coarse");
        QTest::addColumn<QString>("exact");
        QTest::newRow("57") << 57 << "5.0" << "5.7";
        QTest::newRow("-5") << -5 << "0.0" << "-0.5";
        QTest::newRow("-100") << -100 << "-10.0" << "-10";
        QTest::newRow("0") << 0 << "0.0" << "0";
    }
    void monoPairs()
    {
        QFETCH(int, value);
        QFETCH(QString, coarse);
        QFETCH(QString, exact);
        ScopedCurrentModel model;
        addAdjustmentOptions(model.get());
        // Madj=True makes the dialog load with its custom box checked, as monoCustomSwitch
        // confirms.
        TempSettings settings("Madj=True\n");
        QWidget parent;
        monoDialog dialog(&parent);
        dialog.loadFromProfile();
        child<QSlider>(&dialog, "brightnessSlider")->setValue(value);
        // Contrast gets the negated value, so its exact pair differs from brightness and a mix-up
        // between the two would show.
        child<QSlider>(&dialog, "contrastSlider")->setValue(-value);

        const Pairs pairs = dialog.optionPairs();
        // Five pairs with Madj at 0, Malt at 1 and fMalt at 3; fMact is looked up by key instead.
        QCOMPARE(pairs.size(), 5);
        QCOMPARE(pairs.at(0), qMakePair(QString("Madj"), QString("True")));
        QCOMPARE(pairs.at(1), qMakePair(QString("Malt"), coarse));
        QCOMPARE(pairs.at(3), qMakePair(QString("fMalt"), exact));
        // The mono edit shows the raw slider integer, 57 rather than 5.7.
        QCOMPARE(child<QLineEdit>(&dialog, "brightnessEdit")->text(), QString::number(value));
        QCOMPARE(pairValue(pairs, "fMact"), QString::number(-value / 10.0, 'g', 6));
    }

    void monoTypedText_data()
    {
        // Rows: typed text, whether the validator calls it Acceptable, and the resulting slider.
        // The range is -100 to 100 with no leading zero, so 101 and 07 are refused, while an empty
        // box and a lone minus are accepted and count as 0.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("slider");
        QTest::newRow("lone minus") << "-" << true << 0;
        QTest::newRow("empty") << "" << true << 0;
        QTest::newRow("42") << "42" << true << 42;
        QTest::newRow("-100") << "-100" << true << -100;
        QTest::newRow("leading zero") << "07" << false << 0;
        QTest::newRow("101") << "101" << false << 0;
    }
    void monoTypedText()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(int, slider);
        ScopedCurrentModel model;
        addAdjustmentOptions(model.get());
        QWidget parent;
        monoDialog dialog(&parent);
        QLineEdit *brightness = child<QLineEdit>(&dialog, "brightnessEdit");
        QString probe = text;
        int pos = 0;
        // validate may rewrite its argument, so it works on a copy.
        QCOMPARE(brightness->validator()->validate(probe, pos) == QValidator::Acceptable, accepted);
        if (!accepted)
            return;
        // Moving the slider to 13 first means a case expecting 0 proves the typed text drove the
        // slider.
        brightness->setText("13");
        brightness->setText(text);
        QCOMPARE(child<QSlider>(&dialog, "brightnessSlider")->value(), slider);
        // The text stays as typed, so a lone minus is not rewritten to 0.
        QCOMPARE(brightness->text(), text);
    }

    void monoEverySliderValueSurvivesReload()
    {
        ScopedCurrentModel model;
        addAdjustmentOptions(model.get());
        TempSettings settings;
        QWidget parent;
        monoDialog dialog(&parent);
        QSlider *brightness = child<QSlider>(&dialog, "brightnessSlider");
        // Each step is stored in shortest exact form, 57 as 5.7 and -100 as -10, and must reload
        // to the same integer with no rounding drift.
        for (int value = -100; value <= 100; ++value) {
            settings.write("Madj=True\nfMalt=" + QString::number(value / 10.0, 'g', 6).toUtf8() + "\n");
            dialog.loadFromProfile();
            QCOMPARE(brightness->value(), value);
        }
        // Untrusted stored text: out of range, not a number, not finite.
        for (const char *stored : {"1e300", "-1e300", "nan", "inf", "abc"}) {
            settings.write(QByteArray("Madj=True\nfMalt=") + stored + "\n");
            dialog.loadFromProfile();
            // Either result passes: a clamp to plus or minus 100, or a fall-back to 0.
            QVERIFY2(qAbs(brightness->value()) == 100 || brightness->value() == 0, stored);
        }
    }

    void monoCancelKeepsAcceptedValues()
    {
        ScopedCurrentModel model;
        addAdjustmentOptions(model.get());
        TempSettings settings("Madj=True\nfMalt=3.5\nfMact=-1.2\n");
        QWidget parent;
        monoDialog dialog(&parent);
        dialog.loadFromProfile();
        // Snapshot taken right after loading; cancel must bring back exactly these pairs.
        const Pairs accepted = dialog.optionPairs();
        QCOMPARE(pairValue(accepted, "fMalt"), QString("3.5"));

        // Cancel after moving brightness and switching custom off must undo both, in the pairs and
        // in the model's Madj choice.
        runDialog(&dialog, [&] {
            child<QSlider>(&dialog, "brightnessSlider")->setValue(-70);
            child<QCheckBox>(&dialog, "customBox")->setChecked(false);
        }, QDialogButtonBox::Cancel);
        QCOMPARE(dialog.optionPairs(), accepted);
        QCOMPARE(model->option("Madj")->currentChoice()->keyword(), QString("True"));

        // OK with a lone minus in the contrast box commits contrast as 0.
        runDialog(&dialog, [&] { child<QLineEdit>(&dialog, "contrastEdit")->setText("-"); },
                  QDialogButtonBox::Ok);
        QCOMPARE(pairValue(dialog.optionPairs(), "fMact"), QString("0"));
        // Reopened, the accepted values come back.
        runDialog(&dialog, [] {}, QDialogButtonBox::Cancel);
        // fMalt still holds the profile's 3.5 and fMact the 0 accepted by OK.
        QCOMPARE(pairValue(dialog.optionPairs(), "fMalt"), QString("3.5"));
        QCOMPARE(pairValue(dialog.optionPairs(), "fMact"), QString("0"));
    }

    void monoCustomSwitch()
    {
        ScopedCurrentModel model;
        addAdjustmentOptions(model.get());
        TempSettings settings("Madj=True\nfMalt=3.5\n");
        QWidget parent;
        monoDialog dialog(&parent);
        dialog.loadFromProfile();
        QCheckBox *custom = child<QCheckBox>(&dialog, "customBox");
        QVERIFY(custom->isChecked());
        // Switching custom off zeroes the slider and its edit and disables the slider.
        custom->setChecked(false);
        QCOMPARE(child<QSlider>(&dialog, "brightnessSlider")->value(), 0);
        QCOMPARE(child<QLineEdit>(&dialog, "brightnessEdit")->text(), QString("0"));
        QVERIFY(!child<QSlider>(&dialog, "brightnessSlider")->isEnabled());
        // Switching back on re-enables the slider but does not restore 3.5; it stays at 0.
        custom->setChecked(true);
        QCOMPARE(child<QSlider>(&dialog, "brightnessSlider")->value(), 0);
        QVERIFY(child<QSlider>(&dialog, "brightnessSlider")->isEnabled());

        // resetStates unchecks custom and writes False into the model's Madj option.
        dialog.resetStates();
        QVERIFY(!custom->isChecked());
        QCOMPARE(model->option("Madj")->currentChoice()->keyword(), QString("False"));
    }

    // Reached from the network-manager page's colour policy without a printer.
    void dialogsWithoutModel()
    {
        QWidget parent;
        monoDialog mono(&parent);
        adjustmentDialog colour(&parent);
        // No ScopedCurrentModel is made here, so every entry point runs with no model set up by
        // the test.
        mono.resetStates();
        mono.loadFromProfile();
        colour.resetStates();
        colour.loadFromProfile();
        colour.checkAdjustmentSettings();
        runDialog(&mono, [] {}, QDialogButtonBox::Ok);
        runDialog(&colour, [] {}, QDialogButtonBox::Ok);
        // Even so the dialogs report defaults: Malt 0.0, Cadj False and the full 29 colour pairs.
        QCOMPARE(pairValue(mono.optionPairs(), "Malt"), QString("0.0"));
        QCOMPARE(pairValue(colour.optionPairs(), "Cadj"), QString("False"));
        QCOMPARE(colour.optionPairs().size(), 29);
    }

    // ---- colour ----

    void colourTypedText_data()
    {
        // Rows: row key, typed text, resulting slider, and the text left in the box. Per-hue and
        // balance rows take hundredths, 2.5 giving 250 and -9.99 giving -999, while the master
        // takes whole degrees. The out-of-range 999 leaves the slider at 0 and the box is
        // rewritten to 0, while a lone minus stays as typed.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("slider");
        QTest::addColumn<QString>("shown");
        QTest::newRow("2.5") << "CaHr" << "2.5" << 250 << "2.5";
        QTest::newRow("master -180") << "CaHueMaster" << "-180" << -180 << "-180";
        QTest::newRow("lone minus") << "CaHr" << "-" << 0 << "-";
        QTest::newRow("0.29 rounds") << "Cast" << "0.29" << 29 << "0.29";
        QTest::newRow("-9.99") << "CaCR" << "-9.99" << -999 << "-9.99";
        QTest::newRow("sentinel") << "CaHr" << "999" << 0 << "0";
    }
    void colourTypedText()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(int, slider);
        QFETCH(QString, shown);
        ScopedCurrentModel model;
        addAdjustmentOptions(model.get());
        TempSettings settings("Cadj=True\nCaColorSpace=0\n");
        QWidget parent;
        adjustmentDialog dialog(&parent);
        dialog.loadFromProfile();
        // Setting 1 first moves the slider off 0, so rows expecting 0 show the typed text was
        // applied.
        edit(&dialog, key)->setText("1");
        edit(&dialog, key)->setText(text);
        // The helper needs :: because the fetched int named slider hides it.
        QCOMPARE(::slider(&dialog, key)->value(), slider);
        QCOMPARE(edit(&dialog, key)->text(), shown);
    }

    void colourEverySliderValueSurvivesText()
    {
        ScopedCurrentModel model;
        addAdjustmentOptions(model.get());
        TempSettings settings;
        QWidget parent;
        adjustmentDialog dialog(&parent);
        QSlider *red = slider(&dialog, "CaHr");
        QLineEdit *redEdit = edit(&dialog, "CaHr");
        // Every red step from -1000 to 1000, that is -10.00 to 10.00, must survive slider to text,
        // text to slider and file to slider unchanged, and the edit text must equal the fCaHr
        // pair.
        for (int value = -1000; value <= 1000; ++value) {
            red->setValue(value);
            const QString text = redEdit->text();
            QCOMPARE(pairValue(dialog.optionPairs(), "fCaHr"), text);
            // Move to another value, 1 when the target is 0, so setText has to move it back.
            red->setValue(value == 0 ? 1 : 0);
            redEdit->setText(text);
            QVERIFY2(red->value() == value, qPrintable(text));
            // And through the settings file, as the next reload reads it.
            settings.write("Cadj=True\nCaColorSpace=0\nfCaHr=" + text.toUtf8() + "\n");
            dialog.loadFromProfile();
            QVERIFY2(red->value() == value, qPrintable(text));
        }
        // Out-of-range and non-finite stored values must end at plus or minus 1000 or at 0.
        for (const char *stored : {"1e300", "-1e300", "nan", "inf"}) {
            settings.write(QByteArray("Cadj=True\nCaColorSpace=0\nfCaHr=") + stored + "\n");
            dialog.loadFromProfile();
            QVERIFY2(qAbs(red->value()) == 1000 || red->value() == 0, stored);
        }
    }

    void masterAndPerHueRowsExclude_data()
    {
        // Each step is key=value; a plain step sets the slider, an edit: prefix types the value
        // into the row's box. expected holds the master, red and yellow sliders afterwards.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("expected"); // master, red, yellow
        // Master and per-hue rows exclude each other: the kind set last survives and zeroes the
        // other, so master 30 then red 250 leaves master at 0.
        QTest::newRow("master then red") << QStringList{"CaHueMaster=30", "CaHr=250"} << QList<int>{0, 250, 0};
        QTest::newRow("red then master") << QStringList{"CaHr=250", "CaHueMaster=30"} << QList<int>{30, 0, 0};
        QTest::newRow("two rows then master")
            << QStringList{"CaHr=250", "CaHy=-100", "CaHueMaster=30"} << QList<int>{30, 0, 0};
        QTest::newRow("two rows then typed master")
            << QStringList{"CaHr=250", "CaHy=-100", "edit:CaHueMaster=-45"} << QList<int>{-45, 0, 0};
        QTest::newRow("master then typed red") << QStringList{"CaHueMaster=30", "edit:CaHr=1.5"}
                                               << QList<int>{0, 150, 0};
    }
    void masterAndPerHueRowsExclude()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, expected);
        ScopedCurrentModel model;
        addAdjustmentOptions(model.get());
        TempSettings settings("Cadj=True\nCaColorSpace=0\n");
        QWidget parent;
        adjustmentDialog dialog(&parent);
        dialog.loadFromProfile();
        // step is a copy so the prefix can be removed; section with 1 keeps all text after the
        // first equals sign.
        for (QString step : steps) {
            const bool typed = step.startsWith("edit:");
            step.remove("edit:");
            const QString key = step.section('=', 0, 0);
            const QString value = step.section('=', 1);
            if (typed)
                edit(&dialog, key)->setText(value);
            else
                slider(&dialog, key)->setValue(value.toInt());
        }
        QCOMPARE(slider(&dialog, "CaHueMaster")->value(), expected.at(0));
        QCOMPARE(slider(&dialog, "CaHr")->value(), expected.at(1));
        QCOMPARE(slider(&dialog, "CaHy")->value(), expected.at(2));
        // The master box shows whole degrees; the red box shows slider/100 in shortest form, 150
        // as 1.5 and 0 as 0.
        QCOMPARE(edit(&dialog, "CaHueMaster")->text(), QString::number(expected.at(0)));
        QCOMPARE(edit(&dialog, "CaHr")->text(), QString::number(expected.at(1) / 100.0));
    }

    void storedMasterAndPerHueLoadPerHue()
    {
        ScopedCurrentModel model;
        addAdjustmentOptions(model.get());
        // With both kinds stored, the per-hue values load, 1.5 and 2 as 150 and 200, and the
        // master's 30 is dropped.
        TempSettings settings("Cadj=True\nCaColorSpace=0\nfCaHueMaster=30\nfCaHr=1.5\nfCaHy=2\n");
        QWidget parent;
        adjustmentDialog dialog(&parent);
        dialog.loadFromProfile();
        QCOMPARE(slider(&dialog, "CaHueMaster")->value(), 0);
        QCOMPARE(slider(&dialog, "CaHr")->value(), 150);
        QCOMPARE(slider(&dialog, "CaHy")->value(), 200);
    }

    void colourPairs_data()
    {
        // Rows: key, slider value, coarse keyword and exact text. The master's coarse keyword goes
        // toward zero to whole tens, 45 to 40, -45 to -40 and 5 to the zero keyword 00; other rows
        // go toward zero to whole units, -299 to -2.0 and -99 to 0.0.
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("coarse");
        QTest::addColumn<QString>("exact");
        QTest::newRow("master 45") << "CaHueMaster" << 45 << "40" << "45";
        QTest::newRow("master -45") << "CaHueMaster" << -45 << "-40" << "-45";
        QTest::newRow("master 5") << "CaHueMaster" << 5 << "00" << "5";
        QTest::newRow("master -180") << "CaHueMaster" << -180 << "-180" << "-180";
        QTest::newRow("red 250") << "CaHr" << 250 << "2.0" << "2.5";
        QTest::newRow("red -299") << "CaHr" << -299 << "-2.0" << "-2.99";
        QTest::newRow("red -99") << "CaHr" << -99 << "0.0" << "-0.99";
        QTest::newRow("balance 1000") << "CaYB" << 1000 << "10.0" << "10";
    }
    void colourPairs()
    {
        QFETCH(QString, key);
        QFETCH(int, value);
        QFETCH(QString, coarse);
        QFETCH(QString, exact);
        ScopedCurrentModel model;
        addAdjustmentOptions(model.get());
        // HueIndex is stored so the test can see it pass into the pairs unchanged.
        TempSettings settings("Cadj=True\nCaColorSpace=0\nHueIndex=3\n");
        QWidget parent;
        adjustmentDialog dialog(&parent);
        dialog.loadFromProfile();
        slider(&dialog, key)->setValue(value);
        const Pairs pairs = dialog.optionPairs();
        // Three leading pairs from index 0, thirteen coarse rows from index 3 and thirteen exact
        // f-prefixed rows from index 16: 3 + 13 + 13 = 29.
        QCOMPARE(pairs.size(), 29);
        QCOMPARE(pairs.at(0).first, QString("Cadj"));
        QCOMPARE(pairs.at(3).first, QString("CaHueMaster"));
        QCOMPARE(pairs.at(16).first, QString("fCaHueMaster"));
        QCOMPARE(pairValue(pairs, key), coarse);
        QCOMPARE(pairValue(pairs, "f" + key), exact);
        QCOMPARE(pairValue(pairs, "HueIndex"), QString("3"));
        QCOMPARE(pairValue(pairs, "CaColorSpace"), QString("0"));
    }

    void colourCancelKeepsAcceptedValues()
    {
        ScopedCurrentModel model;
        addAdjustmentOptions(model.get());
        // HSL space, red row selected and two exact values to compare against after cancel.
        TempSettings settings("Cadj=True\nCaColorSpace=0\nHueIndex=1\nfCaHr=2.5\nfCast=-1.25\n");
        QWidget parent;
        adjustmentDialog dialog(&parent);
        dialog.loadFromProfile();
        const Pairs accepted = dialog.optionPairs();
        QCOMPARE(pairValue(accepted, "HueIndex"), QString("1"));
        QCOMPARE(pairValue(accepted, "fCaHr"), QString("2.5"));

        // Switching the colour space clears the HSL rows and the hue index on the way.
        runDialog(&dialog, [&] {
            child<QRadioButton>(&dialog, "balanceRadio")->click();
            slider(&dialog, "CaCR")->setValue(300);
        }, QDialogButtonBox::Cancel);
        // Cancel restores the pairs, leaves the model's space at HSL and shows the red row again.
        QCOMPARE(dialog.optionPairs(), accepted);
        QCOMPARE(model->option("CaColorSpace")->currentChoice()->keyword(), QString("0"));
        QVERIFY(!slider(&dialog, "CaHr")->isHidden());

        runDialog(&dialog, [&] {
            // On reopening, the selector is back at the accepted index 1.
            QCOMPARE(child<ComboBoxEx>(&dialog, "hueSelector")->currentIndex(), 1);
            slider(&dialog, "Cast")->setValue(100);
        }, QDialogButtonBox::Ok);
        // Cast at 100 hundredths is stored as 1.
        QCOMPARE(pairValue(dialog.optionPairs(), "fCast"), QString("1"));
        QCOMPARE(pairValue(dialog.optionPairs(), "HueIndex"), QString("1"));

        // OK after a switch commits the switch.
        runDialog(&dialog, [&] { child<QRadioButton>(&dialog, "balanceRadio")->click(); }, QDialogButtonBox::Ok);
        // The committed switch to balance also zeroes the hue index and the HSL exact values.
        QCOMPARE(model->option("CaColorSpace")->currentChoice()->keyword(), QString("1"));
        QCOMPARE(pairValue(dialog.optionPairs(), "HueIndex"), QString("0"));
        QCOMPARE(pairValue(dialog.optionPairs(), "fCaHr"), QString("0"));
    }

    void hueRows_data()
    {
        // Rows: hue keys the model has, stored HueIndex, expected selector items and the one row
        // shown. An index past the list, 5 of 3, or a negative one shows no row; a model with no
        // hue keys gives an empty selector.
        QTest::addColumn<QStringList>("hues");
        QTest::addColumn<QByteArray>("hueIndex");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("shown");
        QTest::newRow("all, red") << kHueKeys << QByteArray("1")
                                  << QStringList{"Master", "Red", "Yellow", "Green", "Cyan", "Blue", "Magenta"}
                                  << "CaHr";
        QTest::newRow("three, index 2") << QStringList{"CaHueMaster", "CaHr", "CaHy"} << QByteArray("2")
                                        << QStringList{"Master", "Red", "Yellow"} << "CaHy";
        QTest::newRow("three, index 5") << QStringList{"CaHueMaster", "CaHr", "CaHy"} << QByteArray("5")
                                        << QStringList{"Master", "Red", "Yellow"} << "";
        QTest::newRow("negative index") << kHueKeys << QByteArray("-1")
                                        << QStringList{"Master", "Red", "Yellow", "Green", "Cyan", "Blue", "Magenta"}
                                        << "";
        QTest::newRow("no hue options") << QStringList() << QByteArray("0") << QStringList() << "";
    }
    void hueRows()
    {
        QFETCH(QStringList, hues);
        QFETCH(QByteArray, hueIndex);
        QFETCH(QStringList, items);
        QFETCH(QString, shown);
        ScopedCurrentModel model;
        addAdjustmentOptions(model.get(), hues);
        // HueIndex bytes are appended as given, so -1 and 5 reach the dialog exactly as stored.
        TempSettings settings("Cadj=True\nCaColorSpace=0\nHueIndex=" + hueIndex + "\n");
        QWidget parent;
        adjustmentDialog dialog(&parent);
        dialog.loadFromProfile();
        // Twice: the state does not depend on what was shown before.
        for (int round = 0; round < 2; ++round) {
            const ComboBoxEx *selector = child<ComboBoxEx>(&dialog, "hueSelector");
            QStringList texts;
            for (int i = 0; i < selector->count(); ++i)
                texts << selector->itemText(i);
            QCOMPARE(texts, items);
            for (const QString &key : kHueKeys) {
                // Only the selected row's slider and edit are visible; every other hue row is
                // hidden.
                QCOMPARE(!slider(&dialog, key)->isHidden(), key == shown);
                QCOMPARE(!edit(&dialog, key)->isHidden(), key == shown);
            }
            // Reload before the second round so it checks a dialog that has already shown the
            // state once.
            dialog.loadFromProfile();
        }
    }

    void colourSpaceAndCustomSwitches()
    {
        ScopedCurrentModel model;
        addAdjustmentOptions(model.get());
        TempSettings settings("Cadj=True\nCaColorSpace=0\nHueIndex=2\nfCaHy=3\nfCabt=1\n");
        QWidget parent;
        adjustmentDialog dialog(&parent);
        dialog.loadFromProfile();
        QVERIFY(!child<QGroupBox>(&dialog, "hslGroup")->isHidden());
        QVERIFY(child<QGroupBox>(&dialog, "balanceGroup")->isHidden());
        QCOMPARE(child<QRadioButton>(&dialog, "hslRadio")->text(), QString("HSL"));

        // Switching to balance hides HSL, zeroes HSL rows such as CaHy and Cabt, and resets the
        // selector to 0.
        child<QRadioButton>(&dialog, "balanceRadio")->click();
        QVERIFY(child<QGroupBox>(&dialog, "hslGroup")->isHidden());
        QVERIFY(!child<QGroupBox>(&dialog, "balanceGroup")->isHidden());
        QCOMPARE(slider(&dialog, "CaHy")->value(), 0);
        QCOMPARE(slider(&dialog, "Cabt")->value(), 0);
        QCOMPARE(child<ComboBoxEx>(&dialog, "hueSelector")->currentIndex(), 0);

        slider(&dialog, "CaMG")->setValue(-400);
        // Turning custom off zeroes the balance rows, falls back to the HSL radio, disables
        // balance and reports the adjustment off: Cadj False, space -1, master 00.
        child<QCheckBox>(&dialog, "customBox")->setChecked(false);
        QCOMPARE(slider(&dialog, "CaMG")->value(), 0);
        QVERIFY(child<QRadioButton>(&dialog, "hslRadio")->isChecked());
        QVERIFY(!child<QRadioButton>(&dialog, "balanceRadio")->isEnabled());
        const Pairs pairs = dialog.optionPairs();
        QCOMPARE(pairValue(pairs, "Cadj"), QString("False"));
        QCOMPARE(pairValue(pairs, "CaColorSpace"), QString("-1"));
        QCOMPARE(pairValue(pairs, "HueIndex"), QString("0"));
        QCOMPARE(pairValue(pairs, "CaHueMaster"), QString("00"));
        QCOMPARE(pairValue(pairs, "CaMG"), QString("0.0"));
        QCOMPARE(pairValue(pairs, "fCaMG"), QString("0"));
    }

    void rowsThePrinterLacksStartFromZero()
    {
        TempSettings settings("Cadj=True\nCaColorSpace=0\nfCaHg=3\n");
        QWidget parent;
        adjustmentDialog dialog(&parent);
        {
            // The first model has every hue row, so the stored green 3 loads as 300; its block
            // ends before the second model is created.
            ScopedCurrentModel first;
            addAdjustmentOptions(first.get());
            dialog.loadFromProfile();
            QCOMPARE(slider(&dialog, "CaHg")->value(), 300);
        }
        ScopedCurrentModel second;
        // The second model lacks CaHg, so the same stored 3 is ignored and both the row and its
        // pair start from 0.
        addAdjustmentOptions(second.get(), {"CaHueMaster", "CaHr"});
        dialog.loadFromProfile();
        QCOMPARE(slider(&dialog, "CaHg")->value(), 0);
        QCOMPARE(pairValue(dialog.optionPairs(), "fCaHg"), QString("0"));
    }

    void resetStatesTurnsTheAdjustmentOff()
    {
        ScopedCurrentModel model;
        addAdjustmentOptions(model.get());
        // Balance space stored, so the balance group shows and CaCR loads 2.5 as 250.
        TempSettings settings("Cadj=True\nCaColorSpace=1\nfCaCR=2.5\n");
        QWidget parent;
        adjustmentDialog dialog(&parent);
        dialog.loadFromProfile();
        QVERIFY(!child<QGroupBox>(&dialog, "balanceGroup")->isHidden());
        QCOMPARE(slider(&dialog, "CaCR")->value(), 250);
        // resetStates writes Cadj False and space -1 into the model, zeroes the rows and unchecks
        // custom.
        dialog.resetStates();
        QCOMPARE(model->option("Cadj")->currentChoice()->keyword(), QString("False"));
        QCOMPARE(model->option("CaColorSpace")->currentChoice()->keyword(), QString("-1"));
        QCOMPARE(slider(&dialog, "CaCR")->value(), 0);
        QVERIFY(!child<QCheckBox>(&dialog, "customBox")->isChecked());
    }

    // ---- numbers in the user's language ----

    void numbersInTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("shownStored"); // stored 2.5 and -1.25 as the rows show them
        QTest::addColumn<QString>("typed");           // typed into the saturation row
        QTest::addColumn<QString>("storedTyped");     // what the typed value is stored as
        QTest::addColumn<QString>("shownTyped");      // and shown as when the dialog opens again
        // Stored values always use a point and shortest form; the boxes show them with the
        // locale's decimal separator, so -0,75 typed under de_DE is stored as -0.75.
        QTest::newRow("en") << "en_US" << QStringList{"2.5", "-1.25"} << "-0.75" << "-0.75" << "-0.75";
        QTest::newRow("de") << "de_DE" << QStringList{"2,5", "-1,25"} << "-0,75" << "-0.75" << "-0,75";
        QTest::newRow("fr") << "fr_FR" << QStringList{"2,5", "-1,25"} << "-0,75" << "-0.75" << "-0,75";
        QTest::newRow("it") << "it_IT" << QStringList{"2,5", "-1,25"} << "-0,75" << "-0.75" << "-0,75";
        QTest::newRow("pt") << "pt_PT" << QStringList{"2,5", "-1,25"} << "-0,75" << "-0.75" << "-0,75";
        QTest::newRow("es") << "es_ES" << QStringList{"2,5", "-1,25"} << "-0,75" << "-0.75" << "-0,75";
        // A point typed where the language writes a comma still means the point.
        QTest::newRow("de, typed in C form") << "de_DE" << QStringList{"2,5", "-1,25"} << "0.5" << "0.5" << "0,5";
        QTest::newRow("de, whole number") << "de_DE" << QStringList{"2,5", "-1,25"} << "10" << "10" << "10";
    }
    void numbersInTheUsersLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, shownStored);
        QFETCH(QString, typed);
        QFETCH(QString, storedTyped);
        QFETCH(QString, shownTyped);
        // A default-constructed QLocale is the current default, saved so it can be put back.
        const QLocale previous;
        QLocale::setDefault(QLocale(locale));
        // The guard holds this, which is never null, so its deleter runs at scope exit and
        // restores the locale even when a failing QCOMPARE returns early.
        const std::unique_ptr<void, std::function<void(void *)>> restore(this, [previous](void *) {
            QLocale::setDefault(previous);
        });
        ScopedCurrentModel model;
        addAdjustmentOptions(model.get());
        TempSettings settings("Cadj=True\nCaColorSpace=0\nHueIndex=1\nfCaHr=2.5\nfCast=-1.25\n");
        QWidget parent;
        adjustmentDialog dialog(&parent);
        dialog.loadFromProfile();
        QCOMPARE((QStringList{edit(&dialog, "CaHr")->text(), edit(&dialog, "Cast")->text()}), shownStored);
        QCOMPARE(slider(&dialog, "CaHr")->value(), 250);
        QCOMPARE(slider(&dialog, "Cast")->value(), -125);
        QCOMPARE(pairValue(dialog.optionPairs(), "fCaHr"), QString("2.5"));
        QCOMPARE(pairValue(dialog.optionPairs(), "fCast"), QString("-1.25"));

        // Starts Invalid so the check fails if the lambda never ran.
        QValidator::State typedState = QValidator::Invalid;
        runDialog(&dialog, [&] {
            QLineEdit *saturation = edit(&dialog, "Cast");
            QString text = typed;
            // Validate on a copy as if the whole text had just been typed, cursor at its end.
            int position = text.size();
            typedState = saturation->validator()->validate(text, position);
            saturation->setText(typed);
        }, QDialogButtonBox::Ok);
        QCOMPARE(typedState, QValidator::Acceptable);
        QCOMPARE(pairValue(dialog.optionPairs(), "fCast"), storedTyped);
        // Typing into saturation leaves the red exact value alone.
        QCOMPARE(pairValue(dialog.optionPairs(), "fCaHr"), QString("2.5"));

        QString reopened;
        // On reopening, the stored point form is shown again with the locale's separator.
        runDialog(&dialog, [&] { reopened = edit(&dialog, "Cast")->text(); }, QDialogButtonBox::Cancel);
        QCOMPARE(reopened, shownTyped);
        // Moving a slider shows its value in the language's form as well.
        slider(&dialog, "CaHr")->setValue(-125);
        QCOMPARE(edit(&dialog, "CaHr")->text(), shownStored.at(1));
        QCOMPARE(pairValue(dialog.optionPairs(), "fCaHr"), QString("-1.25"));
    }
};

// QTEST_MAIN supplies main and runs every private slot; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestAdjustmentDialogs)
#include "tst_adjustmentdialogs.moc"
