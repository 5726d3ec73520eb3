/*
 * Encrypts a C string together with its terminating NUL under AES-256-CBC, and turns a hex
 * ciphertext back into a NUL-terminated string. Key and IV are derived again on every call from a
 * fixed salt and passphrase through EVP_BytesToKey. Both public functions go through run, which
 * makes one whole cipher pass on a fresh context and returns a malloc'ed buffer that the caller
 * frees.
 */
#include "cipherstandin.h"

#include <openssl/evp.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

bool deriveKey(unsigned char key[32], unsigned char iv[16])
{
    const std::uint32_t parts[2] = {0x51b7e3a9u, 0x0c4d2f86u};
    unsigned char salt[8];
    std::memcpy(salt, parts, sizeof salt);
    static const char passphrase[] = "GRANOLITE";
    // This derives with SHA-1 and 5 rounds over the 9 passphrase bytes. For AES-256-CBC the call
    // returns the key length, so any result other than 32 counts as failure.
    return EVP_BytesToKey(EVP_aes_256_cbc(), EVP_sha1(), salt, reinterpret_cast<const unsigned char *>(passphrase), 9,
                          5, key, iv) == 32;
}

unsigned char *run(bool encrypt, const unsigned char *data, unsigned *length)
{
    unsigned char key[32];
    unsigned char iv[16];
    if (!deriveKey(key, iv))
        return nullptr;
    EVP_CIPHER_CTX *context = EVP_CIPHER_CTX_new();
    // The buffer holds the input plus one AES block, because padding adds 1 to 16 bytes. For
    // example, 10 clear bytes encrypt to 16.
    auto *out = static_cast<unsigned char *>(std::malloc(*length + 16));
    int first = 0;
    int last = 0;
    const bool ok = EVP_CipherInit_ex(context, EVP_aes_256_cbc(), nullptr, key, iv, encrypt ? 1 : 0)
                    && EVP_CipherUpdate(context, out, &first, data, int(*length))
                    && EVP_CipherFinal_ex(context, out + first, &last);
    EVP_CIPHER_CTX_free(context);
    if (!ok) {
        std::free(out);
        return nullptr;
    }
    *length = unsigned(first + last);
    return out;
}

int nibble(char c)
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

unsigned char *encryptString(const char *text, unsigned *length)
{
    *length = unsigned(std::strlen(text) + 1);
    return run(true, reinterpret_cast<const unsigned char *>(text), length);
}

char *decryptStoredCredential(const char *hex, unsigned count)
{
    const std::size_t digits = hex ? std::strlen(hex) : 0;
    if (digits == 0 || digits % 2 != 0)
        return nullptr;
    auto *bytes = static_cast<unsigned char *>(std::malloc(digits / 2 + 1));
    for (std::size_t i = 0; i < digits / 2; ++i)
        bytes[i] = static_cast<unsigned char>(nibble(hex[2 * i]) * 16 + nibble(hex[2 * i + 1]));
    unsigned length = count;
    unsigned char *clear = run(false, bytes, &length);
    std::free(bytes);
    if (!clear)
        return nullptr;
    auto *text = static_cast<char *>(std::malloc(length + 1));
    std::memcpy(text, clear, length);
    text[length] = '\0';
    std::free(clear);
    return text;
}
