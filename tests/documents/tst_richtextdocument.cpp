/*
 * Checks that documents survive being stored as HTML and loaded again, with formats, background,
 * pictures and merged cells intact. The main test stores, loads and stores once more, expecting
 * identical text, and then inspects the loaded formats, since equal text alone would not reveal
 * something already lost in the first store. buildSample() supplies the document for that test and
 * for the file and ODT tests, while the small static helpers create pictures and find them again.
 * One temporary folder serves the whole class, so the tests must keep their file names apart.
 */
#include "common/AppPaths.h"
#include "documents/RichTextDocument.h"
#include "documents/RichTextTable.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

// Storage of rich-text documents: what the editing tools produce must come back unchanged.
class TestRichTextDocument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void picturesAreEmbedded_data();
    void picturesAreEmbedded();
    void smallContentOpensEmpty_data();
    void smallContentOpensEmpty();
    void filesAreUtf8AndReadBack();
    void exportsOdt();

private:
    static QByteArray pictureBytes(const char* format, QSize size, QColor color);
    static void buildSample(QTextDocument& doc);
    static QTextFragment fragmentWith(const QTextDocument& doc, const QString& text);
    static QList<QTextImageFormat> images(const QTextDocument& doc);
    static QImage imageOf(const QTextDocument& doc, const QString& name);
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestRichTextDocument::initTestCase()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    Arv::setAppDir(m_dir->path());
}

// Encodes in memory. The same arguments must give the same bytes, because picturesAreEmbedded()
// calls this a second time and looks for that result in what was stored from the first call.
QByteArray TestRichTextDocument::pictureBytes(const char* format, QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QPainter p(&image);
    p.fillRect(0, 0, size.width() / 2, size.height() / 2, Qt::white); // not one flat colour
    // Painting has to be finished before the image is encoded below.
    p.end();
    QByteArray bytes;
    // QBuffer writes straight into the array, so bytes is complete once save() returns, without
    // closing the buffer.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Everything the editing tools produce: runs, alignment, indent, line spacing, a page break,
// a picture and a table with merged cells.
void TestRichTextDocument::buildSample(QTextDocument& doc)
{
    RichDocument::prepare(doc);
    QTextCursor c(&doc);
    QTextBlockFormat title;
    title.setAlignment(Qt::AlignHCenter);
    title.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    title.setLeftMargin(40);
    c.setBlockFormat(title);
    QTextCharFormat run;
    run.setFontWeight(QFont::Bold);
    run.setFontItalic(true);
    run.setFontUnderline(true);
    run.setForeground(QColor(0xc0, 0, 0));
    run.setFontPointSize(18);
    c.insertText(QStringLiteral("拍卖成交确认书"), run);
    // The explicit empty format ends the bold red run. It also keeps the title a fragment of its
    // own, which fragmentWith() needs to find it by its exact text.
    c.insertText(QStringLiteral(" 正文"), QTextCharFormat());
    QTextBlockFormat nextPage;
    // A page break is a property of the paragraph that follows it, not a character in the text.
    nextPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    nextPage.setAlignment(Qt::AlignJustify);
    c.insertBlock(nextPage, QTextCharFormat());
    c.insertText(QStringLiteral("第二页"));
    QTextImageFormat picture;
    picture.setName(RichDocument::imageDataUri(pictureBytes("PNG", {40, 30}, Qt::blue)));
    c.insertImage(picture);
    QTextTable* table = RichTable::insertTable(c, 3, 3);
    // The merge covers rows 0 to 1 and columns 0 to 1, which leaves (2, 2) as an ordinary cell for
    // the later checks.
    table->mergeCells(0, 0, 2, 2);
    table->cellAt(2, 2).firstCursorPosition().insertText(QStringLiteral("格"));
}

// Walks every block, table cells included, and each fragment in it, a fragment being a run of text
// with one format. Only a whole run matches, so text split over two formats is not found. Without
// a match the result is an invalid fragment with an empty format, and the caller's comparisons
// fail instead of crashing.
QTextFragment TestRichTextDocument::fragmentWith(const QTextDocument& doc, const QString& text)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().text() == text)
                return it.fragment();
        }
    }
    return {};
}

