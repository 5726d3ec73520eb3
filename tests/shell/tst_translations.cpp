#include "aboutdialog.h"
#include "cupsconnection.h"
#include "cupspassword.h"
#include "dialogtestenv.h"
#include "globals.h"
#include "modalcloser.h"
#include "namelist.h"
#include "passwordprompt.h"
#include "printertab.h"
#include "startup.h"
#include "tab.h"
#include "telemetrydialog.h"
#include "testfiles.h"
#include "veldialog.h"
#include "veltabwidget.h"
#include "windowfont.h"

#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextLayout>
#include <QTranslator>

#include <cerrno>
#include <cstring>

namespace {

// Texts a fit check may leave cut, by accessible or object name, with the reason.
struct AllowedCut
{
    const char *name;
    const char *why;
};
const AllowedCut kAllowedCuts[] = {
    // None today; the list ends with an empty row so it never has size zero.
    {nullptr, nullptr},
};

bool cutAllowed(const QString &name)
{
    for (const AllowedCut &allowed : kAllowedCuts) {
        if (allowed.name && name == QLatin1String(allowed.name))
            return true;
    }
    return false;
}

QString widgetName(const QWidget *widget)
{
    if (!widget->accessibleName().isEmpty())
        return widget->accessibleName();
    if (!widget->objectName().isEmpty())
        return widget->objectName();
    return QLatin1String(widget->metaObject()->className());
}

QString withoutMnemonic(QString text)
{
    text.replace(QLatin1String("&&"), QString(QChar(1)));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(1), QLatin1Char('&'));
    return text;
}

// Where a widget's own text is shown: the rectangle the widget gives it and
// the rectangle the whole text covers when laid out there (widget coordinates).
// `given` is null when the widget shows no text of its own.
struct TextPlace
{
    QRect given;
    QRect covered;
    QString text;
};

TextPlace labelPlace(const QLabel *label)
{
    TextPlace place;
    if (label->text().isEmpty() || !label->pixmap(Qt::ReturnByValue).isNull())
        return place;
    QRect rect = label->contentsRect();
    const int margin = label->margin();
    rect.adjust(margin, margin, -margin, -margin);
    const QFontMetrics metrics(label->font());
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = metrics.horizontalAdvance(QLatin1Char('x')) / 2;
    const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    if (indent > 0) {
        if (align & Qt::AlignLeft)
            rect.setLeft(rect.left() + indent);
        else if (align & Qt::AlignRight)
            rect.setRight(rect.right() - indent);
    }
    const bool rich = label->textFormat() == Qt::RichText
                      || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    QSize needed;
    if (rich) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(label->text());
        if (label->wordWrap())
            document.setTextWidth(rect.width());
        needed = QSize(qCeil(document.idealWidth()), qCeil(document.size().height()));
    } else if (label->wordWrap()) {
        needed = metrics.boundingRect(QRect(0, 0, rect.width(), 100000), int(align) | Qt::TextWordWrap,
                                      label->text()).size();
    } else {
        needed = metrics.size(0, label->text());
    }
    place.given = rect;
    place.covered = QStyle::alignedRect(label->layoutDirection(), label->alignment(), needed, rect);
    place.text = label->text();
    return place;
}

TextPlace buttonPlace(const QAbstractButton *button)
{
    TextPlace place;
    const QString text = withoutMnemonic(button->text());
    if (text.isEmpty())
        return place;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const int iconRoom = option.icon.isNull() ? 0 : option.iconSize.width() + 4;
    const QFontMetrics metrics(button->font());
    // Upright: the ink of the text must show, not the font's whole line height.
    // A text broken for a narrow place is as wide as its widest line.
    const QStringList lines = text.split(QLatin1Char('\n'));
    int widest = 0;
    int ink = 0;
    for (const QString &line : lines) {
        widest = qMax(widest, metrics.horizontalAdvance(line));
        ink = qMax(ink, metrics.tightBoundingRect(line).height());
    }
    const QSize textSize(widest + iconRoom, ink + (lines.size() - 1) * metrics.lineSpacing());
    if (qobject_cast<const QCheckBox *>(button) || qobject_cast<const QRadioButton *>(button)) {
        const bool radio = qobject_cast<const QRadioButton *>(button);
        place.given = button->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents
                                                            : QStyle::SE_CheckBoxContents,
                                                      &option, button);
        place.covered = QStyle::alignedRect(button->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, textSize,
                                            place.given);
    } else if (const auto *push = qobject_cast<const QPushButton *>(button)) {
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        if (push->menu())
            option.features |= QStyleOptionButton::HasMenu;
        place.given = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        place.covered = QStyle::alignedRect(button->layoutDirection(), Qt::AlignCenter, textSize, place.given);
    } else {
        return place;
    }
    place.text = text;
    return place;
}

