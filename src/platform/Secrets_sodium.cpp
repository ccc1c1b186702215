/*
 * Protects and opens short secrets with libsodium's secretbox, using a per-user key file that is
 * created the first time something is protected. The key is read into a stack buffer owned by the
 * caller, which wipes it once the box has been made or opened. Protected text is the prefix plus
 * base64 of nonce, MAC and ciphertext, and reading checks prefix, base64, length and MAC in that
 * order. Text without the prefix counts as a plain secret and needs no key.
 */
#include "platform/Secrets.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sodium.h>

#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Marks the protected form; the rest is base64 of nonce + ciphertext.
constexpr char kPrefix[] = "sbx1:";

QString keyFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Arvellin/secret.key");
}

// `key` is filled only on success. One extra byte is requested so that a file longer than a key
// fails the size test instead of being cut to fit.
bool readKey(const QString& path, unsigned char* key)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.read(crypto_secretbox_KEYBYTES + 1);
    if (bytes.size() != crypto_secretbox_KEYBYTES)
        return false;
    // Someone else may have widened it; the key stays the user's own.
    ::chmod(QFile::encodeName(path).constData(), S_IRUSR | S_IWUSR);
    memcpy(key, bytes.constData(), crypto_secretbox_KEYBYTES);
    return true;
}

// The user's key; created (0600, never world-readable even for a moment) on first use when `create`.
bool userKey(unsigned char* key, bool create)
{
    if (sodium_init() < 0)
        return false;
    const QString path = keyFilePath();
    if (readKey(path, key))
        return true;
    // A key file that exists but could not be used is left alone: a new key in its place would
    // make every value protected with the old one unreadable.
    if (!create || QFile::exists(path))
        return false;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    randombytes_buf(key, crypto_secretbox_KEYBYTES);
    const QByteArray name = QFile::encodeName(path);
    // O_EXCL lets only one of several processes create the file; the others fail here and read the
    // winner's key over their own random bytes.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return readKey(path, key); // another process made it first
    // A short write or failed sync counts as no key. The file is removed, since a partial one
    // would make the existence test above refuse every later attempt.
    const bool written =
        ::write(fd, key, crypto_secretbox_KEYBYTES) == ssize_t(crypto_secretbox_KEYBYTES) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        ::unlink(name.constData());
        return false;
    }
    return true;
}

} // namespace

bool isProtectedSecret(const QString& stored)
{
    return stored.startsWith(QLatin1String(kPrefix));
}

QString protectSecret(const QString& plain)
{
    if (plain.isEmpty())
        return {};
    unsigned char key[crypto_secretbox_KEYBYTES];
    if (!userKey(key, true))
        return {};
    const QByteArray message = plain.toUtf8();
    // Three bytes of text need 24 + 16 + 3 = 43 bytes here, which become 60 base64 characters
    // after the prefix.
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(), Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(message.constData()), quint64(message.size()), nonce,
                          key);
    sodium_memzero(key, sizeof key);
    return QLatin1String(kPrefix) + QString::fromLatin1(box.toBase64());
}

// `plain` and `wasPlain` may be null, but `plain` must not point to `stored`, which is still read
// after `plain` is cleared. Clearing early means that a failure leaves no earlier text behind.
bool unprotectSecret(const QString& stored, QString* plain, bool* wasPlain)
{
    if (wasPlain)
        *wasPlain = false;
    if (!isProtectedSecret(stored)) {
        if (wasPlain)
            *wasPlain = true;
        if (plain)
            *plain = stored;
        return true;
    }
    if (plain)
        plain->clear();
    // sizeof counts the closing NUL, so 6 - 1 skips the five prefix characters. Damaged base64
    // decodes to an empty array, which the length test then rejects.
    const QByteArray box =
        QByteArray::fromBase64(stored.mid(int(sizeof kPrefix) - 1).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (box.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return false;
    unsigned char key[crypto_secretbox_KEYBYTES];
    if (!userKey(key, false))
        return false;
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
    QByteArray message(box.size() - int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES), Qt::Uninitialized);
    // The MAC is verified first; a wrong key or altered text gives a nonzero result and `plain`
    // stays empty.
    const int rc = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(message.data()),
                                              nonce + crypto_secretbox_NONCEBYTES,
                                              quint64(box.size()) - crypto_secretbox_NONCEBYTES, nonce, key);
    sodium_memzero(key, sizeof key);
    if (rc != 0)
        return false;
    if (plain)
        *plain = QString::fromUtf8(message);
    return true;
}

QString unprotectSecret(const QString& stored, bool* ok)
{
    QString plain;
    // Passing a QString pointer selects the overload above. `ok` is therefore true for unprotected
    // text as well.
    const bool opened = unprotectSecret(stored, &plain);
    if (ok)
        *ok = opened;
    return plain;
}
