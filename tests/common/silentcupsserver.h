#pragma once

#include <QTcpServer>

#include <cups/cups.h>

// A CUPS server that takes connections and never answers, in place of the real
// one for this thread, for new threads and for the programs started meanwhile.
class SilentCupsServer
{
public:
    SilentCupsServer()
        : m_saved(qgetenv("CUPS_SERVER")), m_hadSaved(qEnvironmentVariableIsSet("CUPS_SERVER"))
    {
        m_server.listen(QHostAddress::LocalHost);
        qputenv("CUPS_SERVER", QByteArray("127.0.0.1:") + QByteArray::number(m_server.serverPort()));
        cupsSetServer(nullptr);
    }
    ~SilentCupsServer()
    {
        if (m_hadSaved)
            qputenv("CUPS_SERVER", m_saved);
        else
            qunsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
    }
    SilentCupsServer(const SilentCupsServer &) = delete;
    SilentCupsServer &operator=(const SilentCupsServer &) = delete;

    bool isListening() const { return m_server.isListening(); }

private:
    QTcpServer m_server;
    QByteArray m_saved;
    bool m_hadSaved;
};
