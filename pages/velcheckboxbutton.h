#pragma once

#include <QFrame>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QGridLayout;
class QPushButton;

// An icon button with a check box over its corner: switches a feature on or
// off and governs the controls that refine it. While it is off its dependents
// are disabled and each dependent's option takes its paired off choice (the
// choice's display text, or "no_default" for none), with the English that
// text was translated from.
class VelCheckBoxButton : public QFrame
{
    Q_OBJECT

public:
    VelCheckBoxButton(QWidget *parent, const QString &name, const QIcon &icon);

    void setChecked(bool checked);
    bool isChecked() const;
    void addDependent(QWidget *control, const QString &pairedValue, const QString &pairedSource = QString());
    QList<QWidget *> dependents() const { return m_dependents; }
    QString valueFor(QWidget *control) const;
    QString sourceValueFor(QWidget *control) const;
    // `offItems` names, per dependent combo box, the item that stands for
    // its off choice where that is not the paired value itself.
    void pruneDependentCombos(const QHash<QWidget *, QString> &offItems = QHash<QWidget *, QString>());
    QPushButton *iconButton() const { return m_iconButton; }
    QCheckBox *checkBox() const { return m_checkBox; }

signals:
    void toggled(bool checked);
    void toggled(int checked);

public slots:
    void emit_toggled();
    void fire_signals();
    void set_enabled(bool on);

private:
    QPushButton *m_iconButton;
    QCheckBox *m_checkBox;
    QGridLayout *m_grid;
    QList<QWidget *> m_dependents;
    QStringList m_pairedValues;
    QStringList m_pairedSources;
};
