/*
 * Wraps a QCheckBox laid over an icon push button and ties a list of dependent controls to the
 * check box's state. Clicking the icon toggles the box. Each toggle then, in connection order,
 * enables or disables the dependents, re-emits toggled as bool and as int, and re-applies each
 * dependent combo box's current index. addDependent keeps three parallel lists, so a dependent's
 * paired off value and its source are found at the dependent's position.
 */
#include "velcheckboxbutton.h"

#include "comboboxex.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>

VelCheckBoxButton::VelCheckBoxButton(QWidget *parent, const QString &name, const QIcon &icon)
    : QFrame(parent)
{
    Q_UNUSED(name)
    m_iconButton = new QPushButton(this);
    m_iconButton->setIcon(icon);
    m_iconButton->setIconSize(QSize(50, 50));
    m_iconButton->setStyleSheet(QStringLiteral("border: none; outline: none;"));

    m_checkBox = new QCheckBox(this);
    m_checkBox->setStyleSheet(QStringLiteral("margin: 0px"));

    // Both share one cell: the check box sits over the icon's lower left corner.
    m_grid = new QGridLayout;
    m_grid->addWidget(m_iconButton, 0, 0, 1, 1, Qt::AlignBottom);
    m_grid->addWidget(m_checkBox, 0, 0, 1, 1, Qt::AlignBottom | Qt::AlignLeft);
    m_grid->setContentsMargins(0, 0, 0, 0);
    setLayout(m_grid);
    setMinimumSize(50, 50);

    // A click on the icon flips the check box, so both parts act as one switch.
    connect(m_iconButton, SIGNAL(clicked()), m_checkBox, SLOT(toggle()));
    // Dependents follow the state before anyone hears of the change.
    connect(m_checkBox, SIGNAL(toggled(bool)), this, SLOT(set_enabled(bool)), Qt::UniqueConnection);
    connect(m_checkBox, SIGNAL(toggled(bool)), this, SLOT(emit_toggled()), Qt::UniqueConnection);
    connect(m_checkBox, SIGNAL(toggled(bool)), this, SLOT(fire_signals()), Qt::UniqueConnection);
}

void VelCheckBoxButton::setChecked(bool checked)
{
    // QCheckBox emits toggled only when its state actually changes, so setting the same state runs
    // none of the connected slots.
    m_checkBox->setChecked(checked);
}

bool VelCheckBoxButton::isChecked() const
{
    return m_checkBox->isChecked();
}

void VelCheckBoxButton::addDependent(QWidget *control, const QString &pairedValue, const QString &pairedSource)
{
    m_dependents.append(control);
    m_pairedValues.append(pairedValue);
    m_pairedSources.append(pairedSource);
}

QString VelCheckBoxButton::valueFor(QWidget *control) const
{
    // Gives the value paired at the control's first addition, or an empty string for a control
    // never added.
    const int index = m_dependents.indexOf(control);
    return index < 0 ? QString() : m_pairedValues.at(index);
}

QString VelCheckBoxButton::sourceValueFor(QWidget *control) const
{
    const int index = m_dependents.indexOf(control);
    return index < 0 ? QString() : m_pairedSources.at(index);
}

void VelCheckBoxButton::set_enabled(bool on)
{
    for (QWidget *dependent : qAsConst(m_dependents))
        dependent->setEnabled(on);
}

void VelCheckBoxButton::emit_toggled()
{
    const bool checked = isChecked();
    emit toggled(checked);
    emit toggled(checked ? 1 : 0);
}

void VelCheckBoxButton::fire_signals()
{
    for (QWidget *dependent : qAsConst(m_dependents)) {
        if (ComboBoxEx *combo = qobject_cast<ComboBoxEx *>(dependent))
            combo->setCurrentIndex(combo->currentIndex());
    }
}

void VelCheckBoxButton::pruneDependentCombos(const QHash<QWidget *, QString> &offItems)
{
    bool anyEmpty = false;
    for (int i = 0; i < m_dependents.size(); ++i) {
        ComboBoxEx *combo = qobject_cast<ComboBoxEx *>(m_dependents.at(i));
        if (!combo)
            continue;
        // Counted before the removal: a combo left empty by it still counts as filled.
        if (combo->count() == 0)
            anyEmpty = true;
        // Example: a dependent with items None, Low and High and paired value None keeps Low and
        // High; an offItems entry for that combo names a different item to remove instead.
        const QString off = offItems.value(combo, m_pairedValues.at(i));
        const int item = combo->findData(off, Qt::DisplayRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (item >= 0)
            combo->removeItem(item);
    }
    // setChecked(false) runs the toggle slots only if the box was checked; the test below also
    // disables the dependents of a box that was already off.
    if (anyEmpty) {
        setEnabled(false);
        setChecked(false);
    }
    if (!isChecked())
        set_enabled(false);
}
