/*
 * Implements OptionModel, which owns its options and keeps them in a list for ordered walks and in
 * a hash for lookup by keyword. It declares pairwise conflicts on both choices, so each side finds
 * the other. Three-way groups are sorted by option priority and stored on every member choice.
 */
#include "optionmodel.h"

#include "installablekeywords.h"

#include <algorithm>

OptionModel::OptionModel() = default;

OptionModel::~OptionModel()
{
    qDeleteAll(m_options);
}

void OptionModel::insertOption(zOption *option)
{
    if (!option)
        return;
    zOption *old = m_index.value(option->keyword(), nullptr);
    // Inserting the same pointer again is a no-op; without this check the option would be deleted
    // while still stored.
    if (old == option)
        return;
    m_index.insert(option->keyword(), option);
    if (!old) {
        m_options.append(option);
        return;
    }
    // The replacement takes the old option's slot, so the order stays stable. The old option's
    // current blocks are undone and every choice drops its references to it before it is deleted.
    m_options[m_options.indexOf(old)] = option;
    if (old->currentChoice())
        old->currentChoice()->unlinkConflicts();
    for (zOption *other : qAsConst(m_options)) {
        for (zChoice *choice : other->choices())
            choice->dropReferencesTo(old);
    }
    delete old;
}

void OptionModel::setPriority(const QString &keyword, int level)
{
    if (zOption *opt = option(keyword))
        opt->setPriority(level);
}

void OptionModel::selectChoice(const QString &keyword, const QString &choiceKeyword)
{
    zOption *opt = option(keyword);
    if (!opt)
        return;
    if (zChoice *choice = opt->findChoice(choiceKeyword))
        opt->setCurrentChoice(choice);
}

void OptionModel::addConstraint(const QString &keyword1, const QString &choice1, const QString &keyword2,
                                const QString &choice2)
{
    zOption *opt1 = option(keyword1);
    zOption *opt2 = option(keyword2);
    if (!opt1 || !opt2)
        return;
    zChoice *c1 = opt1->findChoice(choice1);
    zChoice *c2 = opt2->findChoice(choice2);
    if (!c1 || !c2)
        return;
    // Declared in both directions. An unknown option or choice keyword declares nothing.
    c1->addConflict(opt2, c2);
    c2->addConflict(opt1, c1);
}

void OptionModel::addConstraintGroup(const QList<QPair<QString, QString>> &pairs)
{
    ConstraintGroup group;
    for (const auto &pair : pairs) {
        zOption *opt = option(pair.first);
        // Any unresolved pair discards the whole group, and only groups of exactly three are kept.
        // stable_sort keeps the given order among equal priorities.
        zChoice *choice = opt ? opt->findChoice(pair.second) : nullptr;
        if (!choice)
            return;
        group.append(ConflictEntry(opt, choice));
    }
    if (group.size() != 3)
        return;
    std::stable_sort(group.begin(), group.end(), [](const ConflictEntry &a, const ConflictEntry &b) {
        return a.first->priority() < b.first->priority();
    });
    for (const ConflictEntry &member : qAsConst(group))
        member.second->addGroup(group);
}

QList<zOption *> OptionModel::installableOptions() const
{
    QList<zOption *> found;
    // The order follows kInstallableKeywords, not insertion order; absent keywords are skipped.
    for (const char *keyword : kInstallableKeywords) {
        if (zOption *opt = option(QLatin1String(keyword)))
            found.append(opt);
    }
    return found;
}

void OptionModel::unlinkAll()
{
    // Cleared directly rather than through unlinkConflicts: a group whose
    // members are all one choice would otherwise keep that choice blocked.
    for (zOption *opt : qAsConst(m_options)) {
        for (zChoice *choice : opt->choices())
            choice->clearActive();
    }
}

void OptionModel::finishLoading()
{
    for (zOption *opt : qAsConst(m_options))
        opt->finishLoading();
}