// A closed, non-editable combo box: the text of its item `index` beside the
// item's icon, as it shows once that item is chosen.
TextPlace comboPlace(const QComboBox *combo, int index)
{
    TextPlace place;
    if (combo->isEditable() || combo->itemText(index).isEmpty())
        return place;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    option.frame = combo->hasFrame();
    option.currentText = combo->itemText(index);
    option.currentIcon = combo->itemIcon(index);
    option.iconSize = combo->iconSize();
    option.subControls = QStyle::SC_All;
    // The label is drawn one pixel inside the edit field on either side.
    place.given = combo->style()
                      ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                      .adjusted(1, 0, -1, 0);
    const int iconRoom = option.currentIcon.isNull() ? 0 : option.iconSize.width() + 4;
    const QFontMetrics metrics(combo->font());
    const QSize textSize(metrics.horizontalAdvance(option.currentText) + iconRoom,
                         metrics.tightBoundingRect(option.currentText).height());
    place.covered = QStyle::alignedRect(combo->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, textSize,
                                        place.given);
    place.text = option.currentText;
    return place;
}

TextPlace textPlace(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return labelPlace(label);
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return buttonPlace(button);
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return comboPlace(combo, combo->currentIndex());
    return TextPlace();
}

// What a sibling paints over, in its parent's coordinates: a label only its
// text or picture, any other widget its whole rectangle.
QRect paintedArea(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        const QPixmap picture = label->pixmap(Qt::ReturnByValue);
        if (!picture.isNull())
            return QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                       picture.size() / picture.devicePixelRatio(), label->contentsRect())
                .translated(label->pos());
        return labelPlace(label).covered.translated(label->pos());
    }
    return widget->geometry();
}

QString cutText(const QWidget *widget, const TextPlace &place, const QString &where)
{
    if (place.given.isNull() || (place.given.contains(place.covered) && widget->rect().contains(place.covered)))
        return QString();
    return QStringLiteral("%1: %2 \"%3\" needs %4x%5, gets %6x%7")
        .arg(where, widgetName(widget), place.text)
        .arg(place.covered.width()).arg(place.covered.height())
        .arg(place.given.width()).arg(place.given.height());
}

// Every visible text of `root` and its children in the same window that is
// not shown whole: cut by its own widget, or running under a sibling.
QStringList cutTexts(QWidget *root, const QString &where)
{
    QStringList cuts;
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *widget : qAsConst(widgets)) {
        if (widget->window() != root->window() || !widget->isVisible() || cutAllowed(widgetName(widget)))
            continue;
        // A closed combo box may be set to any of its items.
        if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
            for (int i = 0; i < combo->count(); ++i) {
                if (i != combo->currentIndex())
                    cuts << cutText(widget, comboPlace(combo, i), where);
            }
        }
        const TextPlace place = textPlace(widget);
        if (place.given.isNull())
            continue;
        const QString cut = cutText(widget, place, where);
        if (!cut.isEmpty()) {
            cuts << cut;
            continue;
        }
        QWidget *parent = widget->parentWidget();
        if (!parent || widget->isWindow())
            continue;
        const QRect covered = place.covered.translated(widget->pos());
        for (QObject *object : parent->children()) {
            auto *sibling = qobject_cast<QWidget *>(object);
            if (!sibling || sibling == widget || sibling->isWindow() || !sibling->isVisible())
                continue;
            if (paintedArea(sibling).intersects(covered))
                cuts << QStringLiteral("%1: %2 \"%3\" runs under %4")
                            .arg(where, widgetName(widget), place.text, widgetName(sibling));
        }
    }
    return cuts;
}

