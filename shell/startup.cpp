#include "startup.h"

#include "globals.h"

#include "userfiles.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <clocale>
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

namespace {

struct LanguageRow
{
    const char *language;
    const char *resource;
    // Qt's own texts in that language, in Qt's translations directory. The
    // Portuguese of Qt's current catalogues is Brazilian; the European one
    // ships as an older catalogue of its own.
    const char *qtCatalogue;
};
const LanguageRow kLanguages[] = {
    {"fr", ":/strings/french", "qtbase_fr"},        {"de", ":/strings/german", "qtbase_de"},
    {"it", ":/strings/italian", "qtbase_it"},       {"pt", ":/strings/portuguese", "qt_pt_PT"},
    {"es", ":/strings/spanish", "qtbase_es"},
};

const LanguageRow *rowFor(const QString &language)
{
    for (const LanguageRow &row : kLanguages) {
        if (language == QLatin1String(row.language))
            return &row;
    }
    return nullptr;
}

// The language part of a locale name such as "pt_PT.UTF-8@euro".
QByteArray languagePart(const QByteArray &locale)
{
    int end = 0;
    while (end < locale.size() && !strchr("_.@", locale.at(end)))
        ++end;
    return locale.left(end);
}

// Qt's own texts (context menus, "Show Details...") beneath our catalogue,
// so that its texts for Qt's buttons keep priority; replaced with the language.
void installQtTexts(const QString &language)
{
    static QPointer<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    const LanguageRow *row = rowFor(language);
    if (!row)
        return;
    auto *qtTexts = new QTranslator(QCoreApplication::instance());
    if (!qtTexts->load(QLatin1String(row->qtCatalogue), QLibraryInfo::location(QLibraryInfo::TranslationsPath))) {
        delete qtTexts;
        return;
    }
    QCoreApplication::installTranslator(qtTexts);
    installed = qtTexts;
}

// "de_DE@euro" -> "de_DE"; the codeset stays, which libcups reads apart and
// glibc needs to find the installed locale for its own messages.
QByteArray withoutModifier(const QByteArray &locale)
{
    const int at = locale.indexOf('@');
    return at < 0 ? locale : locale.left(at);
}

} // namespace

QString translationResource(const QString &localeName)
{
    const LanguageRow *row = rowFor(localeName.split(QLatin1Char('_')).value(0));
    return row ? QLatin1String(row->resource) : QStringLiteral(":/strings/english");
}

QByteArray chooseLocale(const QByteArray &lcAll, const QByteArray &language, const QByteArray &lcMessages,
                        const QByteArray &lang)
{
    // As gettext reads it: the plain C locale ignores LANGUAGE (glibc's
    // "C.UTF-8" is no plain C locale), and so does an unset one.
    const QByteArray messages = !lcAll.isEmpty() ? lcAll : !lcMessages.isEmpty() ? lcMessages : lang;
    if (messages.isEmpty() || messages == "C" || messages == "POSIX")
        return QByteArrayLiteral("C");
    for (const QByteArray &entry : language.split(':')) {
        const QByteArray part = languagePart(entry);
        if (part == "en" || rowFor(QString::fromLatin1(part)))
            return entry;
    }
    return messages;
}

void settleLanguage()
{
    // What QApplication sets from the environment as the user gave it. Its
    // own call fails, keeping this, when the messages locale chosen below is
    // not installed.
    std::setlocale(LC_ALL, "");
    const QByteArray chosen =
        chooseLocale(qgetenv("LC_ALL"), qgetenv("LANGUAGE"), qgetenv("LC_MESSAGES"), qgetenv("LANG"));
    // Qt takes the language from LANGUAGE's first entry, libcups from the
    // messages locale. A set LC_ALL would hide the choice from libcups: its
    // value goes to every other category, and the messages one gets the
    // choice.
    const QByteArray all = qgetenv("LC_ALL");
    if (!all.isEmpty()) {
        for (const char *category : {"LC_CTYPE", "LC_NUMERIC", "LC_TIME", "LC_COLLATE", "LC_MONETARY", "LC_PAPER",
                                     "LC_NAME", "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"})
            qputenv(category, all);
        qunsetenv("LC_ALL");
    }
    if (!qEnvironmentVariableIsEmpty("LANGUAGE"))
        qputenv("LANGUAGE", chosen);
    // libcups names the requests' language after the messages locale, a
    // modifier included ("de-de@euro"), and cupsd refuses every request in a
    // language so named; lpoptions, which we start, reads the same variable.
    qputenv("LC_MESSAGES", withoutModifier(chosen));
    // libcups reads the environment only while the messages locale is "C".
    if (!std::setlocale(LC_MESSAGES, ""))
        std::setlocale(LC_MESSAGES, "C");
}

void installTranslation(QTranslator &translator, const QString &localeName)
{
    installQtTexts(localeName.split(QLatin1Char('_')).value(0));
    const QString resource = translationResource(localeName);
    translator.load(resource);
    QCoreApplication::installTranslator(&translator);
    // Shown numbers follow the language the windows speak: a locale without
    // a catalogue gets English texts, so it gets English numbers too.
    const bool english = resource == QLatin1String(":/strings/english");
    QLocale::setDefault(english ? QLocale(QLocale::English, QLocale::UnitedStates) : QLocale(localeName));
}
