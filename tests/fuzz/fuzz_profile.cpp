// A stored profile or settings file: the value readers the pages use, the
// Profiles list that reads each file's header, and the summary of the file
// (which loads the PPD its model line names).
#include "fuzzapp.h"
#include "profiledialog.h"
#include "settingsfiles.h"

#include <QTableWidget>
#include <QTreeWidget>

#include <memory>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::application();
    userSettingsDir = fuzz::folder();
    // The maker's PPD for the model line "[Velmora QB 4020]".
    ProfileDialog::ppdDirectory = fuzz::folder() + QStringLiteral("ppd/");
    QDir().mkpath(ProfileDialog::ppdDirectory);
    QFile::copy(fuzz::fixture("maker.ppd"), ProfileDialog::ppdDirectory + QStringLiteral("Velmora_QB_4020.ppd"));
    fuzz::currentModel("maker.ppd");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static std::unique_ptr<ProfileDialog> dialog(new ProfileDialog(nullptr, nullptr));
    const QString path = fuzz::folder() + QStringLiteral("Fuzzed.cfg");
    if (!writeBytes(path, fuzz::bytes(data, size)))
        std::abort();
    currentProfilePath = path;
    for (const char *key : {"PageSize", "Duplex", "ProfileDescription", "CustomWatermarkStore", ""})
        readValueForKey(QString(), QLatin1String(key));
    readValuesForKey(QString(), QStringLiteral("CustomAccountIDStore"));

    dialog->fillProfileTable();
    const QHash<QString, QString> summary = dialog->parseSettingsFile(path);
    dialog->details()->clear();
    dialog->fillDetails(summary);
    fuzz::settle();
    return 0;
}
