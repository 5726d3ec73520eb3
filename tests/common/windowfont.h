#pragma once

#include <QApplication>
#include <QFont>

// The font a window of ours gets from Qt on X11 without a desktop theme of its
// own (Xvfb, the picture script, a plain window manager). The offscreen
// platform the tests run on gives 12 pt instead: whatever is measured for how
// it shows is measured at this one.
inline QFont windowFont()
{
    return QFont(QStringLiteral("Sans Serif"), 9);
}

// The window font for the application while it lives.
class WindowFont
{
public:
    WindowFont()
        : m_old(QApplication::font())
    {
        QApplication::setFont(windowFont());
    }
    ~WindowFont() { QApplication::setFont(m_old); }
    WindowFont(const WindowFont &) = delete;
    WindowFont &operator=(const WindowFont &) = delete;

private:
    QFont m_old;
};
