/*
 * Turns credentials into their stored form and back: AES-256-CBC with key and IV derived from a
 * fixed passphrase and salt, written as lower-case hex. encryptString and decryptStoredCredential
 * each build a ContextPair, derive both contexts, then run encryptBuffer or aesDecrypt. The Qt
 * wrappers add hex text and QString or QByteArray conversion, and the page variants double and
 * halve backslashes around them.
 */
#include "credentialcipher.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The two words of our salt. Values stored with other words read as empty.
const uint32_t kSaltWords[2] = {0x5d3a91c7u, 0x0be46f28u};

const char kPassphrase[] = "GRANOLITE";
const unsigned kPassphraseLength = 9;

// Machine byte order, as every stored value so far was made with.
void fillSalt(unsigned char salt[8])
{
    // Each word is copied in the host's byte order, so the salt bytes, and with them the derived
    // key, depend on the machine's endianness.
    std::memcpy(salt, &kSaltWords[0], 4);
    std::memcpy(salt + 4, &kSaltWords[1], 4);
}

struct ContextFree
{
    void operator()(EVP_CIPHER_CTX *context) const { EVP_CIPHER_CTX_free(context); }
};
typedef std::unique_ptr<EVP_CIPHER_CTX, ContextFree> ContextPtr;

// The key pair of one call: derived afresh, freed when the call ends.
struct ContextPair
{
    // Either context may be null if allocation fails. derive checks both before use, and the
    // unique_ptrs free them on every return path.
    ContextPtr encrypt{EVP_CIPHER_CTX_new()};
    ContextPtr decrypt{EVP_CIPHER_CTX_new()};

    bool derive()
    {
        if (!encrypt || !decrypt)
            return false;
        unsigned char salt[8];
        fillSalt(salt);
        return deriveAesContexts(kPassphrase, kPassphraseLength, salt, encrypt.get(), decrypt.get());
    }
};

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

} // namespace

bool deriveAesContexts(const char *passphrase, unsigned length, const unsigned char salt[8],
                       EVP_CIPHER_CTX *encryptContext, EVP_CIPHER_CTX *decryptContext)
{
    unsigned char key[32];
    unsigned char iv[16];
    const int keyLength = EVP_BytesToKey(EVP_aes_256_cbc(), EVP_sha1(), salt,
                                         reinterpret_cast<const unsigned char *>(passphrase), int(length), 5, key, iv);
    if (keyLength != 32)
        return false;
    // Both contexts get the same key and IV, and the cipher is fixed here. This is what lets
    // encryptBuffer and aesDecrypt reinitialise with nulls only.
    return EVP_EncryptInit_ex(encryptContext, EVP_aes_256_cbc(), nullptr, key, iv) == 1
        && EVP_DecryptInit_ex(decryptContext, EVP_aes_256_cbc(), nullptr, key, iv) == 1;
}

unsigned char *encryptBuffer(EVP_CIPHER_CTX *encryptContext, const unsigned char *data, unsigned *length)
{
    unsigned char *out = static_cast<unsigned char *>(std::malloc(*length + 16));
    int updated = 0;
    int finished = 0;
    // Reinitialising with nulls keeps the key and IV already set and restarts the CBC chain. On
    // any failure *length is zeroed, so a caller never reads a stale size.
    if (!out || EVP_EncryptInit_ex(encryptContext, nullptr, nullptr, nullptr, nullptr) != 1
        || EVP_EncryptUpdate(encryptContext, out, &updated, data, int(*length)) != 1
        || EVP_EncryptFinal_ex(encryptContext, out + updated, &finished) != 1) {
        std::free(out);
        *length = 0;
        return nullptr;
    }
    *length = unsigned(updated + finished);
    return out;
}

unsigned char *aesDecrypt(EVP_CIPHER_CTX *decryptContext, const unsigned char *data, unsigned *length)
{
    unsigned char *out = static_cast<unsigned char *>(std::malloc(*length + 16));
    int updated = 0;
    int finished = 0;
    // EVP_DecryptFinal_ex fails when the input is not whole blocks or the last block's padding
    // does not check, so such input yields null.
    if (!out || EVP_DecryptInit_ex(decryptContext, nullptr, nullptr, nullptr, nullptr) != 1
        || EVP_DecryptUpdate(decryptContext, out, &updated, data, int(*length)) != 1
        || EVP_DecryptFinal_ex(decryptContext, out + updated, &finished) != 1) {
        std::free(out);
        *length = 0;
        return nullptr;
    }
    *length = unsigned(updated + finished);
    return out;
}

