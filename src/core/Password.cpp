/*
 * Hashes, recognises and checks passwords with libsodium, and draws random ones. A stored hash
 * carries its own salt and cost settings, so verify() needs nothing but that text and the password
 * typed. Functions that call libsodium go through initSodium() first.
 */
#include "core/Password.h"

#include <sodium.h>

#include <stdexcept>

namespace core::password {

// The library's size includes the terminating zero, which is why the length tests below use a
// strict less-than.
static_assert(crypto_pwhash_STRBYTES <= maxHashLength,
              "a password hash with its terminating zero must fit the password column");

namespace {

void initSodium()
{
    // The static runs the initialisation once, even with several threads; sodium_init() returns 1
    // when it was already done.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        qFatal("libsodium cannot be initialised");
}

// See generate() in the header for what is left out and why.
constexpr char kAlphabet[] = "ACDEFGHJKMNPRTUVWXY23456789";
static_assert(sizeof kAlphabet - 1 == 27);

} // namespace

QString hash(const QString& plain)
{
    initSodium();
    const QByteArray utf8 = plain.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("not enough memory to hash a password");
    const QString result = QString::fromLatin1(out);
    Q_ASSERT(result.size() < maxHashLength);
    return result;
}

bool isHash(const QString& stored)
{
    // Looks at length and prefix only; a damaged hash can pass here and then fails in verify().
    return stored.size() < maxHashLength
        && (stored.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX))
            || stored.startsWith(QLatin1String(crypto_pwhash_argon2i_STRPREFIX)));
}

bool verify(const QString& stored, const QString& plain)
{
    if (stored.isEmpty())
        return plain.isEmpty();
    if (!isHash(stored))
        return false;
    initSodium();
    const QByteArray h = stored.toLatin1();
    const QByteArray utf8 = plain.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

QString generate(int length)
{
    initSodium();
    constexpr quint32 size = sizeof kAlphabet - 1;
    QString out;
    out.reserve(qMax(length, 0));
    // randombytes_uniform() picks each index evenly, where a plain remainder by 27 would favour
    // some characters. A negative length gives an empty string.
    for (int i = 0; i < length; ++i)
        out += QLatin1Char(kAlphabet[randombytes_uniform(size)]);
    return out;
}

} // namespace core::password
