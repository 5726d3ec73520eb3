#include "grabregistry.h"
#include "pageharness.h"
#include "passwordprompt.h"
#include "printertab.h"

#include <QCheckBox>
#include <QTimer>

// The Printer page with the sample's installable options, one of them changed
// so the root warning shows (the change lands once the harness has reloaded).
QB_GRAB(printer_installable, 11)
{
    auto *page = new PrinterTab(harness);
    harness->addPage(page);
    QTimer::singleShot(0, page, [page] {
        if (QCheckBox *box = page->findChild<QCheckBox *>())
            box->toggle();
    });
    return page;
}

QB_GRAB(password_prompt, 12)
{
    auto *prompt = new PasswordPrompt(nullptr, QStringLiteral("Option8=True "));
    prompt->setParent(harness, prompt->windowFlags());
    return prompt;
}
