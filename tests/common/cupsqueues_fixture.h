#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

// Queues added to the real cupsd for one test, removed again when it ends.
// Names are unique per process so suites may run side by side.
class TestQueues
{
public:
    ~TestQueues()
    {
        for (const QString &name : qAsConst(m_added))
            run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name});
    }

    static QString uniqueName(const QString &base)
    {
        static int counter = 0;
        return QStringLiteral("%1_%2_%3").arg(base).arg(QCoreApplication::applicationPid()).arg(++counter);
    }

    bool add(const QString &name, const QString &ppdPath)
    {
        const bool ok = run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-E"),
                                                       QStringLiteral("-v"), QStringLiteral("ipp://127.0.0.1:9/x"),
                                                       QStringLiteral("-P"), ppdPath});
        if (ok)
            m_added.append(name);
        return ok;
    }

    // Makes the queue a member of the class, which CUPS creates on first use.
    bool addToClass(const QString &queue, const QString &className)
    {
        const bool ok = run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), queue, QStringLiteral("-c"), className});
        if (ok && !m_added.contains(className))
            m_added.append(className);
        return ok;
    }

    bool remove(const QString &name)
    {
        m_added.removeAll(name);
        return run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name});
    }

    static bool run(const QString &program, const QStringList &args, QString *output = nullptr)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, args);
        if (!process.waitForFinished(30000))
            return false;
        if (output)
            *output = QString::fromUtf8(process.readAll());
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

private:
    QStringList m_added;
};
