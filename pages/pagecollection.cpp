#include "pagecollection.h"

#include "tab.h"

#include <cstring>

namespace {

bool isCollected(const Tab *page)
{
    // The Printer page holds installable options, which reach the printer by another road.
    return std::strcmp(page->metaObject()->className(), "PrinterTab") != 0;
}

} // namespace

OptionMap collectPageOptions(const QList<Tab *> &pages)
{
    OptionMap map;
    for (Tab *page : pages) {
        if (isCollected(page))
            map.unite(page->collectOptions());
    }
    for (Tab *page : pages) {
        if (isCollected(page))
            map.append(page->collectExtraOptions());
    }
    return map;
}
