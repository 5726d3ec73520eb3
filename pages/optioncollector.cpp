/*
 * Refills the stored map from the shared page list on every collect() and returns it.
 */
#include "optioncollector.h"

#include "pagecollection.h"

OptionCollector::OptionCollector(QList<Tab *> *pages)
    : pages(pages)
{
}

const OptionMap &OptionCollector::collect()
{
    values = collectPageOptions(*pages);
    return values;
}
