#include "startup.h"

#include "globals.h"

#include "userfiles.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <cstring>

void handleTelemetryOption(int argc, char **argv)
{
    const QString dir = perUserDirectory();
    if (argc < 2)
        return;
    int at = 1;
    while (at < argc && std::strcmp(argv[at], "--telemetry") != 0 && std::strcmp(argv[at], "-t") != 0)
        ++at;
    if (at >= argc)
        return;
    if (at == argc - 1)
        std::exit(0);

    // Made for this user only; one prepared by somebody else is refused
    // again, with the reason, when the answer is written.
    UserFiles::userDirectoryProblem(true);
    const char *value = argv[at + 1];
    const char *line = nullptr;
    if (!std::strcmp(value, "True") || !std::strcmp(value, "true"))
        line = "Telemetry=True\n";
    else if (!std::strcmp(value, "False") || !std::strcmp(value, "false"))
        line = "Telemetry=False\n";
    if (line) {
        QString error;
        if (!UserFiles::writeFile(dir + QLatin1String("Settings"), QByteArray(line), &error)) {
            std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
            std::exit(1);
        }
    }
    std::exit(0);
}

QString translationResource(const QString &localeName)
{
    static const struct
    {
        const char *language;
        const char *resource;
    } table[] = {
        {"fr", ":/strings/french"},  {"de", ":/strings/german"},     {"it", ":/strings/italian"},
        {"pt", ":/strings/portuguese"}, {"es", ":/strings/spanish"},
    };
    const QString language = localeName.split(QLatin1Char('_')).value(0);
    for (const auto &row : table) {
        if (language == QLatin1String(row.language))
            return QLatin1String(row.resource);
    }
    return QStringLiteral(":/strings/english");
}

void installTranslation(QTranslator &translator, const QString &localeName)
{
    const QString resource = translationResource(localeName);
    translator.load(resource);
    QCoreApplication::installTranslator(&translator);
    // Shown numbers follow the language the windows speak: a locale without
    // a catalogue gets English texts, so it gets English numbers too.
    const bool english = resource == QLatin1String(":/strings/english");
    QLocale::setDefault(english ? QLocale(QLocale::English, QLocale::UnitedStates) : QLocale(localeName));
}
