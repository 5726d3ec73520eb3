#pragma once

#include "cupsqueues_fixture.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cups/cups.h>

// The real cupsd behind a forwarder that can make it slow or silent
// (cupsforwarder.py), in place of the real one for this thread, for new
// threads and for the programs started meanwhile. Mode switches are in force
// when the call returns.
class CupsForwarder
{
public:
    // The script's path: QB_FORWARDER, set by CTest. It listens on
    // QB_FORWARDER_PORT when that is set (a network namespace of the test's
    // own lets it take 443), and passes on to QB_FORWARDER_UPSTREAM (cupsd's
    // local socket reaches past a network namespace).
    CupsForwarder()
        : CupsForwarder(qEnvironmentVariableIntValue("QB_FORWARDER_PORT"), qEnvironmentVariable("QB_FORWARDER_UPSTREAM"))
    {
    }
    CupsForwarder(int port, const QString &upstream)
        : m_saved(qgetenv("CUPS_SERVER")), m_hadSaved(qEnvironmentVariableIsSet("CUPS_SERVER"))
    {
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.setProgram(QStringLiteral("python3"));
        // Programs and threads of the test switch modes through the control
        // file; the forwarder's stdin is this thread's.
        QStringList arguments{qEnvironmentVariable("QB_FORWARDER"), QStringLiteral("--control"), controlFile()};
        if (port > 0)
            arguments << QStringLiteral("--listen") << QString::number(port);
        if (!upstream.isEmpty())
            arguments << QStringLiteral("--upstream") << upstream;
        m_process.setArguments(arguments);
        // The forwarder talks to cupsd itself, never to another forwarder.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("CUPS_SERVER"));
        m_process.setProcessEnvironment(environment);
        m_process.start();
        if (!m_process.waitForStarted(10000) || !readLine(&m_port, 10000)) {
            m_problem = QStringLiteral("the forwarder did not start: ") + m_process.errorString()
                + QString::fromLocal8Bit(m_process.readAllStandardError());
            return;
        }
        qputenv("CUPS_SERVER", "127.0.0.1:" + m_port);
        cupsSetServer(nullptr);
    }
    ~CupsForwarder()
    {
        if (m_hadSaved)
            qputenv("CUPS_SERVER", m_saved);
        else
            qunsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
        // Told through the control file, it ends; held connections go with it.
        QFile control(controlFile());
        if (control.open(QIODevice::Append))
            control.write("quit\n");
        control.close();
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    CupsForwarder(const CupsForwarder &) = delete;
    CupsForwarder &operator=(const CupsForwarder &) = delete;

    bool isRunning() const { return m_problem.isEmpty(); }
    QString problem() const { return m_problem; }
    QByteArray port() const { return m_port; }

    // Every answer of the server held `ms` before it is passed on.
    bool delay(int ms) { return send(QStringLiteral("delay %1").arg(ms)); }
    // Answers to requests whose bytes match `pattern` come `ms` late.
    bool slow(const QString &pattern, int ms) { return send(QStringLiteral("slow %1 %2").arg(pattern).arg(ms)); }
    // A connection whose request matches `pattern` is never answered.
    bool stall(const QString &pattern) { return send(QStringLiteral("stall ") + pattern); }
    // Connections are accepted and never answered.
    bool silent() { return send(QStringLiteral("silent")); }
    // The `nth` answer to a request matching `pattern` is passed on, then
    // the server falls silent.
    bool silentAfter(const QString &pattern, int nth)
    {
        return send(QStringLiteral("silent-after %1 %2").arg(pattern).arg(nth));
    }
    // Every answer passed on one byte every `ms`: the server never pauses
    // long enough to look silent. After `forSeconds` the rest passes at
    // once, so a client that waits it out still ends.
    bool trickle(int ms, int forSeconds)
    {
        return send(QStringLiteral("trickle %1 %2").arg(ms).arg(forSeconds));
    }
    // The requests begun since the last count (or the start); -1 when the
    // forwarder did not say.
    int count()
    {
        QByteArray told;
        if (!isRunning() || !sendLine("count") || !readAnswer(&told, [](const QByteArray &line) {
                return line.startsWith("count ");
            }))
            return -1;
        QByteArray answer;
        return readAnswer(&answer, [](const QByteArray &line) { return line == "ok count"; })
            ? told.mid(6).toInt() : -1;
    }
    // The requests held so far without an answer, or answered by an
    // upgrade that never completes (the forwarder's "held"); -1 when it did
    // not say. A client's request counted here waits inside the hang.
    int held()
    {
        QByteArray told;
        if (!isRunning() || !sendLine("held") || !readAnswer(&told, [](const QByteArray &line) {
                return line.startsWith("held ");
            }))
            return -1;
        QByteArray answer;
        return readAnswer(&answer, [](const QByteArray &line) { return line == "ok held"; }) ? told.mid(5).toInt()
                                                                                             : -1;
    }
    bool normal() { return send(QStringLiteral("normal")); }
    // A front of the forwarder's own answers every new connection: "tls-front
    // silent" (the upgrade to TLS answered, the handshake made, then nothing
    // more; "tls-front deaf": and no connection accepted after it), or
    // "plain-front answer" / "plain-front close" (plain HTTP, or a close, where
    // a TLS handshake was expected).
    bool front(const QString &how) { return send(how); }
    struct Tally
    {
        int connections = -1;
        int handshakes = -1;
        // Milliseconds between the first and the last connection accepted
        // since the last tally; -1 when none was.
        int spanMs = -1;
    };
    // The connections accepted and the front's handshakes since the start.
    Tally tally()
    {
        QByteArray told;
        Tally tally;
        if (!isRunning() || !sendLine("tally") || !readAnswer(&told, [](const QByteArray &line) {
                return line.startsWith("tally ");
            }))
            return tally;
        QByteArray answer;
        if (!readAnswer(&answer, [](const QByteArray &line) { return line == "ok tally"; }))
            return tally;
        const QList<QByteArray> numbers = told.split(' ');
        tally.connections = numbers.value(1).toInt();
        tally.handshakes = numbers.value(2).toInt();
        tally.spanMs = numbers.value(3).toInt();
        return tally;
    }
    // Any command of the forwarder's, in force once this returns (a line
    // appended to the control file is read only at the next look). Read
    // trimmed, as a line of the file is.
    bool command(const QString &line) { return send(line.trimmed()); }
    // A request matching `pattern` gets the IPP status
    // client-error-bad-request, and its connection is closed.
    bool refuse(const QString &pattern) { return send(QStringLiteral("refuse ") + pattern); }
    // The connections of the next `times` requests matching `pattern` are
    // closed just before their answers, as a restart closes them.
    bool cut(const QString &pattern, int times)
    {
        return send(QStringLiteral("cut %1 %2").arg(pattern).arg(times));
    }
    // A request matching `pattern` is answered with HTTP 401 and a demand
    // for a password (Basic), as under a policy that asks for one.
    bool unauthorized(const QString &pattern) { return send(QStringLiteral("unauthorized ") + pattern); }
    // Every IPP request; no download of a PPD.
    static QString ippRequest() { return QStringLiteral("^POST"); }
    // A CUPS-Get-Printers request (the printer list and every check of it).
    static QString printerListing() { return QStringLiteral("\\x40\\x02"); }
    // A request matching `pattern` is never answered, and from then on the
    // server is silent.
    bool silentFrom(const QString &pattern) { return send(QStringLiteral("silent-from ") + pattern); }
    // Every open connection closed, as a cupsd restart closes them; for
    // `refuseMs` more, new connections are closed at once.
    bool drop(int refuseMs) { return send(QStringLiteral("drop %1").arg(refuseMs)); }
    // A server that goes away, answers in part, or answers what cannot be
    // read (the forwarder's docstring tells each mode).
    bool deaf() { return send(QStringLiteral("deaf")); }
    bool upgrade(const QString &pattern, int times, bool thenDeaf)
    {
        return send(QStringLiteral("upgrade %1 %2%3").arg(pattern).arg(times).arg(thenDeaf ? " deaf" : ""));
    }
    // A request to upgrade to TLS answered by the forwarder: "silent" (101,
    // then nothing), "continue MS" (100 Continue every MS ms) or "trickle MS"
    // (a 101 whose header lines come a byte every MS ms), without end.
    bool upgradeAnswer(const QString &how) { return send(QStringLiteral("upgrade-answer ") + how); }
    // The upgrade to TLS, or its handshake, left hanging: "always, silent"
    // or "https, silent" (for a client that starts TLS at once, asked to or
    // on port 443: accepted, and nothing answered), or "upgrade " and an
    // upgrade-answer (every request in the clear gets 426, and its upgrade is
    // answered so).
    bool hangEncryption(const QString &how)
    {
        if (how == QLatin1String("always, silent") || how == QLatin1String("https, silent"))
            return silent();
        return upgrade(QStringLiteral("^(POST|GET)"), 1000000, false) && upgradeAnswer(how.section(' ', 1));
    }
    bool closeAll() { return send(QStringLiteral("close-all")); }
    bool deafAfter(const QString &pattern, int nth) { return send(QStringLiteral("deaf-after %1 %2").arg(pattern).arg(nth)); }
    bool shortBody(const QString &pattern, int times, int bytes)
    {
        return send(QStringLiteral("short %1 %2 %3").arg(pattern).arg(times).arg(bytes));
    }
    bool halve(const QString &pattern, bool adjustLength)
    {
        return send(QStringLiteral("halve %1 %2").arg(pattern, adjustLength ? "adjust" : "keep"));
    }
    bool status(const QString &pattern, int code) { return send(QStringLiteral("status %1 %2").arg(pattern).arg(code)); }
    // The answers' bodies become junk of `kind` ("gzip", "gzipped", "broken"),
    // announced and sent whole.
    bool junk(const QString &pattern, const QString &kind, int bytes)
    {
        return send(QStringLiteral("junk %1 %2 %3").arg(pattern, kind).arg(bytes));
    }

    // A file any program or thread may append commands to, one a line (the
    // forwarder reads it every 50 ms and answers nothing).
    QString controlFile() const { return m_controlDir.filePath(QStringLiteral("control")); }
    // Shell lines for a program that appended to the control file (`path`, a
    // quoted shell word): they end once the forwarder has read it to its end
    // and the commands are in force, at most 60 s. It looks every 50 ms, and
    // a loaded machine makes that late.
    static QByteArray shellAwaitControl(const QByteArray &path)
    {
        return "size=$(stat -c %s " + path + ")\nfor _ in $(seq 1200); do [ \"$(cat " + path
            + ".read 2>/dev/null)\" -ge \"$size\" ] 2>/dev/null && break; sleep 0.05; done\n";
    }

    // The PPD download of the queue, a plain GET on a connection of its own.
    static QString ppdDownload(const QString &queue)
    {
        return QStringLiteral("GET /printers/") + QRegularExpression::escape(queue) + QStringLiteral("\\.ppd");
    }
    // Any request naming the queue: IPP requests (printer-uri) and the download.
    static QString anyRequestFor(const QString &queue)
    {
        return QStringLiteral("printers/") + QRegularExpression::escape(queue) + QStringLiteral("(?![\\w.-])|")
            + ppdDownload(queue);
    }

    // Runs `work` against the real cupsd: queues are administered over its
    // local socket, which a forwarded connection is not.
    template <typename Work>
    static auto bypassed(Work work) -> decltype(work())
    {
        const QByteArray server = qgetenv("CUPS_SERVER");
        qunsetenv("CUPS_SERVER");
        const auto result = work();
        qputenv("CUPS_SERVER", server);
        return result;
    }
    // A queue under a unique name made from `base`, added past the forwarder;
    // empty when it could not be added.
    static QString addQueue(TestQueues &queues, const QString &base, const QString &ppdPath)
    {
        const QString queue = TestQueues::uniqueName(base);
        return bypassed([&] { return queues.add(queue, ppdPath); }) ? queue : QString();
    }

private:
    // Without an event loop: the tests switch modes while the window's
    // thread is theirs.
    bool readLine(QByteArray *line, int timeoutMs)
    {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(timeoutMs))
                return false;
        }
        *line = m_process.readLine().trimmed();
        return true;
    }
    // Commands from the control file are acknowledged on the same output:
    // their lines are passed over.
    template <typename IsAnswer>
    bool readAnswer(QByteArray *line, IsAnswer isAnswer)
    {
        do {
            if (!readLine(line, 60000))
                return false;
        } while (!isAnswer(*line));
        return true;
    }
    bool sendLine(const QByteArray &command)
    {
        m_process.write(command + '\n');
        m_process.waitForBytesWritten(5000);
        return true;
    }
    bool send(const QString &command)
    {
        if (!isRunning())
            return false;
        sendLine(command.toUtf8());
        const QByteArray ok = "ok " + command.toUtf8();
        const QByteArray failed = "error " + command.toUtf8();
        QByteArray answer;
        return readAnswer(&answer, [&](const QByteArray &line) { return line == ok || line == failed; })
            && answer == ok;
    }

    QTemporaryDir m_controlDir;
    QProcess m_process;
    QByteArray m_saved;
    bool m_hadSaved;
    QByteArray m_port;
    QString m_problem;
};
