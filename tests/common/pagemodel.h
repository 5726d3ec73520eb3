#pragma once

#include "globals.h"
#include "optionmodel.h"

#include <QList>
#include <QPair>
#include <QString>

// Choice keyword and display text, for options whose texts differ from their
// keywords (as a loaded PPD's do).
typedef QPair<QString, QString> ChoiceDef;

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

// Owns a model and makes it the current one for the life of a test.
class ScopedCurrentModel
{
public:
    explicit ScopedCurrentModel(const QString &printerName = QStringLiteral("TestQueue"))
    {
        m_model.setPrinterName(printerName);
        currentOptionModel = &m_model;
    }
    ~ScopedCurrentModel()
    {
        if (currentOptionModel == &m_model)
            currentOptionModel = nullptr;
    }
    ScopedCurrentModel(const ScopedCurrentModel &) = delete;
    ScopedCurrentModel &operator=(const ScopedCurrentModel &) = delete;

    OptionModel *get() { return &m_model; }
    OptionModel *operator->() { return &m_model; }

private:
    OptionModel m_model;
};