// The dialogs a page opens, in every state their radio buttons give them.
QStringList cutTextsOfDialogs(QWidget *page, const QString &where)
{
    QStringList cuts;
    for (QDialog *dialog : page->findChildren<QDialog *>()) {
        dialog->show();
        QApplication::processEvents();
        const QString name = where + QLatin1Char('/') + widgetName(dialog);
        cuts << cutTexts(dialog, name);
        if (dialog->layout() && (dialog->layout()->minimumSize().width() > dialog->width()
                                 || dialog->layout()->minimumSize().height() > dialog->height()))
            cuts << QStringLiteral("%1 needs %2x%3, has %4x%5")
                        .arg(name)
                        .arg(dialog->layout()->minimumSize().width()).arg(dialog->layout()->minimumSize().height())
                        .arg(dialog->width()).arg(dialog->height());
        for (QRadioButton *radio : dialog->findChildren<QRadioButton *>()) {
            radio->setChecked(true);
            QApplication::processEvents();
            cuts << cutTexts(dialog, name + QLatin1Char('/') + widgetName(radio));
        }
        dialog->hide();
    }
    return cuts;
}

// Captions broken onto two lines where the page takes them whole on one: with
// the caption on one line the page still fits the dialog, no text of it is
// cut and no other widget moves sideways or changes its width (a column keeps
// its place). Such a break only strands a word.
QStringList needlessBreaks(QWidget *page, const QString &where)
{
    QStringList found;
    const QList<QWidget *> widgets = page->findChildren<QWidget *>();
    // Across: the line a caption gives back lets what is below it move up.
    const auto places = [&] {
        QList<QPair<int, int>> spans;
        for (const QWidget *widget : widgets)
            spans << qMakePair(widget->isVisible() ? widget->mapTo(page, QPoint()).x() : 0, widget->width());
        return spans;
    };
    const auto relayout = [&] {
        for (QWidget *widget = page; widget; widget = widget->parentWidget()) {
            if (widget->layout())
                widget->layout()->activate();
        }
    };
    for (QWidget *widget : widgets) {
        if (!widget->isVisible())
            continue;
        auto *label = qobject_cast<QLabel *>(widget);
        auto *button = qobject_cast<QAbstractButton *>(widget);
        if (!(label && !label->wordWrap() && label->textFormat() != Qt::RichText
              && !(label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            && !button)
            continue;
        const QString broken = label ? label->text() : button->text();
        if (!broken.contains(QLatin1Char('\n')))
            continue;
        const auto before = places();
        const auto setText = [&](const QString &text) {
            if (label)
                label->setText(text);
            else
                button->setText(text);
            relayout();
        };
        setText(broken.simplified());
        const auto after = places();
        bool moved = false;
        for (int i = 0; i < widgets.size(); ++i)
            moved = moved || (widgets.at(i) != widget && after.at(i) != before.at(i));
        const QSize needed = page->minimumSizeHint();
        const QSize wanted = page->sizeHint();
        const bool fits = needed.width() <= page->width() && needed.height() <= page->height()
                          && wanted.width() <= page->width() && wanted.height() <= page->height();
        const bool whole = cutTexts(page, where).join(QString()).isEmpty();
        setText(broken);
        if (!moved && fits && whole)
            found << QStringLiteral("%1: %2 \"%3\" breaks its line, though the page takes it whole on one")
                         .arg(where, widgetName(widget),
                              QString(broken).replace(QLatin1Char('\n'), QLatin1String("\\n")));
    }
    return found;
}

// Captions whose colon is not written as the language writes it: French puts
// a non-breaking space before a colon that ends a phrase, the others nothing.
// Walks every caption under `root`, its dialogs' included, shown or not. The
// network service's caption is its name, written alike in every language.
QStringList misplacedColons(QWidget *root, const QString &where, bool french)
{
    static const QStringList namesAsWritten{QStringLiteral("Quorvane:")};
    static const QRegularExpression phraseColon(QStringLiteral("(.?.):(?=\\s|$)"));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QStringList problems;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        QString text;
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            text = label->text();
        else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            text = button->text();
        else if (const auto *group = qobject_cast<const QGroupBox *>(widget))
            text = group->title();
        text.remove(tag);
        // A button group's caption runs on with its chosen button's name.
        for (const QString &name : namesAsWritten) {
            if (text.startsWith(name))
                text.remove(0, name.size());
        }
        auto it = phraseColon.globalMatch(text);
        while (it.hasNext()) {
            const QString before = it.next().captured(1);
            const bool spaced = before.endsWith(QChar(0x00a0));
            if (french != spaced || (!french && before.endsWith(QLatin1Char(' '))))
                problems << QStringLiteral("%1: %2 \"%3\" writes its colon the wrong way")
                                .arg(where, widgetName(widget), text);
        }
    }
    return problems;
}

// The lines of each paragraph of a box's text as the box shows it on a
// screen of 1000 px or more, where Qt wraps its text at about 500 px; the
// test's screen may be narrower, so the label's width is taken from the box
// shown here and widened by what the wider screen gives it.
QList<QStringList> boxLines(const QString &text, QMessageBox::Icon icon)
{
    QMessageBox box;
    box.setIcon(icon);
    box.setWindowTitle(QStringLiteral("Error"));
    box.setText(text);
    box.setMinimumSize(100, 100);
    box.show();
    if (!QTest::qWaitForWindowExposed(&box))
        return {};
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return {};
    int width = label->contentsRect().width() - 2 * label->margin();
    if (label->wordWrap())
        width += qMax(0, 500 - box.width());
    QList<QStringList> paragraphs;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, label->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QStringList lines;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        paragraphs << lines;
    }
    return paragraphs;
}

} // namespace

