// RichTextEditor: storage and the file commands.
#include "documents/RichTextEditor.h"

#include "common/AnsiText.h"
#include "documents/OfficeConvert.h"
#include "documents/RichTextDocument.h"
#include "documents/RichTextEditArea.h"
#include "widgets/Prompt.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

namespace {

// Plain text files: UTF-8 when they are valid UTF-8, otherwise the ANSI code page.
QString decodeTextFile(const QByteArray& bytes)
{
    // The decoder works lazily: converting its result to QString is what runs it, so hasError()
    // means something only after `text` is built. For example, the bytes D6 D0 are not valid
    // UTF-8, since D0 cannot follow D6, and are decoded as GB18030 instead, giving "中".
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    return utf8.hasError() ? decodeGb18030(bytes) : text;
}

} // namespace

// --- storage -----------------------------------------------------------------------------

QString RichTextEditor::storedHtml() const
{
    return RichDocument::toStoredHtml(*document());
}

// On false the document has already been replaced by an empty one, so a caller that needs the old
// content must keep it beforehand. The undo history and the modified flag are reset in either
// case, and only after the replacement, which is itself a change to the document.
bool RichTextEditor::setStoredHtml(const QString& html)
{
    const bool ok = RichDocument::fromStoredHtml(*document(), html);
    document()->clearUndoRedoStacks();
    document()->setModified(false);
    updateTools();
    return ok;
}

QByteArray RichTextEditor::toBlob() const
{
    return RichDocument::toBlob(*document());
}

bool RichTextEditor::loadBlob(const QByteArray& blob)
{
    const bool ok = RichDocument::fromBlob(*document(), blob);
    // Loading leaves the caret after the last line; a document is read from its top.
    m_edit->moveCursor(QTextCursor::Start);
    document()->clearUndoRedoStacks();
    document()->setModified(false);
    updateTools();
    return ok;
}

// Does not touch the modified flag; a host that treats this as its save calls setModified(false)
// itself.
bool RichTextEditor::saveToFile(const QString& path) const
{
    return RichDocument::saveFile(*document(), path);
}

// False has two meanings for the document: when the file cannot be opened the current content
// stays, but when its content is rejected loadBlob has already replaced it.
bool RichTextEditor::loadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return loadBlob(file.readAll());
}

void RichTextEditor::clearDocument()
{
    RichDocument::clear(*document());
    document()->clearUndoRedoStacks();
    document()->setModified(false);
    updateTools();
}

bool RichTextEditor::isModified() const
{
    return document()->isModified();
}

void RichTextEditor::setModified(bool modified)
{
    document()->setModified(modified);
}

// A selection is replaced, as typing would do, and the insertion can be undone.
void RichTextEditor::insertTextAtCaret(const QString& text)
{
    m_edit->textCursor().insertText(text);
}

bool RichTextEditor::insertImageFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // Decoding comes first so that a file that is no picture changes nothing. The original bytes,
    // not the decoded image, go into the data URI, so a PNG, JPEG or GIF is not encoded again.
    const QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return false;
    QTextCursor cursor = m_edit->textCursor();
    // m_edit is declared as a plain QTextEdit; the cast holds only while the editor creates it as
    // a RichTextEditArea.
    static_cast<RichTextEditArea*>(m_edit)->insertPicture(cursor, RichDocument::imageDataUri(bytes), image);
    return true;
}

// --- files ---------------------------------------------------------------------------------

void RichTextEditor::saveAs()
{
    // RTF when LibreOffice can write it; the program's own format always.
    QString filter = QStringLiteral("文档文件(*.rvf)|*.rvf|网页文件(*.htm)|*.htm");
    // The filter is a flat list of label|pattern pairs, so an entry put in front has to end with
    // its own "|".
    if (OfficeConvert::available())
        filter.prepend(QStringLiteral("*.rtf|*.rtf|"));
    const QString path = Prompt::saveFile(this, QStringLiteral("另存为"), QString(), filter,
                                          OfficeConvert::available() ? QStringLiteral("rtf") : QStringLiteral("rvf"));
    if (path.isEmpty())
        return;
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The suffix of the chosen path decides the format, not the filter entry: a typed .doc also
    // goes through LibreOffice, while .rvf and .htm both receive the same stored HTML.
    const bool saved = suffix == QLatin1String("rtf") || suffix == QLatin1String("doc")
                           ? OfficeConvert::exportDocument(*document(), path)
                           : saveToFile(path);
    if (!saved)
        Prompt::critical(this, QStringLiteral("存储数据发生错误！"));
}

