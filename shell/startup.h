#pragma once

#include <QString>

// Records the usage-data answer given by "--telemetry"/"-t" and ends the
// process; returns only when the switch is absent.
void handleTelemetryOption(int argc, char **argv);

// The translation resource for a locale name such as "pt_BR".
QString translationResource(const QString &localeName);

class QTranslator;
// Loads the catalogue for the locale into `translator` and installs it; the
// source texts stay when it cannot be loaded.
void installTranslation(QTranslator &translator, const QString &localeName);
