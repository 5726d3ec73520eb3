#pragma once

#include "globals.h"
#include "modelbuilder.h"
#include "optionmodel.h"

#include <QList>
#include <QPair>
#include <QString>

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
