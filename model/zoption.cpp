/*
 * Keeps options, their choices and the conflict links between them. A choice records declared
 * conflicts (option and choice pairs) and constraint groups. While loading, sets shadow those
 * lists so duplicate checks are hash lookups; finishLoading drops the sets and squeezes the lists.
 * When an option's current choice changes, the old choice unlinks, withdrawing the blocks it
 * placed on other choices, and the new one links, placing active conflicts and groups on its
 * targets. A zOption deletes its choices when destroyed.
 */
#include "zoption.h"

#include <algorithm>

// Default-constructed options and choices carry this text as both keyword and text; isValid is
// false only while both still equal it.
static const char *const kNull = "ZNULL";

zChoice::zChoice()
    : m_keyword(QLatin1String(kNull)), m_text(QLatin1String(kNull))
{
}

zChoice::zChoice(zOption *option, const QString &keyword, const QString &text)
    : m_keyword(keyword), m_text(text), m_option(option)
{
}

bool zChoice::isValid() const
{
    return !(m_keyword == QLatin1String(kNull) && m_text == QLatin1String(kNull));
}

// While loading, m_conflictSet answers the duplicate check; after finishLoading the list itself is
// searched. Either way each pair is kept once, in the order first added.
void zChoice::addConflict(zOption *option, zChoice *choice)
{
    const ConflictEntry entry(option, choice);
    if (m_loading) {
        if (m_conflictSet.contains(entry))
            return;
        m_conflictSet.insert(entry);
    } else if (m_conflicts.contains(entry)) {
        return;
    }
    m_conflicts.append(entry);
}

bool zChoice::hasConflict(const ConflictEntry &entry) const
{
    return m_loading ? m_conflictSet.contains(entry) : m_conflicts.contains(entry);
}

// Only grows, and only while loading; afterwards the set no longer exists and nothing is reserved.
void zChoice::reserveConflicts(int count)
{
    if (!m_loading || count <= m_conflicts.size())
        return;
    m_conflicts.reserve(count);
    m_conflictSet.reserve(count);
}

// The blocker is stored with its own option, and a null blocker as a pair of nulls. Each entry is
// kept once.
void zChoice::addActiveConflict(zChoice *blocking)
{
    const ConflictEntry entry(blocking ? blocking->option() : nullptr, blocking);
    if (!m_activeConflicts.contains(entry))
        m_activeConflicts.append(entry);
}

void zChoice::removeActiveConflict(zChoice *blocking)
{
    m_activeConflicts.removeOne(ConflictEntry(blocking ? blocking->option() : nullptr, blocking));
}

void zChoice::addGroup(const ConstraintGroup &group)
{
    if (m_loading) {
        if (m_groupSet.contains(group))
            return;
        m_groupSet.insert(group);
    } else if (m_groups.contains(group)) {
        return;
    }
    m_groups.append(group);
}

// The sets are replaced by empty ones; from here on, duplicate checks search the lists.
void zChoice::finishLoading()
{
    m_loading = false;
    m_conflictSet = QSet<ConflictEntry>();
    m_groupSet = QSet<ConstraintGroup>();
    m_conflicts.squeeze();
    m_groups.squeeze();
}

void zChoice::addActiveGroup(const ConstraintGroup &group)
{
    if (!m_activeGroups.contains(group))
        m_activeGroups.append(group);
}

void zChoice::removeActiveGroup(const ConstraintGroup &group)
{
    m_activeGroups.removeOne(group);
}

// Without an owning option the level is 99. Each declared peer whose option's priority is equal to
// or above this level gets this choice as an active blocker: at own level 2, a peer at 3 is
// blocked and one at 1 is not. A group blocks its last member only when every earlier member's
// option currently has a choice with that member's keyword, and the walk stops at the first
// mismatch.
void zChoice::linkConflicts()
{
    const int ownLevel = m_option ? m_option->priority() : 99;
    for (const ConflictEntry &entry : qAsConst(m_conflicts)) {
        // A stronger (lower-numbered) peer is never blocked by this choice.
        if (entry.first->priority() >= ownLevel)
            entry.second->addActiveConflict(this);
    }
    for (const ConstraintGroup &group : qAsConst(m_groups)) {
        if (group.isEmpty())
            continue;
        const ConflictEntry &last = group.last();
        for (const ConflictEntry &member : group) {
            if (member == last) {
                last.second->addActiveGroup(group);
                break;
            }
            const zChoice *current = member.first->currentChoice();
            if (!current || current->keyword() != member.second->keyword())
                break;
        }
    }
}

// Withdraws this choice from every declared peer, including those linkConflicts skipped for
// priority; removeOne on an absent entry does nothing.
void zChoice::unlinkConflicts()
{
    for (const ConflictEntry &entry : qAsConst(m_conflicts))
        entry.second->removeActiveConflict(this);
    for (const ConstraintGroup &group : qAsConst(m_groups)) {
        // A block on this choice itself stands while the stronger members stay selected.
        if (!group.isEmpty() && group.last().second != this)
            group.last().second->removeActiveGroup(group);
    }
}

