// The network-manager service's answer as its client hands it to the page:
// the policies read from it, the message chosen and the constraint pass that
// follows.
#include "fuzzapp.h"
#include "modalcloser.h"
#include "pageharness.h"
#include "qtxtab.h"
#include "zcurl.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::application();
    fuzz::currentModel("qtxpolicy.ppd");
    fuzz::storeSettings(QByteArray());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static PageHarness harness;
    static QTXTab *page = [] {
        QTXTab *tab = new QTXTab(&harness);
        harness.addPage(tab);
        tab->reloadPage();
        return tab;
    }();
    // Some answers open a message box; it is closed from its own event loop.
    static ModalCloser closer;
    closer.seen.clear();
    // Whole, as the client hands it over: NUL bytes included.
    const QByteArray body = fuzz::bytes(data, size);
    emit page->loginClient()->messageReady(QString::fromUtf8(body.constData(), body.size()));
    page->hasConflict();
    page->collectOptions();
    harness.calls.clear();
    fuzz::settle();
    return 0;
}