unsigned char *encryptString(const char *text, unsigned *length)
{
    *length = 0;
    if (!text)
        return nullptr;
    ContextPair contexts;
    if (!contexts.derive())
        return nullptr;
    *length = unsigned(std::strlen(text) + 1);
    return encryptBuffer(contexts.encrypt.get(), reinterpret_cast<const unsigned char *>(text), length);
}

bool hexToBytes(const char *hex, unsigned char **bytes, size_t *count)
{
    *bytes = nullptr;
    *count = 0;
    if (!hex)
        return false;
    const size_t digits = std::strlen(hex);
    if (digits == 0 || digits % 2 != 0)
        return false;
    const size_t n = digits / 2;
    unsigned char *out = static_cast<unsigned char *>(std::malloc(n + 1));
    if (!out)
        return false;
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<unsigned char>(hexValue(hex[2 * i]) << 4 | hexValue(hex[2 * i + 1]));
    out[n] = 0;
    *bytes = out;
    *count = n;
    return true;
}

char *decryptStoredCredential(const char *hex, unsigned count)
{
    unsigned char *bytes = nullptr;
    size_t decoded = 0;
    if (!hexToBytes(hex, &bytes, &decoded))
        return nullptr;
    std::unique_ptr<unsigned char, decltype(&std::free)> ownedBytes(bytes, &std::free);
    ContextPair contexts;
    if (!contexts.derive())
        return nullptr;
    // The count is clamped to the bytes actually decoded, so a count larger than the hex never
    // reads past the buffer.
    unsigned length = count < decoded ? count : unsigned(decoded);
    unsigned char *clear = aesDecrypt(contexts.decrypt.get(), bytes, &length);
    if (!clear)
        return nullptr;
    // Up to the first NUL, which the writer always enciphers; never past the
    // decrypted bytes when a foreign value has none.
    const void *nul = std::memchr(clear, 0, length);
    const size_t textLength = nul ? size_t(static_cast<const unsigned char *>(nul) - clear) : length;
    char *text = static_cast<char *>(std::malloc(textLength + 1));
    if (text) {
        std::memcpy(text, clear, textLength);
        text[textLength] = '\0';
    }
    std::free(clear);
    return text;
}

QString storedCredential(const QByteArray &clear)
{
    unsigned length = 0;
    unsigned char *cipher = encryptString(clear.constData(), &length);
    if (!cipher)
        return QString();
    QString hex;
    hex.reserve(int(length) * 2);
    char pair[3];
    for (unsigned i = 0; i < length; ++i) {
        // Each byte becomes two lower-case digits, and sizeof pair leaves room for snprintf's NUL.
        // The result is therefore 2 × length characters.
        std::snprintf(pair, sizeof pair, "%02x", cipher[i]);
        hex += QLatin1String(pair);
    }
    std::free(cipher);
    return hex;
}

QByteArray clearCredential(const QString &stored, bool *ok)
{
    if (ok)
        *ok = false;
    if (stored.isEmpty())
        return QByteArray();
    const QByteArray hex = stored.toUtf8();
    // The count passed is half the number of hex digits, so every decoded byte is deciphered.
    char *clear = decryptStoredCredential(hex.constData(), unsigned(std::strlen(hex.constData()) / 2));
    if (!clear)
        return QByteArray();
    const QByteArray text(clear);
    std::free(clear);
    if (ok)
        *ok = true;
    return text;
}

QString storedPageCredential(const QString &clear)
{
    QString doubled = clear;
    // Backslashes are doubled before encryption, so a\b is stored as the cipher of a\\b.
    // clearPageCredential halves each pair again after decryption.
    doubled.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    return storedCredential(doubled.toUtf8());
}

QString clearPageCredential(const QString &stored, bool *ok)
{
    return QString::fromUtf8(clearCredential(stored, ok)).replace(QLatin1String("\\\\"), QLatin1String("\\"));
}
