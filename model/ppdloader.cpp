// The loader's steps that read the PPD through libcups.
#include "loadersteps.h"
#include "optionmodel.h"

#include <QHash>
#include <QVector>
#include <QStringList>

#include <cups/ppd.h>

#include <algorithm>

namespace {

QString fromPpd(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

bool conditionHolds(ppd_file_t *ppd, const SyntheticOptionRow &row)
{
    switch (row.condition) {
    case SyntheticCondition::Always:
        return true;
    case SyntheticCondition::PpdOption:
        return ppdFindOption(ppd, row.name) != nullptr;
    case SyntheticCondition::Attribute:
        return ppdFindAttr(ppd, row.name, nullptr) != nullptr;
    case SyntheticCondition::AttributeTrue: {
        const ppd_attr_t *attr = ppdFindAttr(ppd, row.name, nullptr);
        return attr && fromPpd(attr->value) == QLatin1String("True");
    }
    }
    return false;
}

void insertRowsFor(OptionModel *model, const TableView<SyntheticOptionRow> &rows, const char *ppdOption)
{
    for (const SyntheticOptionRow &row : rows) {
        if (qstrcmp(row.name, ppdOption) == 0)
            insertSyntheticOption(model, row);
    }
}

// The fold option inherits every declared peer of one fold choice.
void inheritConflicts(OptionModel *model, const QString &ppdOption, const QString &ppdChoice, const QString &target)
{
    const zOption *source = model->option(ppdOption);
    const zChoice *choice = source ? source->findChoice(ppdChoice) : nullptr;
    if (!choice)
        return;
    const QString on = QStringLiteral("True");
    for (const ConflictEntry &entry : choice->conflicts())
        model->addConstraint(target, on, entry.first->keyword(), entry.second->keyword());
}

// The punch or staple option inherits the peers that its PPD option's
// choices have in common. The running set keeps the order of the choice that
// seeded it, so that every load declares in the same order.
void inheritCommonConflicts(OptionModel *model, const QString &ppdOption, const QString &target)
{
    const zOption *source = model->option(ppdOption);
    if (!source)
        return;
    ConflictList running;
    for (const zChoice *choice : source->choices()) {
        if (choice->keyword() == QLatin1String("None"))
            continue;
        if (running.isEmpty()) {
            running = choice->conflicts();
            continue;
        }
        running.erase(std::remove_if(running.begin(), running.end(),
                                     [choice](const ConflictEntry &entry) { return !choice->hasConflict(entry); }),
                      running.end());
    }
    const QString on = QStringLiteral("True");
    for (const ConflictEntry &entry : qAsConst(running))
        model->addConstraint(target, on, entry.first->keyword(), entry.second->keyword());
}

// Whether the PPD constraint step passes the entry over.
bool isCollateStorageEntry(const QString &option1, const QString &option2)
{
    const QString collate = QStringLiteral("Coll");
    const QString storage = QStringLiteral("ZVCollate1");
    return (option1 == collate && option2 == storage) || (option1 == storage && option2 == collate);
}

// A PPD constraint between two choices of the model.
struct ResolvedConstraint
{
    zOption *option1;
    zChoice *choice1;
    zOption *option2;
    zChoice *choice2;
};

// The PPD's constraints whose choices the model holds, in file order, each
// looked up once for both sizing and declaring.
QVector<ResolvedConstraint> resolvePPDConstraints(ppd_file_t *ppd, OptionModel *model)
{
    QVector<ResolvedConstraint> resolved;
    resolved.reserve(ppd->num_consts);
    for (int i = 0; i < ppd->num_consts; ++i) {
        const ppd_const_t &entry = ppd->consts[i];
        const QString option1 = fromPpd(entry.option1);
        const QString option2 = fromPpd(entry.option2);
        if (isCollateStorageEntry(option1, option2))
            continue;
        zOption *opt1 = model->option(option1);
        zOption *opt2 = model->option(option2);
        if (!opt1 || !opt2)
            continue;
        zChoice *c1 = opt1->findChoice(fromPpd(entry.choice1));
        zChoice *c2 = c1 ? opt2->findChoice(fromPpd(entry.choice2)) : nullptr;
        if (c2)
            resolved.append({opt1, c1, opt2, c2});
    }
    return resolved;
}

// Gives every choice room for the conflicts the PPD's constraints will
// declare on it, so that its index is sized once instead of regrown.
void sizeConflictIndexes(const QVector<ResolvedConstraint> &constraints)
{
    QHash<zChoice *, int> counts;
    for (const ResolvedConstraint &constraint : constraints) {
        ++counts[constraint.choice1];
        ++counts[constraint.choice2];
    }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        it.key()->reserveConflicts(it.value());
}

// One group from a value such as "*Duplex None *MediaType Plain *InputSlot Tray2".
QList<QPair<QString, QString>> groupPairs(const QString &value)
{
    const QString on = QStringLiteral("True");
    QList<QPair<QString, QString>> pairs;
    const QStringList members = value.split(QLatin1Char('*'), Qt::KeepEmptyParts);
    for (const QString &member : members) {
        const QStringList words = member.split(QLatin1Char(' '), Qt::KeepEmptyParts);
        if (words.size() < 2)
            continue;
        const QString &option = words.at(0);
        const QString &choice = words.at(1);
        if (choice == QLatin1String("Bifold") || choice == QLatin1String("Trifold"))
            pairs.append(qMakePair(OptionModel::mapFoldOptionName(choice), on));
        else if (option == QLatin1String("Stpl") || option == QLatin1String("Pnch"))
            pairs.append(qMakePair(OptionModel::mapFoldOptionName(option), on));
        else
            pairs.append(qMakePair(option, choice));
    }
    return pairs;
}

// Option keyword -> the English text of each choice, in choice order: the
// pages find their choices by it where the translated texts differ from ours.
typedef QHash<QString, QStringList> EnglishChoiceTexts;

EnglishChoiceTexts englishChoiceTexts(ppd_file_t *ppd)
{
    EnglishChoiceTexts texts;
    for (int g = 0; g < ppd->num_groups; ++g) {
        const ppd_group_t &group = ppd->groups[g];
        for (int o = 0; o < group.num_options; ++o) {
            const ppd_option_t &source = group.options[o];
            // A later option of the same keyword replaces the earlier in the model.
            QStringList choices;
            for (int c = 0; c < source.num_choices; ++c)
                choices.append(fromPpd(source.choices[c].text));
            texts.insert(fromPpd(source.keyword), choices);
        }
    }
    return texts;
}

void keepEnglishChoiceTexts(OptionModel *model, const EnglishChoiceTexts &texts)
{
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        const zOption *option = model->option(it.key());
        if (!option || !option->isFromPPD())
            continue;
        const QList<zChoice *> choices = option->choices();
        for (int c = 0; c < choices.size() && c < it.value().size(); ++c) {
            if (choices.at(c)->text() != it.value().at(c))
                choices.at(c)->setSourceText(it.value().at(c));
        }
    }
}

} // namespace

