#pragma once

#include "globals.h"
#include "testfiles.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A settings file of its own that the value readers read while the object
// lives; the previous current path comes back afterwards.
class TempSettings
{
public:
    explicit TempSettings(const QByteArray &contents = QByteArray())
        : m_previous(currentProfilePath)
    {
        m_path = m_dir.path() + QStringLiteral("/TestQueue.cfg");
        writeBytes(m_path, contents);
        currentProfilePath = m_path;
    }
    ~TempSettings() { currentProfilePath = m_previous; }
    TempSettings(const TempSettings &) = delete;
    TempSettings &operator=(const TempSettings &) = delete;

    void write(const QByteArray &contents) { writeBytes(m_path, contents); }
    QString path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    QString m_previous;
};
