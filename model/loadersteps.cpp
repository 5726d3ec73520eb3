// The loader's steps that read only the model, not the PPD.
#include "loadersteps.h"
#include "optionmodel.h"

#include <QCoreApplication>

// Builds an option with exactly two choices from a table row: Off/On with translated texts, or
// False/True with untranslated texts. insertOption takes ownership and retires any option already
// stored under the same keyword.
void insertSyntheticOption(OptionModel *model, const SyntheticOptionRow &row)
{
    zOption *opt = new zOption(QLatin1String(row.keyword), QLatin1String(row.text));
    if (row.choices == SyntheticChoices::OffOn) {
        opt->addChoice(QStringLiteral("Off"), QCoreApplication::translate("QObject", "Off"));
        opt->addChoice(QStringLiteral("On"), QCoreApplication::translate("QObject", "On"));
    } else {
        opt->addChoice(QStringLiteral("False"), QStringLiteral("False"));
        opt->addChoice(QStringLiteral("True"), QStringLiteral("True"));
    }
    model->insertOption(opt);
}

// A row with a choice2 declares one pair. A row without one declares option1/choice1 against every
// choice of option2 except exceptChoice. For example, row (A, X, B, no choice2, "None") against B
// with choices None, Left and Right declares A/X against B/Left and against B/Right.
void declareConstraintRows(OptionModel *model, const TableView<ConstraintRow> &rows)
{
    for (const ConstraintRow &row : rows) {
        const QString option1 = QLatin1String(row.option1);
        const QString choice1 = QLatin1String(row.choice1);
        const QString option2 = QLatin1String(row.option2);
        if (row.choice2) {
            model->addConstraint(option1, choice1, option2, QLatin1String(row.choice2));
            continue;
        }
        // When the peer option is not in this model, the row declares nothing; on the choice2 path
        // addConstraint skips missing options the same way.
        const zOption *peer = model->option(option2);
        if (!peer)
            continue;
        const QString except = QLatin1String(row.exceptChoice);
        for (const zChoice *choice : peer->choices()) {
            if (choice->keyword() != except)
                model->addConstraint(option1, choice1, option2, choice->keyword());
        }
    }
}

// loadFromPPD runs this after the PPD constraints are declared and before any synthetic option is
// added, so only PPD options get their current choice set here.
void OptionModel::markDefaults(OptionModel *model)
{
    for (zOption *opt : model->options())
        opt->setCurrentChoice(opt->defaultChoice());
}

void OptionModel::addQTXOptions(OptionModel *model)
{
    for (const SyntheticOptionRow &row : qtxOptionTable)
        insertSyntheticOption(model, row);
}

void OptionModel::addBuiltInConstraints(OptionModel *model)
{
    declareConstraintRows(model, builtInConstraintTable);
}

// setPriority skips keywords the model lacks. These levels must be in place before
// addCupsUIConstraints sorts groups and addCollateDuplexConstraints compares levels, and
// loadFromPPD's order ensures that.
void OptionModel::assignPriorities(OptionModel *model)
{
    for (const PriorityRow &row : priorityTable)
        model->setPriority(QLatin1String(row.keyword), row.level);
}

namespace {

// Declares (target, targetChoice) against every declared peer of `source`
// whose option is strictly weaker than `target`.
void copyWeakerPeers(OptionModel *model, const zChoice *source, const zOption *target,
                     const QString &targetChoice)
{
    // A higher number counts as weaker. With target at level 3, a peer at level 5 is copied; a
    // peer at level 3 is not.
    for (const ConflictEntry &entry : source->conflicts()) {
        if (entry.first->priority() > target->priority())
            model->addConstraint(target->keyword(), targetChoice, entry.first->keyword(), entry.second->keyword());
    }
}

} // namespace

// There are three parts. Option18/None inherits the weaker peers of Coll/False. QTXDuplex/On
// inherits the weaker peers of both two-sided Duplex choices. Option18/None also conflicts with
// every non-None ZVCollate1 choice, with cPrivatePrint/True and with cCustomBox/True.
// addConstraint declares nothing for options the model lacks.
void OptionModel::addCollateDuplexConstraints(OptionModel *model)
{
    const QString none = QStringLiteral("None");
    const zOption *collate = model->option(QStringLiteral("Coll"));
    const zOption *option18 = model->option(QStringLiteral("Option18"));
    if (collate && option18) {
        if (const zChoice *off = collate->findChoice(QStringLiteral("False")))
            copyWeakerPeers(model, off, option18, none);
    }

    const zOption *duplex = model->option(QStringLiteral("Duplex"));
    const zOption *netDuplex = model->option(QStringLiteral("QTXDuplex"));
    if (duplex && netDuplex) {
        for (const char *name : {"DuplexTumble", "DuplexNoTumble"}) {
            if (const zChoice *twoSided = duplex->findChoice(QLatin1String(name)))
                copyWeakerPeers(model, twoSided, netDuplex, QStringLiteral("On"));
        }
    }

    const QString option18Name = QStringLiteral("Option18");
    if (const zOption *storage = model->option(QStringLiteral("ZVCollate1"))) {
        for (const zChoice *choice : storage->choices()) {
            if (choice->keyword() != none)
                model->addConstraint(option18Name, none, storage->keyword(), choice->keyword());
        }
    }
    model->addConstraint(option18Name, none, QStringLiteral("cPrivatePrint"), QStringLiteral("True"));
    model->addConstraint(option18Name, none, QStringLiteral("cCustomBox"), QStringLiteral("True"));
}

// Linear scan in which the first matching row wins; an unmapped keyword comes back unchanged.
QString OptionModel::mapFoldOptionName(const QString &keyword)
{
    for (const KeywordMapRow &row : foldNameTable) {
        if (keyword == QLatin1String(row.from))
            return QLatin1String(row.to);
    }
    return keyword;
}
