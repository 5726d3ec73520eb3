#include "globals.h"
#include "grabregistry.h"
#include "pageharness.h"
#include "qtxtab.h"
#include "testfiles.h"

#include <QTemporaryDir>

QB_GRAB(qtx, 90)
{
    auto *page = new QTXTab(harness);
    harness->addPage(page);
    return page;
}

// Switched on with a stored login whose port is missing: the page fills in
// the usual port and asks for a verification. The silent check goes to a
// documentation address and its answer, if any, no longer matches the port.
QB_GRAB(qtx_on, 91)
{
    static QTemporaryDir dir;
    currentProfilePath = dir.filePath(QStringLiteral("Sample.cfg"));
    writeBytes(currentProfilePath, "QTX_enabled=ON\nQTX_notify=ON\nQTX_blocking=ON\nQTX_server=192.0.2.10\n"
                                   "QTX_username=jdoe\n");
    auto *page = new QTXTab(harness);
    harness->addPage(page);
    return page;
}