// Collects in document order, so index 0 is the picture that stands first in the text.
QList<QTextImageFormat> TestRichTextDocument::images(const QTextDocument& doc)
{
    QList<QTextImageFormat> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                out << it.fragment().charFormat().toImageFormat();
        }
    }
    return out;
}

// The picture as the document shows it (it caches what it decoded).
QImage TestRichTextDocument::imageOf(const QTextDocument& doc, const QString& name)
{
    const QVariant v = doc.resource(QTextDocument::ImageResource, QUrl(name));
    // The document may hand out undecoded bytes or a decoded picture. A resource that cannot be
    // found ends as a null image, whose size matches none of the expected ones.
    if (v.typeId() == QMetaType::QByteArray)
        return QImage::fromData(v.toByteArray());
    return v.value<QImage>();
}

void TestRichTextDocument::roundTrip_data()
{
    QTest::addColumn<QString>("background"); // "", "colour", "PNG" or "JPEG" picture
    QTest::newRow("no background") << "";
    QTest::newRow("background colour") << "colour";
    QTest::newRow("PNG background picture") << "PNG";
    QTest::newRow("JPEG background picture") << "JPEG";
}

void TestRichTextDocument::roundTrip()
{
    QFETCH(QString, background);
    QTextDocument doc;
    buildSample(doc);
    QByteArray backBytes;
    if (background == u"colour") {
        RichDocument::setBackgroundColor(doc, QColor(0xff, 0xf8, 0xe0));
    } else if (!background.isEmpty()) {
        backBytes = pictureBytes(background == u"PNG" ? "PNG" : "JPEG", {64, 48}, Qt::darkGreen);
        QVERIFY(RichDocument::setBackgroundPicture(doc, backBytes));
    }

    const QString stored = RichDocument::toStoredHtml(doc);
    QTextDocument loaded;
    QVERIFY(RichDocument::fromStoredHtml(loaded, stored));
    // Storing again must reproduce the text exactly; any drift would make a document change each
    // time it is opened and saved.
    QCOMPARE(RichDocument::toStoredHtml(loaded), stored);

    // And what came back is the document, not just the same text.
    const QTextBlock first = loaded.begin();
    // The alignment value can also carry vertical flags; the mask leaves just the horizontal part
    // to compare.
    QCOMPARE(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(first.blockFormat().lineHeight(), 150.0);
    QCOMPARE(first.blockFormat().lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
    QCOMPARE(first.blockFormat().leftMargin(), 40.0);
    const QTextCharFormat run = fragmentWith(loaded, QStringLiteral("拍卖成交确认书")).charFormat();
    QCOMPARE(run.fontWeight(), int(QFont::Bold));
    QVERIFY(run.fontItalic());
    QVERIFY(run.fontUnderline());
    QCOMPARE(run.foreground().color(), QColor(0xc0, 0, 0));
    QCOMPARE(run.fontPointSize(), 18.0);
    const QTextBlock second = first.next();
    // The picture follows in the same paragraph as an object replacement character, so only the
    // first three characters are compared.
    QCOMPARE(second.text().left(3), QStringLiteral("第二页"));
    QVERIFY(second.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    QCOMPARE(second.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);

    const QList<QTextImageFormat> pictures = images(loaded);
    QCOMPARE(pictures.size(), 1);
    QVERIFY(pictures[0].name().startsWith(QStringLiteral("data:image/png;base64,")));
    QCOMPARE(imageOf(loaded, pictures[0].name()).size(), QSize(40, 30));

    QTextTable* table = nullptr;
    // Keeps the first table found. The cast gives null for frames that are not tables.
    for (QTextFrame* frame : loaded.rootFrame()->childFrames())
        table = table ? table : qobject_cast<QTextTable*>(frame);
    QVERIFY(table);
    QCOMPARE(table->rows(), 3);
    QCOMPARE(table->cellAt(0, 0).rowSpan(), 2);
    QCOMPARE(table->cellAt(0, 0).columnSpan(), 2);
    QCOMPARE(table->cellAt(2, 2).format().background().style(), Qt::NoBrush); // the page's background stays off cells

    if (background == u"colour") {
        QCOMPARE(RichDocument::backgroundColor(loaded), QColor(0xff, 0xf8, 0xe0));
    } else if (!background.isEmpty()) {
        QVERIFY(RichDocument::hasBackgroundPicture(loaded));
        QCOMPARE(loaded.rootFrame()->frameFormat().background().textureImage().size(), QSize(64, 48));
        // The picture's own bytes are stored, so a JPEG is not encoded again on every save.
        QVERIFY(stored.contains(QString::fromLatin1(backBytes.toBase64())));
    } else {
        QCOMPARE(loaded.rootFrame()->frameFormat().background().style(), Qt::NoBrush);
    }
}

void TestRichTextDocument::picturesAreEmbedded_data()
{
    QTest::addColumn<QString>("source"); // how the picture is known to the document
    QTest::addColumn<QString>("expectedPrefix");
    // A decoded picture no longer knows the format it came from, so PNG, which loses nothing, is
    // expected here. Bytes that are still JPEG must stay as they are.
    QTest::newRow("decoded picture resource") << "image"
                                              << "data:image/png;base64,";
    QTest::newRow("JPEG bytes kept as JPEG") << "jpegBytes"
                                             << "data:image/jpeg;base64,";
    // The file is named pic-1.img, so the PNG type cannot have come from the extension.
    QTest::newRow("file next to the document") << "file"
                                               << "data:image/png;base64,";
}

void TestRichTextDocument::picturesAreEmbedded()
{
    QFETCH(QString, source);
    QFETCH(QString, expectedPrefix);
    QTextDocument doc;
    RichDocument::prepare(doc);
    const QString name = QStringLiteral("pic-1.img");
    if (source == u"image") {
        doc.addResource(QTextDocument::ImageResource, QUrl(name),
                        QImage::fromData(pictureBytes("PNG", {8, 6}, Qt::red)));
    } else if (source == u"jpegBytes") {
        doc.addResource(QTextDocument::ImageResource, QUrl(name), pictureBytes("JPEG", {8, 6}, Qt::red));
    } else {
        QFile file(m_dir->filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pictureBytes("PNG", {8, 6}, Qt::red));
        // Closing flushes the bytes to disk before the document tries to read the file.
        file.close();
        // The trailing slash marks the path as a folder. Without it the last part would count as a
        // file name, and pic-1.img would be looked up one level too high.
        doc.setBaseUrl(QUrl::fromLocalFile(m_dir->path() + QLatin1Char('/')));
    }
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("图"));
    QTextImageFormat ref;
    ref.setName(name);
    c.insertImage(ref);
    // A second reference that resolves to nothing: it must neither stop the storing nor disappear
    // from the document.
    ref.setName(QStringLiteral("missing.png"));
    c.insertImage(ref);

    const QString stored = RichDocument::toStoredHtml(doc);
    QVERIFY(!stored.contains(name));
    // The leading attribute text ties the prefix to the start of a picture source, so a match
    // elsewhere in the HTML does not count.
    QVERIFY(stored.contains(QStringLiteral(" src=\"") + expectedPrefix));
    if (source == u"jpegBytes")
        QVERIFY(stored.contains(QString::fromLatin1(pictureBytes("JPEG", {8, 6}, Qt::red).toBase64())));
    QTextDocument loaded;
    QVERIFY(RichDocument::fromStoredHtml(loaded, stored));
    const QList<QTextImageFormat> pictures = images(loaded);
    QCOMPARE(pictures.size(), 2);
    QCOMPARE(imageOf(loaded, pictures[0].name()).size(), QSize(8, 6));

    // Embedding in place: the picture that cannot be found keeps its name and is counted.
    QCOMPARE(RichDocument::embedImages(doc), 1);
    const QList<QTextImageFormat> embedded = images(doc);
    QVERIFY(embedded[0].name().startsWith(expectedPrefix));
    QCOMPARE(embedded[1].name(), QStringLiteral("missing.png"));
}

void TestRichTextDocument::smallContentOpensEmpty_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text");
    const QByteArray open = "<html><body>";
    const QByteArray close = "</body></html>";
    QTest::newRow("nothing") << QByteArray() << true << "";
    // The wrapper takes 12 + 14 = 26 bytes. With 74 letters the content is exactly 100 bytes and
    // still opens as empty; with 75 it is 101 bytes and all 75 letters come back.
    QTest::newRow("100 bytes") << open + QByteArray(100 - 26, 'x') + close << true << "";
    QTest::newRow("101 bytes") << open + QByteArray(101 - 26, 'x') + close << true << QString(75, u'x');
    // Long enough to count as a document but not HTML: this is the one row that reports failure,
    // and it too leaves the document empty.
    QTest::newRow("not HTML") << QByteArray(200, '\x01') << false << "";
}

void TestRichTextDocument::smallContentOpensEmpty()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, ok);
    QFETCH(QString, text);
    QTextDocument doc;
    // The old text and the yellow background have to be gone after every row, also the failing
    // one, so nothing of the previous document shows through.
    QTextCursor(&doc).insertText(QStringLiteral("旧内容"));
    RichDocument::setBackgroundColor(doc, Qt::yellow);
    QCOMPARE(RichDocument::fromBlob(doc, content), ok);
    QCOMPARE(doc.toPlainText(), text);
    QVERIFY(!RichDocument::backgroundColor(doc).isValid());
    QCOMPARE(doc.defaultFont().family(), QStringLiteral("宋体"));
}

