// The summary below the Profiles list: one section per page, each stored
// value shown as the pages would show it.
#include "profiledialog.h"

#include "globals.h"
#include "optionmodel.h"
#include "ppdfile.h"
#include "rotatelabel.h"
#include "userfiles.h"

#include <QHeaderView>
#include <QRegExp>
#include <QScrollBar>
#include <QTreeWidget>

// Folder the model PPDs are looked up in: modelPpdPath prefixes it to a name, and
// parseSettingsFile passes it, with ppdOwner, to each PpdFile it opens.
QString ProfileDialog::ppdDirectory = QStringLiteral("/usr/share/velmora/ppd6/");
// Passed to PpdFile with the folder and the name whenever parseSettingsFile opens a model's PPD.
uid_t ProfileDialog::ppdOwner = 0;

namespace {

// Starting width of the label column, and the least width fitColumns counts for either column.
const int kLabelColumnWidth = 190;
// Cap on the value column's width when fitColumns works out how wide the view must be.
const int kMaxValueWidth = 380;

struct SummaryRow
{
    const char *key;
    // Untranslated label. nullptr marks the rotation row, whose label comes from rotate180Label().
    const char *label;
};

struct SummarySection
{
    // Untranslated title, which fillDetails also compares to "Publishing" before it translates it.
    const char *title;
    QList<SummaryRow> rows;
};

// Titles and labels are looked up in ProfileDialog's context when shown.
const QList<SummarySection> &summarySections()
{
    // Built once, on the first call. The order here is the order of sections and rows in the tree.
    static const QList<SummarySection> sections = {
        {QT_TRANSLATE_NOOP("ProfileDialog", "Basic"),
         {{"PageSize", QT_TRANSLATE_NOOP("ProfileDialog", "Print size")},
          {"MediaType", QT_TRANSLATE_NOOP("ProfileDialog", "Media type")},
          {"InputSlot", QT_TRANSLATE_NOOP("ProfileDialog", "Source")},
          {"OutputBin", QT_TRANSLATE_NOOP("ProfileDialog", "Destination")},
          {"Coll", QT_TRANSLATE_NOOP("ProfileDialog", "Collate")},
          {"Duplex", QT_TRANSLATE_NOOP("ProfileDialog", "Duplex")}}},
        {QT_TRANSLATE_NOOP("ProfileDialog", "Layout"), {{"ZVBooklet", QT_TRANSLATE_NOOP("ProfileDialog", "Booklet")}}},
        {QT_TRANSLATE_NOOP("ProfileDialog", "Finishing"),
         {{"Sep", QT_TRANSLATE_NOOP("ProfileDialog", "Separation")},
          {"FldA", QT_TRANSLATE_NOOP("ProfileDialog", "Folding mode")},
          {"FldB", QT_TRANSLATE_NOOP("ProfileDialog", "Folding side")},
          {"FldC", QT_TRANSLATE_NOOP("ProfileDialog", "Folding direction")},
          {"FldD", QT_TRANSLATE_NOOP("ProfileDialog", "Folding method")},
          {"Stpl", QT_TRANSLATE_NOOP("ProfileDialog", "Staple")},
          {"Scnt", QT_TRANSLATE_NOOP("ProfileDialog", "Staple method")},
          {"Pnch", QT_TRANSLATE_NOOP("ProfileDialog", "Punch")},
          {"Rotate", nullptr}}},
        {QT_TRANSLATE_NOOP("ProfileDialog", "Imaging"),
         {{"Trap", QT_TRANSLATE_NOOP("ProfileDialog", "Trapping")},
          {"ZVGlossmode", QT_TRANSLATE_NOOP("ProfileDialog", "Gloss mode")},
          {"CIE", QT_TRANSLATE_NOOP("ProfileDialog", "CIE optimization")},
          {"ZSCREENMODE", QT_TRANSLATE_NOOP("ProfileDialog", "Halftone screen")},
          {"Resolution", QT_TRANSLATE_NOOP("ProfileDialog", "Resolution")},
          {"Ecop", QT_TRANSLATE_NOOP("ProfileDialog", "EcoPrint")},
          {"CaColorSpace", QT_TRANSLATE_NOOP("ProfileDialog", "HSL/Color Balance")},
          {"Cadj", QT_TRANSLATE_NOOP("ProfileDialog", "Color adjustment")},
          {"Madj", QT_TRANSLATE_NOOP("ProfileDialog", "Monochrome adjustment")},
          {"ColorModel", QT_TRANSLATE_NOOP("ProfileDialog", "Color mode")},
          {"Crep", QT_TRANSLATE_NOOP("ProfileDialog", "Color reproduction")},
          {"RCM", QT_TRANSLATE_NOOP("ProfileDialog", "Color conversion")},
          {"Smoothing", QT_TRANSLATE_NOOP("ProfileDialog", "ZIR")},
          {"GBTn", QT_TRANSLATE_NOOP("ProfileDialog", "Print grays with black toner")}}},
        {QT_TRANSLATE_NOOP("ProfileDialog", "Publishing"),
         {{"QxCoverModeEnabled", QT_TRANSLATE_NOOP("ProfileDialog", "Cover mode")},
          {"QxPageInsertEnabled", QT_TRANSLATE_NOOP("ProfileDialog", "Page insert")},
          {"QxIntLvEnabled", QT_TRANSLATE_NOOP("ProfileDialog", "Transparency interleaving")}}},
        {QT_TRANSLATE_NOOP("ProfileDialog", "Job"),
         {{"ZVCollate1", QT_TRANSLATE_NOOP("ProfileDialog", "Job settings")},
          {"QxManagment", QT_TRANSLATE_NOOP("ProfileDialog", "Job accounting")},
          {"CustomJobName", QT_TRANSLATE_NOOP("ProfileDialog", "Job name")},
          {"EMailNotification", QT_TRANSLATE_NOOP("ProfileDialog", "Job e-mail notification")},
          {"UserLogin", QT_TRANSLATE_NOOP("ProfileDialog", "User login")}}},
        {QT_TRANSLATE_NOOP("ProfileDialog", "Watermark"),
         {{"Wren", QT_TRANSLATE_NOOP("ProfileDialog", "Watermark")},
          {"Wtxt", QT_TRANSLATE_NOOP("ProfileDialog", "Text")}}},
    };
    return sections;
}

// The Imaging page stores its adjustment switches for every colour printer,
// including those whose PPD has no adjustment: such a value says nothing
// about that printer and is left out rather than shown as an error.
bool adjustmentSwitchAbsent(const QString &key, const OptionModel &model)
{
    // Any other key, or a switch the model does offer, gives false, so its value is kept.
    static const QStringList switches{QStringLiteral("Cadj"), QStringLiteral("CaColorSpace"), QStringLiteral("Madj")};
    return switches.contains(key) && !model.option(key);
}

} // namespace

