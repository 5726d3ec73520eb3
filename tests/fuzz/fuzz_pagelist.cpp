// The Publishing page's list of pages to insert, as typed or as stored: the
// check, the conflict it reports and what the page then collects.
#include "fuzzapp.h"
#include "pageharness.h"
#include "publishingtab.h"
#include "widgetfinder.h"

#include <QCheckBox>
#include <QLineEdit>

#include <memory>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::application();
    fuzz::currentModel("publisher.ppd");
    fuzz::storeSettings("QxPageInsertEnabled=True\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static PageHarness harness;
    static PublishingTab *page = [] {
        PublishingTab *tab = new PublishingTab(&harness);
        harness.addPage(tab);
        tab->reloadPage();
        return tab;
    }();
    static QLineEdit *field = findByAccessibleName<QLineEdit>(page, QStringLiteral("lnEditPinsPage"));
    if (!field)
        std::abort();
    // The first byte sets the front cover's sides, which move the lowest page allowed.
    const uint8_t flags = size > 0 ? data[0] : 0;
    for (const char *name : {"chkBxCvrFrontIn", "chkBxCvrFrontOut"}) {
        if (QCheckBox *box = findByAccessibleName<QCheckBox>(page, QLatin1String(name)))
            box->setChecked(flags & 1);
    }
    // setText takes what the field's validator would refuse, as a stored list does.
    field->setText(QString::fromUtf8(fuzz::bytes(data, size).mid(1)));
    page->checkPageInsertInputText();
    harness.setConstraints();
    page->hasConflict();
    page->collectExtraOptions();
    harness.calls.clear();
    fuzz::settle();
    return 0;
}
