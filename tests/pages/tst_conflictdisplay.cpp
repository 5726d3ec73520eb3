/*
 * Tests how pages show and resolve option conflicts. It covers the constraint passes run through
 * PageHarness::setConstraints and the moving of combo boxes, check boxes and button groups off
 * blocked choices. It also covers the error marker put into captions and icons, the swap of the
 * tab icon, and whether every icon name the pages use resolves in the resources. Most tests fill
 * the current option model with the test page's options plus a "Blk" option whose "b2" choice
 * blocks other choices. They then select b2 and either run a pass or call the page's enable
 * methods directly. The harness logs calls by name, so tests can assert the order and count of
 * passes and hooks.
 */
#include "tempsettings.h"
#include "testpage.h"
#include "veltabwidget.h"

#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QtTest>

namespace {

// This exact text is appended to a caption for each mark, with one leading and one trailing space:
// 27 characters.
const QString kMarker = QStringLiteral(" <img src=':/icons/error'> ");

// Option "Blk" (level 1) whose choice "b2" blocks the named choices when selected.
void addBlocker(OptionModel *model, const QList<QPair<QString, QString>> &blocked)
{
    // The default is b1, so nothing is blocked until a test selects b2.
    addTextOption(model, "Blk", "Blocker", {{"b1", "B one"}, {"b2", "B two"}}, "b1", 1);
    // Each pair is an option keyword and a choice keyword, blocked only while Blk's choice is b2.
    for (const auto &pair : blocked)
        model->addConstraint("Blk", "b2", pair.first, pair.second);
}

QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(28, 28).toImage();
}

// Draws rich text the way a caption label would, so two captions compare by their rendered pixels
// rather than by their markup. The label is sized to its hint so that equal text gives equal
// images.
QImage captionImage(const QString &text)
{
    QLabel label;
    label.setTextFormat(Qt::RichText);
    label.setText(text);
    label.resize(label.sizeHint());
    return label.grab().toImage();
}

// The icon names the pages are built with; a button group shows a chosen
// button's picture under its name followed by "-selected".
const char *const kPageIcons[] = {
    "appicon", "background", "logo", "about-background", "error",
    "tab-printer", "tab-printer-constraint", "tab-basic", "tab-basic-constraint",
    "tab-finishing", "tab-finishing-constraint", "tab-imaging", "tab-imaging-constraint",
    "tab-layout", "tab-layout-constraint", "tab-publishing", "tab-publishing-constraint",
    "tab-watermark", "tab-watermark-constraint", "tab-job", "tab-job-constraint",
    "tab-qtx", "tab-qtx-constraint",
    "trifold", "bifold", "punch", "staple", "covermode", "pageinsert", "transparency",
    "watermark", "super-watermark", "print-quality", "storage", "jobaccounting", "accounting",
    "name", "email", "user", "userlogin",
};
// Each group icon is also checked with "-selected" appended, in pageIconNamesLoad_data.
const char *const kGroupIcons[] = {
    "collate-off", "collate-on", "duplex-off", "duplex-long", "duplex-short", "color", "monochrome",
    "separation-off", "separation-offset", "separation-rotate", "Rotate-180-off", "Rotate-180-on",
    "ecoprint-off", "ecoprint-on", "booklet-off", "booklet-left", "booklet-right", "qtx-off", "qtx-on",
};

} // namespace

class TestConflictDisplay : public QObject
{
    Q_OBJECT

private slots:
    void init() { currentProfilePath.clear(); }

