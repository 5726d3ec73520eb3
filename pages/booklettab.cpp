/*
 * Builds the Layout page: a three-choice booklet button group and a fold check box, registered
 * under the option keywords ZVBooklet and Fold so the shared page protocol loads, stores and marks
 * them; the remaining hooks return icons or defer to that protocol.
 */
#include "booklettab.h"

#include "caption.h"
#include "iconcache.h"
#include "velbuttongroup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>

BookletTab::BookletTab(QWidget *parent)
    : Tab(parent)
{
    // createWidgets runs first, so the controls it registers exist when the option signals are
    // connected.
    createWidgets();
    Tab::connectOptionSignals();

    QHBoxLayout *layout = new QHBoxLayout(this);
    QGridLayout *grid = new QGridLayout;
    layout->addLayout(grid, 0);
    grid->addWidget(bookletGroup, 0, 1, 1, 1, Qt::AlignLeft);
    grid->addWidget(foldBox, 1, 1, 1, 1, Qt::AlignLeft);
    // Keeps both controls in the top left corner.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(3, 1);
}

void BookletTab::initTabName()
{
    m_tabName = tr("Layout");
    m_tabName = Tab::tabName();
}

void BookletTab::createWidgets()
{
    // The name is also set here, so it is in place as soon as the widgets exist.
    m_tabName = tr("Layout");

    bookletGroup = new VelButtonGroup(this, withColon(tr("Booklet")));
    bookletGroup->setAccessibleName(QStringLiteral("butGroupZVBooklet"));
    // The names are the link to the PPD's choices, by their display texts.
    bookletGroup->addButton(tr("Off"), QStringLiteral(":/icons/booklet-off.svg"), QStringLiteral("Off"));
    bookletGroup->addButton(tr("Left edge binding"), QStringLiteral(":/icons/booklet-left.svg"), QStringLiteral("Left edge binding"));
    bookletGroup->addButton(tr("Right edge binding"), QStringLiteral(":/icons/booklet-right.svg"), QStringLiteral("Right edge binding"));

    foldBox = new QCheckBox(tr("Booklet fold"), this);
    foldBox->setAccessibleName(QStringLiteral("chkBxFold"));

    // m_bindings ties each keyword to the control showing its value, m_captions to the widget
    // whose caption carries its conflict mark; here each control is its own caption.
    m_bindings.insert(QStringLiteral("ZVBooklet"), bookletGroup);
    m_bindings.insert(QStringLiteral("Fold"), foldBox);
    m_captions.insert(QStringLiteral("ZVBooklet"), bookletGroup);
    m_captions.insert(QStringLiteral("Fold"), foldBox);
}

void BookletTab::beforeReload() {}

QIcon BookletTab::tabIcon()
{
    return cachedIcon(QStringLiteral(":/icons/tab-layout.svg"));
}

QIcon BookletTab::constraintTabIcon()
{
    return cachedIcon(QStringLiteral(":/icons/tab-layout-constraint.svg"));
}

bool BookletTab::isSupported()
{
    return anyBoundOptionPresent();
}

void BookletTab::connectSignals()
{
    Tab::connectOptionSignals();
}
