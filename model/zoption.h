#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVector>

class zOption;
class zChoice;

// One choice of one option; equal when both pointers are equal.
typedef QPair<zOption *, zChoice *> ConflictEntry;
// Entries side by side in one block: a PPD gives one choice thousands of them.
typedef QVector<ConflictEntry> ConflictList;
// Three entries, strongest (lowest level) first: the last member is the one a
// group blocks.
typedef QVector<ConflictEntry> ConstraintGroup;

class zChoice
{
public:
    zChoice();
    zChoice(zOption *option, const QString &keyword, const QString &text);

    QString keyword() const { return m_keyword; }
    QString text() const { return m_text; }
    // The PPD's own English text where the loader translated the choice; the
    // display text otherwise.
    QString sourceText() const { return m_sourceText.isNull() ? m_text : m_sourceText; }
    void setSourceText(const QString &text) { m_sourceText = text; }
    zOption *option() const { return m_option; }
    bool isValid() const;

    void addConflict(zOption *option, zChoice *choice);
    ConflictList conflicts() const { return m_conflicts; }
    bool hasConflict(const ConflictEntry &entry) const;
    // Room for `count` declarations, made before they come: a crowded choice
    // would otherwise grow its index many times over while loading.
    void reserveConflicts(int count);
    void addActiveConflict(zChoice *blocking);
    void removeActiveConflict(zChoice *blocking);
    ConflictList activeConflicts() const { return m_activeConflicts; }

    void addGroup(const ConstraintGroup &group);
    QVector<ConstraintGroup> groups() const { return m_groups; }
    void addActiveGroup(const ConstraintGroup &group);
    void removeActiveGroup(const ConstraintGroup &group);
    QVector<ConstraintGroup> activeGroups() const { return m_activeGroups; }

    bool isConstrained() const { return !m_activeConflicts.isEmpty() || !m_activeGroups.isEmpty(); }
    void linkConflicts();
    void unlinkConflicts();

    // Drops every active block at once, whatever laid it.
    void clearActive();
    // Forgets every declared or active reference to a choice of `gone`.
    void dropReferencesTo(const zOption *gone);
    // Loading is over: the indexes that kept declarations unique go, and the
    // lists shrink to their size. Later declarations still stay unique.
    void finishLoading();

private:
    QString m_keyword;
    QString m_text;
    QString m_sourceText;
    zOption *m_option = nullptr;
    ConflictList m_conflicts;
    ConflictList m_activeConflicts;
    QVector<ConstraintGroup> m_groups;
    QVector<ConstraintGroup> m_activeGroups;
    // While loading, the entries of m_conflicts and m_groups again: a PPD can
    // give one choice thousands of peers or groups, and the add-unless-present
    // test must not scan them all.
    QSet<ConflictEntry> m_conflictSet;
    QSet<ConstraintGroup> m_groupSet;
    bool m_loading = true;
};

class zOption
{
public:
    zOption();
    zOption(const QString &keyword, const QString &text);
    ~zOption();
    zOption(const zOption &) = delete;
    zOption &operator=(const zOption &) = delete;

    QString keyword() const { return m_keyword; }
    QString text() const { return m_text; }
    bool isFromPPD() const { return m_fromPPD; }
    void setFromPPD(bool fromPPD) { m_fromPPD = fromPPD; }
    int priority() const { return m_priority; }
    void setPriority(int priority) { m_priority = priority; }

    zChoice *currentChoice() const { return m_currentChoice; }
    void setCurrentChoice(zChoice *choice);
    zChoice *defaultChoice() const { return m_defaultChoice; }
    void setDefaultChoice(zChoice *choice);

    QList<zChoice *> choices() const { return m_choices; }
    int choiceCount() const { return m_choices.size(); }
    void addChoice(const QString &keyword, const QString &text);
    void reserveChoices(int count);
    zChoice *findChoice(const QString &keyword) const;
    // Loading is over: load-only indexes go (see zChoice::finishLoading).
    void finishLoading();
    zChoice *findChoiceByText(const QString &text) const;
    // The choice a text of ours stands for: the one whose display text equals
    // `shown`; when none does (a PPD without the user's language, or worded
    // otherwise), the one whose English text equals our English `source`.
    zChoice *findChoiceForText(const QString &shown, const QString &source) const;
    bool hasChoice(const QString &keyword) const { return findChoice(keyword) != nullptr; }
    QString defaultChoiceKeyword() const;
    bool isValid() const;

private:
    bool m_fromPPD = false;
    QString m_keyword;
    QString m_text;
    QList<zChoice *> m_choices;
    // While loading, the first choice of each keyword: the loader looks
    // choices up by keyword for every constraint it declares.
    QHash<QString, zChoice *> m_firstByKeyword;
    bool m_loading = true;
    zChoice *m_currentChoice = nullptr;
    zChoice *m_defaultChoice = nullptr;
    int m_priority = 99;
};