    void comboMovesToFirstFreeChoice()
    {
        ScopedCurrentModel model;
        addTestPageOptions(model.get());
        addBlocker(model.get(), {{"Combo", "c2"}, {"Combo", "c3"}});
        // The saved setting makes c3 current on reload, so the block below hits the combo's
        // current choice.
        TempSettings settings("Combo=c3\n");
        PageHarness harness;
        TestPage *page = new TestPage(&harness);
        harness.addPage(page);
        page->reloadPage();
        harness.calls.clear();

        // Blocking c2 and c3 leaves c1 as the only free choice, and the pass moves both the box
        // and the model to it.
        model->selectChoice("Blk", "b2");
        harness.setConstraints();

        QCOMPARE(page->combo->currentText(), QString("One"));
        QCOMPARE(model->option("Combo")->currentChoice()->keyword(), QString("c1"));
        // Moved with its signals blocked: no pass started from the combo box.
        QCOMPARE(harness.count("setConstraints"), 1);
        const QStandardItemModel *items = qobject_cast<QStandardItemModel *>(page->combo->model());
        // The free item keeps its plain flags and has no foreground override. The blocked items
        // lose both flags and are painted in the palette's disabled text colour.
        QCOMPARE(items->item(0)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        QVERIFY(!items->item(0)->data(Qt::ForegroundRole).isValid());
        for (int row : {1, 2}) {
            QVERIFY(!(items->item(row)->flags() & (Qt::ItemIsSelectable | Qt::ItemIsEnabled)));
            QCOMPARE(items->item(row)->data(Qt::ForegroundRole).value<QColor>(),
                     page->combo->palette().color(QPalette::Disabled, QPalette::Text));
        }

        // Freed again: the items come back, the combo box stays where it is.
        model->selectChoice("Blk", "b1");
        harness.setConstraints();
        // Unblocking gives back item 2's flags but does not return the box to c3.
        QCOMPARE(items->item(2)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        QCOMPARE(page->combo->currentText(), QString("One"));
    }

    void comboWithEveryChoiceBlockedShowsFirstItem()
    {
        ScopedCurrentModel model;
        addTestPageOptions(model.get());
        addBlocker(model.get(), {{"Combo", "c1"}, {"Combo", "c2"}, {"Combo", "c3"}});
        PageHarness harness;
        TestPage *page = new TestPage(&harness);
        // The page is never added to the harness; the combo method is called on its own, outside
        // any pass.
        page->reloadPage();

        model->selectChoice("Blk", "b2");
        // With all three choices blocked the call returns false and shows index 0. The model keeps
        // c2 rather than following the box.
        QVERIFY(!page->enableOptionsForComboBox(page->combo, model->option("Combo")));
        QCOMPARE(page->combo->currentIndex(), 0);
        QCOMPARE(model->option("Combo")->currentChoice()->keyword(), QString("c2"));
        // A disabled combo box is left alone.
        page->combo->setCurrentIndex(1);
        page->combo->setEnabled(false);
        // A disabled box is skipped: the same call leaves its index at 1.
        QVERIFY(!page->enableOptionsForComboBox(page->combo, model->option("Combo")));
        QCOMPARE(page->combo->currentIndex(), 1);
    }

    void checkBoxFollowsKeywordsNotPositions()
    {
        ScopedCurrentModel model;
        addTestPageOptions(model.get());
        // "True" listed first: by position the box would read it as unchecked.
        addTextOption(model.get(), "Check", "Check text", {{"True", "Yes"}, {"False", "No"}}, "False");
        // Only True is blocked, and the saved setting makes True current, so the pass has to
        // uncheck the box.
        addBlocker(model.get(), {{"Check", "True"}});
        TempSettings settings("Check=True\n");
        PageHarness harness;
        TestPage *page = new TestPage(&harness);
        harness.addPage(page);
        page->reloadPage();
        QVERIFY(page->check->isChecked());

        model->selectChoice("Blk", "b2");
        harness.setConstraints();
        QVERIFY(!page->check->isChecked());
        QVERIFY(!page->check->isEnabled());
        QCOMPARE(model->option("Check")->currentChoice()->keyword(), QString("False"));
        // The box moved with its signals live: its own pass ran inside the first.
        QCOMPARE(harness.count("setConstraints"), 2);
        // The nested pass is counted, yet the pass count is back to 0 once the outer pass returns.
        QCOMPARE(harness.pass().passCount(), 0);

        model->selectChoice("Blk", "b1");
        harness.setConstraints();
        QVERIFY(page->check->isEnabled());
        // Unblocking enables the box again, but it stays unchecked; the earlier True is not
        // restored.
        QVERIFY(!page->check->isChecked());
    }

    void checkBoxWithOffChoiceBlockedIsChecked()
    {
        ScopedCurrentModel model;
        addTestPageOptions(model.get());
        addBlocker(model.get(), {{"Check", "False"}});
        PageHarness harness;
        TestPage *page = new TestPage(&harness);
        page->reloadPage();
        model->selectChoice("Blk", "b2");
        // Here the off choice is blocked, so the box is forced checked and disabled, the model
        // moves to True, and the call returns true.
        QVERIFY(page->enableOptionsForCheckBox(page->check, model->option("Check")));
        QVERIFY(page->check->isChecked());
        QVERIFY(!page->check->isEnabled());
        QCOMPARE(model->option("Check")->currentChoice()->keyword(), QString("True"));
    }

    void checkButtonMovedDuringReloadKeepsModelInStep()
    {
        ScopedCurrentModel model;
        addTestPageOptions(model.get());
        addBlocker(model.get(), {{"Feature", "True"}});
        // b2 is selected before the page exists, so the reload itself meets the saved choice
        // already blocked.
        model->selectChoice("Blk", "b2");
        TempSettings settings("Feature=True\n");
        PageHarness harness;
        TestPage *page = new TestPage(&harness);
        page->reloadPage();

        QVERIFY(!page->feature->isChecked());
        QVERIFY(!page->feature->isEnabled());
        QCOMPARE(model->option("Feature")->currentChoice()->keyword(), QString("False"));
        // The button and the model were moved during the reload with no pass through the harness.
        QCOMPARE(harness.count("setConstraints"), 0);
    }

    void buttonGroupLocksWhenOneOrNoChoiceIsFree()
    {
        ScopedCurrentModel model;
        addTestPageOptions(model.get());
        // Blk2's x2 blocks "a", and Blk's b2 blocks "g" and "b". Together they can leave one
        // choice free or none.
        addTextOption(model.get(), "Blk2", "Blocker two", {{"x1", "X one"}, {"x2", "X two"}}, "x1", 1);
        addBlocker(model.get(), {{"Group", "g"}, {"Group", "b"}});
        model->addConstraint("Blk2", "x2", "Group", "a");
        // The saved choice is g, so selecting b2 blocks the current choice and leaves only "a"
        // free.
        TempSettings settings("Group=g\n");
        PageHarness harness;
        TestPage *page = new TestPage(&harness);
        page->reloadPage();
        // A locked group's caption must not take this colour.
        const QColor grey("#9f9e9e");
        QLabel *caption = page->group->captionLabel();

        // Current choice blocked, one free left: moved to it, locked, caption readable.
        model->selectChoice("Blk", "b2");
        // This call goes through the page's enableOptions directly, without the harness.
        QVERIFY(page->enableOptions());
        QCOMPARE(page->group->checkedName(), QString("Alpha"));
        QCOMPARE(model->option("Group")->currentChoice()->keyword(), QString("a"));
        QVERIFY(!page->group->isEnabled());
        QVERIFY(caption->palette().color(caption->foregroundRole()) != grey);

        // None free: first button, first choice.
        model->selectChoice("Blk2", "x2");
        // With all of g, b and a blocked, the group falls back to button 0 and stays locked.
        QVERIFY(page->enableOptions());
        QCOMPARE(page->group->checkedIndex(), 0);
        QVERIFY(!page->group->isEnabled());

        // All free again: enabled, every button clickable.
        model->selectChoice("Blk", "b1");
        model->selectChoice("Blk2", "x1");
        // With nothing blocked the call returns false and every button is enabled again.
        QVERIFY(!page->enableOptions());
        QVERIFY(page->group->isEnabled());
        for (int i = 0; i < 3; ++i)
            QVERIFY(page->group->buttonAt(i)->isEnabled());
    }

    void marksNeverStackAndTabIconFollows()
    {
        ScopedCurrentModel model;
        addTestPageOptions(model.get());
        PageHarness harness;
        TestPage *page = new TestPage(&harness);
        harness.addPage(page);
        page->reloadPage();
        harness.setConstraints();
        const QString groupCaption = page->group->captionLabel()->text();
        // Each entry pairs the widget in conflict with the widget that carries the mark. A label
        // gets a caption marker, a group gets a marker on its caption label, and a check box gets
        // an icon.
        page->marksToAdd.insert(page->combo, page->lblCombo);
        page->marksToAdd.insert(page->feature, page->group);
        page->marksToAdd.insert(page->radio, page->check);

        // Three passes re-add the same marks; the checks below require exactly one marker each
        // time.
        for (int pass = 0; pass < 3; ++pass)
            harness.setConstraints();
        QCOMPARE(page->lblCombo->text(), QString("Combo text:") + kMarker);
        // The label is switched to rich text so that the img tag draws as a picture.
        QCOMPARE(page->lblCombo->textFormat(), Qt::RichText);
        QCOMPARE(page->group->captionLabel()->text(), groupCaption + kMarker);
        QCOMPARE(iconImage(page->check->icon()), iconImage(QIcon(QPixmap(":/icons/error"))));
        // Guards against the comparison above passing because both images are null.
        QVERIFY(!iconImage(page->check->icon()).isNull());
        QVERIFY(page->hasConflict());
        QVERIFY(!harness.okEnabled);
        // The shared flag noConflicts follows the page's conflict state.
        QVERIFY(!noConflicts);
        QCOMPARE(iconImage(harness.tabWidget()->tabIcon(0)), iconImage(QIcon(":/icons/tab-basic-constraint")));
        QVERIFY(!iconImage(harness.tabWidget()->tabIcon(0)).isNull());

        // A reload forgets the custom marks; the next pass clears the captions.
        page->marksToAdd.clear();
        // The reload drops the custom marks; the following pass clears the markers and icon and
        // puts the plain tab icon back.
        page->reloadPage();
        harness.setConstraints();
        QCOMPARE(page->lblCombo->text(), QString("Combo text:"));
        QCOMPARE(page->group->captionLabel()->text(), groupCaption);
        QVERIFY(page->check->icon().isNull());
        QVERIFY(!page->hasConflict());
        QVERIFY(harness.okEnabled);
        QVERIFY(noConflicts);
        QCOMPARE(iconImage(harness.tabWidget()->tabIcon(0)), iconImage(QIcon(":/icons/tab-basic")));
        QVERIFY(!iconImage(harness.tabWidget()->tabIcon(0)).isNull());
    }

    // The marker's picture is found under its name without a suffix and
    // drawn; a name that does not resolve draws Qt's stand-in picture.
    void markerDrawsTheErrorPicture()
    {
        // The expected caption text is built from kMarker, so its exact length is pinned here.
        QCOMPARE(kMarker.size(), 27);
        const QImage marked = captionImage(QStringLiteral("Combo text:") + kMarker);
        // The marker's resource name without a suffix draws the same as the .svg name.
        QCOMPARE(marked, captionImage(QStringLiteral("Combo text: <img src=':/icons/error.svg'> ")));
        QVERIFY(marked != captionImage(QStringLiteral("Combo text: <img src=':/icons/no-such-picture'> ")));
        // The marker must draw something beyond the text and its spaces.
        QVERIFY(marked != captionImage(QStringLiteral("Combo text:  ")));
    }

    void pageIconNamesLoad_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : kPageIcons)
            QTest::newRow(name) << QStringLiteral(":/icons/") + QLatin1String(name);
        for (const char *name : kGroupIcons) {
            QTest::newRow(name) << QStringLiteral(":/icons/") + QLatin1String(name);
            const QString selected = QLatin1String(name) + QLatin1String("-selected");
            // Each group icon adds a second row for its "-selected" name.
            QTest::newRow(qPrintable(selected)) << QStringLiteral(":/icons/") + selected;
        }
    }
    void pageIconNamesLoad()
    {
        QFETCH(QString, name);
        // Held under that very name: QPixmap and QIcon would also find a
        // picture by trying one image suffix after another.
        QVERIFY(QFileInfo::exists(name));
        // QPixmap must load the name exactly as listed.
        const QPixmap pixmap(name);
        QVERIFY(!pixmap.isNull());
        QVERIFY(!iconImage(QIcon(name)).isNull());
        QVERIFY(!iconImage(QIcon(pixmap)).isNull());
        // The same picture the code loads under the name with the type's suffix.
        const QString suffixed = name + QLatin1Char('.') + QLatin1String(QImageReader::imageFormat(name));
        QCOMPARE(pixmap.toImage(), QPixmap(suffixed).toImage());
        QCOMPARE(iconImage(QIcon(name)), iconImage(QIcon(suffixed)));
    }

