/*
 * Turns a short secret into printable text and back with libsodium's secretbox, under a random key
 * kept in a file in the user's config folder. Protecting may create that key; unprotecting only
 * reads it, since a new key could not open an old box. Both directions rely on one layout: the
 * prefix, then base64 of nonce, MAC and ciphertext. Text without the prefix is handed back as it
 * is.
 */
#include "platform/Secrets.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <sodium.h>

namespace {

const QLatin1String kPrefix("sbx1:");

QString keyFilePath()
{
    // Not the program's folder: the key must stay with the user, not travel with a copied installation.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Arvellin/secret.key"));
}

// The user's key, created on first use. Empty when it can be neither read nor made.
QByteArray userKey(bool create)
{
    if (sodium_init() < 0)
        return {};
    const QString path = keyFilePath();
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        // Asking for one byte more than a key exposes an overlong file. A file of the wrong size
        // yields an empty key and is not replaced, because this return comes before the creation
        // below.
        const QByteArray key = f.read(crypto_secretbox_KEYBYTES + 1);
        return key.size() == crypto_secretbox_KEYBYTES ? key : QByteArray();
    }
    if (!create || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return {};
    QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(key.data()));
    // QSaveFile writes a temporary file and renames it on commit, so a failed write leaves no
    // partial key at `path`.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    // Owner only before the key is written into it.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (out.write(key) != key.size() || !out.commit())
        return {};
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return key;
}

} // namespace

QString protectSecret(const QString& plain)
{
    if (plain.isEmpty())
        return {};
    const QByteArray key = userKey(true);
    if (key.isEmpty())
        return {};
    const QByteArray message = plain.toUtf8();
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(), Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    // A nonce must not repeat under one key, so each call draws a new one; protecting the same
    // text twice gives different results. It is stored in front because opening needs it again.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(message.data()),
                          quint64(message.size()), nonce, reinterpret_cast<const unsigned char*>(key.data()));
    return kPrefix + QString::fromLatin1(box.toBase64());
}

QString unprotectSecret(const QString& stored, bool* ok)
{
    if (ok)
        *ok = true;
    if (!stored.startsWith(kPrefix))
        return stored;
    // From here the value claims to be protected, so `ok` stays false until the box has opened.
    if (ok)
        *ok = false;
    const QByteArray box = QByteArray::fromBase64(stored.mid(kPrefix.size()).toLatin1());
    const QByteArray key = userKey(false);
    // This check also keeps the size of `plain` below from going negative: 24 bytes of nonce and
    // 16 of MAC make 40 the smallest box.
    if (key.isEmpty() || box.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return {};
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
    const qsizetype cipherSize = box.size() - qsizetype(crypto_secretbox_NONCEBYTES);
    QByteArray plain(cipherSize - qsizetype(crypto_secretbox_MACBYTES), Qt::Uninitialized);
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   quint64(cipherSize), nonce, reinterpret_cast<const unsigned char*>(key.data())) != 0)
        return {};
    if (ok)
        *ok = true;
    return QString::fromUtf8(plain);
}
