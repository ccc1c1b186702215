#include "common/AnsiText.h"

#include <QFile>
#include <QSaveFile>

#include <unicode/ucnv.h>

#include <filesystem>
#include <memory>

namespace {

struct ConverterClose
{
    void operator()(UConverter* c) const { ucnv_close(c); }
};

// Opened once per thread: ICU converters carry state and are not shareable between threads.
UConverter* gb18030()
{
    thread_local const std::unique_ptr<UConverter, ConverterClose> converter = [] {
        UErrorCode err = U_ZERO_ERROR;
        UConverter* c = ucnv_open("GB18030", &err);
        if (U_FAILURE(err)) {
            ucnv_close(c);
            c = nullptr;
        }
        return std::unique_ptr<UConverter, ConverterClose>(c);
    }();
    return converter.get();
}

} // namespace

QByteArray encodeGb18030(QStringView text)
{
    UConverter* conv = gb18030();
    if (text.isEmpty() || !conv)
        return QByteArray();
    // At most four bytes per UTF-16 unit (a surrogate pair takes four bytes for two units).
    QByteArray out(text.size() * 4, Qt::Uninitialized);
    UErrorCode err = U_ZERO_ERROR;
    const int32_t n = ucnv_fromUChars(conv, out.data(), int32_t(out.size()), text.utf16(), int32_t(text.size()), &err);
    if (U_FAILURE(err))
        return QByteArray();
    out.truncate(n);
    return out;
}

QString decodeGb18030(QByteArrayView bytes)
{
    UConverter* conv = gb18030();
    if (bytes.isEmpty() || !conv)
        return QString();
    // Never more UTF-16 units than bytes; one more for ICU's terminating zero.
    QString out(bytes.size() + 1, Qt::Uninitialized);
    UErrorCode err = U_ZERO_ERROR;
    const int32_t n = ucnv_toUChars(conv, reinterpret_cast<UChar*>(out.data()), int32_t(out.size()), bytes.data(),
                                    int32_t(bytes.size()), &err);
    if (U_FAILURE(err))
        return QString();
    out.truncate(n);
    return out;
}

namespace {

// The file's text with "\n" breaks; with `requireFinalBreak` only a file that ends with a line break.
bool readAnsiText(const QString& path, QString& text, bool requireFinalBreak)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError || (requireFinalBreak && !bytes.endsWith('\n')))
        return false;

    static constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
    text = bytes.startsWith(kUtf8Bom) ? QString::fromUtf8(QByteArrayView(bytes).sliced(3)) : decodeGb18030(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return true;
}

} // namespace

bool ansiFileBytes(const QString& text, QByteArray& bytes)
{
    QString crlf = text;
    crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    bytes = encodeGb18030(crlf);
    return !bytes.isEmpty() || crlf.isEmpty();
}

bool readAnsiTextFile(const QString& path, QString* out)
{
    QString text;
    if (!readAnsiText(path, text, false))
        return false;
    if (out)
        *out = std::move(text);
    return true;
}

bool readCompleteAnsiLines(const QString& path, QStringList& lines)
{
    QString text;
    if (!readAnsiText(path, text, true))
        return false;
    text.chop(1); // the last line's break
    lines = text.split(u'\n');
    return true;
}

bool writeAnsiTextFile(const QString& path, const QString& text)
{
    QByteArray bytes;
    if (!ansiFileBytes(text, bytes))
        return false;

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool writeAnsiHandOffFile(const QString& path, const QString& text)
{
    QByteArray bytes;
    if (!ansiFileBytes(text, bytes))
        return false;

    const QString temp = path + QStringLiteral(".part");
    QFile file(temp);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    std::error_code ec;
    // Renaming over an existing file makes ext4 flush the new data first (its guard for
    // replace-by-rename), which costs as much as a sync; the readers run on the writer's thread, so
    // removing the old file first never shows them a gap.
    if (written && file.error() == QFileDevice::NoError) {
        QFile::remove(path);
        std::filesystem::rename(std::filesystem::path(temp.toStdU16String()),
                                std::filesystem::path(path.toStdU16String()), ec);
    }
    if (!written || ec) {
        QFile::remove(temp);
        return false;
    }
    return true;
}
