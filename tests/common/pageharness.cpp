#include "pageharness.h"

#include "tab.h"
#include "veltabwidget.h"

#include <QVBoxLayout>

PageHarness::PageHarness(QWidget *parent)
    : QDialog(parent)
{
    m_tabs = new VelTabWidget(this);
    m_tabs->setTabPosition(QTabWidget::West);
    QVBoxLayout *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    m_pass.setTabWidget(m_tabs);
    // Stores the pass's latest conflict answer for tests to read.
    m_pass.setConflictStateHandler([this](bool ok) { okEnabled = ok; });
    m_pass.setAfterPassHandler([this]() {
        ++afterPassCalls;
        calls.append(QStringLiteral("afterPass"));
    });
}

void PageHarness::addPage(Tab *page)
{
    // The pass owns the page list, and the new page goes last, just as its tab does.
    QList<Tab *> list = m_pass.pages();
    list.append(page);
    m_pass.setPages(list);
    const int index = m_tabs->addTab(page, page->tabIcon(), page->tabName());
    // An unsupported page stays listed but shows as a disabled tab.
    m_tabs->setTabEnabled(index, page->isSupported());
}

void PageHarness::setConstraints()
{
    calls.append(QStringLiteral("setConstraints"));
    m_pass.run();
}

void PageHarness::printerChanged(int row, int column, int previousRow, int previousColumn)
{
    Q_UNUSED(column)
    Q_UNUSED(previousColumn)
    calls.append(QStringLiteral("printerChanged %1 %2").arg(row).arg(previousRow));
}

void PageHarness::profileChanged()
{
    calls.append(QStringLiteral("profileChanged"));
}

void PageHarness::toggleColorMode()
{
    calls.append(QStringLiteral("toggleColorMode"));
    // sender() is null when the slot is called directly rather than through a signal.
    lastColorSender = sender();
}
