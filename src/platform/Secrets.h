#pragma once

#include <QString>

// Protects short secrets kept in settings files (database, mail and SMS passwords) with a key that only
// the current user can read. Linux: libsodium secretbox with a per-user key file (0600) under the
// user's config folder; Windows: DPAPI. Protected values carry a prefix, so a plain value written by
// hand or by an older release is told apart and still read.

// The protected form of `plain`, printable and safe for an INI value; empty for an empty `plain` and
// on failure.
QString protectSecret(const QString& plain);

// Reads a value written by protectSecret(). A value that is not in protected form is taken as the
// plain secret itself (older settings files) and `wasPlain` is set. A protected value that cannot be
// opened (another user's file, a lost key, damaged text) gives an empty text and false.
bool unprotectSecret(const QString& stored, QString* plain, bool* wasPlain = nullptr);

// The same, as a value: the plain text, empty with `ok` false when a protected value cannot be opened.
QString unprotectSecret(const QString& stored, bool* ok = nullptr);

// True when `stored` is in the form protectSecret() writes.
bool isProtectedSecret(const QString& stored);
