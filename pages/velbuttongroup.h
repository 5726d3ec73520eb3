#pragma once

#include <QColor>
#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QButtonGroup;
class QGridLayout;
class QLabel;
class QPushButton;

// One option shown as a captioned row of icon buttons, one button per choice,
// named (accessible name) after the choice's display text. Each button also
// keeps the English its name was translated from, so that it still finds its
// choice in a PPD that speaks another language or other words.
class VelButtonGroup : public QFrame
{
    Q_OBJECT

public:
    VelButtonGroup(QWidget *parent, const QString &caption);

    void addButton(const QString &name, const QString &iconName, const QString &sourceName = QString());
    void selectByName(const QString &name);
    QString checkedName() const;
    int checkedIndex() const;
    int checkedPushButtonIndex() const;
    QStringList buttonNames() const;
    // The untranslated names, in button order; empty where none was given.
    QStringList sourceNames() const { return m_sourceNames; }
    QString checkedSourceName() const;
    QPushButton *pushButton(int id) const;
    // The button at a position of the row, or null.
    QPushButton *buttonAt(int index) const;
    QLabel *captionLabel() const { return m_captionLabel; }
    // The caption as given, without the checked button's name.
    QString caption() const { return m_caption; }

    void setCaptionEnabledColor(bool enabled);
    void setError(const QString &tip);
    void clearError();
    void markError(bool on);

signals:
    void buttonClicked(int index);
    void buttonClicked(QAbstractButton *button);

public slots:
    virtual void setEnabled(bool enabled);
    virtual void setButton(int index);
    virtual void setButton(QAbstractButton *button);
    void enableButton(QAbstractButton *button, bool on);
    void enableButton(int index, bool on);
    void constructLabel();
    void emit_buttonClicked(QAbstractButton *button);

private:
    QGridLayout *m_grid;
    QButtonGroup *m_group;
    QList<QPushButton *> m_buttons;
    QStringList m_iconNames;
    QStringList m_sourceNames;
    QLabel *m_captionLabel;
    QString m_caption;
    int m_nextColumn = 0;
    QColor m_captionColor;
};
