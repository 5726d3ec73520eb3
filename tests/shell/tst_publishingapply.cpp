/*
 * Drives the Publishing page of the real main dialog against a real cupsd. An applied page list
 * must reach both the queue's settings file and its CUPS options. A settings file with
 * interleaving and a page insert both on must mark the page in error and block Apply until the
 * Tint check box is clicked. A printer without the features must store them as off. Queues get
 * publisher.ppd through addPublisher, which returns an empty name when the queue cannot be added.
 */
#include "dialogtestenv.h"
#include "errormark.h"
#include "modalcloser.h"
#include "publishingtab.h"
#include "testfiles.h"
#include "velcheckboxbutton.h"
#include "veldialog.h"
#include "veltabwidget.h"
#include "widgetfinder.h"

#include <QtTest>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The Publishing page inside the real main dialog, against the real cupsd.
class tst_PublishingApply : public QObject
{
    Q_OBJECT

private slots:
    void init() { env.start("qbpublish"); }
    void cleanup() { env.finish(); }
    void pageListReachesSettingsAndCups();
    void interleavingConflictBlocksApply();
    void printerWithoutTheFeaturesStoresThemOff();

private:
    // The first page that is a PublishingTab, or null when the dialog has none.
    static PublishingTab *publishingPage(VelDialog &dialog)
    {
        for (Tab *page : dialog.pageList()) {
            if (PublishingTab *publishing = qobject_cast<PublishingTab *>(page))
                return publishing;
        }
        return nullptr;
    }
    static bool applyEnabled(VelDialog &dialog)
    {
        QDialogButtonBox *box = dialog.findChild<QDialogButtonBox *>();
        // Counts as enabled only when both Ok and Apply are; either one off means blocked.
        return box->button(QDialogButtonBox::Ok)->isEnabled() && box->button(QDialogButtonBox::Apply)->isEnabled();
    }
    QString addPublisher()
    {
        const QString queue = TestQueues::uniqueName("qb_publish");
        return env.queues->add(queue, DialogTestEnv::fixture("publisher.ppd")) ? queue : QString();
    }

    DialogTestEnv env;
};

void tst_PublishingApply::pageListReachesSettingsAndCups()
{
    const QString queue = addPublisher();
    QVERIFY(!queue.isEmpty());
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    PublishingTab *page = publishingPage(dialog);
    QVERIFY(page);
    QVERIFY(dialog.tabs()->isTabEnabled(dialog.tabs()->indexOf(page)));

    // With the page insert on and no pages given, the page is incomplete, so Apply goes off until
    // pages are typed.
    findByAccessibleName<VelCheckBoxButton>(page, "chkButPins")->checkBox()->click();
    QVERIFY(!applyEnabled(dialog));
    // Typed out of order and with a blank; the settings file holds them sorted, as "3,5,6".
    QTest::keyClicks(findByAccessibleName<QLineEdit>(page, "lnEditPinsPage"), "6-5, 3");
    QVERIFY(applyEnabled(dialog));
    dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Apply)->click();
    QVERIFY(DialogTestEnv::settle(dialog));

    // Exactly one box, the success one.
    QCOMPARE(closer.seen, QStringList{"Success|Settings applied."});
    const QByteArray stored = readBytes(env.userDir + queue + ".cfg");
    // Lines Apply must have written, including the media and cInsBut keys, which were not set by
    // hand here.
    for (const char *line : {"QxPageInsertEnabled=True\n", "Pins=On\n", "QxPageinsertNums=3,5,6\n",
                             "QXPageinsertMedia=Colored paper\n", "cInsBut=True\n"})
        QVERIFY2(stored.contains(line), stored.constData());
    QString listed;
    QVERIFY(TestQueues::run("lpoptions", {"-p", queue, "-l"}, &listed));
    // The asterisk marks the current choice, so On is now the queue's default for Pins.
    QVERIFY2(listed.contains("Pins/Page Insert: Off *On"), qPrintable(listed));
}

void tst_PublishingApply::interleavingConflictBlocksApply()
{
    const QString queue = addPublisher();
    QVERIFY(!queue.isEmpty());
    // As a stored profile may hold it: interleaving together with a valid page insert.
    QVERIFY(writeBytes(env.userDir + queue + ".cfg",
                       "QxPageInsertEnabled=True\nQxPageinsertNums=3,4\nQxIntLvEnabled=True\n"));
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    PublishingTab *page = publishingPage(dialog);
    const int index = dialog.tabs()->indexOf(page);
    QLabel *pins = findByAccessibleName<QLabel>(page, "lblPins");
    QLabel *tint = findByAccessibleName<QLabel>(page, "lblTint");

    // Loading that file alone blocks Apply and puts the error marker at the end of both labels.
    QVERIFY(!applyEnabled(dialog));
    QVERIFY2(pins->text().endsWith(errorMarker()), qPrintable(pins->text()));
    QVERIFY2(tint->text().endsWith(errorMarker()), qPrintable(tint->text()));
    // Tab icons are compared as 28-pixel images, since QIcon has no equality operator.
    QCOMPARE(dialog.tabs()->tabIcon(index).pixmap(28).toImage(), page->constraintTabIcon().pixmap(28).toImage());

    // One click ends the conflict: Apply comes back, the Pins label loses its marker and the tab
    // shows its usual icon.
    findByAccessibleName<VelCheckBoxButton>(page, "chkButTint")->checkBox()->click();
    QVERIFY(applyEnabled(dialog));
    QCOMPARE(pins->text(), QStringLiteral("Page insert:"));
    QCOMPARE(dialog.tabs()->tabIcon(index).pixmap(28).toImage(), page->tabIcon().pixmap(28).toImage());
    // The conflict shows on the page only, with no box.
    QCOMPARE(closer.seen, QStringList());
}

void tst_PublishingApply::printerWithoutTheFeaturesStoresThemOff()
{
    const QString publisher = addPublisher();
    const QString plain = TestQueues::uniqueName("qb_plain");
    QVERIFY(!publisher.isEmpty());
    QVERIFY(env.queues->add(plain, DialogTestEnv::fixture("maker.ppd")));
    // The publisher's file turns the features on; the plain printer has no settings file yet.
    QVERIFY(writeBytes(env.userDir + publisher + ".cfg",
                       "QxCoverModeEnabled=True\ncCovBut=True\nQxPageInsertEnabled=True\ncInsBut=True\n"
                       "QxPageinsertNums=3\nQxIntLvEnabled=False\n"));
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, publisher));
    // Choosing the plain printer second is its first visit, which writes its settings file.
    QVERIFY(DialogTestEnv::choose(dialog, plain));
    // The Publishing tab is disabled for the plain printer.
    QVERIFY(!dialog.tabs()->isTabEnabled(dialog.tabs()->indexOf(publishingPage(dialog))));

    // The first visit of the other printer stored its settings.
    const QByteArray stored = readBytes(env.userDir + plain + ".cfg");
    // Each feature is stored as off, with -1 as the page-insert value.
    for (const char *line : {"QxCoverModeEnabled=False\n", "QxPageInsertEnabled=False\n", "Pins=Off\n",
                             "QxPageinsertValue=-1\n"})
        QVERIFY2(stored.contains(line), stored.constData());
    // Values that belong only to a feature that is on are left out entirely.
    for (const char *key : {"QxCoverModeValue=", "QxPageinsertNums=", "QXCoverMedia="})
        QVERIFY2(!stored.contains(key), stored.constData());
    QCOMPARE(closer.seen, QStringList());
}

QTEST_MAIN(tst_PublishingApply)
#include "tst_publishingapply.moc"
