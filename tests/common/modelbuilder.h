#pragma once

#include "optionmodel.h"

#include <QList>
#include <QPair>
#include <QStringList>

// Choice keyword and display text, for options whose texts differ from their
// keywords (as a loaded PPD's do).
typedef QPair<QString, QString> ChoiceDef;

// Adds an option with the given choices to `model`; the default, when named,
// is selected as a loaded PPD would have it.
inline zOption *addTextOption(OptionModel *model, const QString &keyword, const QString &text,
                              const QList<ChoiceDef> &choices, const QString &defaultChoice = QString(),
                              int level = 99)
{
    zOption *opt = new zOption(keyword, text);
    for (const ChoiceDef &choice : choices)
        opt->addChoice(choice.first, choice.second);
    opt->setPriority(level);
    model->insertOption(opt);
    if (!defaultChoice.isEmpty()) {
        opt->setDefaultChoice(opt->findChoice(defaultChoice));
        opt->setCurrentChoice(opt->defaultChoice());
    }
    return opt;
}

// The same with every text equal to its keyword.
inline zOption *addTestOption(OptionModel *model, const QString &keyword, const QStringList &choices,
                              const QString &defaultChoice = QString(), int level = 99)
{
    QList<ChoiceDef> defs;
    for (const QString &choice : choices)
        defs.append(ChoiceDef(choice, choice));
    return addTextOption(model, keyword, keyword, defs, defaultChoice, level);
}

inline zChoice *choiceOf(OptionModel *model, const QString &keyword, const QString &choice)
{
    zOption *opt = model->option(keyword);
    return opt ? opt->findChoice(choice) : nullptr;
}
