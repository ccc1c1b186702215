// The registry layer on Windows: the registry itself, under HKEY_LOCAL_MACHINE.
#include "platform/Registry.h"

#include <windows.h>

namespace {

// The pointer refers to the string's own zero-terminated data, so it is valid only while `s` lives
// unchanged. The cast works because wchar_t is 16 bits wide on Windows.
LPCWSTR wide(const QString& s)
{
    return reinterpret_cast<LPCWSTR>(s.utf16());
}

// An existing key opened with `access`; nullptr when it is missing or not accessible.
HKEY openKey(const QString& key, REGSAM access)
{
    HKEY h = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, wide(key), 0, access, &h) != ERROR_SUCCESS)
        return nullptr;
    return h;
}

// Writes one value into an existing key; `size` is in bytes, not characters. The handle is closed
// before the result is judged, so it is released on failure too.
bool setRaw(const QString& key, const QString& name, DWORD type, const BYTE* data, DWORD size)
{
    HKEY h = openKey(key, KEY_SET_VALUE);
    if (!h)
        return false;
    const LONG rc = RegSetValueExW(h, wide(name), 0, type, data, size);
    RegCloseKey(h);
    return rc == ERROR_SUCCESS;
}

} // namespace

bool Registry::keyExists(const QString& key)
{
    HKEY h = openKey(key, KEY_READ);
    if (!h)
        return false;
    RegCloseKey(h);
    return true;
}

bool Registry::setDword(const QString& key, const QString& name, quint32 value)
{
    // setRaw takes an address, so the number needs a variable that outlives the call.
    const DWORD v = value;
    return setRaw(key, name, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v);
}

bool Registry::setString(const QString& key, const QString& name, const QString& value)
{
    // REG_SZ data includes the terminating zero.
    return setRaw(key, name, REG_SZ, reinterpret_cast<const BYTE*>(value.utf16()),
                  DWORD((value.size() + 1) * sizeof(wchar_t)));
}

std::optional<QVariant> Registry::value(const QString& key, const QString& name)
{
    HKEY h = openKey(key, KEY_QUERY_VALUE);
    if (!h)
        return std::nullopt;
    DWORD type = 0;
    DWORD size = 0;
    std::optional<QVariant> out;
    // The first query passes no buffer and only learns the size; the second fetches the data. If
    // the value grows in between, the second query fails and the result stays empty.
    if (RegQueryValueExW(h, wide(name), nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        // Registry text may be stored without its terminating zero. The two extra zero bytes make
        // one wide terminator, so fromWCharArray, which looks for the end itself, stops inside the
        // buffer.
        QByteArray data(qsizetype(size) + 2, '\0');
        if (RegQueryValueExW(h, wide(name), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) ==
            ERROR_SUCCESS) {
            // The size is checked before four bytes are read as a number. Types other than these
            // leave `out` empty, and REG_EXPAND_SZ text comes back with its %variables%
            // unexpanded.
            if (type == REG_DWORD && size == sizeof(DWORD))
                out = QVariant::fromValue(quint32(*reinterpret_cast<const DWORD*>(data.constData())));
            else if (type == REG_SZ || type == REG_EXPAND_SZ)
                out = QString::fromWCharArray(reinterpret_cast<const wchar_t*>(data.constData()));
        }
    }
    RegCloseKey(h);
    return out;
}

// The real registry has no store file; keys come with the system.
QString Registry::storePath()
{
    return {};
}

void Registry::setStorePath(const QString&) {}

bool Registry::createStoreKey(const QString&)
{
    return false;
}
