#pragma once

#include <QByteArray>
#include <QString>

// Ed25519 signatures in minisign's format, checked with libsodium. The vendor signs every update
// file with `minisign -S`; each file's detached signature lies next to it as <file>.minisig.
namespace Minisign {

struct PublicKey
{
    QByteArray keyId; // 8 bytes
    QByteArray key;   // 32 bytes
    bool isValid() const { return keyId.size() == 8 && key.size() == 32; }
};

enum class Check
{
    Ok,
    Missing,      // no signature file
    Malformed,    // not a minisign signature
    WrongKey,     // made with another key
    BadSignature, // the file or the trusted comment was altered
    WrongComment, // a valid signature for something else (another entry, another release)
    Unreadable    // the signed file cannot be read
};

// Reads a public key file as `minisign -G` writes it. False when it is missing or malformed.
bool loadPublicKey(const QString& path, PublicKey* key);
bool parsePublicKey(const QByteArray& text, PublicKey* key);

// Checks `file` against `file` + ".minisig". The trusted comment (covered by the signature) must equal
// `expectedComment` unless that is null; `comment` receives it when given.
Check verifyFile(const QString& file, const PublicKey& key, const QString& expectedComment = QString(),
                 QString* comment = nullptr);

QString signaturePath(const QString& file);

} // namespace Minisign