// The main dialog, the Printer page and the standard buttons in each language.
class tst_Translations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void dialogTexts_data();
    void dialogTexts();
    void everyPageFitsTheDialog_data();
    void everyPageFitsTheDialog();
    void everyTitleFits_data() { everyPageFitsTheDialog_data(); }
    void everyTitleFits();
    void boxesKeepTheFileWhole_data() { everyPageFitsTheDialog_data(); }
    void boxesKeepTheFileWhole();
    void boxesLeaveNoWordAlone_data() { everyPageFitsTheDialog_data(); }
    void boxesLeaveNoWordAlone();

private:
    QString m_userDir;
};

// What fits is measured at the font the window shows its texts in.
void tst_Translations::initTestCase()
{
    QApplication::setFont(windowFont());
}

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
    QTest::addColumn<QString>("number"); // 2.5 as shown: numbers follow the language of the texts
    QTest::newRow("en") << "en_US" << QStringList{"Printer", "Printers", "Apply", "Cancel", "Save As..."} << "2.5";
    QTest::newRow("fr") << "fr_FR" << QStringList{"Imprimante", "Imprimantes", "Appliquer", "Annuler", "Enregistrer sous..."} << "2,5";
    QTest::newRow("de") << "de_DE" << QStringList{"Drucker", "Drucker", "Anwenden", "Abbrechen", "Speichern unter..."} << "2,5";
    QTest::newRow("it") << "it_IT" << QStringList{"Stampante", "Stampanti", "Applica", "Annulla", "Salva con nome..."} << "2,5";
    QTest::newRow("pt") << "pt_BR" << QStringList{"Impressora", "Impressoras", "Aplicar", "Cancelar", "Guardar como..."} << "2,5";
    QTest::newRow("es") << "es_ES" << QStringList{"Impresora", "Impresoras", "Aplicar", "Cancelar", "Guardar como..."} << "2,5";
    QTest::newRow("nl falls back") << "nl_NL" << QStringList{"Printer", "Printers", "Apply", "Cancel", "Save As..."} << "2.5";
}

