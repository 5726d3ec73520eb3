/*
 * Converts the network-manager password between the text the user types and the hex text kept in
 * the settings, through encryptString and decryptStoredCredential; an empty result means nothing
 * was stored or the cipher gave nothing back.
 */
#include "qtxcredentials.h"

#include "cipherstandin.h"

#include <cstdlib>

QString storedQtxPassword(const QString &clear)
{
    QString doubled = clear;
    doubled.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    const QByteArray bytes = doubled.toLocal8Bit();
    unsigned length = 0;
    unsigned char *cipher = encryptString(bytes.constData(), &length);
    if (!cipher)
        return QString();
    const QString hex = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(cipher), int(length)).toHex());
    std::free(cipher);
    return hex;
}

QString clearQtxPassword(const QString &stored)
{
    if (stored.isEmpty())
        return QString();
    const QByteArray hex = stored.toUtf8();
    // The length passed is the cipher's byte count, two hex digits to a byte: 64 hex characters
    // give 32.
    char *clear = decryptStoredCredential(hex.constData(), unsigned(qstrlen(hex.constData()) / 2));
    if (!clear)
        return QString();
    QString text = QString::fromUtf8(clear);
    std::free(clear);
    return text.replace(QLatin1String("\\\\"), QLatin1String("\\"));
}