    void adjustmentPictureIsAbsent()
    {
        // No resource is held under this exact name, and QPixmap finds nothing for it either.
        QVERIFY(!QFileInfo::exists(QStringLiteral(":/icons/adjustment")));
        QVERIFY(QPixmap(QStringLiteral(":/icons/adjustment")).isNull());
    }

    void unsupportedPageIsGreyedButNotMarked()
    {
        ScopedCurrentModel model;
        addTestPageOptions(model.get());
        PageHarness harness;
        TestPage *shown = new TestPage(&harness);
        TestPage *hidden = new TestPage(&harness);
        // The hidden page is unsupported, yet it still forces a conflict.
        hidden->supported = false;
        harness.addPage(shown);
        harness.addPage(hidden);
        hidden->forcedConflict = true;
        harness.calls.clear();

        harness.setConstraints();
        // Each page greys (enableOptions) but only the shown one is marked.
        QCOMPARE(harness.calls, (QStringList{"setConstraints", "enableOptions", "enableOptions",
                                              "clearConstraintMarks", "afterPass"}));
        // The unmarked hidden page's forced conflict still disables OK and clears noConflicts.
        QVERIFY(!harness.okEnabled);
        QVERIFY(!noConflicts);
    }

    void errorMarkOnAndOff()
    {
        PageHarness harness;
        TestPage page(&harness, false);
        page.setWidgetErrorMark(page.lblCombo, "Bad input", true);
        // Setting the same error twice must still leave a single marker.
        page.setWidgetErrorMark(page.lblCombo, "Bad input", true);
        QCOMPARE(page.lblCombo->text(), QString("Combo caption") + kMarker);
        QCOMPARE(page.lblCombo->toolTip(), QString("Bad input"));
        // A tool-tip style sheet is put on the label along with the marker.
        QCOMPARE(page.lblCombo->styleSheet(),
                 QString("QToolTip { color: #ffffff; background-color: #2a82da; border: 1px solid white; }"));
        // Off takes the tool tip only: the marker may stand for a conflict
        // drawn in the same pass and leaves with the page's mark clearing.
        page.setWidgetErrorMark(page.lblCombo, QString(), false);
        QCOMPARE(page.lblCombo->text(), QString("Combo caption") + kMarker);
        QVERIFY(page.lblCombo->toolTip().isEmpty());
        // Clearing the page's constraint marks is what removes the marker from a label.
        page.clearConstraintMarks();
        QCOMPARE(page.lblCombo->text(), QString("Combo caption"));

        // For a button group, the error goes onto its caption label, with one marker.
        page.setWidgetErrorMark(page.group, "Bad group", true);
        QCOMPARE(page.group->captionLabel()->toolTip(), QString("Bad group"));
        QCOMPARE(page.group->captionLabel()->text().count(kMarker), 1);
        // For a group, switching the error off removes the marker as well as the tool tip, unlike
        // for a label.
        page.setWidgetErrorMark(page.group, QString(), false);
        QVERIFY(!page.group->captionLabel()->text().contains(kMarker));
        QVERIFY(page.group->captionLabel()->toolTip().isEmpty());
        // Input errors do not put the page in conflict.
        QVERIFY(!page.hasConflict());
    }

