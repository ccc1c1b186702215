/*
 * Verifies a file against a minisign signature stored next to it. verifyFile reads the signature
 * file, compares key IDs, checks the signature over the file or its hash, and then checks a second
 * signature that binds the comment to the first. Text is parsed into fixed-size pieces before any
 * cryptography, because libsodium is given bare pointers for signatures and keys.
 */
#include "update/Minisign.h"

#include <QFile>
#include <QList>

#include <sodium.h>

namespace {

constexpr qsizetype kSigBytes = crypto_sign_BYTES; // 64
const QByteArray kUntrusted = QByteArrayLiteral("untrusted comment:");
const QByteArray kTrusted = QByteArrayLiteral("trusted comment: ");

bool sodiumReady()
{
    // Initialised once, on first use. sodium_init returns 1 when the library is already running,
    // so only a negative value is a failure.
    static const bool ok = sodium_init() >= 0;
    return ok;
}

QList<QByteArray> lines(const QByteArray& text)
{
    QList<QByteArray> out = text.split('\n');
    for (QByteArray& l : out) {
        // A carriage return left at the end of the comment line would count as part of the signed
        // bytes and make the check fail.
        if (l.endsWith('\r'))
            l.chop(1);
    }
    return out;
}

// Demands valid Base64 and exactly the given number of bytes; otherwise out is not touched. The
// slices and pointers used later rely on that length.
bool decode(const QByteArray& b64, qsizetype size, QByteArray* out)
{
    const auto r = QByteArray::fromBase64Encoding(b64.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!r || r.decoded.size() != size)
        return false;
    *out = r.decoded;
    return true;
}

struct Signature
{
    bool prehashed = true; // "ED": BLAKE2b-512 of the file is signed; "Ed": the file itself
    QByteArray keyId;
    QByteArray sig;
    QByteArray trustedComment;
    QByteArray globalSig;
};

bool parseSignature(const QByteArray& text, Signature* s)
{
    const QList<QByteArray> l = lines(text);
    // At least four lines are needed; a final newline adds an empty fifth, which is ignored.
    if (l.size() < 4 || !l[0].startsWith(kUntrusted) || !l[2].startsWith(kTrusted))
        return false;
    QByteArray raw;
    // The second line holds 74 bytes: 2 for the algorithm, 8 for the key ID and 64 for the
    // signature. Hence the slices at 2 and 10 below.
    if (!decode(l[1], 2 + 8 + kSigBytes, &raw) || !decode(l[3], kSigBytes, &s->globalSig))
        return false;
    if (raw.startsWith("ED"))
        s->prehashed = true;
    else if (raw.startsWith("Ed"))
        s->prehashed = false;
    else
        return false;
    s->keyId = raw.mid(2, 8);
    s->sig = raw.mid(10, kSigBytes);
    s->trustedComment = l[2].mid(kTrusted.size());
    return true;
}

// The signature must be 64 bytes and the key 32, since neither length is passed on. Zero from
// libsodium means the signature matches.
bool verifyDetached(const QByteArray& sig, const unsigned char* msg, qsizetype len, const QByteArray& key)
{
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(sig.constData()), msg,
                                       static_cast<unsigned long long>(len),
                                       reinterpret_cast<const unsigned char*>(key.constData())) == 0;
}

// BLAKE2b-512 of the whole file, read in blocks so a large file never sits in memory.
bool hashFile(QFile& f, unsigned char out[crypto_generichash_BYTES_MAX])
{
    // Reading starts at the current position, so the file must be freshly opened. A file of 2.5
    // MiB takes three updates, of 1, 1 and 0.5 MiB, and ends on a read of 0 bytes.
    crypto_generichash_state st;
    crypto_generichash_init(&st, nullptr, 0, crypto_generichash_BYTES_MAX);
    QByteArray buf(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = f.read(buf.data(), buf.size());
        if (n < 0)
            return false;
        if (n == 0)
            break;
        crypto_generichash_update(&st, reinterpret_cast<const unsigned char*>(buf.constData()),
                                  static_cast<unsigned long long>(n));
    }
    crypto_generichash_final(&st, out, crypto_generichash_BYTES_MAX);
    return true;
}

} // namespace

QString Minisign::signaturePath(const QString& file)
{
    return file + QStringLiteral(".minisig");
}

bool Minisign::parsePublicKey(const QByteArray& text, PublicKey* key)
{
    for (const QByteArray& l : lines(text)) {
        // Comments and blank lines are skipped, and the first other line decides: it is either a
        // valid key or the whole text is refused. The key is filled only on success.
        if (l.trimmed().isEmpty() || l.startsWith(kUntrusted))
            continue;
        QByteArray raw;
        if (!decode(l, 2 + 8 + 32, &raw) || !raw.startsWith("Ed"))
            return false;
        key->keyId = raw.mid(2, 8);
        key->key = raw.mid(10, 32);
        return true;
    }
    return false;
}

bool Minisign::loadPublicKey(const QString& path, PublicKey* key)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return parsePublicKey(f.read(4096), key);
}

Minisign::Check Minisign::verifyFile(const QString& file, const PublicKey& key, const QString& expectedComment,
                                     QString* comment)
{
    // WrongKey is also the answer when the library cannot start or the key is not valid.
    if (!sodiumReady() || !key.isValid())
        return Check::WrongKey;
    QFile sigFile(signaturePath(file));
    if (!sigFile.exists())
        return Check::Missing;
    if (!sigFile.open(QIODevice::ReadOnly))
        return Check::Malformed;
    Signature s;
    if (!parseSignature(sigFile.read(16384), &s))
        return Check::Malformed;
    // The ID only selects the key; the proof is in the signature checks below.
    if (s.keyId != key.keyId)
        return Check::WrongKey;

    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return Check::Unreadable;
    bool fileOk = false;
    if (s.prehashed) {
        unsigned char digest[crypto_generichash_BYTES_MAX];
        if (!hashFile(f, digest))
            return Check::Unreadable;
        fileOk = verifyDetached(s.sig, digest, sizeof digest, key.key);
    } else {
        // Here the signature covers the file's own bytes and the call needs them in one piece, so
        // the whole file is loaded. The error test is needed because readAll returns whatever it
        // got before a failure.
        const QByteArray all = f.readAll();
        if (f.error() != QFileDevice::NoError)
            return Check::Unreadable;
        fileOk = verifyDetached(s.sig, reinterpret_cast<const unsigned char*>(all.constData()), all.size(), key.key);
    }
    // The global signature covers the file signature and the trusted comment together.
    const QByteArray global = s.sig + s.trustedComment;
    if (!fileOk || !verifyDetached(s.globalSig, reinterpret_cast<const unsigned char*>(global.constData()),
                                   global.size(), key.key))
        return Check::BadSignature;
    const QString tc = QString::fromUtf8(s.trustedComment);
    // The comment is handed out only once both signatures hold, and also when it then differs from
    // the expected one, so the caller can show it.
    if (comment)
        *comment = tc;
    // A null string skips this test, while an empty but non-null one demands an empty comment.
    if (!expectedComment.isNull() && tc != expectedComment)
        return Check::WrongComment;
    return Check::Ok;
}