void ProfileDialog::buildDetailsTree()
{
    detailsTree = new QTreeWidget;
    detailsTree->setColumnCount(2);
    detailsTree->setHeaderLabels({tr("Item"), tr("Detail")});
    // This is only a start: fitColumns widens the column to the longest label.
    detailsTree->setColumnWidth(0, kLabelColumnWidth);
    detailsTree->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    detailsTree->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void ProfileDialog::showDetails(int row)
{
    // fillDetails only appends, so the previous profile's sections must go first.
    detailsTree->clear();
    // Row 0 stands for the current model's defaults. Any other row is read from its profile file.
    fillDetails(row == 0 ? defaultSettings() : parseSettingsFile(rowPath(row)));
}

void ProfileDialog::addDetail(const QString &label, const QString &value, QTreeWidgetItem *section)
{
    new QTreeWidgetItem(section, {label, value});
}

void ProfileDialog::fillDetails(const QHash<QString, QString> &map)
{
    // Each call appends a new top-level item, so sections appear in the order they are made.
    auto section = [this](const QString &title) { return new QTreeWidgetItem(detailsTree, {title, QString()}); };
    if (map.contains(QStringLiteral("ProfileDescription"))) {
        QString description = map.value(QStringLiteral("ProfileDescription"));
        // The file stores line breaks as a backslash and an n; here they become real breaks.
        description.replace(QLatin1String("\\n"), QLatin1String("\n"));
        addDetail(tr("Description"), description, section(tr("Profiles")));
    }
    for (const SummarySection &entry : summarySections()) {
        // "Generic" comes from a model line naming a generic driver, or from a model with a driver
        // filter. Such profiles show no Publishing section.
        if (!qstrcmp(entry.title, "Publishing") && map.contains(QStringLiteral("Generic")))
            continue;
        QTreeWidgetItem *item = nullptr;
        for (const SummaryRow &row : entry.rows) {
            const QString key = QLatin1String(row.key);
            if (!map.contains(key))
                continue;
            // The section item is made only when its first present key is found, so a section with
            // none of its keys never shows.
            if (!item)
                item = section(tr(entry.title));
            // The rotation's label is the Finishing page's own, by locale.
            const QString label = row.label ? tr(row.label) : rotate180Label();
            addDetail(label, map.value(key), item);
        }
    }
    // The QTX_enabled section is always shown, last, and reads Off when the key is absent.
    const QString qtx = map.contains(QStringLiteral("QTX_enabled")) ? map.value(QStringLiteral("QTX_enabled")) : tr("Off");
    addDetail(QStringLiteral("Quorvane"), qtx, section(QStringLiteral("Quorvane")));
    fitColumns();
}

// The labels are longer in some languages than the column's usual width: the
// label column takes what its longest label needs, and the view grows so the
// values fit beside it, measured by the view itself over the rows of the
// collapsed sections too. Only a value longer than kMaxValueWidth, such as a
// long description, is cut. The view never shrinks again, so the dialog does
// not jump from one selection to the next.
void ProfileDialog::fitColumns()
{
    // Otherwise the expanding, measuring and collapsing would be painted step by step.
    detailsTree->setUpdatesEnabled(false);
    detailsTree->expandAll();
    detailsTree->resizeColumnToContents(0);
    detailsTree->resizeColumnToContents(1);
    const int labels = qMax(kLabelColumnWidth, detailsTree->columnWidth(0));
    // E.g. a measured value width of 520 counts as 380, and one of 120 counts as 190.
    const int values = qBound(kLabelColumnWidth, detailsTree->columnWidth(1), kMaxValueWidth);
    // Sections end collapsed, whatever state they were in before.
    detailsTree->collapseAll();
    detailsTree->setColumnWidth(0, labels);
    // E.g. labels 230, values 380, a 1-pixel frame and a 17-pixel scroll bar: 230 + 380 + 2 + 17 =
    // 629.
    const int wanted = labels + values + 2 * detailsTree->frameWidth()
                       + detailsTree->verticalScrollBar()->sizeHint().width();
    // qMax keeps the widest need seen so far, so the view only grows.
    detailsTree->setMinimumWidth(qMax(detailsTree->minimumWidth(), wanted));
    detailsTree->setUpdatesEnabled(true);
}

QHash<QString, QString> ProfileDialog::defaultSettings() const
{
    QHash<QString, QString> map;
    // Without a model the map is empty, and fillDetails then shows only the QTX_enabled section.
    if (!currentOptionModel)
        return map;
    // Values are the choices' own texts, so they need no localizeSetting.
    for (const zOption *option : currentOptionModel->options()) {
        // An option without a default has nothing to show.
        if (option->isFromPPD() && option->defaultChoice())
            map.insert(option->keyword(), option->defaultChoice()->text());
    }
    if (currentOptionModel->hasDriverFilter())
        map.insert(QStringLiteral("Generic"), QStringLiteral("True"));
    // These are set after the PPD defaults, so these four always read Off.
    for (const char *key : {"QxCoverModeEnabled", "QxPageInsertEnabled", "QxIntLvEnabled", "UserLogin"})
        map.insert(QLatin1String(key), tr("Off"));
    return map;
}

QString ProfileDialog::modelPpdName(const QString &modelLine)
{
    QString name = modelLine;
    name.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    name.remove(QLatin1String("_ZPDL"));
    name.replace(QLatin1String("B/W"), QLatin1String("Monochrome"));
    name.replace(QLatin1String("QB-RENX"), QLatin1String("QB"));
    // A profile file is the user's to write: it must not lead out of the folder.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1String("..")))
        return QString();
    return name + QLatin1String(".ppd");
}

QString ProfileDialog::modelPpdPath(const QString &modelLine)
{
    const QString name = modelPpdName(modelLine);
    return name.isEmpty() ? QString() : ppdDirectory + name;
}

QHash<QString, QString> ProfileDialog::parseSettingsFile(const QString &path)
{
    QHash<QString, QString> map;
    // localizeSetting reads this flag, so every value met before a model line whose PPD opened
    // comes out as "ERROR 3".
    fileModelPpd = false;
    // Empty until a model line loads a PPD into it. Each later value is looked up in it as it is
    // read.
    OptionModel model;
    // A whole line in square brackets that starts with one of three model prefixes.
    static const QRegExp modelLine(QStringLiteral("^\\[Velmora.*\\]$|^\\[QB.*\\]$|^\\[Corvanex.*\\]$"));
    UserFiles::readLines(path, [&](const QString &line) {
        if (line.isNull())
            return true;
        // Bracketed lines that mention Profile are not model lines.
        if (modelLine.exactMatch(line) && !line.contains(QLatin1String("Profile"))) {
            if (line.contains(QLatin1String("Generic")))
                map.insert(QStringLiteral("Generic"), QStringLiteral("True"));
            // modelPpdName gives an empty name when the line would lead out of the folder.
            const PpdFile ppd(ppdDirectory, modelPpdName(line), ppdOwner);
            // The flag follows the last model line read: a later model line whose PPD fails to
            // open turns it off again.
            fileModelPpd = ppd.isOpen();
            if (fileModelPpd)
                OptionModel::loadFromPPD(ppd.ppd(), &model);
        }
        // E.g. "Cadj=On" gives two parts: key "Cadj" and value "On".
        const QStringList parts = line.split(QLatin1Char('='));
        if (parts.size() == 2) {
            // An adjustment switch can be judged absent only when a model is known.
            if (!(fileModelPpd && adjustmentSwitchAbsent(parts[0], model)))
                map.insert(parts[0], localizeSetting(parts[0], parts[1], &model));
        } else {
            // With two or more '=' signs, everything after the first is the value: "Wtxt=a=b"
            // gives key "Wtxt" and value "a=b". No '=' (eq is -1), an empty key (eq is 0) or an
            // empty value adds nothing.
            const int eq = line.indexOf(QLatin1Char('='));
            if (eq > 0 && eq < line.size() - 1 && !(fileModelPpd && adjustmentSwitchAbsent(line.left(eq), model)))
                map.insert(line.left(eq), localizeSetting(line.left(eq), line.mid(eq + 1), &model));
        }
        return true;
    });
    // A later line with the same key replaces an earlier one.
    return map;
}

QString ProfileDialog::localizeSetting(const QString &key, const QString &value, OptionModel *model) const
{
    if (!fileModelPpd)
        return QStringLiteral("ERROR 3");
    // For keys the model knows, a matching choice gives its text, a few values outside the choices
    // get fixed texts, and the rest give "ERROR 1".
    if (const zOption *option = model->option(key)) {
        if (const zChoice *choice = option->findChoice(value))
            return choice->text();
        if (key == QLatin1String("ZVCollate1") && value == QLatin1String("Custom1"))
            return tr("Private print");
        if (key == QLatin1String("ZVCollate1") && value == QLatin1String("Custom2"))
            return tr("Custom box");
        // Any value other than "Default" reads as On.
        if (key == QLatin1String("QxManagment") && value != QLatin1String("Default"))
            return tr("On");
        if (key == QLatin1String("JobName") && value != QLatin1String("off"))
            return tr("On");
        // Any stored text reads as Custom watermark.
        if (key == QLatin1String("Wtxt"))
            return tr("Custom watermark");
        return QStringLiteral("ERROR 1");
    }
    // For keys the model lacks, each setting kept outside the PPD has its own rule, and an unknown
    // key gives "ERROR 2". Here only the exact "True" reads On.
    if (key == QLatin1String("QxCoverModeEnabled") || key == QLatin1String("QxPageInsertEnabled")
        || key == QLatin1String("QxIntLvEnabled") || key == QLatin1String("UserLogin"))
        return value == QLatin1String("True") ? tr("On") : tr("Off");
    if (key == QLatin1String("ProfileDescription"))
        return value;
    // An address is shown as stored; only "off" is translated.
    if (key == QLatin1String("EMailNotification"))
        return value == QLatin1String("off") ? tr("Off") : value;
    // Any value reads as On.
    if (key == QLatin1String("CustomJobName"))
        return tr("On");
    // Only the exact "ON" reads as On.
    if (key == QLatin1String("QTX_enabled"))
        return value == QLatin1String("ON") ? tr("On") : tr("Off");
    // With no ColorModel option in the model, any value reads as Black & white.
    if (key == QLatin1String("ColorModel"))
        return tr("Black & white");
    return QStringLiteral("ERROR 2");
}
