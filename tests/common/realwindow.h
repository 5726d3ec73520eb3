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
#include <functional>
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
        return QTest::qWaitFor([&] { return window.isActiveWindow(); }, 60000);
    }

private:
    // One program run (xdotool unless told), with what comes before and after it.
    struct Chain
    {
        QString program = QStringLiteral("xdotool");
        QStringList arguments;
        std::function<bool()> before;
        int beforeLimitMs = 0;
        std::function<void()> after;
    };

public:
    // A moment on a test's clock, written by one thread and read by another;
    // shared, so that a script still running after the test gave up is safe.
    using Stamp = std::shared_ptr<std::atomic<qint64>>;
    static Stamp stamp() { return std::make_shared<std::atomic<qint64>>(-1); }

    // Tells any thread that input of one kind reached a widget, and when, by
    // the window's thread, which may be held by an action right after.
    class Arrival : public QObject
    {
    public:
        // `target` is filtered from now on; its thread must be the caller's.
        // With no target, the first such event for any receiver counts.
        // `clock` is copied: start it first.
        Arrival(QObject *target, QEvent::Type type, const QElapsedTimer &clock)
            : m_target(target), m_type(type), m_clock(clock)
        {
            (target ? target : qApp)->installEventFilter(this);
        }
        bool seen() const { return *m_at >= 0; }
        // Milliseconds on the clock when it first came, -1 before.
        qint64 at() const { return *m_at; }
        std::function<bool()> state() const
        {
            const Stamp at = m_at;
            return [at] { return *at >= 0; };
        }

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if ((!m_target || watched == m_target) && event->type() == m_type && *m_at < 0)
                *m_at = m_clock.elapsed();
            return false;
        }

    private:
        QObject *m_target;
        QEvent::Type m_type;
        const QElapsedTimer m_clock;
        const Stamp m_at = stamp();
    };

    // Makes a table row wholly visible, so that a click at its place hits
    // it: other runs' queues on the same CUPS can push it out of view.
    static bool scrollIntoView(QTableWidget *table, int row)
    {
        if (row < 0 || row >= table->rowCount())
            return false;
        const QModelIndex index = table->model()->index(row, 0);
        table->scrollTo(index, QAbstractItemView::EnsureVisible);
        return QTest::qWaitFor([&] { return table->viewport()->rect().contains(table->visualRect(index)); }, 30000);
    }

    // xdotool command chains: steps run in order, in one process until a
    // step waits for a state (when) or notes a time (then, mark), with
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
            return add({QStringLiteral("mousemove"), QStringLiteral("--window"), windowId(window),
                        QString::number(at.x()), QString::number(at.y())});
        }
        // Moves the pointer to `at` in the coordinates of another process's
        // window, found by windowOfProcess.
        Script &moveTo(const QString &windowId, QPoint at)
        {
            return add({QStringLiteral("mousemove"), QStringLiteral("--window"), windowId, QString::number(at.x()),
                        QString::number(at.y())});
        }
        // The centre of a row's first cell of the table, scrolled into view
        // first; a row out of reach moves the pointer nowhere.
        Script &moveToRow(QTableWidget *table, int row)
        {
            if (!scrollIntoView(table, row)) {
                qWarning("row %d is not in view", row);
                return *this;
            }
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
            m_chains.append(Chain());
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
            // A process of its own, waited for: then() after it comes once the close is sent.
            m_chains.append(Chain());
            m_chains.last().program = QStringLiteral("wmctrl");
            m_chains.last().arguments = QStringList{QStringLiteral("-i"), QStringLiteral("-c"), windowId};
            m_chains.append(Chain());
            return *this;
        }
        Script &activate(const QString &windowId)
        {
            return add({QStringLiteral("windowactivate"), windowId});
        }
        // The steps after it wait until `state` holds, at most `limitMs`:
        // input sent before the window or box it is meant for is there is
        // lost. `state` runs on the script's thread (read atomics only).
        Script &when(const std::function<bool()> &state, int limitMs = 120000)
        {
            m_chains.append(Chain());
            m_chains.last().before = state;
            m_chains.last().beforeLimitMs = limitMs;
            return *this;
        }
        // The steps after it wait until the window manager made `windowId`
        // the active window, the one that gets the keys.
        Script &whenActive(const QString &windowId, int limitMs = 120000)
        {
            const qulonglong id = windowId.toULongLong(nullptr, 16);
            return when([id] { return activeWindow() == id; }, limitMs);
        }
        // Runs `what` on the script's thread once the steps before it were sent.
        Script &then(const std::function<void()> &what)
        {
            m_chains.last().after = what;
            m_chains.append(Chain());
            return *this;
        }
        // Notes on `clock` (started) when the steps before it were sent.
        Script &mark(const Stamp &at, const QElapsedTimer &clock)
        {
            const QElapsedTimer copy = clock;
            return then([at, copy] { *at = copy.elapsed(); });
        }
        // Starts the chain and returns at once.
        void start() { m_rig.run(m_chains); }

    private:
        Script &add(const QStringList &step)
        {
            m_chains.last().arguments << step;
            return *this;
        }
        RealWindow &m_rig;
        // Command chains, run one after the other.
        QList<Chain> m_chains{Chain()};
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

    // Starts the application and waits, at most 120 s, for its window: the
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
        while (window.isEmpty() && clock.elapsed() < 120000 && app.state() == QProcess::Running)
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

    // The window the window manager made active; 0 when it names none.
    static qulonglong activeWindow()
    {
        QProcess active;
        active.start(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
        if (!active.waitForFinished(10000))
            return 0;
        return QString::fromLatin1(active.readAllStandardOutput()).trimmed().toULongLong();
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

    void run(const QList<Chain> &chains)
    {
        m_scripts.emplace_back(new Running);
        Running *script = m_scripts.back().get();
        script->thread.reset(QThread::create([script, chains] {
            for (const Chain &chain : chains) {
                if (chain.before) {
                    QElapsedTimer waited;
                    waited.start();
                    while (!chain.before() && waited.elapsed() < qMin(chain.beforeLimitMs, int(script->limitMs)))
                        QThread::msleep(10);
                }
                if (!chain.arguments.isEmpty()) {
                    QProcess step;
                    step.setProcessChannelMode(QProcess::ForwardedErrorChannel);
                    step.setStandardOutputFile(QProcess::nullDevice());
                    step.start(chain.program, chain.arguments);
                    if (!step.waitForFinished(script->limitMs)) {
                        step.kill();
                        step.waitForFinished(1000);
                    }
                }
                if (chain.after)
                    chain.after();
            }
            script->done = true;
        }));
        script->thread->start();
    }

    std::vector<std::unique_ptr<Running>> m_scripts;
};
