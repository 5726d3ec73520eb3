// Pages in conflict: the marker on a caption and on a button group's caption,
// a check box's conflict icon, and the tab's conflict icon.
#include "booklettab.h"
#include "grabregistry.h"
#include "pageharness.h"
#include "publishingtab.h"
#include "velbuttongroup.h"
#include "velcheckboxbutton.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

template<typename T>
T *byAccessibleName(QWidget *parent, const char *name)
{
    for (T *child : parent->findChildren<T *>()) {
        if (child->accessibleName() == QLatin1String(name))
            return child;
    }
    return nullptr;
}

void switchOn(QWidget *page, const char *name)
{
    VelCheckBoxButton *button = byAccessibleName<VelCheckBoxButton>(page, name);
    if (button && !button->isChecked())
        button->iconButton()->click();
}

QWidget *publishing(PageHarness *harness)
{
    auto *page = new PublishingTab(harness);
    harness->addPage(page);
    return page;
}

// Page insert on with no pages to insert before: its caption marked.
void pageInsertWithoutPages(QWidget *page, PageHarness *)
{
    switchOn(page, "chkButPins");
}

QWidget *layout(PageHarness *harness)
{
    auto *page = new BookletTab(harness);
    harness->addPage(page);
    return page;
}

// The marks a pass draws on a check box and on a button group.
void markFoldAndBooklet(QWidget *target, PageHarness *harness)
{
    auto *page = static_cast<BookletTab *>(target);
    if (QCheckBox *fold = byAccessibleName<QCheckBox>(page, "chkBxFold"))
        page->addCustomMark(fold, fold);
    if (VelButtonGroup *booklet = byAccessibleName<VelButtonGroup>(page, "butGroupZVBooklet"))
        page->addCustomMark(booklet, booklet);
    harness->setConstraints();
}

const int registered = registerGrab({"publishing-conflict", 51, &publishing, "demo/ppd/velmora-qb8060ci.ppd",
                                     &pageInsertWithoutPages})
                       + registerGrab({"layout-conflict", 21, &layout, "demo/ppd/velmora-qb8060ci.ppd", &markFoldAndBooklet});

} // namespace
