#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

class QTextDocument;

// Storage of rich-text documents (templates, letters, lot document attachments).
//
// A stored document is the HTML that QTextDocument::toHtml() writes, in UTF-8, with every picture
// embedded as a base64 data: URI, so one file or blob is the whole document. Qt's own HTML keeps
// runs, alignment, indentation, line spacing, page breaks, tables with merged cells, pictures and
// a background colour. The one addition is the document's background picture: Qt writes a useless
// cache key for it and, reading it back, paints it into every table cell instead of the page. So
// the stored form carries it as background="data:..." on <body>, which is written and taken out
// again here, before Qt sees it.
namespace RichDocument {

// Stored content of this many bytes or fewer counts as an empty document.
constexpr int kEmptyContentLimit = 100;

// The base style of every document: "宋体" 12 pt; text with no font of its own shows in it.
QFont baseFont();
// Gives a document the base style and removes its content, resources and background.
void prepare(QTextDocument& doc);
void clear(QTextDocument& doc);

QString toStoredHtml(const QTextDocument& doc);
// Replaces the document. Content of kEmptyContentLimit bytes or fewer opens as an empty document;
// text that is not HTML at all (an old binary document, say) leaves the document empty and
// returns false.
bool fromStoredHtml(QTextDocument& doc, const QString& html);

QByteArray toBlob(const QTextDocument& doc);
bool fromBlob(QTextDocument& doc, const QByteArray& blob);
bool saveFile(const QTextDocument& doc, const QString& path); // written whole, then renamed
bool loadFile(QTextDocument& doc, const QString& path);

// Writes an OpenDocument text file (what word processors read; pictures are included).
bool exportOdt(const QTextDocument& doc, const QString& path);

// Pictures as data: URIs. File bytes that are already PNG, JPEG or GIF are kept as they are;
// anything else becomes PNG. A decoded picture becomes PNG, or JPEG when it is a large opaque
// picture that JPEG stores in much less space.
QString imageDataUri(const QByteArray& fileBytes);
QString imageDataUri(const QImage& image);
// Turns every picture that refers to a file or resource into an embedded one. Returns how many
// pictures could not be found (they keep their reference).
int embedImages(QTextDocument& doc);

// The document background: a colour, or a picture placed from the top left (and repeated).
void setBackgroundColor(QTextDocument& doc, const QColor& color);
// False when the bytes are no picture Qt can read.
bool setBackgroundPicture(QTextDocument& doc, const QByteArray& fileBytes);
void clearBackground(QTextDocument& doc);
QColor backgroundColor(const QTextDocument& doc); // invalid when there is none
bool hasBackgroundPicture(const QTextDocument& doc);

} // namespace RichDocument
