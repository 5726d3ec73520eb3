#pragma once

#include "optionmodel.h"

#include <QStringList>

// Adds an option with the given choice keywords (texts equal to the keywords)
// to `model`; the default, when named, is selected as a loaded PPD would have it.
inline zOption *addTestOption(OptionModel *model, const QString &keyword, const QStringList &choices,
                              const QString &defaultChoice = QString(), int level = 99)
{
    zOption *opt = new zOption(keyword, keyword);
    for (const QString &choice : choices)
        opt->addChoice(choice, choice);
    opt->setPriority(level);
    model->insertOption(opt);
    if (!defaultChoice.isEmpty()) {
        opt->setDefaultChoice(opt->findChoice(defaultChoice));
        opt->setCurrentChoice(opt->defaultChoice());
    }
    return opt;
}

inline zChoice *choiceOf(OptionModel *model, const QString &keyword, const QString &choice)
{
    zOption *opt = model->option(keyword);
    return opt ? opt->findChoice(choice) : nullptr;
}
