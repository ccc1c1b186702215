// The registry layer on systems without a registry: a file-backed store in the registry's export format.
#include "platform/Registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

const QString kRoot = QStringLiteral("HKEY_LOCAL_MACHINE");
const QString kHeader = QStringLiteral("Windows Registry Editor Version 5.00");

// Holds the path set through setStorePath, shared by every Store in the program. An empty path
// means none was set, and storePath then falls back to the default. A function-local static is
// built on first use, so it does not depend on the initialisation order of other files.
QString& overriddenPath()
{
    static QString path;
    return path;
}

struct Value
{
    QString name;
    QVariant data; // quint32 or QString
};

struct Key
{
    QString path; // below the root, as first written
    QList<Value> values;
};

// Backslashes must be doubled before quotes are escaped; the other way round, the backslash added
// for a quote would itself be doubled. For example C:\a becomes "C:\\a" with its surrounding
// quotes. unquote reverses this.
QString quoted(const QString& s)
{
    QString out = s;
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// Reads a quoted string starting at `pos` (on the opening quote); `pos` ends after the closing quote.
bool unquote(const QString& line, qsizetype& pos, QString& out)
{
    if (pos >= line.size() || line[pos] != QLatin1Char('"'))
        return false;
    out.clear();
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        // A backslash makes the next character literal, whatever it is, so an escaped quote does
        // not end the string.
        if (c == QLatin1Char('\\') && pos + 1 < line.size()) {
            out += line[++pos];
        } else if (c == QLatin1Char('"')) {
            ++pos;
            return true;
        } else {
            out += c;
        }
    }
    // The line ended without a closing quote. `out` then holds a partial text, which the callers
    // ignore.
    return false;
}

// An in-memory copy of the whole store. The functions below build one for each call: load, then
// find, then for writes a change and save, so nothing is cached between calls.
class Store
{
public:
    // A file that does not exist counts as an empty store, which lets createStoreKey start a new
    // one. A file that exists but cannot be opened is a failure, and writers must then stop,
    // because save would replace its contents with an empty list.
    bool load()
    {
        m_keys.clear();
        QFile f(Registry::storePath());
        if (!f.exists())
            return true;
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return false;
        Key* current = nullptr;
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        for (QString line : lines) {
            line = line.trimmed();
            if (line.isEmpty() || line == kHeader || line.startsWith(QLatin1Char(';')))
                continue;
            if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
                const QString full = line.mid(1, line.size() - 2);
                // Forget the previous key before checking the root. Otherwise the values of a
                // section outside HKEY_LOCAL_MACHINE would be added to the key above it.
                current = nullptr;
                if (full.startsWith(kRoot + QLatin1Char('\\'), Qt::CaseInsensitive)) {
                    m_keys.append({full.mid(kRoot.size() + 1), {}});
                    // Points into m_keys, and appending may move the elements, so the pointer is
                    // taken again after each append.
                    current = &m_keys.last();
                }
                continue;
            }
            if (!current)
                continue;
            qsizetype pos = 0;
            QString name;
            if (!unquote(line, pos, name) || pos >= line.size() || line[pos] != QLatin1Char('='))
                continue;
            ++pos;
            const QString rest = line.mid(pos);
            if (rest.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
                bool ok = false;
                // The six characters of "dword:" are skipped and the rest is read as hexadecimal:
                // dword:0000000a gives 10. A number that does not parse drops the value.
                const quint32 v = rest.mid(6).toUInt(&ok, 16);
                if (ok)
                    current->values.append({name, QVariant::fromValue(v)});
            } else {
                QString text;
                // `pos` stands just after the '=', where the opening quote must be. Data of
                // another kind fails here and is skipped.
                if (unquote(line, pos, text))
                    current->values.append({name, text});
            }
        }
        return true;
    }

    // Rewrites the file from m_keys alone, so comments and lines that load skipped are not carried
    // over. QSaveFile writes to a temporary file and replaces the old one in commit, which also
    // reports an earlier write error; after a failure the old file is still there.
    bool save() const
    {
        QSaveFile f(Registry::storePath());
        if (!f.open(QIODevice::WriteOnly))
            return false;
        QString out = kHeader + QLatin1Char('\n');
        for (const Key& k : m_keys) {
            out += QLatin1Char('\n') + QLatin1Char('[') + kRoot + QLatin1Char('\\') + k.path + QLatin1String("]\n");
            for (const Value& v : k.values) {
                out += quoted(v.name) + QLatin1Char('=');
                // The stored type selects the format: a quint32 is UInt and becomes eight hex
                // digits, so 10 is written as dword:0000000a, and anything else is written as
                // quoted text.
                if (v.data.typeId() == QMetaType::UInt)
                    out += QStringLiteral("dword:%1").arg(v.data.toUInt(), 8, 16, QLatin1Char('0'));
                else
                    out += quoted(v.data.toString());
                out += QLatin1Char('\n');
            }
        }
        f.write(out.toUtf8());
        return f.commit();
    }

    // Returns the first match, or nullptr. The pointer refers to an element of m_keys and holds
    // only until that list changes.
    Key* find(const QString& key)
    {
        const QString wanted = normalized(key);
        for (Key& k : m_keys)
            if (normalized(k.path).compare(wanted, Qt::CaseInsensitive) == 0)
                return &k;
        return nullptr;
    }

    // Does not look for duplicates; the caller must first make sure that find returns nothing.
    void add(const QString& key) { m_keys.append({normalized(key), {}}); }

    // A value that is already there keeps its place and the spelling of its name; its data is
    // replaced, even by data of the other type. A new name goes to the end.
    static bool set(Key& k, const QString& name, const QVariant& data)
    {
        for (Value& v : k.values) {
            if (v.name.compare(name, Qt::CaseInsensitive) == 0) {
                v.data = data;
                return true;
            }
        }
        k.values.append({name, data});
        return true;
    }

