#pragma once

#include <openssl/evp.h>

#include <QByteArray>
#include <QString>

#include <cstddef>

// The stored form of a credential: AES-256-CBC over the text and its
// terminating NUL, key and IV from EVP_BytesToKey (SHA-1, 5 rounds, our fixed
// salt and passphrase), written as lower-case hex. Salt and IV are fixed, so a
// text always gives the same stored form and any page can read what another
// wrote. Every buffer returned below is malloc'ed and owned by the caller.

// Encrypts strlen(text) + 1 bytes; *length becomes the ciphertext length.
unsigned char *encryptString(const char *text, unsigned *length);
// Encrypts *length bytes of data as a fresh message with the context's key.
unsigned char *encryptBuffer(EVP_CIPHER_CTX *encryptContext, const unsigned char *data, unsigned *length);
// The clear text of a stored hex value of `count` bytes, NUL-terminated, or
// null when it does not decrypt.
char *decryptStoredCredential(const char *hex, unsigned count);
// Decodes strlen(hex) / 2 bytes (plus a NUL) into *bytes. Fails on null, empty
// or odd-length input; any character that is no hex digit counts as 0.
bool hexToBytes(const char *hex, unsigned char **bytes, size_t *count);
bool deriveAesContexts(const char *passphrase, unsigned length, const unsigned char salt[8],
                       EVP_CIPHER_CTX *encryptContext, EVP_CIPHER_CTX *decryptContext);
// Decrypts *length bytes; null when the length or the padding does not check.
unsigned char *aesDecrypt(EVP_CIPHER_CTX *decryptContext, const unsigned char *data, unsigned *length);

// The same for Qt callers: clear bytes to the stored form, and the stored form
// to clear bytes (empty when it does not decrypt). `ok`, when given, tells an
// empty text that was stored from one that did not decrypt.
QString storedCredential(const QByteArray &clear);
QByteArray clearCredential(const QString &stored, bool *ok = nullptr);

// The Job and network-manager pages double every backslash before they store
// a credential, and halve the pairs again when they read it back.
QString storedPageCredential(const QString &clear);
QString clearPageCredential(const QString &stored, bool *ok = nullptr);
