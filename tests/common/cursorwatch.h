#pragma once

#include <QList>
#include <QThread>

#include <atomic>
#include <memory>

// The cursor the X server shows, as the user sees it, sampled every few
// milliseconds on a connection and a thread of its own: the window's thread
// may be blocked the whole time. Records each change of cursor.
class CursorWatch
{
public:
    static bool available()
    {
#ifdef QB_HAVE_XFIXES
        return true;
#else
        return false;
#endif
    }

    CursorWatch()
    {
        m_thread.reset(QThread::create([this] { sample(); }));
        m_thread->start();
    }
    ~CursorWatch() { stop(); }

    // Stops sampling; the cursors seen, one entry per change, the first one
    // the cursor shown at the start.
    QList<unsigned long> stop()
    {
        m_stopping = true;
        if (m_thread)
            m_thread->wait();
        return m_seen;
    }

private:
    // In cursorwatch.cpp: Xlib's macros stay out of Qt's headers.
    void sample();

    std::atomic<bool> m_stopping{false};
    QList<unsigned long> m_seen;
    std::unique_ptr<QThread> m_thread;
};
