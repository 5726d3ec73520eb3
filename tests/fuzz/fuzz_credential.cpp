// A stored credential as the pages read it back: the hex form, its
// decryption and the pages' backslash pairs.
#include "credentialcipher.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    // The C road takes a NUL-terminated text and the count its caller read.
    const QByteArray text = input + '\0';
    std::free(decryptStoredCredential(text.constData(), unsigned(input.size())));
    std::free(decryptStoredCredential(text.constData(), unsigned(qstrlen(text.constData()))));
    unsigned char *bytes = nullptr;
    size_t count = 0;
    if (hexToBytes(text.constData(), &bytes, &count))
        std::free(bytes);

    const QString stored = QString::fromUtf8(input);
    bool ok = false;
    clearCredential(stored, &ok);
    clearPageCredential(stored, &ok);
    return 0;
}
