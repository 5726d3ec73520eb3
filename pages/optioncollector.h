#pragma once

#include "optionmap.h"

#include <QList>

class Tab;

// Merges the option maps of the main dialog's pages into the one map that
// Apply, OK and profile saving write.
class OptionCollector
{
public:
    explicit OptionCollector(QList<Tab *> *pages);

    // The collector's own map, refilled on every call.
    const OptionMap &collect();

private:
    QList<Tab *> *pages;
    OptionMap values;
};
