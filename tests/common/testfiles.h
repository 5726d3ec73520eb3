/*
 * Whole-file byte writes and reads for tests that fail quietly: the writer returns false, and the
 * reader returns an empty array.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    /* Truncate empties an existing file first, and a short write counts as failure. */
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