void RichTextEditor::importFromFile()
{
    QString filter =
        QStringLiteral("模板文件(*.rvf;*.htm;*.html;*.txt)|*.rvf;*.htm;*.html;*.txt|文本文件(*.txt)|*.txt");
    if (OfficeConvert::available())
        filter.prepend(QStringLiteral("模板文件(*.RTF)|*.rtf;*.doc;*.docx;*.odt|"));
    const QString path = Prompt::openFile(this, QStringLiteral("从文件导入"), QString(), filter);
    if (path.isEmpty())
        return;
    const QString suffix = QFileInfo(path).suffix().toLower();
    // These suffixes are routed here even when LibreOffice is absent, for instance after a typed
    // name; importDocument then fails and the message is shown with the document unchanged.
    if (QStringList{QStringLiteral("rtf"), QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("odt")}
            .contains(suffix)) {
        if (!OfficeConvert::importDocument(*document(), path)) {
            Prompt::critical(this, QStringLiteral("不能读取文件：") + path, QStringLiteral("错误"));
            return;
        }
        document()->clearUndoRedoStacks();
        // Unlike loading, an import leaves the document modified: its content came from outside
        // and the host has not stored it yet. The undo history is cleared, so the import cannot be
        // undone.
        document()->setModified(true);
        updateTools();
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Prompt::critical(this, QStringLiteral("不能读取文件：") + path, QStringLiteral("错误"));
        return;
    }
    const QByteArray bytes = file.readAll();
    QTextDocument* doc = document();
    if (QFileInfo(path).suffix().compare(QStringLiteral("txt"), Qt::CaseInsensitive) == 0) {
        RichDocument::clear(*doc);
        // Inserted as plain text, so markup in a .txt file appears literally, and each line feed
        // starts a new paragraph.
        QTextCursor(doc).insertText(decodeTextFile(bytes));
    } else {
        const QString html = decodeTextFile(bytes);
        // Checked before the document is touched, because fromStoredHtml empties it when it
        // rejects the content. Short files skip the check: a 40-byte .rvf file without any markup
        // imports as an empty document instead of raising an error.
        if (bytes.size() > RichDocument::kEmptyContentLimit && !Qt::mightBeRichText(html)) {
            Prompt::critical(this, QStringLiteral("不能读取文件：") + path, QStringLiteral("错误"));
            return;
        }
        // Pictures of an HTML page lie next to it; they are taken into the document.
        doc->setBaseUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath() + QLatin1Char('/')));
        // The base URL must be in place before embedImages resolves relative picture names. It is
        // cleared afterwards, so that names used later do not resolve against the import folder.
        RichDocument::fromStoredHtml(*doc, html);
        RichDocument::embedImages(*doc);
        doc->setBaseUrl(QUrl());
    }
    doc->clearUndoRedoStacks();
    doc->setModified(true);
    updateTools();
}

void RichTextEditor::exportDoc()
{
    // Word formats through LibreOffice when it is installed; OpenDocument text always.
    const bool office = OfficeConvert::available();
    const QString filter = office ? QStringLiteral("Word文档(*.Doc)|*.Doc|RTF文档(*.rtf)|*.rtf|Word文档(*.odt)|*.odt")
                                  : QStringLiteral("Word文档(*.odt)|*.odt");
    QString path = Prompt::saveFile(this, QStringLiteral("导出公告为Word文档"), QString(), filter,
                                    office ? QStringLiteral("doc") : QStringLiteral("odt"));
    if (path.isEmpty())
        return;
    const QString suffix = QFileInfo(path).suffix().toLower();
    // A suffix that cannot be exported is kept as part of the name and the default one is added.
    // With LibreOffice "notice" becomes notice.doc and "report.v2" becomes report.v2.doc; without
    // it "notice.doc" becomes notice.doc.odt. exportDocument picks the format from the suffix
    // again, so the path must end in a known one by then.
    const bool known = suffix == QLatin1String("odt") ||
                       (office && (suffix == QLatin1String("doc") || suffix == QLatin1String("rtf")));
    if (!known)
        path += office ? QStringLiteral(".doc") : QStringLiteral(".odt");
    if (!OfficeConvert::exportDocument(*document(), path))
        Prompt::critical(this, QStringLiteral("导出文档发生错误！"));
}
