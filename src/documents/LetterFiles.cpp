/*
 * Stores each generated letter as an HTML file named by record ID and ties it to its record
 * through a stamp in a meta tag. recordStamp builds the stamp from the database, save writes it
 * into the file, and load and exists compare it with the one the caller passes. A letter with no
 * stamp at all is accepted for its ID. The remove functions go by file name alone and do not look
 * at stamps.
 */
#include "documents/LetterFiles.h"

#include "common/AppPaths.h"
#include "data/TDM.h"
#include "documents/RichTextDocument.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace LetterFiles {

namespace {

// stampPattern spells the same name out again; both must change together, or new letters would
// read as unstamped.
const char* const kStampName = "arv-record";

const QRegularExpression& stampPattern()
{
    // The capture runs to the next double quote, which is enough because withStamp escapes quotes
    // inside the stamp.
    static const QRegularExpression re(QStringLiteral("<meta\\s+name=\"arv-record\"\\s+content=\"([^\"]*)\""),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// The stamp inside a stored letter; a null string when it carries none.
QString stampOf(const QByteArray& bytes)
{
    // The stamp sits in the head, well before the first picture.
    const QString head = QString::fromUtf8(bytes.left(4096));
    const QRegularExpressionMatch m = stampPattern().match(head);
    if (!m.hasMatch())
        return {};
    QString value = m.captured(1);
    // The ampersand is restored last. A stamp containing the literal text &lt; is stored as
    // &amp;lt; and decoding &amp; first would turn it into a bare < sign.
    value.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    value.replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    // An empty stamp must not come back null, since callers take null to mean that the letter has
    // none.
    return value.isNull() ? QStringLiteral("") : value;
}

// The tag goes right behind <head>, 6 being the length of that text, or to the very front without
// one. Either way it has to stay within the first 4096 bytes, where stampOf looks.
QString withStamp(const QString& html, const QString& stamp)
{
    const QString meta = QStringLiteral("<meta name=\"") + QLatin1String(kStampName) + QStringLiteral("\" content=\"") +
                         stamp.toHtmlEscaped() + QStringLiteral("\" />");
    QString out = html;
    const qsizetype head = out.indexOf(QStringLiteral("<head>"), 0, Qt::CaseInsensitive);
    if (head >= 0)
        out.insert(head + 6, meta);
    else
        out.prepend(meta);
    return out;
}

// Joins table, ID and column values with bars: ID 7 of TSaleSuccess gives TSaleSuccess|7| and then
// the three values. A failed query and a missing row both give a null string.
QString stampFromQuery(const QString& table, const QString& columns, qint64 id)
{
    RowSet rs;
    // The table and column names are this file's own.
    if (!Db::load(
            rs, QStringLiteral("Select ") + columns + QStringLiteral(" from ") + table + QStringLiteral(" where ID=?"),
            {id}) ||
        rs.isEmpty())
        return {};
    QStringList parts{table, QString::number(id)};
    for (int c = 0; c < rs.columnCount(); ++c)
        parts << rs.value(0, c).toString();
    return parts.join(QLatin1Char('|'));
}

bool readFile(const QString& file, QByteArray& bytes)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    bytes = f.readAll();
    return true;
}

} // namespace

QString folder(Kind kind)
{
    switch (kind) {
    case Kind::HighestBid:
        return Arv::appPath(QStringLiteral("DB/HighPriceDoc"));
    case Kind::Sale:
        return Arv::appPath(QStringLiteral("DB/SaleEnDoc"));
    case Kind::Qualification:
        return Arv::appPath(QStringLiteral("DB/RegisterEnDoc"));
    case Kind::ServiceFee:
        return Arv::appPath(QStringLiteral("DB/ServerCustDoc"));
    }
    return {};
}

QString path(Kind kind, qint64 id)
{
    return folder(kind) + QLatin1Char('/') + QString::number(id) + QStringLiteral(".RVF");
}

// The sale letter and the fee sheet belong to the same row and so share one stamp; their folders
// keep them apart.
QString recordStamp(Kind kind, qint64 id)
{
    switch (kind) {
    case Kind::HighestBid:
        return stampFromQuery(QStringLiteral("TSaleDetailed"), QStringLiteral("ResID, OcrOrder, OcrTime"), id);
    case Kind::Sale:
    case Kind::ServiceFee:
        return stampFromQuery(QStringLiteral("TSaleSuccess"), QStringLiteral("ResID, BillID, OcrTime"), id);
    case Kind::Qualification:
        return stampFromQuery(QStringLiteral("TRegisterMain"), QStringLiteral("PubID, BillID, RegTime"), id);
    }
    return {};
}

// The stamp is checked before parsing, so doc is not touched when the file belongs to another
// record.
Load load(QTextDocument& doc, Kind kind, qint64 id, const QString& stamp)
{
    QByteArray bytes;
    if (!readFile(path(kind, id), bytes))
        return Load::Missing;
    const QString own = stampOf(bytes);
    if (!own.isNull() && own != stamp)
        return Load::Missing;
    return RichDocument::fromBlob(doc, bytes) ? Load::Loaded : Load::Unreadable;
}

// Does not parse the document, so it can be true for a letter that load reports as Unreadable.
bool exists(Kind kind, qint64 id, const QString& stamp)
{
    QByteArray bytes;
    if (!readFile(path(kind, id), bytes))
        return false;
    const QString own = stampOf(bytes);
    return own.isNull() || own == stamp;
}

bool save(const QTextDocument& doc, Kind kind, qint64 id, const QString& stamp, QString* error)
{
    const auto failed = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!QDir().mkpath(folder(kind)))
        return failed(QStringLiteral("cannot create ") + folder(kind));
    QSaveFile file(path(kind, id));
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    const QByteArray bytes = withStamp(RichDocument::toStoredHtml(doc), stamp).toUtf8();
    // A short write, such as on a full disk, is given up here so that the letter already in place
    // survives.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return failed(file.errorString());
    }
    if (!file.commit())
        return failed(file.errorString());
    return true;
}

// A file that is not there counts as removed.
bool removeLetter(Kind kind, qint64 id)
{
    const QString file = path(kind, id);
    return !QFile::exists(file) || QFile::remove(file);
}

bool removeBidLetters(const QList<qint64>& bidIds)
{
    bool ok = true;
    // The call stands left of && so that one failure does not keep the remaining letters from
    // being tried.
    for (qint64 id : bidIds)
        ok = removeLetter(Kind::HighestBid, id) && ok;
    return ok;
}

bool removeResultLetters(qint64 resultId)
{
    // Kept in a variable so that the fee sheet is removed even when this one fails.
    const bool sale = removeLetter(Kind::Sale, resultId);
    return removeLetter(Kind::ServiceFee, resultId) && sale;
}

bool removeAllLetters()
{
    bool ok = true;
    for (Kind kind : {Kind::HighestBid, Kind::Sale, Kind::Qualification, Kind::ServiceFee}) {
        QDir dir(folder(kind));
        // A folder that does not exist lists no files and so counts as success.
        const QStringList files = dir.entryList({QStringLiteral("*.RVF"), QStringLiteral("*.rvf")}, QDir::Files);
        for (const QString& f : files)
            ok = dir.remove(f) && ok;
    }
    return ok;
}

} // namespace LetterFiles
