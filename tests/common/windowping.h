#pragma once

#include <QString>

// Whether another process's window serves its events now: the window system's
// ping (_NET_WM_PING), which the toolkit answers from the window's own event
// loop. No answer comes while an action holds that thread, so an answer sent
// after an action began tells that the action is over.
class WindowPing
{
public:
    static bool available()
    {
#ifdef QB_HAVE_X11
        return true;
#else
        return false;
#endif
    }
    // True once `window` (as "0x…") answered a ping sent now, within `limitMs`.
    static bool answers(const QString &window, int limitMs);
};
