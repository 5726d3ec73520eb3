/*
 * Widget-level Qt Test cases for the dialog's building blocks: the icon button group, the
 * check-button with dependent widgets, the combo box popup, the west-side tab strip, fitTitle's
 * widening of windows, and the naming of icon resources. Each slot builds its widgets under a
 * stack parent, or as a stack object, and drives them by calls or simulated clicks. It then checks
 * captions, icons, enabled state, signal order or grabbed pixels. Icons are compared as rendered
 * images. The data-driven slots feed rows through QFETCH, including window builder functions
 * carried by the BuildWindow metatype.
 */
#include "comboboxex.h"
#include "titleroom.h"
#include "velbuttongroup.h"
#include "velcheckboxbutton.h"
#include "veltabwidget.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDialog>
#include <QDirIterator>
#include <QFormLayout>
#include <QImageReader>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Rich-text image fragment that a caption gains while marked in error; tests compare full caption
// text against it or count its occurrences.
const QString kMarker = QStringLiteral(" <img src=':/icons/error'> ");

QImage iconImage(const QIcon &icon)
{
    // Renders at 50x50 so two QIcons compare by their pixels, which tells a selected icon file
    // from its plain one even though both are separate QIcon objects.
    return icon.pixmap(50, 50).toImage();
}

QColor captionColor(const VelButtonGroup *group)
{
    // Reads the colour the caption would draw its text in, taken from the label's own palette and
    // foreground role, so palette changes made on enable or disable show up here.
    const QLabel *label = group->captionLabel();
    return label->palette().color(label->foregroundRole());
}

// A group like the Basic page's duplex row.
VelButtonGroup *duplexGroup(QWidget *parent)
{
    // Buttons get indices 0, 1 and 2 in the order added; the group is heap-allocated and freed
    // with its parent.
    VelButtonGroup *group = new VelButtonGroup(parent, QStringLiteral("Duplex: "));
    group->addButton(QStringLiteral("Off"), QStringLiteral(":/icons/duplex-off.svg"));
    group->addButton(QStringLiteral("Long edge"), QStringLiteral(":/icons/duplex-long.svg"));
    group->addButton(QStringLiteral("Short edge"), QStringLiteral(":/icons/duplex-short.svg"));
    return group;
}

int whitePixels(const QImage &image)
{
    // Counts near-white pixels, where all three channels exceed 230; used on a tab strip painted
    // black so any such pixel means text was drawn.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 230 && c.green() > 230 && c.blue() > 230)
                ++count;
        }
    }
    return count;
}

} // namespace

// Builds a window with a title, with or without room for it.
using BuildWindow = std::function<QWidget *(const QString &title, bool fit)>;
// Registering the std::function type lets a builder be stored in a QTest data column and read back
// with QFETCH.
Q_DECLARE_METATYPE(BuildWindow)

