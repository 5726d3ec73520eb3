#pragma once

#include "optionmap.h"

#include <QList>

class Tab;

// The one option map that Apply, OK and profile saving store: the printer
// options of every page but the Printer page, in page order with a later page
// winning on a repeated key, followed by every such page's additional
// settings, all of them kept even where a key repeats.
OptionMap collectPageOptions(const QList<Tab *> &pages);
