/*
 * Checks the credential cipher's stored form against an external table of vectors, the padded
 * length of each cipher text, that malformed or foreign hex reads back empty, the hex reader and
 * NUL handling, and the backslash doubling of page credentials. Buffers handed out by the cipher
 * functions are owned by unique_ptr with Freer, which releases them with free.
 */
#include "credentialcipher.h"

#include <QFile>
#include <QtTest>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct Freer
{
    void operator()(void *p) const { std::free(p); }
};

// Gives lower-case hex of length bytes, the form storedCredential writes and clearCredential
// reads.
QString hexOf(const unsigned char *bytes, unsigned length)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(bytes), int(length)).toHex());
}

} // namespace

// The stored form of credentials against vectors made with the openssl
// command line (make_cipher_vectors.py), and its handling of bad input.
class tst_CredentialCipher : public QObject
{
    Q_OBJECT

private slots:
    void vectors_data();
    void vectors();
    void lengthRule();
    void malformedReadsEmpty_data();
    void malformedReadsEmpty();
    void clearTextWithoutNulIsTakenWhole();
    void pageCredentialsDoubleBackslashes();
};

void tst_CredentialCipher::vectors_data()
{
    QTest::addColumn<QByteArray>("clear");
    QTest::addColumn<QString>("stored");
    // The vector file is named by QB_CIPHER_VECTORS; if that is unset or unreadable, the open
    // fails and the data function fails before adding any row.
    QFile file(qEnvironmentVariable("QB_CIPHER_VECTORS"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    int rows = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // Each row holds a name, the clear bytes in hex and the stored form, separated by tabs;
        // the name becomes the row's tag.
        const QStringList fields = line.split('\t');
        QCOMPARE(fields.size(), 3);
        QTest::newRow(qPrintable(fields.at(0))) << QByteArray::fromHex(fields.at(1).toLatin1()) << fields.at(2);
        ++rows;
    }
    // Requires at least seven rows, so a truncated or empty file is not taken for success.
    QVERIFY(rows >= 7);
}

void tst_CredentialCipher::vectors()
{
    QFETCH(QByteArray, clear);
    QFETCH(QString, stored);
    QCOMPARE(storedCredential(clear), stored);
    QCOMPARE(clearCredential(stored), clear);
    // Upper-case digits read like the lower-case ones the program writes.
    QCOMPARE(clearCredential(stored.toUpper()), clear);
}

void tst_CredentialCipher::lengthRule()
{
    for (int size = 0; size <= 70; ++size) {
        const QByteArray clear(size, 'x');
        unsigned length = 0;
        std::unique_ptr<unsigned char, Freer> cipher(encryptString(clear.constData(), &length));
        QVERIFY(cipher);
        // The count includes the terminating NUL and rounds up to a whole 16-byte block, adding a
        // full block when it already fits: size 14 gives n 15 and 16 bytes, size 15 gives n 16 and
        // 32 bytes.
        const unsigned n = unsigned(size) + 1;
        QCOMPARE(length, 16 * (n / 16 + 1));
        QCOMPARE(clearCredential(hexOf(cipher.get(), length)), clear);
    }
}

void tst_CredentialCipher::malformedReadsEmpty_data()
{
    // "4711" plus its NUL is 5 bytes, one block, 32 hex digits.
    const QString good = storedCredential("4711");
    QCOMPARE(good.size(), 32);
    QString brokenPadding = good;
    // Flipping the last hex digit between 0 and 1 changes the final block, so its padding no
    // longer checks out.
    brokenPadding[31] = brokenPadding.at(31) == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');

    QTest::addColumn<QString>("stored");
    QTest::newRow("empty") << QString();
    QTest::newRow("odd length") << good.left(31);
    QTest::newRow("not a multiple of 32") << good.left(30);
    QTest::newRow("one digit pair") << good.left(2);
    QTest::newRow("broken padding block") << brokenPadding;
    // Well-formed hex of one block that was not made with the program's key.
    QTest::newRow("other key") << QString("00112233445566778899aabbccddeeff");
}

void tst_CredentialCipher::malformedReadsEmpty()
{
    QFETCH(QString, stored);
    QCOMPARE(clearCredential(stored), QByteArray());
    const QByteArray hex = stored.toUtf8();
    // The byte count passed is half the digit count, as it would be for well-formed input.
    QVERIFY(!decryptStoredCredential(hex.constData(), unsigned(hex.size() / 2)));
}

void tst_CredentialCipher::clearTextWithoutNulIsTakenWhole()
{
    QVERIFY(!decryptStoredCredential(nullptr, 0));
    unsigned char *bytes = nullptr;
    size_t count = 0;
    // Non-hex digits read as zero, and the buffer carries one zero byte past count.
    QVERIFY(hexToBytes("0aFfzz", &bytes, &count));
    std::unique_ptr<unsigned char, Freer> owned(bytes);
    QCOMPARE(count, size_t(3));
    QCOMPARE(hexOf(bytes, 3), QString("0aff00"));
    QCOMPARE(bytes[3], 0);

    // A foreign value whose clear text has no NUL: exactly its 16 bytes come
    // back (the sanitizer would catch a read past them).
    const uint32_t words[2] = {0x5d3a91c7u, 0x0be46f28u};
    // The salt's bytes come from the two words in host byte order.
    unsigned char salt[8];
    std::memcpy(salt, words, 8);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> enc(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> dec(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QVERIFY(deriveAesContexts("GRANOLITE", 9, salt, enc.get(), dec.get()));
    const QByteArray clear("sixteen-bytes-ok");
    unsigned length = unsigned(clear.size());
    std::unique_ptr<unsigned char, Freer> cipher(
        encryptBuffer(enc.get(), reinterpret_cast<const unsigned char *>(clear.constData()), &length));
    // Sixteen clear bytes with no NUL still take a second block.
    QCOMPARE(length, 32u);
    const QByteArray hex = hexOf(cipher.get(), length).toLatin1();
    std::unique_ptr<char, Freer> text(decryptStoredCredential(hex.constData(), length));
    QVERIFY(text);
    QCOMPARE(QByteArray(text.get()), clear);
    // The same context pair serves a second message afresh.
    unsigned again = unsigned(clear.size());
    std::unique_ptr<unsigned char, Freer> second(
        encryptBuffer(enc.get(), reinterpret_cast<const unsigned char *>(clear.constData()), &again));
    // Equal cipher text shows encryptBuffer starts each call from the same context state rather
    // than continuing the previous message.
    QCOMPARE(hexOf(second.get(), again), hexOf(cipher.get(), length));
}

void tst_CredentialCipher::pageCredentialsDoubleBackslashes()
{
    const QString clear = QString::fromUtf8("dom\\user-Grüße");
    const QString stored = storedPageCredential(clear);
    // The doubled form is what was enciphered, as UTF-8.
    QCOMPARE(QString::fromUtf8(clearCredential(stored)), QString::fromUtf8("dom\\\\user-Grüße"));
    QCOMPARE(clearPageCredential(stored), clear);
    // Text that is not hex reads as an empty string.
    QCOMPARE(clearPageCredential("zz"), QString());
}

QTEST_MAIN(tst_CredentialCipher)
#include "tst_credentialcipher.moc"