void tst_Translations::dialogTexts()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, expected);
    QFETCH(QString, number);
    QTranslator translator;
    installTranslation(translator, locale);
    QCOMPARE(QLocale().toString(2.5), number);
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
// language would be squeezed or cut off there, and a text wider than the
// control that shows it is cut. Measured on what is displayed, whatever texts
// the PPDs bring.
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
        QStringList problems;
        for (int i = 0; i < names.size(); ++i) {
            QVERIFY(DialogTestEnv::choose(dialog, names[i]));
            for (Tab *page : dialog.pageList()) {
                if (!dialog.tabs()->isTabEnabled(dialog.tabs()->indexOf(page)))
                    continue;
                dialog.tabs()->setCurrentWidget(page);
                QApplication::processEvents();
                const QString where =
                    QStringLiteral("%1 with %2").arg(QLatin1String(page->metaObject()->className()), ppds[i]);
                const QSize needed = page->minimumSizeHint();
                const QSize wanted = cutAllowed(QLatin1String(page->metaObject()->className())) ? needed
                                                                                               : page->sizeHint();
                if (needed.width() > page->width() || needed.height() > page->height()
                    || wanted.width() > page->width() || wanted.height() > page->height())
                    problems << QStringLiteral("%1 needs %2x%3, wants %4x%5, has %6x%7")
                                    .arg(where)
                                    .arg(needed.width()).arg(needed.height())
                                    .arg(wanted.width()).arg(wanted.height())
                                    .arg(page->width()).arg(page->height());
                problems << cutTexts(page, where);
                problems << cutTextsOfDialogs(page, where);
                problems << misplacedColons(page, where, locale.startsWith(QLatin1String("fr")));
                problems << needlessBreaks(page, where);
            }
        }
        // The dialog's own buttons.
        for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
            if (!dialog.tabs()->isAncestorOf(button) && button->window() == &dialog)
                problems << cutTexts(button, QStringLiteral("VelDialog"));
        }
        problems.removeAll(QString());
        problems.removeDuplicates();
        for (const QString &problem : qAsConst(problems))
            qWarning("%s", qPrintable(problem));
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 texts or pages do not fit").arg(problems.size())));
    }
    QCoreApplication::removeTranslator(&translator);
}

// A window manager cuts a title wider than a window leaves beside the icon
// and the buttons of its title bar: every box and small dialog leaves room
// for its title in each language, measured as shown.
void tst_Translations::everyTitleFits()
{
    QFETCH(QString, locale);
    QTranslator translator;
    installTranslation(translator, locale);
    TestQueues queues;
    const QString queue = TestQueues::uniqueName("qb_title");
    QVERIFY(queues.add(queue, qEnvironmentVariable("QB_FIXTURES") + "/queues/jobpage.ppd"));
    QStringList problems;
    QStringList measured;
    const auto measure = [&](QWidget *window) {
        QFont bold = window->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        const int needed = metrics.horizontalAdvance(window->windowTitle()) + 5 * metrics.height();
        measured << window->windowTitle();
        if (window->width() < needed)
            problems << QStringLiteral("%1 \"%2\" is %3 px wide, its title needs %4")
                            .arg(QLatin1String(window->metaObject()->className()), window->windowTitle())
                            .arg(window->width())
                            .arg(needed);
    };
    {
        VelDialog dialog;
        ModalCloser closer;
        closer.onModal = [&](QWidget *modal) {
            measure(modal);
            return false;
        };
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(DialogTestEnv::choose(dialog, queue));
        // The box every Apply ends with.
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Apply)->click();
        QVERIFY(DialogTestEnv::settle(dialog));
        const QString success = QCoreApplication::translate("VelDialog", "Success");
        QTRY_VERIFY2(closer.seen.contains(success + '|' + QCoreApplication::translate("VelDialog", "Settings applied.")),
                     qPrintable(closer.seen.join(", ")));
        QVERIFY(measured.contains(success));

        // The dialogs the window builds: adjustments, profiles, account IDs;
        // the account-ID editor as its buttons open it.
        QList<QWidget *> windows;
        for (QDialog *child : dialog.findChildren<QDialog *>()) {
            if (child->isWindow())
                windows << child;
        }
        AboutDialog about(&dialog);
        LicenseDialog legal(&dialog);
        TelemetryDialog consent(&dialog);
        PasswordPrompt prompt(nullptr, QString());
        windows << &about << &legal << &consent << &prompt;
        QVERIFY(windows.size() >= 10);
        // Sized as they are shown; a modal one is closed by the closer soon after.
        for (QWidget *window : qAsConst(windows)) {
            window->show();
            QCoreApplication::sendPostedEvents(window, QEvent::LayoutRequest);
            measure(window);
            window->hide();
        }
        Tab *job = nullptr;
        for (Tab *page : dialog.pageList()) {
            if (qstrcmp(page->metaObject()->className(), "JobTab") == 0)
                job = page;
        }
        QVERIFY(job);
        QVERIFY(QMetaObject::invokeMethod(job, "showCustomAccountIDDialog"));
        QVERIFY(QMetaObject::invokeMethod(job, "showNewCustomAccountIDDialog"));
        const QString newId = QCoreApplication::translate("JobTab", "New Account ID");
        QTRY_VERIFY_WITH_TIMEOUT(closer.seen.contains("dialog|" + newId), 60000);
        QVERIFY(measured.contains(newId));
    }
    QCoreApplication::removeTranslator(&translator);
    for (const QString &problem : qAsConst(problems))
        qWarning("%s", qPrintable(problem));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
}