class TestPageWidgets : public QObject
{
    Q_OBJECT

private slots:
    // QIcon asks the MIME database for the type of a name without a suffix,
    // three times per icon: a tenth of the window's start-up. Every picture
    // can be loaded by a name with its type's suffix; its name without one
    // is the same file.
    void everyIconIsNamedWithItsType()
    {
        // Without the Subdirectories flag the iterator walks only the top level of the icon
        // resource folder.
        QDirIterator icons(QStringLiteral(":/icons"));
        int suffixed = 0;
        int bare = 0;
        while (icons.hasNext()) {
            const QString path = icons.next();
            // The format is sniffed from the file's content; an empty result means no image reader
            // recognises it, and the path is reported.
            const QByteArray format = QImageReader::imageFormat(path);
            QVERIFY2(!format.isEmpty(), qPrintable(path));
            const QString suffix = QFileInfo(path).suffix();
            if (!suffix.isEmpty()) {
                ++suffixed;
                // A suffixed name must carry exactly the sniffed format, so an SVG must end in svg
                // and not, say, in png.
                QCOMPARE(suffix.toLatin1(), format);
                continue;
            }
            ++bare;
            QFile file(path);
            // For a bare name such as "x", the twin "x.svg" (with the sniffed format as suffix)
            // must open and hold the same bytes.
            QFile named(path + QLatin1Char('.') + QLatin1String(format));
            QVERIFY2(file.open(QIODevice::ReadOnly) && named.open(QIODevice::ReadOnly), qPrintable(named.fileName()));
            QVERIFY2(file.readAll() == named.readAll(), qPrintable(path));
        }
        // Distinct bare names map to distinct suffixed twins, so equal counts pair every suffixed
        // file with exactly one bare one.
        QVERIFY(suffixed > 50);
        QCOMPARE(bare, suffixed);
    }
    void buttonGroupSelects_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("arg");
        QTest::addColumn<int>("index");
        // selectByName with "Short edge" checks index 2; a name that matches no button falls back
        // to index 0 rather than leaving nothing checked.
        QTest::newRow("by name") << "name" << "Short edge" << 2;
        QTest::newRow("unknown name selects the first") << "name" << "Tumble" << 0;
        QTest::newRow("by index") << "index" << "1" << 1;
        // Only indices 0 to 2 exist, so 3 and -1 must leave every button unchecked, reported as
        // index -1.
        QTest::newRow("index out of range does nothing") << "index" << "3" << -1;
        QTest::newRow("negative index does nothing") << "index" << "-1" << -1;
    }
    void buttonGroupSelects()
    {
        QFETCH(QString, how);
        QFETCH(QString, arg);
        QFETCH(int, index);
        QWidget parent;
        VelButtonGroup *group = duplexGroup(&parent);
        // The spy uses the int overload of buttonClicked; it must stay empty because selection
        // here comes from code, not a click.
        QSignalSpy clicks(group, SIGNAL(buttonClicked(int)));
        if (how == "name")
            group->selectByName(arg);
        else
            group->setButton(arg.toInt());

        QCOMPARE(group->checkedIndex(), index);
        // Both index queries must agree for every row, including -1 when nothing is checked.
        QCOMPARE(group->checkedPushButtonIndex(), index);
        QCOMPARE(clicks.count(), 0); // programmatic selection is silent
        const QStringList icons{":/icons/duplex-off.svg", ":/icons/duplex-long.svg", ":/icons/duplex-short.svg"};
        for (int i = 0; i < 3; ++i) {
            // Only the checked button shows the "-selected" file, e.g. index 2 expects
            // duplex-short-selected.svg while buttons 0 and 1 keep their plain files.
            const QString expected = i == index ? QString(icons.at(i)).replace(".svg", "-selected.svg") : icons.at(i);
            QCOMPARE(iconImage(group->buttonAt(i)->icon()), iconImage(QIcon(expected)));
        }
        // With nothing checked, checkedName is a null string and the caption stays bare; otherwise
        // the caption is the given caption followed directly by the checked name.
        if (index < 0) {
            QCOMPARE(group->checkedName(), QString());
            QCOMPARE(group->captionLabel()->text(), QString("Duplex: "));
        } else {
            QCOMPARE(group->checkedName(), group->buttonNames().at(index));
            QCOMPARE(group->captionLabel()->text(), "Duplex: " + group->buttonNames().at(index));
        }
    }

    // One blank between caption and choice, whether the caption ends in one
    // ("Collate: ") or in its colon ("Booklet:"), as French writes it too.
    void buttonGroupCaptionSpacing_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shown");
        QTest::newRow("blank given") << "Collate: " << "Collate: On";
        // "Booklet:" gains a blank before the choice; captions that already end in a blank,
        // including the French one with a no-break space before its colon, get none added.
        QTest::newRow("colon only") << "Booklet:" << "Booklet: On";
        QTest::newRow("French, blank given") << "Assembler\u00a0: " << "Assembler\u00a0: On";
    }
    void buttonGroupCaptionSpacing()
    {
        QFETCH(QString, caption);
        QFETCH(QString, shown);
        QWidget parent;
        VelButtonGroup group(&parent, caption);
        group.addButton(QStringLiteral("Off"), QStringLiteral(":/icons/collate-off.svg"));
        group.addButton(QStringLiteral("On"), QStringLiteral(":/icons/collate-on.svg"));
        group.selectByName(QStringLiteral("On"));
        QCOMPARE(group.captionLabel()->text(), shown);
    }

    void buttonGroupClickIsSeenSelected()
    {
        QWidget parent;
        VelButtonGroup *group = duplexGroup(&parent);
        // Starting from Off makes the click on Long edge an actual change of selection.
        group->selectByName("Off");
        QStringList seen;
        // QOverload picks the buttonClicked overload carrying the button, whose accessible name is
        // recorded.
        connect(group, QOverload<QAbstractButton *>::of(&VelButtonGroup::buttonClicked), group,
                [&seen](QAbstractButton *button) { seen << "button:" + button->accessibleName(); });
        // Inside the int handler the group must already report the new index, caption and icons,
        // so listeners never see the state from before the click.
        connect(group, QOverload<int>::of(&VelButtonGroup::buttonClicked), group, [&seen, group](int index) {
            seen << QString("index:%1 checked:%2 caption:%3").arg(index).arg(group->checkedIndex()).arg(group->captionLabel()->text());
            QCOMPARE(iconImage(group->buttonAt(index)->icon()), iconImage(QIcon(":/icons/duplex-long-selected.svg")));
            // The previously checked Off button must have gone back to its plain icon by the time
            // the signal arrives.
            QCOMPARE(iconImage(group->buttonAt(0)->icon()), iconImage(QIcon(":/icons/duplex-off.svg")));
        });
        group->buttonAt(1)->click();
        // Expects the button overload to fire before the index overload, each exactly once.
        QCOMPARE(seen, (QStringList{"button:Long edge", "index:1 checked:1 caption:Duplex: Long edge"}));
    }

    void buttonGroupGreysButtonsOnlyWhileEnabled()
    {
        QWidget parent;
        VelButtonGroup *group = duplexGroup(&parent);
        // Disabling a single button works while the group is enabled.
        group->enableButton(2, false);
        QVERIFY(!group->buttonAt(2)->isEnabled());
        group->setEnabled(false);
        // A request to enable button 2 while the whole group is disabled is expected not to take
        // effect once the group is enabled again.
        group->enableButton(2, true);
        group->setEnabled(true);
        QVERIFY(!group->buttonAt(2)->isEnabled());
        // The same request made while the group is enabled does enable it.
        group->enableButton(2, true);
        QVERIFY(group->buttonAt(2)->isEnabled());
        // Neither call asserts anything; an index past the last button and a null button must
        // simply be tolerated.
        group->enableButton(7, false); // no such button
        group->enableButton(nullptr, false);
    }

    void buttonGroupCaptionColour()
    {
        QWidget parent;
        QPalette palette = parent.palette();
        // A distinctive WindowText colour on the parent shows whether the caption follows the
        // inherited palette or a fixed colour.
        palette.setColor(QPalette::WindowText, QColor("#204080"));
        parent.setPalette(palette);
        VelButtonGroup *group = duplexGroup(&parent);

        group->setEnabled(false);
        // A disabled group greys its caption with a fixed colour, not the palette's disabled one.
        QCOMPARE(captionColor(group), QColor("#9f9e9e"));
        // setCaptionEnabledColor brings back the parent's text colour while the group itself stays
        // disabled.
        group->setCaptionEnabledColor(true);
        QCOMPARE(captionColor(group), QColor("#204080"));
        QVERIFY(!group->isEnabled());
        group->setEnabled(false);
        // The choice survives a later disable and enable cycle.
        group->setEnabled(true);
        QCOMPARE(captionColor(group), QColor("#204080"));
    }

    void buttonGroupErrorCaption()
    {
        QWidget parent;
        VelButtonGroup *group = duplexGroup(&parent);
        group->selectByName("Off");
        group->setError("Pick another");
        // Setting the same error twice must still leave a single marker, checked against the exact
        // caption text next.
        group->setError("Pick another");
        QLabel *caption = group->captionLabel();
        QCOMPARE(caption->text(), "Duplex: Off" + kMarker);
        QCOMPARE(caption->toolTip(), QString("Pick another"));
        // The error tool tip gets its own colours through a style sheet on the caption label.
        QCOMPARE(caption->styleSheet(),
                 QString("QToolTip { color: #ffffff; background-color: #2a82da; border: 1px solid white; }"));
        // markError only adds or removes the marker; the message set by setError stays as the tool
        // tip.
        group->markError(false);
        QCOMPARE(caption->text(), QString("Duplex: Off"));
        QCOMPARE(caption->toolTip(), QString("Pick another")); // the mark alone
        group->markError(true);
        group->markError(true);
        // Marking twice must not stack markers.
        QCOMPARE(caption->text().count(kMarker), 1);
        // clearError removes both the marker and the message.
        group->clearError();
        QCOMPARE(caption->text(), QString("Duplex: Off"));
        QVERIFY(caption->toolTip().isEmpty());
    }

    void checkButtonTogglesDependentsFirst()
    {
        QWidget parent;
        // Two dependents of different kinds are registered, each with the value that stands for
        // "off".
        VelCheckBoxButton *button = new VelCheckBoxButton(&parent, "Staple", QIcon(":/icons/color.svg"));
        ComboBoxEx *combo = new ComboBoxEx(&parent);
        QLabel *other = new QLabel(&parent);
        button->addDependent(combo, "None");
        button->addDependent(other, "no_default");
        QCOMPARE(button->valueFor(other), QString("no_default"));
        // A widget never registered as a dependent yields an empty string.
        QCOMPARE(button->valueFor(&parent), QString());
        QVERIFY(!button->isChecked());

        QStringList seen;
        connect(button, QOverload<bool>::of(&VelCheckBoxButton::toggled), button,
                [&](bool on) { seen << QString("bool:%1 dependents:%2").arg(on).arg(combo->isEnabled() && other->isEnabled()); });
        connect(button, QOverload<int>::of(&VelCheckBoxButton::toggled), button,
                [&](int on) { seen << QString("int:%1").arg(on); });

        // The icon button and the check box both toggle the state; setChecked from code also emits
        // both signals.
        button->iconButton()->click();
        QVERIFY(button->isChecked());
        button->checkBox()->click();
        QVERIFY(!button->isChecked());
        button->setChecked(true);
        // Each toggle emits the bool overload before the int one; dependents are enabled when on
        // and disabled when off.
        QCOMPARE(seen, (QStringList{"bool:1 dependents:1", "int:1", "bool:0 dependents:0", "int:0",
                                    "bool:1 dependents:1", "int:1"}));
    }

    void checkButtonPrunesOffChoice()
    {
        QWidget parent;
        VelCheckBoxButton *button = new VelCheckBoxButton(&parent, "Staple", QIcon(":/icons/color.svg"));
        ComboBoxEx *onlyOff = new ComboBoxEx(&parent);
        // This combo box holds only the off value, so pruning empties it.
        onlyOff->addItem("None");
        ComboBoxEx *refined = new ComboBoxEx(&parent);
        // Here the off value sits among real choices; pruning drops it and keeps Left and Right.
        refined->addItems({"Left", "None", "Right"});
        button->addDependent(onlyOff, "None");
        button->addDependent(refined, "None");
        // Pruning is run with the button checked.
        button->setChecked(true);

        button->pruneDependentCombos();
        QCOMPARE(onlyOff->count(), 0); // emptied by the pruning, yet counted as filled
        // Three items minus "None" leaves two.
        QCOMPARE(refined->count(), 2);
        QVERIFY(button->isEnabled());
        QVERIFY(button->isChecked());
        QVERIFY(refined->isEnabled());

        // A combo box that was already empty (its option absent) switches the button off.
        button->pruneDependentCombos();
        // The second pass finds onlyOff empty: button and every dependent are disabled and the
        // button is unchecked.
        QVERIFY(!button->isEnabled());
        QVERIFY(!button->isChecked());
        QVERIFY(!refined->isEnabled());
        QVERIFY(!onlyOff->isEnabled());
    }

    void comboPopupFitsWidestItem()
    {
        QWidget parent;
        ComboBoxEx *combo = new ComboBoxEx(&parent);
        combo->setFixedWidth(200);
        combo->addItem("Short");
        // popupWidth is at least the combo box's own width when the items are narrower.
        QCOMPARE(combo->popupWidth(), 200); // never narrower than the combo box
        // Shrinking to 60 pixels lets the long item texts decide the width from here on.
        combo->setFixedWidth(60);

        for (int i = 1; i < 10; ++i)
            combo->addItem(QString("A rather long media name number %1").arg(i));
        // Ten items fit QComboBox's default of ten visible items, so no scroll bar is counted yet.
        const int tenItems = combo->popupWidth();
        QVERIFY(tenItems > 60);
        combo->addItem("x");
        const int elevenItems = combo->popupWidth();
        const QScrollBar *bar = combo->view()->verticalScrollBar();
        // The eleventh item makes the list scroll, and the width grows by exactly the style's
        // scroll bar extent for that view's bar.
        QCOMPARE(elevenItems - tenItems, combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar));

        // Only an item with an icon gets the icon's room.
        combo->addItem(QIcon(":/icons/color.svg"), "x");
        // The new icon sits on a one-letter item, narrower than the widest text, so the width does
        // not change.
        QCOMPARE(combo->popupWidth(), elevenItems);
        combo->setItemIcon(1, QIcon(":/icons/color.svg"));
        // Giving a long item an icon adds the icon width plus 4 pixels of spacing to the widest
        // row.
        QCOMPARE(combo->popupWidth(), elevenItems + combo->iconSize().width() + 4);

        parent.show();
        combo->showPopup();
        // The shown popup's window must take exactly the computed width.
        QCOMPARE(combo->view()->window()->width(), combo->popupWidth());
        combo->hidePopup();
    }

    void tabStripHidesTextOfDisabledTabs()
    {
        VelTabWidget tabs;
        tabs.setTabPosition(QTabWidget::West);
        // A black tab background makes any drawn light text stand out against it.
        tabs.tabBar()->setStyleSheet("QTabBar::tab { background-color: rgba(0,0,0,255); width: 180px; height: 49px; }");
        tabs.addTab(new QWidget(&tabs), "Printer");
        tabs.addTab(new QWidget(&tabs), "Basic");
        tabs.addTab(new QWidget(&tabs), "Layout");
        // Tab 2 ("Layout") is disabled while tab 1 ("Basic") stays enabled, so one grab compares
        // both.
        tabs.setTabEnabled(2, false);
        tabs.resize(600, 400);
        tabs.show();
        // Grabbing before the window is exposed could capture an unpolished strip.
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));

        const QImage strip = tabs.tabBar()->grab().toImage();
        // The enabled tab shows some near-white pixels; the disabled one must show none at all.
        QVERIFY(whitePixels(strip.copy(tabs.tabBar()->tabRect(1))) > 0);
        QCOMPARE(whitePixels(strip.copy(tabs.tabBar()->tabRect(2))), 0);
    }

    // The longest page names of the six languages end clear of the tab's
    // right edge, as the icon stands clear of its left one.
    void tabTitleEndsClearOfTheEdge_data()
    {
        QTest::addColumn<QString>("title");
        // Each title doubles as the row name, since newRow takes the same C string.
        for (const char *title : {"Endverarbeitung", "Wasserzeichen", "Pubblicazione", "Marca de água", "Bildqualität"})
            QTest::newRow(title) << QString::fromUtf8(title);
    }
    void tabTitleEndsClearOfTheEdge()
    {
        QFETCH(QString, title);
        VelTabWidget tabs;
        tabs.setTabPosition(QTabWidget::West);
        // The dialog style is applied as the real dialog does, since it decides the tab and strip
        // widths.
        tabs.applyDialogStyle();
        tabs.addTab(new QWidget(&tabs), QIcon(QStringLiteral(":/icons/tab-basic.svg")), title);
        tabs.addTab(new QWidget(&tabs), QIcon(QStringLiteral(":/icons/tab-basic.svg")), "Job");
        // Making the second tab current keeps the measured tab in its unselected look.
        tabs.setCurrentIndex(1);
        tabs.resize(600, 400);
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        // The dialog's strip is narrower than its tabs: what shows of the tab.
        const QRect tab = tabs.tabBar()->tabRect(0) & tabs.tabBar()->rect();
        // Only the visible part of tab 0 is cut from the grab, so the right edge measured is the
        // strip's edge.
        const QImage strip = tabs.tabBar()->grab().toImage().copy(tab);
        // Finds the rightmost column holding any pixel brighter than mid-grey, i.e. the end of the
        // title text.
        int lastWhite = -1;
        for (int y = 0; y < strip.height(); ++y) {
            for (int x = 0; x < strip.width(); ++x) {
                if (qGray(strip.pixel(x, y)) > 128)
                    lastWhite = qMax(lastWhite, x);
            }
        }
        QVERIFY(lastWhite > 0);
        // The gap from that column to the last column must be at least VelTabBar::kTitleRightRoom;
        // the message reports the gap found.
        QVERIFY2(strip.width() - 1 - lastWhite >= VelTabBar::kTitleRightRoom,
                 qPrintable(QString("ends %1 px from the edge").arg(strip.width() - 1 - lastWhite)));
    }

    // A page that does not apply collapses its tab: its icon must not spill
    // over the tabs around it.
    void collapsedTabPaintsNoIcon()
    {
        VelTabWidget tabs;
        tabs.setTabPosition(QTabWidget::West);
        tabs.applyDialogStyle();
        const QIcon icon(QStringLiteral(":/icons/tab-basic.svg"));
        tabs.addTab(new QWidget(&tabs), icon, "Printer");
        tabs.addTab(new QWidget(&tabs), icon, "Publishing");
        tabs.addTab(new QWidget(&tabs), icon, "Job");
        // Disabling tab 1 is what collapses it here.
        tabs.setTabEnabled(1, false);
        tabs.resize(600, 400);
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        // A collapsed tab has no height left.
        QVERIFY(tabs.tabBar()->tabRect(1).height() <= 0);

        const QImage withIcon = tabs.tabBar()->grab().toImage();
        tabs.setTabIcon(1, QIcon());
        // Removing the icon must leave the strip pixel-identical, so the icon was never painted.
        QCOMPARE(tabs.tabBar()->grab().toImage(), withIcon);
    }

    // Boxes and small dialogs as the application builds them; the title is
    // set before or after the call, a box rebuilds its layout after it.
    void windowLeavesRoomForItsTitle_data()
    {
        using Build = BuildWindow;
        QTest::addColumn<Build>("build");
        QTest::addColumn<bool>("titleLater");
        // Title set first, then fitTitle, then the message text.
        const Build box = [](const QString &title, bool fit) {
            auto *window = new QMessageBox;
            window->setWindowTitle(title);
            if (fit)
                fitTitle(window);
            window->setText(QStringLiteral("Done."));
            return window;
        };
        // fitTitle runs before the title is set, and the later icon and informative text make the
        // box rebuild its layout.
        const Build rebuiltBox = [](const QString &title, bool fit) {
            auto *window = new QMessageBox;
            if (fit)
                fitTitle(window);
            window->setWindowTitle(title);
            window->setText(QStringLiteral("Done."));
            window->setIcon(QMessageBox::Warning);
            window->setInformativeText(QStringLiteral("Again."));
            return window;
        };
        // A fixed-size layout constraint is in place before fitTitle runs.
        const Build fixedGrid = [](const QString &title, bool fit) {
            auto *window = new QDialog;
            window->setWindowTitle(title);
            auto *grid = new QGridLayout(window);
            grid->addWidget(new QLabel(QStringLiteral("Name:"), window), 0, 0);
            grid->addWidget(new QPushButton(QStringLiteral("OK"), window), 1, 1);
            grid->setSizeConstraint(QLayout::SetFixedSize);
            if (fit)
                fitTitle(window);
            return window;
        };
        // fitTitle runs before any layout exists on the dialog.
        const Build column = [](const QString &title, bool fit) {
            auto *window = new QDialog;
            window->setWindowTitle(title);
            if (fit)
                fitTitle(window);
            auto *layout = new QVBoxLayout(window);
            layout->addWidget(new QLabel(QStringLiteral("Text"), window));
            layout->addWidget(new QPushButton(QStringLiteral("OK"), window));
            return window;
        };
        const Build form = [](const QString &title, bool fit) {
            auto *window = new QDialog;
            window->setWindowTitle(title);
            auto *layout = new QFormLayout(window);
            layout->addRow(QStringLiteral("Name:"), new QPushButton(QStringLiteral("OK"), window));
            if (fit)
                fitTitle(window);
            return window;
        };
        // setFixedSize runs after fitTitle, so the room must survive a size fixed later.
        const Build fixedSize = [](const QString &title, bool fit) {
            auto *window = new QDialog;
            window->setWindowTitle(title);
            auto *layout = new QVBoxLayout(window);
            layout->addWidget(new QPushButton(QStringLiteral("OK"), window));
            if (fit)
                fitTitle(window);
            window->setFixedSize(150, 80);
            return window;
        };
        QTest::newRow("message box") << box << false;
        QTest::newRow("fixed size set after the call") << fixedSize << false;
        QTest::newRow("message box rebuilding its layout") << rebuiltBox << false;
        // With titleLater the window is built with a short title and given the long one after it
        // is shown.
        QTest::newRow("message box retitled while shown") << box << true;
        QTest::newRow("fixed-size grid") << fixedGrid << false;
        QTest::newRow("fixed-size grid retitled while shown") << fixedGrid << true;
        QTest::newRow("column, layout after the call") << column << false;
        QTest::newRow("form") << form << false;
    }

    // The title, drawn bold as window managers commonly do, fits beside the
    // icon and three buttons of a title bar; the room adds no height.
    void windowLeavesRoomForItsTitle()
    {
        using Build = BuildWindow;
        QFETCH(Build, build);
        QFETCH(bool, titleLater);
        const QString shortTitle = QStringLiteral("Box");
        const QString title = QStringLiteral("Impostazioni di regolazione della tonalità");
        // Each builder returns an unparented window; unique_ptr deletes both at the end of the
        // test.
        const std::unique_ptr<QWidget> window(build(titleLater ? shortTitle : title, true));
        // The same builder without fitTitle gives the width and height to compare against.
        const std::unique_ptr<QWidget> plain(build(title, false));
        window->show();
        plain->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        if (titleLater)
            window->setWindowTitle(title);
        QFont bold = window->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        // Needed width is the title's bold advance plus five line heights of the same bold font.
        const int needed = metrics.horizontalAdvance(title) + 5 * metrics.height();
        // The plain window must fall short, otherwise the row could not show that fitTitle widened
        // anything.
        QVERIFY(plain->width() < needed);
        // QTRY waits, since a window retitled while shown may widen only after events are
        // processed.
        QTRY_VERIFY2(window->width() >= needed, qPrintable(QString::number(window->width())));
        // The widening must not change the height.
        QCOMPARE(window->height(), plain->height());
    }
};

// QTEST_MAIN supplies the application object and main; the moc include compiles the signal and
// slot code for this class.
QTEST_MAIN(TestPageWidgets)
#include "tst_pagewidgets.moc"
