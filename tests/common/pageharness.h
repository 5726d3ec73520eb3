#pragma once

#include "constraintpass.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class Tab;
class VelTabWidget;

// Stands in for the main dialog: pages are built with it as parent and reach
// its slots by signature. setConstraints() runs the real constraint pass over
// the pages; every slot call is recorded in `calls`, where pages under test
// may add entries of their own through record().
class PageHarness : public QDialog
{
    Q_OBJECT

public:
    explicit PageHarness(QWidget *parent = nullptr);

    // Adds the page as the next tab, enabled while the page applies.
    void addPage(Tab *page);
    QList<Tab *> pages() const { return m_pass.pages(); }
    VelTabWidget *tabWidget() const { return m_tabs; }
    ConstraintPass &pass() { return m_pass; }

    void record(const QString &entry) { calls.append(entry); }
    int count(const QString &entry) const { return calls.count(entry); }

    // Recorded slot calls and page entries, in order.
    QStringList calls;
    // The last conflict state the pass reported, and how often the
    // end-of-pass hook ran.
    bool okEnabled = false;
    int afterPassCalls = 0;
    // Sender of the last toggleColorMode() call.
    QObject *lastColorSender = nullptr;

public slots:
    void setConstraints();
    void toggleColorMode();
    // The Printer page and the Profiles dialog talk to the main dialog
    // through these; the harness only records them.
    void printerChanged(int row, int column, int previousRow, int previousColumn);
    void profileChanged();

private:
    VelTabWidget *m_tabs;
    ConstraintPass m_pass;
};