// The boxes that name the user's CUPS options file, as the window shows them:
// the file's path is never broken across lines, in any language, and a box
// that names thousands of entries still lays out in a few lines.
void tst_Translations::boxesKeepTheFileWhole()
{
    QFETCH(QString, locale);
    QTranslator translator;
    installTranslation(translator, locale);
    const bool english = locale.startsWith(QLatin1String("en"));
    const QString path = QStringLiteral("/home/ann/.cups/lpoptions");
    const auto words = [&](const char *context, const char *text) {
        const QString translated = QCoreApplication::translate(context, text);
        if (!english && translated == QLatin1String(text))
            qWarning("no translation: %s", text);
        return translated;
    };
    const QString notAllKept =
        words("VelDialog", "The printer's defaults were set, but not all of your CUPS options file was kept.\n%1");
    QStringList ghosts;
    for (int i = 0; i < 19600; ++i)
        ghosts.append(QStringLiteral("GHOST/i%1").arg(i, 6, 10, QLatin1Char('0')));
    const QStringList texts{
        notAllKept.arg(words("VelDialog", "Your defaults for %1 could not be put back.\nThey were lost from your CUPS "
                                          "options file\n%2\nPlease set them again.")
                           .arg(QStringLiteral("QB4020_Reception"), path)),
        notAllKept.arg(words("VelDialog", "Your defaults for %1 could not be put back.\nThey were lost from your CUPS "
                                          "options file\n%2\nPlease set them again.")
                           .arg(NameList::of(ghosts, NameList::Layout::Inline).shown, path)),
        words("VelDialog", "Your CUPS options file\n%1\nis too large to be checked: settings of other printers that "
                           "writing may have removed from it could not be\u00a0restored.")
            .arg(path),
        words("VelDialog", "Your CUPS options file\n%1\nholds the printer's defaults on a line too long for the printing "
                           "system (CUPS) to read whole, so CUPS does not see these settings: %2.")
            .arg(path, QStringLiteral("ColorModel, Duplex, InputSlot, MediaType, PageSize")),
        words("VelDialog", "The printing system (CUPS) did not keep the printer's new defaults.\nYour CUPS options "
                           "file\n%1\ncannot be written.")
            .arg(path),
        words("LpOptionsRunner", "Your CUPS options file\n%1\nis not a regular file, so the printing system (CUPS) "
                                 "cannot read it.\nPlease remove it or replace it with a regular file.")
            .arg(path)};
    QStringList broken;
    QList<int> lines;
    for (const QString &text : texts) {
        QVERIFY2(text.contains(path), qPrintable(text));
        QMessageBox box;
        box.setIcon(QMessageBox::Warning);
        box.setWindowTitle(QStringLiteral("Error"));
        box.setText(text);
        box.setMinimumSize(100, 100);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        // Laid out as the label draws a plain text that wraps at words.
        QTextLayout layout(QString(text).replace(QLatin1Char('\n'), QChar::LineSeparator), label->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        const int width = label->contentsRect().width() - 2 * label->margin();
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(width);
        layout.endLayout();
        const int at = text.indexOf(path);
        if (layout.lineForTextPosition(at).lineNumber()
            != layout.lineForTextPosition(at + path.size() - 1).lineNumber())
            broken << text;
        lines.append(layout.lineCount());
    }
    QCoreApplication::removeTranslator(&translator);
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QLatin1String(" | "))));
    // 19,600 entries take at most two lines more than one.
    QVERIFY2(lines.value(1) <= lines.value(0) + 2,
             qPrintable(QStringLiteral("%1 lines against %2: %3")
                            .arg(lines.value(1)).arg(lines.value(0)).arg(texts.value(1))));
}

