#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// The system registry as the firewall helper uses it: values under HKEY_LOCAL_MACHINE, written only
// into keys that already exist (keys are never created). Key paths are '\'-separated below the root;
// keys and value names compare without regard to case, as in the registry.
//
// Windows: the registry itself. Elsewhere: a file-backed store with the same keys and values, the file
// "Registry.reg" in the program's folder, in the registry's export format (UTF-8):
//     Windows Registry Editor Version 5.00
//     [HKEY_LOCAL_MACHINE\SYSTEM\...]
//     "Name"="text"
//     "Name"=dword:00000000
namespace Registry {

bool keyExists(const QString& key);
// False when the key does not exist or the value cannot be written.
bool setDword(const QString& key, const QString& name, quint32 value);
bool setString(const QString& key, const QString& name, const QString& value);
// A DWORD comes back as quint32, a text as QString; nothing when the key or value is absent.
std::optional<QVariant> value(const QString& key, const QString& name);

// The file-backed store: its path (default: "Registry.reg" in the program's folder), and creating an
// empty key in it (set-up and tests; the registry functions above never create keys).
QString storePath();
void setStorePath(const QString& path);
bool createStoreKey(const QString& key);

} // namespace Registry
