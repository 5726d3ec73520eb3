/*
 * Samples the cursor on the watcher's own thread, through an X connection of its own, every 3 ms
 * until asked to stop.
 */
#include "cursorwatch.h"

#ifdef QB_HAVE_XFIXES
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#endif

void CursorWatch::sample()
{
#ifdef QB_HAVE_XFIXES
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return;
    while (!m_stopping) {
        if (XFixesCursorImage *image = XFixesGetCursorImage(display)) {
            // Equal serials in a row count once, so the list holds changes only.
            if (m_seen.isEmpty() || m_seen.last() != image->cursor_serial)
                m_seen.append(image->cursor_serial);
            XFree(image);
        }
        QThread::msleep(3);
    }
    XCloseDisplay(display);
#endif
}