void TestRichTextDocument::filesAreUtf8AndReadBack()
{
    QTextDocument doc;
    buildSample(doc);
    const QString path = m_dir->filePath(QStringLiteral("DB/SaleEnDoc-1.RVF"));
    QVERIFY(!RichDocument::saveFile(doc, path)); // no such folder
    const QString good = m_dir->filePath(QStringLiteral("1.RVF"));
    QVERIFY(RichDocument::saveFile(doc, good));
    QFile file(good);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Searching for the UTF-8 bytes rules out both numeric character entities and a local code
    // page.
    QVERIFY(bytes.contains(QStringLiteral("拍卖成交确认书").toUtf8()));
    // A file holds exactly what toBlob() returns, with no header of its own.
    QCOMPARE(bytes, RichDocument::toBlob(doc));

    QTextDocument loaded;
    QVERIFY(RichDocument::loadFile(loaded, good));
    QCOMPARE(RichDocument::toStoredHtml(loaded), RichDocument::toStoredHtml(doc));
    QVERIFY(!RichDocument::loadFile(loaded, m_dir->filePath(QStringLiteral("none.RVF"))));
}

void TestRichTextDocument::exportsOdt()
{
    QTextDocument doc;
    buildSample(doc);
    const QString path = m_dir->filePath(QStringLiteral("公告.odt"));
    QVERIFY(RichDocument::exportOdt(doc, path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // An ODT file is a zip archive, hence the PK. The media type and the entry names can be
    // searched in the raw bytes because they are stored uncompressed.
    QVERIFY(bytes.startsWith("PK"));
    QVERIFY(bytes.contains("application/vnd.oasis.opendocument.text"));
    QVERIFY(bytes.contains("Pictures/")); // the embedded picture went along
    // The expected warning has to be announced before the call that causes it; the test would also
    // fail if the warning did not come.
    QTest::ignoreMessage(QtWarningMsg, "QTextOdfWriter::writeAll: the device cannot be opened for writing");
    QVERIFY(!RichDocument::exportOdt(doc, m_dir->filePath(QStringLiteral("no/such/folder.odt"))));
}

QTEST_MAIN(TestRichTextDocument)
#include "tst_richtextdocument.moc"