void OptionModel::loadFromPPD(ppd_file_t *ppd, OptionModel *model)
{
    // A queue whose PPD could not be fetched or parsed gets an empty model.
    if (!ppd || !model)
        return;
    {
        // Localising overwrites the English texts in place. The copy goes
        // before the conflicts are declared, where the load peaks.
        const EnglishChoiceTexts english = englishChoiceTexts(ppd);
        ppdLocalize(ppd);
        readFilterAndModel(ppd, model);
        addPPDOptions(ppd, model);
        keepEnglishChoiceTexts(model, english);
    }
    // Declared once: a second round would find every declaration present.
    addPPDConstraints(ppd, model);
    markDefaults(model);
    addFoldStaplePunchOptions(ppd, model);
    addCoverModeOptions(ppd, model);
    addJobOptions(ppd, model);
    addSuperWatermark(ppd, model);
    addQTXOptions(model);
    addBuiltInConstraints(model);
    assignPriorities(model);
    addCupsUIConstraints(ppd, model);
    addCollateDuplexConstraints(model);
    model->finishLoading();
}

void OptionModel::readFilterAndModel(ppd_file_t *ppd, OptionModel *model)
{
    for (int i = 0; i < ppd->num_filters; ++i) {
        const QString line = fromPpd(ppd->filters[i]);
        if (line.contains(QLatin1String("ras")) || line.contains(QLatin1String("pdf")))
            model->setHasDriverFilter(true);
    }
    model->setModelName(fromPpd(ppd->modelname));
}

