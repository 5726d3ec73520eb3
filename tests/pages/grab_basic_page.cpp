// Renders the Basic page with a sample printer's options into a PNG, so the
// page can be looked at without a display: qb_grab_basic_page OUT.png
#include "basicmodel.h"
#include "generaltab.h"
#include "pageharness.h"

#include <QApplication>
#include <QPixmap>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setStyle(QStringLiteral("Fusion"));
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("basic-page.png");

    ScopedCurrentModel model(QStringLiteral("Sample"));
    addBasicOptions(model.get(), twoColorModes());
    PageHarness harness;
    GeneralTab *page = new GeneralTab(&harness);
    harness.addPage(page);
    page->reloadPage();
    harness.setConstraints();
    harness.resize(800, 560);
    harness.show();
    QApplication::processEvents();
    if (!page->grab().save(out))
        return 1;
    return 0;
}
