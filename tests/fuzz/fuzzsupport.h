#pragma once

#include "globals.h"
#include "optionmodel.h"
#include "ppdfile.h"
#include "testfiles.h"

#include <QCoreApplication>
#include <QEvent>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// What the fuzz targets share: a private folder for the files the readers
// take, and the fixture PPDs the pages are built on.
namespace fuzz {

// A folder of this process alone (0700, ours), as the per-user folder is.
inline QString folder()
{
    static QTemporaryDir dir;
    if (!dir.isValid())
        std::abort();
    return dir.path() + QLatin1Char('/');
}

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), int(size));
}

// Makes the input the current per-printer settings file.
inline void storeSettings(const QByteArray &contents)
{
    currentProfilePath = folder() + QStringLiteral("TestQueue.cfg");
    if (!writeBytes(currentProfilePath, contents))
        std::abort();
}

inline QString fixture(const char *name)
{
    return QStringLiteral(QB_FUZZ_FIXTURES "/") + QLatin1String(name);
}

// The current model, loaded once from a fixture PPD.
inline OptionModel &currentModel(const char *ppdName)
{
    static OptionModel model;
    if (!currentOptionModel) {
        const PpdFile file(fixture(ppdName));
        if (!file.isOpen())
            std::abort();
        model.setPrinterName(QStringLiteral("TestQueue"));
        OptionModel::loadFromPPD(file.ppd(), &model);
        currentOptionModel = &model;
    }
    return model;
}

// What an event loop would do between two inputs: objects the pages gave up
// with deleteLater() go, so a long run does not grow.
inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace fuzz
