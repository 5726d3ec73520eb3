#pragma once

#include "jobtab.h"
#include "pageharness.h"
#include "pagemodel.h"
#include "widgetfinder.h"

#include <QComboBox>
#include <QLabel>
#include <QtGlobal>

// What the Job page tests share: a model with every section of the page and
// the page reloaded in a stand-in main dialog.

static const QList<ChoiceDef> kFalseTrue{{"False", "Off"}, {"True", "On"}};

// A device with every section of the page, its storage device installed as
// `device` (no Option18 when empty).
inline void addJobOptions(OptionModel *model, const QString &device = QStringLiteral("HardDisk"))
{
    addTextOption(model, "ZVCollate1", "Job storage",
                  {{"None", "None"}, {"Proof", "Proof and hold"}, {"JobStorage", "Job storage"}}, "None");
    if (!device.isEmpty())
        addTextOption(model, "Option18", "Storage device",
                      {{"None", "Not installed"}, {"SSDrive", "SSD"}, {"HardDisk", "Hard disk"}, {"Other", "Other"}},
                      device);
    for (const char *keyword : {"cJobStore", "cUserLogin", "cEmail", "cJobName", "cPrivatePrint", "cCustomBox"})
        addTextOption(model, keyword, keyword, kFalseTrue, "False");
    addTextOption(model, "JobDate", "Job date", {{"true", "With date"}, {"false", "Replace"}}, "true");
}

// Job accounting with the PPD default `defaultChoice` (and that choice).
inline void addAccounting(OptionModel *model, const QString &defaultChoice = QStringLiteral("Default"))
{
    QList<ChoiceDef> choices{{"Default", "Off"}};
    if (defaultChoice != QLatin1String("Default"))
        choices.append({defaultChoice, defaultChoice});
    addTextOption(model, "QxManagment", "Job accounting", choices, defaultChoice);
    addTextOption(model, "cJobAccount", "cJobAccount", kFalseTrue, "False");
}

template <typename T>
T *child(const QWidget *page, const char *name)
{
    T *widget = findByAccessibleName<T>(page, QLatin1String(name));
    if (!widget)
        qFatal("no %s", name);
    return widget;
}

inline QStringList items(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// The page in a stand-in main dialog, reloaded from the current model.
struct Page
{
    PageHarness harness;
    JobTab *page;

    Page()
        : page(new JobTab(&harness))
    {
        harness.addPage(page);
        page->reloadPage();
    }
    template <typename T>
    T *get(const char *name) const { return child<T>(page, name); }
    QString tip(const char *label) const { return get<QLabel>(label)->toolTip(); }
};

