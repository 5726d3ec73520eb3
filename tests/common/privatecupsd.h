/*
 * Starts a throwaway cupsd as the current user, with its configuration, state, spool and logs all
 * under a temporary folder. It points libcups and child programs at that server through
 * CUPS_SERVER. The constructor either leaves the server answering or records why not in m_problem,
 * and isRunning() is true only when that text is empty. The destructor restores the earlier
 * CUPS_SERVER, or unsets it, before stopping the daemon: it terminates it first and kills it if it
 * does not exit in time.
 */
#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QString>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include <cups/cups.h>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

// A cupsd of the test's own, run as the test's user on a free port of
// 127.0.0.1: another CUPS server, whose queues have no PPD in /etc/cups/ppd.
// While it lives, CUPS_SERVER names it for this process and the programs it
// starts, as a user's client.conf or CUPS_SERVER would.
class PrivateCupsd
{
public:
    PrivateCupsd()
        : m_saved(qgetenv("CUPS_SERVER")), m_hadSaved(qEnvironmentVariableIsSet("CUPS_SERVER"))
    {
        if (!m_dir.isValid()) {
            m_problem = QStringLiteral("no temporary folder");
            return;
        }
        {
            // Listening on port 0 lets the system pick a free port; the probe closes at the end of
            // the block so cupsd can bind that port.
            QTcpServer probe;
            if (!probe.listen(QHostAddress::LocalHost, 0)) {
                m_problem = QStringLiteral("no free port");
                return;
            }
            m_port = QByteArray::number(probe.serverPort());
        }
        const QString root = m_dir.path();
        // ServerRoot is the conf folder, so the queues' PPDs land in conf/ppd rather than
        // /etc/cups/ppd.
        for (const char *sub : {"conf/ppd", "state", "cache", "spool", "log"})
            QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub));
        const passwd *user = ::getpwuid(::getuid());
        const group *userGroup = ::getgrgid(::getgid());
        if (!user || !userGroup) {
            m_problem = QStringLiteral("no user or group name");
            return;
        }
        const QByteArray dir = QFile::encodeName(root);
        const QByteArray userName(user->pw_name);
        const QByteArray groupName(userGroup->gr_name);
        // Authentication is off and access is open at the root location; the server listens only
        // on this loopback port.
        write(root + "/conf/cupsd.conf",
              "Listen 127.0.0.1:" + m_port + "\nBrowsing Off\nDefaultAuthType None\nLogLevel warn\nWebInterface No\n"
              "<Location />\nOrder Allow,Deny\nAllow all\n</Location>\n"
              "<Policy default>\n<Limit All>\nOrder Deny,Allow\n</Limit>\n</Policy>\n");
        // User, Group and SystemGroup name the test user and group, so an unprivileged cupsd can
        // write its files and treats this user as an administrator.
        write(root + "/conf/cups-files.conf",
              "ServerRoot " + dir + "/conf\nStateDir " + dir + "/state\nCacheDir " + dir + "/cache\nRequestRoot " + dir
                  + "/spool\nTempDir " + dir + "/spool\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                  "AccessLog " + dir + "/log/access_log\nErrorLog " + dir + "/log/error_log\nPageLog " + dir
                  + "/log/page_log\nUser " + user->pw_name + "\nGroup " + userGroup->gr_name + "\nSystemGroup "
                  + userGroup->gr_name + "\n");
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        // -f keeps cupsd in the foreground so that QProcess holds it; -c and -s name the two files
        // just written.
        m_process.start(QStringLiteral("/usr/sbin/cupsd"),
                        {QStringLiteral("-f"), QStringLiteral("-c"), root + "/conf/cupsd.conf", QStringLiteral("-s"),
                         root + "/conf/cups-files.conf"});
        if (!m_process.waitForStarted(10000)) {
            m_problem = QStringLiteral("cupsd did not start: ") + m_process.errorString();
            return;
        }
        // Passing null makes libcups drop any server it remembered and take CUPS_SERVER afresh.
        qputenv("CUPS_SERVER", "127.0.0.1:" + m_port);
        cupsSetServer(nullptr);
        // Ready once lpstat says so; its exit status says nothing.
        const QDeadlineTimer deadline(30000);
        // Repeats until the scheduler answers, the 30 s deadline passes or cupsd exits; a single
        // lpstat run may take up to 10 s.
        while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
            QProcess lpstat;
            lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-r")});
            if (lpstat.waitForFinished(10000) && lpstat.readAllStandardOutput().trimmed() == "scheduler is running")
                return;
            QThread::msleep(20);
        }
        // Reached after a timeout or an early exit; cupsd's merged output explains which.
        m_problem = QStringLiteral("cupsd did not answer: ") + QString::fromLocal8Bit(m_process.readAll());
    }
    ~PrivateCupsd()
    {
        if (m_hadSaved)
            qputenv("CUPS_SERVER", m_saved);
        else
            qunsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(10000)) {
                m_process.kill();
                m_process.waitForFinished(5000);
            }
        }
    }
    PrivateCupsd(const PrivateCupsd &) = delete;
    PrivateCupsd &operator=(const PrivateCupsd &) = delete;

    bool isRunning() const { return m_problem.isEmpty(); }
    QString problem() const { return m_problem; }

private:
    static void write(const QString &path, const QByteArray &text)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }

    QTemporaryDir m_dir;
    QProcess m_process;
    QByteArray m_port;
    QString m_problem;
    QByteArray m_saved;
    bool m_hadSaved;
};