private:
    static QString normalized(const QString& key)
    {
        QString k = key;
        while (k.endsWith(QLatin1Char('\\')))
            k.chop(1);
        while (k.startsWith(QLatin1Char('\\')))
            k.remove(0, 1);
        return k;
    }

    QList<Key> m_keys;
};

// Shared by setDword and setString. A failed load or an absent key returns before save, so the
// file stays untouched.
bool setValue(const QString& key, const QString& name, const QVariant& data)
{
    Store s;
    if (!s.load())
        return false;
    Key* k = s.find(key);
    if (!k)
        return false;
    Store::set(*k, name, data);
    return s.save();
}

} // namespace

QString Registry::storePath()
{
    if (!overriddenPath().isEmpty())
        return overriddenPath();
    // applicationDirPath needs the QCoreApplication object to exist. Setting an empty path brings
    // this default back.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Registry.reg"));
}

void Registry::setStorePath(const QString& path)
{
    overriddenPath() = path;
}

bool Registry::keyExists(const QString& key)
{
    Store s;
    // A store that cannot be read gives the same answer as a missing key.
    return s.load() && s.find(key) != nullptr;
}

bool Registry::setDword(const QString& key, const QString& name, quint32 value)
{
    return setValue(key, name, QVariant::fromValue(value));
}

bool Registry::setString(const QString& key, const QString& name, const QString& value)
{
    return setValue(key, name, value);
}

std::optional<QVariant> Registry::value(const QString& key, const QString& name)
{
    Store s;
    if (!s.load())
        return std::nullopt;
    const Key* k = s.find(key);
    if (!k)
        return std::nullopt;
    for (const Value& v : k->values)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return v.data;
    return std::nullopt;
}

bool Registry::createStoreKey(const QString& key)
{
    Store s;
    if (!s.load())
        return false;
    // A key that already exists keeps its values and is not added twice; the file is still
    // rewritten, and the result is that of the save.
    if (!s.find(key))
        s.add(key);
    return s.save();
}
