#pragma once

#include "fuzzsupport.h"

#include <QApplication>

// The offscreen application the pages and dialogs need.
namespace fuzz {

inline QApplication &application()
{
    static int argc = 1;
    static char name[] = "qbfuzz";
    static char *argv[] = {name, nullptr};
    static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    Q_UNUSED(offscreen)
    // Kept to the end of the process: destroyed at exit, it would outlive
    // Qt's own statics and leave their thread storage behind.
    static QApplication *const app = new QApplication(argc, argv);
    return *app;
}

} // namespace fuzz
