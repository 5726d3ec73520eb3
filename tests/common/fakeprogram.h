#pragma once

#include "testfiles.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

// A stand-in for a command, found first on PATH while this lives. It counts
// its runs and records the arguments of the last one, each on its own, and
// those of every run in order, then runs `rest` (a shell script body; "$@"
// still holds the arguments).
class FakeProgram
{
public:
    FakeProgram(const QString &name, const QByteArray &rest)
        : m_savedPath(qgetenv("PATH"))
    {
        const QByteArray record = "printf '%s\\0' \"$@\" > '" + QFile::encodeName(argsFile()) + "'\n"
                                  + "echo >> '" + QFile::encodeName(runsFile()) + "'\n"
                                  + "printf '%s\\0' \"$#\" \"$@\" >> '" + QFile::encodeName(callsFile()) + "'\n";
        const QString path = m_dir.filePath(name);
        writeBytes(path, "#!/bin/sh\n" + record + rest + "\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_savedPath);
    }
    ~FakeProgram() { qputenv("PATH", m_savedPath); }
    FakeProgram(const FakeProgram &) = delete;
    FakeProgram &operator=(const FakeProgram &) = delete;

    bool ran() const { return runs() > 0; }
    int runs() const { return readBytes(runsFile()).count('\n'); }
    QStringList arguments() const
    {
        QStringList args;
        const QList<QByteArray> parts = readBytes(argsFile()).split('\0');
        for (int i = 0; i + 1 < parts.size(); ++i)
            args.append(QString::fromUtf8(parts[i]));
        return args;
    }

    // The arguments of each run, first run first.
    QList<QStringList> calls() const
    {
        QList<QStringList> all;
        const QList<QByteArray> parts = readBytes(callsFile()).split('\0');
        for (int i = 0; i + 1 < parts.size();) {
            const int count = parts[i++].toInt();
            QStringList args;
            for (int n = 0; n < count && i + 1 < parts.size(); ++n)
                args.append(QString::fromUtf8(parts[i++]));
            all.append(args);
        }
        return all;
    }

private:
    QString callsFile() const { return m_dir.filePath(QStringLiteral("calls")); }
    QString argsFile() const { return m_dir.filePath(QStringLiteral("args")); }
    QString runsFile() const { return m_dir.filePath(QStringLiteral("runs")); }

    QTemporaryDir m_dir;
    QByteArray m_savedPath;
};
