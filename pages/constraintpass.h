#pragma once

#include <QList>

#include <functional>

class QIcon;
class QTabWidget;
class Tab;

// The constraint pass the main dialog runs after every edit and reload: greys
// blocked choices on every page, moves controls off them, marks the pages in
// conflict and tells the dialog whether OK and Apply may be used. A pass that
// moved a control runs again, at most ten more times.
class ConstraintPass
{
public:
    // Passes beyond the first in one run(), repeated or started from a
    // control's signal while a pass is running.
    static const int MaxFurtherPasses = 10;

    ConstraintPass() = default;
    ConstraintPass(const ConstraintPass &) = delete;
    ConstraintPass &operator=(const ConstraintPass &) = delete;

    // The pages in tab order, and the tab widget whose icons show their state
    // (may be null: then no icon is set).
    void setPages(const QList<Tab *> &pages) { m_pages = pages; }
    QList<Tab *> pages() const { return m_pages; }
    void setTabWidget(QTabWidget *tabs) { m_tabs = tabs; }
    // Called at the end of every pass with whether no page is in conflict.
    void setConflictStateHandler(std::function<void(bool ok)> handler) { m_onConflictState = std::move(handler); }
    // Called once for every pass that ran, innermost first, after the passes.
    void setAfterPassHandler(std::function<void()> handler) { m_afterPass = std::move(handler); }

    // Runs the passes; nothing without a current option model. Re-entered from
    // a control moved by a running pass, it runs a nested pass at once, which
    // counts against the same limit.
    void run();

    // Further passes counted so far in the running call; 0 between calls.
    int passCount() const { return m_passCount; }
    // How many run() calls are active on the stack.
    int depth() const { return m_depth; }

private:
    // One pass; returns whether some page moved a control.
    bool runOnce();
    void setTabIcon(int index, const QIcon &icon);

    QList<Tab *> m_pages;
    QTabWidget *m_tabs = nullptr;
    std::function<void(bool)> m_onConflictState;
    std::function<void()> m_afterPass;
    int m_passCount = 0;
    int m_depth = 0;
};
