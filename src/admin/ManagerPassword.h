#pragma once

#include <QString>

// The administrator password in TPara.ManagerPass. New passwords are stored as an Argon2id hash in
// libsodium's string form ("$argon2id$v=19$m=...,t=...,p=...$salt$hash", salt and parameters inside).
// Values of earlier installations are plain text or ScrambleText of it; those still match until the
// next change replaces them by a hash.
namespace ManagerPassword {

bool isHash(const QString& stored);
// Whether the typed password matches the stored value.
bool matches(const QString& typed, const QString& stored);
// A new salted hash of the password; empty when hashing failed (out of memory).
QString hash(const QString& password);
// Stores the hash of `password` into TPara with one statement; on success `stored` receives the new value.
bool store(const QString& password, QString* stored, QString* error = nullptr);

} // namespace ManagerPassword
