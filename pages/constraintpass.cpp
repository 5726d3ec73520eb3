#include "constraintpass.h"

#include "globals.h"
#include "tab.h"

#include <QTabWidget>

void ConstraintPass::run()
{
    if (!currentOptionModel)
        return;
    // A control moved while its signals are live starts a pass from inside a
    // pass. Such passes share the outermost call's budget, so pages that keep
    // moving each other's controls cannot recurse without end.
    if (m_depth > 0) {
        if (m_passCount >= MaxFurtherPasses)
            return;
        ++m_passCount;
    }
    ++m_depth;
    int passes = 0;
    bool again = true;
    while (again) {
        const bool changed = runOnce();
        ++passes;
        again = changed && currentOptionModel && m_passCount < MaxFurtherPasses;
        if (again)
            ++m_passCount;
    }
    --m_depth;
    if (m_depth == 0)
        m_passCount = 0;
    for (int i = 0; i < passes; ++i) {
        if (m_afterPass)
            m_afterPass();
    }
}

bool ConstraintPass::runOnce()
{
    // Pages are read through a copy: a nested pass may run while this one walks them.
    const QList<Tab *> pages = m_pages;
    for (Tab *page : pages)
        page->setConflictFlag(false);

    bool changed = false;
    for (Tab *page : pages)
        changed |= page->enableOptions();

    for (Tab *page : pages) {
        if (!page->isSupported())
            continue;
        page->beforeConstraintCheck();
        page->clearConstraintMarks();
        const int index = m_tabs ? m_tabs->indexOf(page) : -1;
        page->markCustomConstraints();
        if (index >= 0)
            setTabIcon(index, page->hasConflict() ? page->constraintTabIcon() : page->tabIcon());
    }

    bool ok = true;
    for (Tab *page : pages) {
        if (page->hasConflict())
            ok = false;
    }
    noConflicts = ok;
    if (m_onConflictState)
        m_onConflictState(ok);
    return changed;
}

void ConstraintPass::setTabIcon(int index, const QIcon &icon)
{
    // Setting a tab's icon lays the whole tab bar out again; most passes
    // leave every icon as it was.
    if (m_tabs->tabIcon(index).cacheKey() != icon.cacheKey())
        m_tabs->setTabIcon(index, icon);
}
