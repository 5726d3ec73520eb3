#pragma once

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QPoint>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <atomic>
#include <memory>
#include <vector>

// Input through the real window system (with-xsession.sh: Xvfb, openbox,
// xdotool, wmctrl). Unlike Qt Test's synthetic events, what xdotool sends is
// queued by the X server while the window's thread is busy and arrives when
// it next reads its connection, as a person's typing does.
//
// Scripts run on a thread of their own that the window's thread never waits
// for: it, which is also the test's, may be blocked the whole time they run.
class RealWindow
{
public:
    ~RealWindow() { waitForScripts(30000); }

    // Why no real window session is there; empty when there is one.
    static QString missing()
    {
        const QString told = qEnvironmentVariable("QB_NO_XSESSION");
        if (!told.isEmpty())
            return told;
        for (const char *tool : {"xdotool", "wmctrl"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                return QStringLiteral("not installed: ") + QLatin1String(tool);
        }
        return QString();
    }
    // With the tools there, anything but an X session is a broken set-up.
    static bool onX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }
    // Shown, raised and given the keyboard, as the window manager does for a
    // window the user starts.
    static bool showActive(QWidget &window)
    {
        window.show();
        window.activateWindow();
        window.raise();
        return QTest::qWaitFor([&] { return window.isActiveWindow(); }, 10000);
    }

    // One xdotool command chain: steps run in order in one process, with
    // `sleep` between them where the test wants time to pass.
    class Script
    {
    public:
        explicit Script(RealWindow &rig) : m_rig(rig) {}

        // Moves the pointer to `local` (widget coordinates; its centre by
        // default) through the top-level window's own coordinates, so the
        // window manager's placement does not matter.
        Script &moveTo(const QWidget *widget, QPoint local = QPoint(-1, -1))
        {
            if (local == QPoint(-1, -1))
                local = widget->rect().center();
            const QWidget *window = widget->window();
            const QPoint at = widget->mapTo(window, local);
            m_chains.last() << QStringLiteral("mousemove") << QStringLiteral("--window") << windowId(window)
                   << QString::number(at.x()) << QString::number(at.y());
            return *this;
        }
        // Moves the pointer to `at` in the coordinates of another process's
        // window, found by windowOfProcess.
        Script &moveTo(const QString &windowId, QPoint at)
        {
            m_chains.last() << QStringLiteral("mousemove") << QStringLiteral("--window") << windowId
                            << QString::number(at.x()) << QString::number(at.y());
            return *this;
        }
        // The centre of a row's first cell of the table.
        Script &moveToRow(const QTableWidget *table, int row)
        {
            const QRect cell = table->visualRect(table->model()->index(row, 0));
            return moveTo(table->viewport(), cell.center());
        }
        Script &click() { return add({QStringLiteral("click"), QStringLiteral("1")}); }
        Script &clickOn(const QWidget *widget) { return moveTo(widget).click(); }
        Script &press() { return add({QStringLiteral("mousedown"), QStringLiteral("1")}); }
        Script &release() { return add({QStringLiteral("mouseup"), QStringLiteral("1")}); }
        // As a person types: 120 ms between keys. xdotool types every word
        // after "type", so what follows goes in a command of its own.
        Script &type(const QString &text)
        {
            add({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("120"), text});
            m_chains.append(QStringList());
            return *this;
        }
        Script &key(const QString &name) { return add({QStringLiteral("key"), name}); }
        Script &sleep(double seconds) { return add({QStringLiteral("sleep"), QString::number(seconds)}); }
        // The window manager's close (WM_DELETE_WINDOW), as its title bar button does.
        Script &closeThroughWindowManager(const QWidget *window)
        {
            return closeThroughWindowManager(windowId(window));
        }
        Script &closeThroughWindowManager(const QString &windowId)
        {
            return add({QStringLiteral("exec"), QStringLiteral("wmctrl"), QStringLiteral("-i"), QStringLiteral("-c"),
                        windowId});
        }
        Script &activate(const QString &windowId)
        {
            return add({QStringLiteral("windowactivate"), windowId});
        }
        // Starts the chain and returns at once.
        void start() { m_rig.run(m_chains); }

    private:
        Script &add(const QStringList &step)
        {
            m_chains.last() << step;
            return *this;
        }
        RealWindow &m_rig;
        // xdotool command chains, run one after the other.
        QList<QStringList> m_chains{QStringList()};
    };

    Script script() { return Script(*this); }

    static QString windowId(const QWidget *window)
    {
        return QStringLiteral("0x") + QString::number(window->winId(), 16);
    }

    // Whether every script started has ended.
    bool scriptsDone()
    {
        for (const auto &script : m_scripts) {
            if (!script->done)
                return false;
        }
        return true;
    }
    void waitForScripts(int timeoutMs)
    {
        for (const auto &script : m_scripts) {
            script->limitMs = timeoutMs;
            script->thread->wait();
        }
        m_scripts.clear();
    }

    // Starts the application and waits, at most 30 s, for its window: the
    // window's id, empty when it showed none.
    static QString startApplication(QProcess &app, const QString &program, const QStringList &arguments = {})
    {
        app.setProcessChannelMode(QProcess::ForwardedChannels);
        app.start(program, arguments);
        if (!app.waitForStarted(10000))
            return QString();
        QString window;
        QElapsedTimer clock;
        clock.start();
        while (window.isEmpty() && clock.elapsed() < 30000 && app.state() == QProcess::Running)
            window = windowOfProcess(app.processId());
        return window;
    }

    // The top-level window a process shows, by its _NET_WM_PID; empty while it has none.
    static QString windowOfProcess(qint64 pid)
    {
        QProcess search;
        search.start(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                      QString::number(pid), QStringLiteral("--name"), QStringLiteral(".")});
        if (!search.waitForFinished(5000))
            return QString();
        const QStringList ids = QString::fromLatin1(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        return ids.isEmpty() ? QString() : QStringLiteral("0x") + QString::number(ids.last().toULongLong(), 16);
    }

    // A window's title, as the window manager shows it.
    static QString titleOf(const QString &windowId)
    {
        QProcess name;
        name.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), windowId});
        if (!name.waitForFinished(5000))
            return QString();
        return QString::fromUtf8(name.readAllStandardOutput()).trimmed();
    }

private:
    struct Running
    {
        std::atomic<bool> done{false};
        std::atomic<int> limitMs{120000};
        // A QThread, not a std::thread: QProcess wants an event dispatcher.
        std::unique_ptr<QThread> thread;
    };

    void run(const QList<QStringList> &chains)
    {
        m_scripts.emplace_back(new Running);
        Running *script = m_scripts.back().get();
        script->thread.reset(QThread::create([script, chains] {
            for (const QStringList &chain : chains) {
                if (chain.isEmpty())
                    continue;
                QProcess xdotool;
                xdotool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
                xdotool.setStandardOutputFile(QProcess::nullDevice());
                xdotool.start(QStringLiteral("xdotool"), chain);
                if (!xdotool.waitForFinished(script->limitMs)) {
                    xdotool.kill();
                    xdotool.waitForFinished(1000);
                }
            }
            script->done = true;
        }));
        script->thread->start();
    }

    std::vector<std::unique_ptr<Running>> m_scripts;
};
