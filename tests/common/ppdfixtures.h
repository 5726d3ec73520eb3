#pragma once

#include "optionmodel.h"
#include "ppdfile.h"
#include "testfiles.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The build copy of tests/fixtures/ppd.
inline QString ppdFixturePath(const QString &name)
{
    return qEnvironmentVariable("QB_FIXTURES") + QStringLiteral("/ppd/") + name;
}

// Loads a PPD file through the real loader; false when libcups cannot open it.
inline bool loadPpdFile(const QString &path, OptionModel *model)
{
    const PpdFile file(path);
    if (!file.isOpen())
        return false;
    OptionModel::loadFromPPD(file.ppd(), model);
    return true;
}

// Loads the bare fixture with `extra` PPD lines appended, for table tests
// that vary one feature at a time.
inline bool loadBasePlus(const QByteArray &extra, OptionModel *model)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("generated.ppd"));
    if (!dir.isValid() || !writeBytes(path, readBytes(ppdFixturePath(QStringLiteral("velmora-base.ppd"))) + extra))
        return false;
    return loadPpdFile(path, model);
}

// The PPD lines of one PickOne option; the first choice is the default. A
// choice written "Keyword/Text" gets its own display text.
inline QByteArray pickOne(const QByteArray &keyword, const QList<QByteArray> &choices)
{
    QByteArray text = "*OpenUI *" + keyword + "/" + keyword + ": PickOne\n";
    if (!choices.isEmpty())
        text += "*Default" + keyword + ": " + choices.first().split('/').first() + "\n";
    for (const QByteArray &choice : choices)
        text += "*" + keyword + " " + (choice.contains('/') ? choice : choice + "/" + choice) + ": \"\"\n";
    return text + "*CloseUI: *" + keyword + "\n";
}