// The boxes a person reads whole: no sentence wrapped so that its last line
// holds one word alone (a number in brackets counts as a word), in any
// language, as the box lays them out at the window's font.
void tst_Translations::boxesLeaveNoWordAlone()
{
    QFETCH(QString, locale);
    QTranslator translator;
    installTranslation(translator, locale);
    const auto tr = [](const char *context, const char *text) { return QCoreApplication::translate(context, text); };
    const QString path = QStringLiteral("/home/ann/.cups/lpoptions");
    const QString queue = QStringLiteral("QB4020_Reception");
    const QString lost = tr("VelDialog", "Your defaults for %1 could not be put back.\nThey were lost from your CUPS "
                                         "options file\n%2\nPlease set them again.")
                             .arg(queue, path);
    const QString refused = tr("VelDialog", "The printing system (CUPS) refused the request: %1");
    struct Box
    {
        QString text;
        QMessageBox::Icon icon;
        int ours = -1; // how many of its paragraphs, from the first, are our words; -1: all
    };
    const QList<Box> boxes{
        {refused.arg(CupsPassword::demandedText()), QMessageBox::NoIcon},
        {tr("CupsConnection", "The printing system (CUPS) redirects the request to another address, which this "
                              "application does not follow\u00a0(HTTP\u00a0%1).")
             .arg(307),
         QMessageBox::NoIcon},
        {lost, QMessageBox::NoIcon},
        {tr("VelDialog", "The printer's defaults were set, but not all of your CUPS options file was kept.\n%1")
             .arg(lost),
         QMessageBox::Warning},
        {tr("VelDialog", "Your CUPS options file\n%1\nis too large to be checked: settings of other printers that "
                         "writing may have removed from it could not be restored.")
             .arg(path),
         QMessageBox::Warning},
        {tr("VelDialog", "Your CUPS options file\n%1\nholds the printer's defaults on a line too long for the printing "
                         "system (CUPS) to read whole, so CUPS does not see these settings: %2.")
             .arg(path, QStringLiteral("ColorModel, Duplex, InputSlot, MediaType, PageSize")),
         QMessageBox::Warning},
        {tr("VelDialog", "The printing system (CUPS) did not keep the printer's new defaults.\nYour CUPS options "
                         "file\n%1\ncannot be written.")
             .arg(path),
         QMessageBox::NoIcon},
        {tr("LpOptionsRunner", "Your CUPS options file\n%1\nis not a regular file, so the printing system (CUPS) "
                               "cannot read it.\nPlease remove it or replace it with a regular file.")
             .arg(path),
         QMessageBox::NoIcon},
        {tr("VelDialog", "The installed options were not changed: the printing system (CUPS) answers again and does "
                         "not hold the change."),
         QMessageBox::NoIcon},
        {tr("VelDialog", "The installed options were not changed: the tool that changes them was ended while it "
                         "wrote them, and the printing system (CUPS) does not hold the change."),
         QMessageBox::NoIcon},
        {PasswordPrompt::outcomeText(PrivilegedRunner::Outcome::ToolFailed, QStringLiteral("sudo")),
         QMessageBox::NoIcon},
        {tr("VelDialog", "The printer's defaults were set, but your settings could not be saved.\n%1")
             .arg(tr("UserFiles", "Could not save %1: %2")
                      .arg(QStringLiteral("/usr/share/velmora/ann/QB8060ci_Floor2.cfg"),
                           QString::fromLocal8Bit(std::strerror(ENOSPC)))),
         QMessageBox::Warning, 1},
    };
    static const QRegularExpression bracketed(QStringLiteral("\\([^()]*\\)"));
    QStringList alone;
    for (const auto &box : boxes) {
        const QList<QStringList> paragraphs = boxLines(box.text, box.icon);
        QVERIFY(!paragraphs.isEmpty());
        for (const QStringList &lines : paragraphs.mid(0, box.ours)) {
            if (lines.size() > 1 && !lines.last().simplified().replace(bracketed, QStringLiteral("()")).contains(' '))
                alone << QStringLiteral("\"%1\" ends \"%2\"").arg(lines.last(), lines.value(lines.size() - 2));
        }
    }
    QCoreApplication::removeTranslator(&translator);
    QVERIFY2(alone.isEmpty(), qPrintable(alone.join(QLatin1String(" | "))));
}

QTEST_MAIN(tst_Translations)
#include "tst_translations.moc"

