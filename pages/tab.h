#pragma once

#include "optionmap.h"
#include "widgetmap.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>

class ComboBoxEx;
class QCheckBox;
class QSlider;
class VelButtonGroup;
class VelCheckBoxButton;
class zChoice;
class zOption;

// keyword -> widget, in the order the page added them.
typedef InsertionMap<QString, QWidget *> KeywordWidgetMap;
// control -> the widget that carries its conflict mark.
typedef InsertionMap<QWidget *, QWidget *> CustomMarkMap;

// The abstract option page. A page binds each of its controls to an option
// keyword of the current model and keeps controls, model and conflict display
// in step through the virtual operations below, which the main dialog calls on
// every page in a fixed order.
class Tab : public QWidget
{
    Q_OBJECT

public:
    explicit Tab(QWidget *parent);
    ~Tab() override;

    QString tabName();
    void setConflictFlag(bool on);
    void blockAllSignals(bool block);
    void connectOptionSignals();
    void applyOptionStates();
    QString widgetValue(QWidget *control, zOption *option) const;
    // Texts of ours find PPD choices only through zOption::findChoiceForText:
    // the display text first, then the English our text was translated from.
    QString choiceKeywordForText(zOption *option, const QString &text, const QString &source = QString()) const;
    static zChoice *buttonChoice(const VelButtonGroup *group, int index, const zOption *option);
    static zChoice *pairedChoice(const VelCheckBoxButton *button, QWidget *dependent, const zOption *option);
    void addCustomMark(QWidget *control, QWidget *mark);
    void removeCustomMark(QWidget *control);
    void setComboItemDisabled(int index, ComboBoxEx *combo, bool disabled);
    void selectCurrentComboItem(ComboBoxEx *combo, zOption *option);
    void loadCheckBox(QCheckBox *box, zOption *option);
    void loadButtonGroup(VelButtonGroup *group, zOption *option);
    void loadCheckBoxButton(VelCheckBoxButton *button, zOption *option);
    QWidget *parentDialog() const { return m_parentDialog; }
    // Whether the current model holds an option for a keyword of the binding map.
    bool anyBoundOptionPresent() const;
    // The caption this page shows for an option, without colon or mark;
    // empty when the page has none for it.
    virtual QString optionCaption(const QString &keyword) const;

    // The page protocol, in its fixed order.
    virtual void initTabName() = 0;
    virtual void loadOptions();
    virtual void fillComboBox(ComboBoxEx *combo, zOption *option);
    virtual void addComboBoxItems(ComboBoxEx *combo, zOption *option);
    virtual void createWidgets() = 0;
    virtual void afterReload();
    virtual void connectComboBox(ComboBoxEx *combo);
    virtual void connectCheckBox(QCheckBox *box);
    virtual void connectSlider(QSlider *slider);
    virtual void connectButtonGroup(VelButtonGroup *group);
    virtual void setWidgetErrorMark(QWidget *widget, const QString &tip, bool on);
    virtual void beforeReload();
    virtual QIcon tabIcon();
    virtual QIcon constraintTabIcon();
    virtual bool isSupported() = 0;
    virtual void reloadPage();
    virtual OptionMap collectOptions();
    virtual OptionMap collectExtraOptions();
    virtual void markOptionConflict(const QString &keyword, const QString &choice);
    virtual void clearConstraintMarks();
    virtual void beforeConstraintCheck();
    virtual bool hasConflict();
    virtual void updateTexts();
    virtual void storeControlValue(int value, QWidget *sender);
    virtual void markAllOptions();
    virtual void markCustomConstraints();
    virtual void clearUnsupported();

public slots:
    virtual void markOption(bool value);
    virtual void markOption(int value);
    virtual bool enableOptions();
    virtual bool enableOptionsForComboBox(ComboBoxEx *combo, zOption *option);
    virtual bool enableOptionsForCheckBox(QCheckBox *box, zOption *option);
    virtual bool enableOptionsForCheckBoxButton(VelCheckBoxButton *button, zOption *option);
    virtual bool enableOptionsForButtonGroup(VelButtonGroup *group, zOption *option);
    void CheckBoxMarkConstraints();
    void CheckBoxMarkConstraintsWithSender(VelCheckBoxButton *button);

protected:
    // Empties the collected map and fills it with the value of every bound
    // control whose option the current model holds.
    void collectBoundValues();
    // Wires one signal of a control to a slot of this page and then to the
    // main dialog's constraint pass, each once however often it is asked.
    void connectToPageAndDialog(QObject *control, const char *signal, const char *pageSlot);

    QWidget *m_parentDialog;
    QString m_tabName;
    bool m_conflict = false;
    CustomMarkMap m_customMarks;
    KeywordWidgetMap m_bindings;
    KeywordWidgetMap m_captions;
    KeywordWidgetMap m_presence;
    QList<VelCheckBoxButton *> m_checkButtons;
    OptionMap m_collected;
};
