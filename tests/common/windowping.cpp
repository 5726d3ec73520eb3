#include "windowping.h"

#include <QElapsedTimer>

#ifdef QB_HAVE_X11
#include <X11/Xlib.h>

#include <poll.h>
#endif

#include <atomic>

bool WindowPing::answers(const QString &window, int limitMs)
{
#ifdef QB_HAVE_X11
    bool isNumber = false;
    const Window target = Window(window.toULongLong(&isNumber, 16));
    if (!isNumber)
        return false;
    // A connection of its own: the test's toolkit reads the one it has.
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const Window root = DefaultRootWindow(display);
    // The answer goes to the root window, to whoever listens there for its
    // own structure or its children's (toolkits pick either mask).
    XSelectInput(display, root, StructureNotifyMask | SubstructureNotifyMask);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    // Told apart from the window manager's own pings and from earlier ones.
    static std::atomic<long> serial{0x51b000};
    const long stamp = ++serial;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(ping);
    event.xclient.data.l[1] = stamp;
    event.xclient.data.l[2] = long(target);
    XSendEvent(display, target, False, NoEventMask, &event);
    XFlush(display);
    bool answered = false;
    QElapsedTimer clock;
    clock.start();
    while (!answered && clock.elapsed() < limitMs) {
        while (!answered && XPending(display) > 0) {
            XEvent next;
            XNextEvent(display, &next);
            answered = next.type == ClientMessage && next.xclient.message_type == protocols
                && next.xclient.format == 32 && Atom(next.xclient.data.l[0]) == ping
                && next.xclient.data.l[1] == stamp;
        }
        if (!answered) {
            pollfd readable = {ConnectionNumber(display), POLLIN, 0};
            (void)::poll(&readable, 1, int(qBound<qint64>(1, limitMs - clock.elapsed(), 50)));
        }
    }
    XCloseDisplay(display);
    return answered;
#else
    Q_UNUSED(window)
    Q_UNUSED(limitMs)
    return false;
#endif
}