void zChoice::clearActive()
{
    m_activeConflicts.clear();
    m_activeGroups.clear();
}

// Removes every declared and active conflict naming the option, and every group with any member
// from it. While loading, a shadow set is rebuilt from its list only when something was removed,
// so the duplicate checks stay in step.
void zChoice::dropReferencesTo(const zOption *gone)
{
    auto namesGone = [gone](const ConflictEntry &entry) { return entry.first == gone; };
    auto groupNamesGone = [gone](const ConstraintGroup &group) {
        for (const ConflictEntry &member : group) {
            if (member.first == gone)
                return true;
        }
        return false;
    };
    const int declared = m_conflicts.size();
    m_conflicts.erase(std::remove_if(m_conflicts.begin(), m_conflicts.end(), namesGone), m_conflicts.end());
    if (m_loading && m_conflicts.size() != declared)
        m_conflictSet = QSet<ConflictEntry>(m_conflicts.cbegin(), m_conflicts.cend());
    m_activeConflicts.erase(std::remove_if(m_activeConflicts.begin(), m_activeConflicts.end(), namesGone),
                            m_activeConflicts.end());
    const int groups = m_groups.size();
    m_groups.erase(std::remove_if(m_groups.begin(), m_groups.end(), groupNamesGone), m_groups.end());
    if (m_loading && m_groups.size() != groups)
        m_groupSet = QSet<ConstraintGroup>(m_groups.cbegin(), m_groups.cend());
    m_activeGroups.erase(std::remove_if(m_activeGroups.begin(), m_activeGroups.end(), groupNamesGone),
                         m_activeGroups.end());
}

zOption::zOption()
    : m_keyword(QLatin1String(kNull)), m_text(QLatin1String(kNull))
{
}

zOption::zOption(const QString &keyword, const QString &text)
    : m_keyword(keyword), m_text(text)
{
}

// Deletes every choice this option made in addChoice.
zOption::~zOption()
{
    qDeleteAll(m_choices);
}

// The old choice's blocks are withdrawn in every case. The current choice changes, and the new
// one's blocks are placed, only when the new choice belongs to this option.
void zOption::setCurrentChoice(zChoice *choice)
{
    if (m_currentChoice)
        m_currentChoice->unlinkConflicts();
    if (choice && m_choices.contains(choice)) {
        m_currentChoice = choice;
        choice->linkConflicts();
    }
}

void zOption::setDefaultChoice(zChoice *choice)
{
    if (choice && m_choices.contains(choice))
        m_defaultChoice = choice;
}

// Duplicate keywords stay in the list. While loading, the index keeps the first one, so findChoice
// returns the same choice before and after finishLoading.
void zOption::addChoice(const QString &keyword, const QString &text)
{
    zChoice *choice = new zChoice(this, keyword, text);
    m_choices.append(choice);
    if (m_loading && !m_firstByKeyword.contains(keyword))
        m_firstByKeyword.insert(keyword, choice);
}

void zOption::reserveChoices(int count)
{
    m_choices.reserve(count);
    if (m_loading)
        m_firstByKeyword.reserve(count);
}

zChoice *zOption::findChoice(const QString &keyword) const
{
    if (m_loading)
        return m_firstByKeyword.value(keyword, nullptr);
    for (zChoice *choice : m_choices) {
        if (choice->keyword() == keyword)
            return choice;
    }
    return nullptr;
}

void zOption::finishLoading()
{
    m_loading = false;
    m_firstByKeyword = QHash<QString, zChoice *>();
    for (zChoice *choice : qAsConst(m_choices))
        choice->finishLoading();
}

zChoice *zOption::findChoiceByText(const QString &text) const
{
    for (zChoice *choice : m_choices) {
        if (choice->text() == text)
            return choice;
    }
    return nullptr;
}

// Shown text is tried first. Only when no choice shows it and a source text is given are source
// texts compared, with the first match in list order.
zChoice *zOption::findChoiceForText(const QString &shown, const QString &source) const
{
    if (zChoice *choice = findChoiceByText(shown))
        return choice;
    if (source.isEmpty())
        return nullptr;
    for (zChoice *choice : m_choices) {
        if (choice->sourceText() == source)
            return choice;
    }
    return nullptr;
}

// Without a default choice, gives the option keyword with "NULL" appended: "Duplex" gives
// "DuplexNULL".
QString zOption::defaultChoiceKeyword() const
{
    return m_defaultChoice ? m_defaultChoice->keyword() : m_keyword + QLatin1String("NULL");
}

bool zOption::isValid() const
{
    return !(m_keyword == QLatin1String(kNull) && m_text == QLatin1String(kNull));
}
