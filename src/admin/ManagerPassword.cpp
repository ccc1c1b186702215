/*
 * Compares a typed password with the stored value and replaces that value with a fresh hash.
 * matches() lets the stored text's prefix decide between libsodium's verification and a direct
 * comparison, while store() writes whatever hash() produced. Both libsodium paths pass through
 * sodiumReady() first, and store() treats an empty hash as failure, so a failed hash is not
 * written.
 */
#include "admin/ManagerPassword.h"

#include "common/TextUtil.h"
#include "data/RowSet.h"

#include <sodium.h>

namespace {

constexpr char kPrefix[] = "$argon2id$";

bool sodiumReady()
{
    // The static runs sodium_init() once, on the first call. It returns 1 when the library was
    // already initialised, so only a negative value means failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

bool ManagerPassword::isHash(const QString& stored)
{
    return stored.startsWith(QLatin1String(kPrefix));
}

bool ManagerPassword::matches(const QString& typed, const QString& stored)
{
    // A hashed value is left to the verifier alone, so typing the stored hash text itself does not
    // match.
    if (isHash(stored)) {
        if (!sodiumReady())
            return false;
        const QByteArray s = stored.toLatin1();
        const QByteArray p = typed.toUtf8();
        return crypto_pwhash_str_verify(s.constData(), p.constData(), quint64(p.size())) == 0;
    }
    return typed == stored || ScrambleText(typed) == stored;
}

QString ManagerPassword::hash(const QString& password)
{
    if (!sodiumReady())
        return {};
    const QByteArray p = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, p.constData(), quint64(p.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool ManagerPassword::store(const QString& password, QString* stored, QString* error)
{
    const QString value = hash(password);
    if (value.isEmpty()) {
        if (error)
            *error = QStringLiteral("hashing failed");
        return false;
    }
    if (!Db::exec(QStringLiteral("Update TPara set ManagerPass=?"), {value}, error))
        return false;
    if (stored)
        *stored = value;
    return true;
}
