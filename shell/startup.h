#pragma once

#include <QString>

// Records the usage-data answer given by "--telemetry"/"-t" and ends the
// process; returns only when the switch is absent.
void handleTelemetryOption(int argc, char **argv);

// The translation resource for a locale name such as "pt_BR".
QString translationResource(const QString &localeName);

// The locale the whole window speaks, from the environment's values, as
// gettext chooses: the messages locale is LC_ALL, else LC_MESSAGES, else
// LANG; "C" when it is unset or the plain C locale, else the first entry of
// LANGUAGE in a language we have a catalogue for, else the messages locale.
QByteArray chooseLocale(const QByteArray &lcAll, const QByteArray &language, const QByteArray &lcMessages,
                        const QByteArray &lang);

// Makes that choice the one everything reads: Qt takes the catalogues'
// language from LANGUAGE first, libcups the PPD texts' from the messages
// locale, LC_ALL or LC_MESSAGES, and those may differ. Call once, before the
// application object and before any thread, as it changes the environment.
void settleLanguage();

class QTranslator;
// Loads the catalogue for the locale into `translator` and installs it, with
// Qt's own texts for that language beneath it; the source texts stay when it
// cannot be loaded.
void installTranslation(QTranslator &translator, const QString &localeName);
