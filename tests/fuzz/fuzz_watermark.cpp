// The stored custom watermark records: the Watermark page reads them from the
// settings file, shows each one and collects them again.
#include "fuzzapp.h"
#include "pageharness.h"
#include "watermarkrecords.h"
#include "watermarktab.h"
#include "widgetfinder.h"

#include <QComboBox>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::application();
    fuzz::currentModel("watermark.ppd");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static PageHarness harness;
    static WatermarkTab *page = [] {
        WatermarkTab *tab = new WatermarkTab(&harness);
        harness.addPage(tab);
        return tab;
    }();
    const QByteArray input = fuzz::bytes(data, size);
    // Each record also on its own, as the page reads one stored value.
    for (const QByteArray &line : input.split('\n')) {
        QString name;
        WatermarkRecord record;
        if (parseWatermarkRecordLine(QString::fromUtf8(line), &name, &record))
            watermarkRecordLine(name, record);
    }
    fuzz::storeSettings(input);
    page->reloadPage();
    harness.setConstraints();
    // Every entry of the text list shown once, the records' among them.
    // The text list is the one combo box without an accessible name.
    if (QComboBox *texts = findByAccessibleName<QComboBox>(page, QString())) {
        for (int i = 0; i < texts->count() && i < 16; ++i)
            texts->setCurrentIndex(i);
    }
    page->collectOptions();
    page->collectExtraOptions();
    harness.calls.clear();
    fuzz::settle();
    return 0;
}
