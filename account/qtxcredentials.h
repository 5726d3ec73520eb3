#pragma once

#include <QString>

// The network-manager password in its stored form and back. Backslashes are
// doubled before enciphering and halved after, as the Job page stores its
// credentials, so either page reads what the other wrote.
QString storedQtxPassword(const QString &clear);
// Empty when the stored text does not decrypt.
QString clearQtxPassword(const QString &stored);
