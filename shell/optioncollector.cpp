/*
 * Builds the option map from every page except the Printer page. Each page's regular options are
 * gathered in a first pass, then each page's extra options are added in a second pass, and the map
 * is rebuilt on every call.
 */
#include "optioncollector.h"

#include "tab.h"

OptionCollector::OptionCollector(QList<Tab *> *pages)
    : pages(pages)
{
}

const OptionMap &OptionCollector::collect()
{
    values.clear();
    // The Printer page's installable options never reach the option map.
    auto collected = [](const Tab *page) { return qstrcmp(page->metaObject()->className(), "PrinterTab") != 0; };
    for (Tab *page : qAsConst(*pages)) {
        if (collected(page))
            values.unite(page->collectOptions());
    }
    for (Tab *page : qAsConst(*pages)) {
        if (collected(page))
            values.append(page->collectExtraOptions());
    }
    return values;
}