    void markOptionConflictRules_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("conflict");
        QTest::newRow("label caption") << "Combo" << true;
        QTest::newRow("check box") << "Check" << true;
        QTest::newRow("group caption") << "Group" << true;
        QTest::newRow("check-button") << "Feature" << true;
        QTest::newRow("Cadj check box") << "Cadj" << false;
        QTest::newRow("unknown") << "Nothing" << false;
    }
    void markOptionConflictRules()
    {
        QFETCH(QString, keyword);
        QFETCH(bool, conflict);
        PageHarness harness;
        TestPage page(&harness, false);
        QCheckBox *cadj = new QCheckBox(&page);
        // Bound under "Cadj", this check box gets neither an icon nor a page conflict, as the
        // "Cadj check box" row shows.
        page.m_bindings.insert("Cadj", cadj);

        page.markOptionConflict(keyword, "any");
        QCOMPARE(page.hasConflict(), conflict);
        QVERIFY(cadj->icon().isNull());
        QCOMPARE(page.lblCombo->text().contains(kMarker), keyword == "Combo");
        QCOMPARE(!page.check->icon().isNull(), keyword == "Check");
        QCOMPARE(page.group->captionLabel()->text().contains(kMarker), keyword == "Group");
    }

    void passWithoutModelDoesNothing()
    {
        PageHarness harness;
        TestPage *page = new TestPage(&harness);
        harness.addPage(page);
        harness.calls.clear();
        harness.setConstraints();
        // With no model a pass logs only its own start; no page is asked to enable options and no
        // after-pass hook runs.
        QCOMPARE(harness.calls, QStringList{"setConstraints"});
        QCOMPARE(harness.afterPassCalls, 0);
    }

    void passesRepeatAtMostTenTimes()
    {
        ScopedCurrentModel model;
        addTestPageOptions(model.get());
        PageHarness harness;
        TestPage *page = new TestPage(&harness);
        harness.addPage(page);
        page->reloadPage();

        harness.setConstraints();
        // When nothing changes, one pass runs and its hook runs once.
        QCOMPARE(harness.afterPassCalls, 1);

        // The page now reports a change on every pass, so passes repeat until the limit: 1 plus 10
        // repeats gives 11.
        page->alwaysChanged = true;
        harness.afterPassCalls = 0;
        harness.calls.clear();
        harness.setConstraints();
        // Both counts are 11: the first pass plus ten repeats, and each pass gets its own
        // after-pass hook.
        QCOMPARE(harness.count("enableOptions"), 11);
        QCOMPARE(harness.afterPassCalls, 11);
        QCOMPARE(harness.pass().passCount(), 0);
        // Every pass's hook runs after the passes.
        QCOMPARE(harness.calls.mid(harness.calls.size() - 11), QVector<QString>(11, "afterPass").toList());
    }

    void nestedPassesAreBounded()
    {
        ScopedCurrentModel model;
        addTestPageOptions(model.get());
        PageHarness harness;
        TestPage *page = new TestPage(&harness);
        harness.addPage(page);
        page->reloadPage();
        // The page now toggles a widget inside enableOptions, which starts a nested pass each
        // time.
        page->toggleInEnable = true;
        harness.calls.clear();

        harness.setConstraints();
        QCOMPARE(harness.count("enableOptions"), 11);
        QCOMPARE(harness.afterPassCalls, 11);
        QCOMPARE(harness.pass().passCount(), 0);
        // After the bounded run the nesting depth and the pass count both return to 0.
        QCOMPARE(harness.pass().depth(), 0);

        // A later call starts afresh.
        page->toggleInEnable = false;
        harness.calls.clear();
        harness.setConstraints();
        // Without the toggle, a fresh call runs a single pass, so no leftover count limits it.
        QCOMPARE(harness.count("enableOptions"), 1);
    }
};

QTEST_MAIN(TestConflictDisplay)
#include "tst_conflictdisplay.moc"
