#pragma once

#include <QString>

// Protection of passwords kept in settings files. A protected value is only readable by the same
// user on the same machine: on Linux a libsodium secretbox under a per-user key file (mode 0600)
// in the user's config folder; on Windows DPAPI. Protected values carry a prefix, so a plain value
// written by hand or by an older release is told apart and still read.

// Empty for an empty `plain`, and when the key can be neither read nor made.
QString protectSecret(const QString& plain);
// The plain text of `stored`. A value without the protected prefix is returned as it is. `ok` is
// false when a protected value cannot be opened (another user's or machine's key, damaged text);
// the result is then empty.
QString unprotectSecret(const QString& stored, bool* ok = nullptr);
