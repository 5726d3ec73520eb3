// Loads a PPD file through the real loader and prints the model in its
// canonical sorted form, so that any PPD can be inspected and compared.
#include "modeldump.h"
#include "optionmodel.h"
#include "ppdfile.h"

#include <QFile>
#include <QString>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.ppd\n", argc > 0 ? argv[0] : "ppd-model-dump");
        return 2;
    }
    const QString path = QFile::decodeName(argv[1]);
    OptionModel model;
    {
        // Closed as soon as the model holds what it needs.
        const PpdFile file(path);
        if (!file.isOpen()) {
            std::fprintf(stderr, "ppd-model-dump: %s\n", file.errorString().toLocal8Bit().constData());
            return 2;
        }
        OptionModel::loadFromPPD(file.ppd(), &model);
    }
    // Line by line: the whole dump as one buffer would be a second copy.
    for (const QByteArray &line : modelDumpLines(model)) {
        if (std::fwrite(line.constData(), 1, size_t(line.size()), stdout) != size_t(line.size())
            || std::fputc('\n', stdout) == EOF)
            return 1;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
