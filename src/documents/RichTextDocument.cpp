/*
 * Turns a QTextDocument into one self-contained HTML text and back again. Going out, Qt's HTML is
 * taken, picture references in it become data: URIs and the background goes onto the body tag;
 * coming in, the background is cut from that tag before Qt parses the rest and is then set on the
 * root frame. The blob and file functions are thin layers over this pair. A background picture
 * lives in two places that have to change together: the root frame's brush and two dynamic
 * properties of the document.
 */
#include "documents/RichTextDocument.h"

#include <QBrush>
#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QPixmap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextFrame>
#include <QUrl>

namespace {

// The background picture's data: URI, kept with the document so that a JPEG picture is written
// back byte for byte instead of being encoded again each time. The cache key tells whether the
// brush still shows that picture.
constexpr char kBackgroundUri[] = "arvBackgroundUri";
constexpr char kBackgroundKey[] = "arvBackgroundKey";

// The tag is taken to end at the first '>', which suits a base64 URI because that alphabet has no
// such character.
const QRegularExpression& bodyTagPattern()
{
    static const QRegularExpression re(QStringLiteral("<body\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    return re;
}

// The match takes the white space before the attribute with it, so removing a match leaves no gap.
// Group 1 still holds the quotes, if there are any; takeBodyBackground() strips them.
const QRegularExpression& backgroundAttrPattern()
{
    static const QRegularExpression re(QStringLiteral("\\sbackground\\s*=\\s*(\"[^\"]*\"|'[^']*'|[^\\s>]+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// A quality of -1 asks Qt for the format's default. When nothing could be written the result is
// empty, which imageDataUri() checks before it prefers a JPEG.
QByteArray encode(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

QString dataUri(const char* mime, const QByteArray& bytes)
{
    return QStringLiteral("data:") + QLatin1String(mime) + QStringLiteral(";base64,") +
           QString::fromLatin1(bytes.toBase64());
}

// In "data:image/png;base64,AAAA" the comma is at index 21, so the header is the 21 characters
// before it and the payload is "AAAA". Without ";base64" the payload counts as percent-encoded.
// Text that is no data: URI gives an empty array, which fromStoredHtml() takes as the sign to look
// for a resource.
QByteArray decodeDataUri(const QString& uri)
{
    const qsizetype comma = uri.indexOf(QLatin1Char(','));
    if (comma < 0 || !uri.startsWith(QStringLiteral("data:"), Qt::CaseInsensitive))
        return {};
    const QStringView header = QStringView(uri).left(comma);
    const QStringView payload = QStringView(uri).mid(comma + 1);
    if (header.endsWith(QStringLiteral(";base64"), Qt::CaseInsensitive))
        return QByteArray::fromBase64(payload.toLatin1());
    return QByteArray::fromPercentEncoding(payload.toUtf8());
}

// A resource may arrive as file bytes or as a decoded picture, depending on who registered it. A
// resource that was not found is an invalid QVariant and ends in the default branch; callers read
// the empty string as "missing".
QString uriFromResource(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QByteArray:
        return RichDocument::imageDataUri(value.toByteArray());
    case QMetaType::QImage:
        return RichDocument::imageDataUri(value.value<QImage>());
    case QMetaType::QPixmap:
        return RichDocument::imageDataUri(value.value<QPixmap>().toImage());
    default:
        return {};
    }
}

bool isDataUri(const QString& name)
{
    return name.startsWith(QStringLiteral("data:"), Qt::CaseInsensitive);
}

// Empty unless the background is a picture; a plain colour is left to Qt's own HTML. When the key
// no longer matches, the brush was changed without setBackgroundPicture(), and the picture is
// encoded afresh.
QString backgroundUri(const QTextDocument& doc)
{
    const QBrush brush = doc.rootFrame()->frameFormat().background();
    if (brush.style() != Qt::TexturePattern)
        return {};
    const QImage image = brush.textureImage();
    if (doc.property(kBackgroundKey).toLongLong() == image.cacheKey())
        return doc.property(kBackgroundUri).toString();
    return RichDocument::imageDataUri(image);
}

// Puts background="uri" on <body>, or takes it away when uri is empty.
QString withBodyBackground(const QString& html, const QString& uri)
{
    const QRegularExpressionMatch m = bodyTagPattern().match(html);
    if (!m.hasMatch())
        return html;
    QString tag = m.captured();
    // The attribute Qt wrote goes first, otherwise the tag would end up with two of them.
    tag.remove(backgroundAttrPattern());
    // The place before the closing '>': for the 16 characters of <body style="x"> that is index
    // 15.
    if (!uri.isEmpty())
        tag.insert(tag.size() - 1, QStringLiteral(" background=\"") + uri + QLatin1Char('"'));
    QString out = html;
    out.replace(m.capturedStart(), m.capturedLength(), tag);
    return out;
}

// Removes background="..." from <body> and returns its value.
QString takeBodyBackground(QString& html)
{
    const QRegularExpressionMatch m = bodyTagPattern().match(html);
    if (!m.hasMatch())
        return {};
    const QRegularExpressionMatch attr = backgroundAttrPattern().match(m.captured());
    if (!attr.hasMatch())
        return {};
    QString value = attr.captured(1);
    if (value.startsWith(QLatin1Char('"')) || value.startsWith(QLatin1Char('\'')))
        value = value.mid(1, value.size() - 2);
    // The attribute was found inside the tag alone, so the tag's own start is added to get its
    // place in the whole text. With the tag at 40 and the attribute at 5, removal starts at 45.
    html.remove(m.capturedStart() + attr.capturedStart(), attr.capturedLength());
    return value;
}

// Walks the text blocks in document order, those in table cells included. Neighbouring pictures
// with the same format can share one fragment, so fn has to reckon with a length above 1. It must
// not edit the document, since that would disturb the fragments being walked.
template <typename Fn> void forEachImage(const QTextDocument& doc, Fn fn)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.charFormat().isImageFormat())
                fn(fragment);
        }
    }
}

} // namespace

namespace RichDocument {

QFont baseFont()
{
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(12);
    return font;
}

// Sets the default font and nothing else; content and background stay as they are.
void prepare(QTextDocument& doc)
{
    doc.setDefaultFont(baseFont());
}

// QTextDocument::clear() does not touch dynamic properties, so clearBackground() is needed to drop
// the old picture's URI and key.
void clear(QTextDocument& doc)
{
    doc.clear();
    prepare(doc);
    clearBackground(doc);
}

QString imageDataUri(const QByteArray& fileBytes)
{
    QBuffer buffer;
    buffer.setData(fileBytes);
    buffer.open(QIODevice::ReadOnly);
    // The format is read from the content, not from a file name. PNG, JPEG and GIF bytes go into
    // the URI unchanged, so a JPEG loses no quality and a GIF keeps its frames.
    const QByteArray format = QImageReader::imageFormat(&buffer);
    if (format == "png")
        return dataUri("image/png", fileBytes);
    if (format == "jpeg" || format == "jpg")
        return dataUri("image/jpeg", fileBytes);
    if (format == "gif")
        return dataUri("image/gif", fileBytes);
    // Other formats are decoded and pass through the overload for images, which picks PNG or JPEG.
    // Bytes that Qt cannot read give an empty string.
    const QImage image = QImage::fromData(fileBytes);
    return image.isNull() ? QString() : imageDataUri(image);
}

QString imageDataUri(const QImage& image)
{
    if (image.isNull())
        return {};
    const QByteArray png = encode(image, "PNG");
    // Photographs: JPEG at a quality that does not show, when it saves at least half.
    if (!image.hasAlphaChannel() && qint64(image.width()) * image.height() >= 128 * 128) {
        // With a PNG of 100,000 bytes, a JPEG of 40,000 wins (80,000 is less), while one of 50,000
        // does not. Pictures below 16,384 pixels, such as small logos, and those with an alpha
        // channel skip this, the latter because JPEG would lose their transparency.
        const QByteArray jpeg = encode(image, "JPEG", 90);
        if (!jpeg.isEmpty() && jpeg.size() * 2 < png.size())
            return dataUri("image/jpeg", jpeg);
    }
    return dataUri("image/png", png);
}

int embedImages(QTextDocument& doc)
{
    struct Pending
    {
        int position;
        int length;
        QTextImageFormat format;
    };
    // Collected first and changed afterwards, because a new format can regroup the fragments under
    // the iterator. Changing formats does not move text, so the stored positions stay right
    // throughout the second loop.
    QList<Pending> pending;
    forEachImage(doc, [&](const QTextFragment& fragment) {
        const QTextImageFormat format = fragment.charFormat().toImageFormat();
        if (!isDataUri(format.name()))
            pending.append({fragment.position(), fragment.length(), format});
    });
    int missing = 0;
    // One lookup for a name however often it occurs, failed lookups included. The missing count
    // still goes up for each fragment that uses such a name.
    QHash<QString, QString> uris;
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    for (Pending& p : pending) {
        const QString name = p.format.name();
        if (!uris.contains(name))
            uris.insert(name, uriFromResource(doc.resource(QTextDocument::ImageResource, QUrl(name))));
        const QString uri = uris.value(name);
        if (uri.isEmpty()) {
            ++missing;
            continue;
        }
        // Just the name changes; a width and height set on the picture are kept.
        p.format.setName(uri);
        cursor.setPosition(p.position);
        cursor.setPosition(p.position + p.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(p.format);
    }
    cursor.endEditBlock();
    return missing;
}

QString toStoredHtml(const QTextDocument& doc)
{
    QString html = doc.toHtml();
    // Pictures that still refer to a file or resource are embedded in the text only; the document
    // itself is left as it is.
    QSet<QString> names;
    forEachImage(doc, [&](const QTextFragment& fragment) {
        const QString name = fragment.charFormat().toImageFormat().name();
        if (!isDataUri(name))
            names.insert(name);
    });
    // toHtml() writes names escaped, so the search uses the escaped form too. The quotes on both
    // sides keep "a.png" from matching within a longer name. A name that cannot be resolved keeps
    // its reference.
    for (const QString& name : std::as_const(names)) {
        const QString uri = uriFromResource(doc.resource(QTextDocument::ImageResource, QUrl(name)));
        if (!uri.isEmpty())
            html.replace(QStringLiteral(" src=\"") + name.toHtmlEscaped() + QLatin1Char('"'),
                         QStringLiteral(" src=\"") + uri + QLatin1Char('"'));
    }
    return withBodyBackground(html, backgroundUri(doc));
}

bool fromStoredHtml(QTextDocument& doc, const QString& html)
{
    // Clearing comes before the checks, so a false return leaves an empty document and not the
    // previous one.
    clear(doc);
    // The limit is in bytes, hence the conversion: 34 Chinese characters of three bytes make 102
    // and are over it.
    if (html.toUtf8().size() <= kEmptyContentLimit)
        return true;
    if (!Qt::mightBeRichText(html))
        return false;
    QString text = html;
    const QString background = takeBodyBackground(text);
    doc.setHtml(text);
    // This has to follow setHtml(), which replaces the root frame's content and format. A
    // background that cannot be read does not fail the load; the text is still shown.
    if (!background.isEmpty()) {
        QByteArray bytes = decodeDataUri(background);
        if (bytes.isEmpty()) {
            // A file next to an imported HTML page.
            const QVariant value = doc.resource(QTextDocument::ImageResource, QUrl(background));
            bytes =
                value.typeId() == QMetaType::QByteArray ? value.toByteArray() : decodeDataUri(uriFromResource(value));
        }
        setBackgroundPicture(doc, bytes);
    }
    return true;
}

QByteArray toBlob(const QTextDocument& doc)
{
    return toStoredHtml(doc).toUtf8();
}

bool fromBlob(QTextDocument& doc, const QByteArray& blob)
{
    QByteArrayView bytes(blob);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    if (blob.size() <= kEmptyContentLimit) {
        clear(doc);
        return true;
    }
    return fromStoredHtml(doc, QString::fromUtf8(bytes));
}

bool saveFile(const QTextDocument& doc, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = toBlob(doc);
    // After a short write the temporary file is dropped, and a file already at path keeps its old
    // content.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// A file that cannot be opened leaves the document untouched, whereas content that is not HTML
// leaves it empty.
bool loadFile(QTextDocument& doc, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return fromBlob(doc, file.readAll());
}

bool exportOdt(const QTextDocument& doc, const QString& path)
{
    QTextDocumentWriter writer(path, "odf");
    return writer.write(&doc);
}

void setBackgroundColor(QTextDocument& doc, const QColor& color)
{
    if (!color.isValid()) {
        clearBackground(doc);
        return;
    }
    QTextFrameFormat format = doc.rootFrame()->frameFormat();
    format.setBackground(color);
    doc.rootFrame()->setFrameFormat(format);
    // An invalid QVariant removes a dynamic property, so no picture URI outlives the switch to a
    // colour.
    doc.setProperty(kBackgroundUri, QVariant());
    doc.setProperty(kBackgroundKey, QVariant());
}

bool setBackgroundPicture(QTextDocument& doc, const QByteArray& fileBytes)
{
    const QImage image = QImage::fromData(fileBytes);
    if (image.isNull())
        return false;
    QTextFrameFormat format = doc.rootFrame()->frameFormat();
    format.setBackground(QBrush(image));
    doc.rootFrame()->setFrameFormat(format);
    doc.setProperty(kBackgroundUri, imageDataUri(fileBytes));
    // Read back from the frame, because that is the image backgroundUri() will compare with later.
    doc.setProperty(kBackgroundKey, doc.rootFrame()->frameFormat().background().textureImage().cacheKey());
    return true;
}

void clearBackground(QTextDocument& doc)
{
    QTextFrameFormat format = doc.rootFrame()->frameFormat();
    // The test spares a document without a background a needless format change.
    if (format.hasProperty(QTextFormat::BackgroundBrush)) {
        format.clearBackground();
        doc.rootFrame()->setFrameFormat(format);
    }
    doc.setProperty(kBackgroundUri, QVariant());
    doc.setProperty(kBackgroundKey, QVariant());
}

QColor backgroundColor(const QTextDocument& doc)
{
    const QBrush brush = doc.rootFrame()->frameFormat().background();
    return brush.style() == Qt::SolidPattern ? brush.color() : QColor();
}

bool hasBackgroundPicture(const QTextDocument& doc)
{
    return doc.rootFrame()->frameFormat().background().style() == Qt::TexturePattern;
}

} // namespace RichDocument