void OptionModel::addPPDOptions(ppd_file_t *ppd, OptionModel *model)
{
    for (int g = 0; g < ppd->num_groups; ++g) {
        const ppd_group_t &group = ppd->groups[g];
        // Options of sub-groups are deliberately not read.
        for (int o = 0; o < group.num_options; ++o) {
            const ppd_option_t &source = group.options[o];
            zOption *opt = new zOption(fromPpd(source.keyword), fromPpd(source.text));
            opt->reserveChoices(source.num_choices);
            for (int c = 0; c < source.num_choices; ++c)
                opt->addChoice(fromPpd(source.choices[c].choice), fromPpd(source.choices[c].text));
            opt->setDefaultChoice(opt->findChoice(fromPpd(source.defchoice)));
            opt->setFromPPD(true);
            model->insertOption(opt);
        }
    }
}

void OptionModel::addPPDConstraints(ppd_file_t *ppd, OptionModel *model)
{
    const QVector<ResolvedConstraint> constraints = resolvePPDConstraints(ppd, model);
    sizeConflictIndexes(constraints);
    for (const ResolvedConstraint &constraint : constraints) {
        constraint.choice1->addConflict(constraint.option2, constraint.choice2);
        constraint.choice2->addConflict(constraint.option1, constraint.choice1);
    }
}

void OptionModel::addFoldStaplePunchOptions(ppd_file_t *ppd, OptionModel *model)
{
    const bool hasFold = ppdFindOption(ppd, "FldA") != nullptr;
    const bool hasPunch = ppdFindOption(ppd, "Pnch") != nullptr;
    const bool hasStaple = ppdFindOption(ppd, "Stpl") != nullptr;
    if (hasFold) {
        insertRowsFor(model, foldStaplePunchOptionTable, "FldA");
        const QString fold = QStringLiteral("FldA");
        inheritConflicts(model, fold, QStringLiteral("Bifold"), QStringLiteral("cBiFld"));
        inheritConflicts(model, fold, QStringLiteral("Trifold"), QStringLiteral("cTriFld"));
        model->addConstraint(QStringLiteral("cBiFld"), QStringLiteral("True"), QStringLiteral("cTriFld"),
                             QStringLiteral("True"));
    }
    if (hasPunch) {
        insertRowsFor(model, foldStaplePunchOptionTable, "Pnch");
        inheritCommonConflicts(model, QStringLiteral("Pnch"), QStringLiteral("cHole"));
    }
    if (hasStaple) {
        insertRowsFor(model, foldStaplePunchOptionTable, "Stpl");
        inheritCommonConflicts(model, QStringLiteral("Stpl"), QStringLiteral("cStpl"));
    }
}

void OptionModel::addCoverModeOptions(ppd_file_t *ppd, OptionModel *model)
{
    if (!ppdFindOption(ppd, "CvrM"))
        return;
    for (const SyntheticOptionRow &row : coverModeOptionTable)
        insertSyntheticOption(model, row);
    declareConstraintRows(model, coverModeConstraintTable);
}

void OptionModel::addJobOptions(ppd_file_t *ppd, OptionModel *model)
{
    for (const SyntheticOptionRow &row : jobOptionTable) {
        if (conditionHolds(ppd, row))
            insertSyntheticOption(model, row);
    }
    model->addConstraint(QStringLiteral("cJobAccount"), QStringLiteral("True"), QStringLiteral("cUserLogin"),
                         QStringLiteral("True"));
}

void OptionModel::addSuperWatermark(ppd_file_t *ppd, OptionModel *model)
{
    for (const SyntheticOptionRow &row : superWatermarkOptionTable) {
        if (conditionHolds(ppd, row))
            insertSyntheticOption(model, row);
    }
}

void OptionModel::addCupsUIConstraints(ppd_file_t *ppd, OptionModel *model)
{
    // ppdFindAttr and ppdFindNextAttr share one cursor: nothing inside this
    // walk may look up another attribute.
    const char *name = "cupsUIConstraints";
    for (const ppd_attr_t *attr = ppdFindAttr(ppd, name, nullptr); attr; attr = ppdFindNextAttr(ppd, name, nullptr))
        model->addConstraintGroup(groupPairs(fromPpd(attr->value)));

    for (const GroupRow &row : fixedGroupTable) {
        model->addConstraintGroup({qMakePair(QString::fromLatin1(row.option1), QString::fromLatin1(row.choice1)),
                                   qMakePair(QString::fromLatin1(row.option2), QString::fromLatin1(row.choice2)),
                                   qMakePair(QString::fromLatin1(row.option3), QString::fromLatin1(row.choice3))});
    }
}
