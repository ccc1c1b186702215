/*
 * Drives RichTextEditor through its named actions, combo boxes and text cursor, then reads the
 * QTextDocument to see what each command did. Answers to dialogs are queued in Prompt, or given by
 * a text prompt callback, before the action that asks for them is triggered. Both are static state
 * shared by all tests, so init() resets them and creates a fresh temporary folder for the files a
 * test reads and writes. The tests run from single tools over tables and pictures to blobs,
 * imported and exported files and, at the end, the pixels on screen.
 */
#include "common/AnsiText.h"
#include "common/AppPaths.h"
#include "documents/OfficeConvert.h"
#include "documents/RichTextDocument.h"
#include "documents/RichTextEditor.h"
#include "widgets/Prompt.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>

// The shared rich-text editor: its tools, its modes and its commands, driven as the clerk would.
class TestRichTextEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void toolsFollowTheCaret();
    void sizeBoxRules_data();
    void sizeBoxRules();
    void characterTools();
    void alignmentAndIndent();
    void pageBreak();
    void pasteFollowsMode_data();
    void pasteFollowsMode();
    void picturesAndBackground();
    void lineSpacingAndFormatReset();
    void tableCommands();
    void editedDocumentRoundTrips();
    void fileCommands();
    void editorShowsTableAndPicture();

private:
    static QAction* action(RichTextEditor& e, const char* name);
    static void select(RichTextEditor& e, int from, int to);
    static QTextCharFormat formatAt(RichTextEditor& e, int position);
    static QTextTable* firstTable(RichTextEditor& e);
    static void selectCells(RichTextEditor& e, int r1, int c1, int r2, int c2);
    QString writePicture(const QString& name, QSize size, QColor color);
    // Owns the folder of the running test. Assigning a new one in init() deletes the previous
    // folder with its files, so no path may be kept from one test to the next.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Qt Test calls this before each test function and again before each data row, so every row starts
// with an empty folder and without leftover answers.
void TestRichTextEditor::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    Arv::setAppDir(m_dir->path());
    Prompt::clear();
    Prompt::setNonInteractive(true);
    RichTextEditor::setTextPrompt({});
}

// The callback set by tableCommands() captures locals of that test by reference. It is dropped
// here, which also happens after a failed check, because calling it once the test has returned
// would touch dead variables.
void TestRichTextEditor::cleanup()
{
    RichTextEditor::setTextPrompt({});
}

// Searches the editor's whole object tree by object name. A missing name aborts the run through
// qFatal(), so callers may trigger the result without a null check.
QAction* TestRichTextEditor::action(RichTextEditor& e, const char* name)
{
    auto* a = e.findChild<QAction*>(QLatin1String(name));
    if (!a)
        qFatal("no action %s", name);
    return a;
}

// Puts the anchor at `from` and the caret at `to`; equal values give a bare caret without a
// selection. Positions count characters of the whole document, and the end of a paragraph counts
// as one.
void TestRichTextEditor::select(RichTextEditor& e, int from, int to)
{
    QTextCursor c(e.document());
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    e.textEdit()->setTextCursor(c);
}

// The format of the character after `position`.
QTextCharFormat TestRichTextEditor::formatAt(RichTextEditor& e, int position)
{
    QTextCursor c(e.document());
    // QTextCursor::charFormat() describes the character before the cursor, hence the step of one:
    // for position 0 the cursor stands at 1 and reads character 0.
    c.setPosition(position + 1);
    return c.charFormat();
}

// Looks only at the direct children of the root frame, so a table nested in another frame is not
// found. Returns null when there is none, which tableCommands() uses to see that the table is
// gone.
QTextTable* TestRichTextEditor::firstTable(RichTextEditor& e)
{
    const QList<QTextFrame*> frames = e.document()->rootFrame()->childFrames();
    for (QTextFrame* frame : frames) {
        if (auto* table = qobject_cast<QTextTable*>(frame))
            return table;
    }
    return nullptr;
}

// The document must already hold a table. One and the same cell gives a bare caret inside it,
// while two different cells give a rectangular cell selection: (0,0) to (1,2) covers two rows of
// three cells.
void TestRichTextEditor::selectCells(RichTextEditor& e, int r1, int c1, int r2, int c2)
{
    QTextTable* table = firstTable(e);
    QTextCursor c(e.document());
    c.setPosition(table->cellAt(r1, c1).firstPosition());
    if (r1 != r2 || c1 != c2)
        c.setPosition(table->cellAt(r2, c2).lastPosition(), QTextCursor::KeepAnchor);
    e.textEdit()->setTextCursor(c);
}

// The suffix of `name` decides the file format, since save() is given none. The returned path lies
// in the test's own folder and is ready for Prompt::queueFile().
QString TestRichTextEditor::writePicture(const QString& name, QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    const QString path = m_dir->filePath(name);
    if (!image.save(path))
        qFatal("cannot write picture");
    return path;
}

void TestRichTextEditor::toolsFollowTheCaret()
{
    RichTextEditor e;
    // An installed family is needed for the font box to find and show it; the name therefore
    // depends on the machine and is not written into the test.
    const QString family = QFontDatabase::families().value(0);
    QVERIFY(!family.isEmpty());
    QTextCursor c(e.document());
    QTextCharFormat strong;
    strong.setFontFamilies({family});
    strong.setFontPointSize(14);
    strong.setFontWeight(QFont::Bold);
    strong.setFontUnderline(true);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    c.setBlockFormat(centred);
    c.insertText(QStringLiteral("标题文字"), strong);
    // Explicit empty formats keep the second paragraph from inheriting the centring, the spacing
    // and the bold type of the heading.
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    c.insertText(QStringLiteral("正文"));

    auto* size = e.findChild<QComboBox*>(QStringLiteral("cmbFontSize"));
    auto* font = e.findChild<QFontComboBox*>(QStringLiteral("cmbFont"));
    QVERIFY(size && font);
    // A bare caret in the middle of the heading; moving it there is all that makes the tools
    // update.
    select(e, 2, 2);
    QCOMPARE(size->currentText(), QStringLiteral("14"));
    QCOMPARE(font->currentFont().family(), family);
    QVERIFY(action(e, "actBold")->isChecked());
    QVERIFY(!action(e, "actItalic")->isChecked());
    QVERIFY(action(e, "actUnderline")->isChecked());
    QVERIFY(action(e, "actAlignCenter")->isChecked());
    QVERIFY(action(e, "actSpacing150")->isChecked());

    // The heading fills positions 0 to 3 and its paragraph end is 4, so the body text starts at 5
    // and 7 is the end of the document. No size or family was set there, so the boxes must show
    // the editor's own defaults.
    select(e, 7, 7); // in "正文": the base style
    QCOMPARE(size->currentText(), QStringLiteral("12"));
    QCOMPARE(font->currentText(), QStringLiteral("宋体"));
    QVERIFY(!action(e, "actBold")->isChecked());
    QVERIFY(!action(e, "actUnderline")->isChecked());
    QVERIFY(action(e, "actAlignLeft")->isChecked());
    QVERIFY(!action(e, "actAlignCenter")->isChecked());
    QVERIFY(action(e, "actSpacing100")->isChecked());
}

// Text that is not a whole number falls back to 10 and is not rounded or ignored: "12.5" gives 10,
// not 12 or 13.
void TestRichTextEditor::sizeBoxRules_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("leaveBox"); // finish by leaving the box instead of Enter
    QTest::addColumn<double>("expected");
    QTest::newRow("whole number") << "13" << false << 13.0;
    QTest::newRow("not a number") << "abc" << false << 10.0;
    QTest::newRow("fraction") << "12.5" << false << 10.0;
    QTest::newRow("empty") << "" << false << 10.0;
    QTest::newRow("left the box") << "22" << true << 22.0;
}

void TestRichTextEditor::sizeBoxRules()
{
    QFETCH(QString, typed);
    QFETCH(bool, leaveBox);
    QFETCH(double, expected);
    RichTextEditor e;
    e.show();
    // The window has to be active, or the focus changes that commit the "left the box" row would
    // not reach the size box.
    QVERIFY(QTest::qWaitForWindowActive(&e));
    e.textEdit()->setPlainText(QStringLiteral("拍卖公告"));
    select(e, 0, 4);
    QLineEdit* line = e.findChild<QComboBox*>(QStringLiteral("cmbFontSize"))->lineEdit();
    line->setFocus();
    // The box already shows a size, so it is emptied first; otherwise the typed digits would be
    // added to it. In the "empty" row nothing is typed afterwards and Enter commits the empty box.
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Delete);
    QTest::keyClicks(line, typed);
    // A size of 0 is what Qt returns while the property is not set at all.
    QCOMPARE(formatAt(e, 1).fontPointSize(), 0.0); // nothing applied while typing
    if (leaveBox)
        e.textEdit()->setFocus();
    else
        QTest::keyClick(line, Qt::Key_Return);
    // Two characters are checked, because the selection of all four must survive the focus moving
    // to the box and back.
    QCOMPARE(formatAt(e, 1).fontPointSize(), expected);
    QCOMPARE(formatAt(e, 3).fontPointSize(), expected);
}

void TestRichTextEditor::characterTools()
{
    RichTextEditor e;
    e.textEdit()->setPlainText(QStringLiteral("成交确认书"));
    select(e, 0, 2);
    action(e, "actBold")->trigger();
    QCOMPARE(formatAt(e, 0).fontWeight(), int(QFont::Bold));
    // Tests for the property and not for its value, as an unset weight and an explicit normal
    // weight would both look normal.
    QVERIFY(!formatAt(e, 3).hasProperty(QTextFormat::FontWeight)); // outside the selection
    QVERIFY(action(e, "actBold")->isChecked());
    action(e, "actBold")->trigger();
    // Switching bold off leaves an explicit normal weight behind; it does not remove the property.
    QCOMPARE(formatAt(e, 0).fontWeight(), int(QFont::Normal));

    // The font dialog starts from the current style and applies family, size and style.
    const QString family = QFontDatabase::families().value(0);
    QFont chosen(family);
    chosen.setPointSize(20);
    chosen.setItalic(true);
    chosen.setBold(true);
    // trigger() runs the whole command before it returns, so the answer must be waiting in the
    // queue beforehand.
    Prompt::queueFont(chosen);
    action(e, "actFont")->trigger();
    const QTextCharFormat f = formatAt(e, 1);
    QCOMPARE(f.fontFamilies().toStringList(), QStringList{family});
    QCOMPARE(f.fontPointSize(), 20.0);
    QVERIFY(f.fontItalic());
    QCOMPARE(f.fontWeight(), int(QFont::Bold));
    QVERIFY(action(e, "actItalic")->isChecked());
    Prompt::queueFont(QFont(), false); // cancelled
    action(e, "actFont")->trigger();
    QCOMPARE(formatAt(e, 1).fontPointSize(), 20.0);

    Prompt::queueColor(QColor(0, 0x80, 0));
    action(e, "actTextColor")->trigger();
    QCOMPARE(formatAt(e, 1).foreground().color(), QColor(0, 0x80, 0));
    Prompt::queueColor(QColor()); // cancelled
    action(e, "actTextColor")->trigger();
    QCOMPARE(formatAt(e, 1).foreground().color(), QColor(0, 0x80, 0));

    auto* font = e.findChild<QFontComboBox*>(QStringLiteral("cmbFont"));
    // With a single family installed this falls back to `family`, and the last check then compares
    // against the font already applied.
    const QString other = QFontDatabase::families().value(1, family);
    font->setCurrentIndex(font->findText(other));
    // Qt sends textActivated only when the user picks an entry, not when setCurrentIndex() is
    // called from code, so the signal is emitted by hand.
    emit font->textActivated(other);
    QCOMPARE(formatAt(e, 0).fontFamilies().toStringList(), QStringList{other});
}

void TestRichTextEditor::alignmentAndIndent()
{
    RichTextEditor e;
    e.textEdit()->setPlainText(QStringLiteral("第一段\n第二段\n第三段"));
    // Gives the second paragraph a left margin that is not a multiple of the step of 20, so that
    // the upper limit is met in the middle of a step.
    QTextCursor(e.document()->findBlockByNumber(1)).mergeBlockFormat([] {
        QTextBlockFormat f;
        f.setLeftMargin(190);
        return f;
    }());
    // The first paragraph takes positions 0 to 2 and its end is 3, so 5 lies inside the second
    // one. A partly selected paragraph is still changed as a whole.
    select(e, 0, 5); // first two paragraphs

    action(e, "actAlignCenter")->trigger();
    // The mask removes vertical alignment bits, which share the same flags value and would upset
    // the comparison.
    QCOMPARE(e.document()->findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    action(e, "actAlignCenter")->trigger(); // one of the four always stays down
    QVERIFY(action(e, "actAlignCenter")->isChecked());
    action(e, "actAlignJustify")->trigger();
    QVERIFY(action(e, "actAlignJustify")->isChecked());
    QVERIFY(!action(e, "actAlignCenter")->isChecked());
    QCOMPARE(e.document()->findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    // The third paragraph lies outside the selection. Qt reports left for a paragraph without an
    // alignment of its own.
    QCOMPARE(e.document()->findBlockByNumber(2).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

    const auto indent = [&e](int block) { return e.document()->findBlockByNumber(block).blockFormat().leftMargin(); };
    action(e, "actIndentMore")->trigger();
    QCOMPARE(indent(0), 20.0);
    QCOMPARE(indent(1), 200.0); // 190 + 20 stops at 200
    QCOMPARE(indent(2), 0.0);
    // From 20, eleven more steps would reach 240; the margin has to stop at 200.
    for (int i = 0; i < 11; ++i)
        action(e, "actIndentMore")->trigger();
    QCOMPARE(indent(0), 200.0);
    // Ten steps of 20 bring 200 down to 0, and the eleventh must not make the margin negative.
    for (int i = 0; i < 11; ++i)
        action(e, "actIndentLess")->trigger();
    QCOMPARE(indent(0), 0.0);
    QCOMPARE(indent(1), 0.0);
}

void TestRichTextEditor::pageBreak()
{
    RichTextEditor e;
    QCOMPARE(action(e, "actPageBreak")->toolTip(), QStringLiteral("插入分页符号"));
    e.textEdit()->setPlainText(QStringLiteral("第一页第二页"));
    // The policy is a set of flags, so the bit for a break before the paragraph is masked out and
    // not compared with the whole value.
    const auto breaksBefore = [&e](int block) {
        return bool(e.document()->findBlockByNumber(block).blockFormat().pageBreakPolicy() &
                    QTextFormat::PageBreak_AlwaysBefore);
    };
    // The caret stands between the two halves of a single paragraph. The command must split it and
    // put the break on the second half.
    select(e, 3, 3);
    action(e, "actPageBreak")->trigger();
    QCOMPARE(e.document()->blockCount(), 2);
    QCOMPARE(e.document()->findBlockByNumber(1).text(), QStringLiteral("第二页"));
    QVERIFY(!breaksBefore(0));
    QVERIFY(breaksBefore(1));

    // At the start of a later paragraph that paragraph is moved, no empty one is added.
    e.textEdit()->setPlainText(QStringLiteral("甲\n乙"));
    // The first character is at 0 and the paragraph end at 1, so 2 is the very start of the second
    // paragraph.
    select(e, 2, 2);
    action(e, "actPageBreak")->trigger();
    QCOMPARE(e.document()->blockCount(), 2);
    QVERIFY(breaksBefore(1));
    // A single undo has to take the break back, so the command must form one step of the undo
    // history.
    e.textEdit()->undo();
    QVERIFY(!breaksBefore(1));
}

void TestRichTextEditor::pasteFollowsMode_data()
{
    QTest::addColumn<bool>("letter");
    QTest::newRow("template keeps formatting") << false;
    QTest::newRow("letter pastes plain text") << true;
}

// Runs the same paste in both modes. The clipboard offers HTML and plain text together, so it is
// the editor's mode that decides which formatting arrives.
void TestRichTextEditor::pasteFollowsMode()
{
    QFETCH(bool, letter);
    RichTextEditor e(letter ? RichTextEditor::Mode::Letter : RichTextEditor::Mode::Template);
    e.textEdit()->setPlainText(QStringLiteral("前后"));
    select(e, 1, 1);
    // Gives the caret a style of its own, so that the letter case can tell the base style from the
    // style at the insertion point.
    e.textEdit()->setCurrentCharFormat([] {
        QTextCharFormat italic;
        italic.setFontItalic(true);
        return italic;
    }());
    auto* mime = new QMimeData;
    mime->setHtml(QStringLiteral("<span style=\"font-weight:700; color:#ff0000; font-size:20pt\">粘贴</span>"));
    mime->setText(QStringLiteral("粘贴"));
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(mime);
    action(e, "actPaste")->trigger();

    QCOMPARE(e.document()->toPlainText(), QStringLiteral("前粘贴后"));
    const QTextCharFormat f = formatAt(e, 1);
    // Comparing two truth values covers both modes in one line: bold must be present for a
    // template and absent for a letter.
    QCOMPARE(f.fontWeight() == QFont::Bold, !letter);
    QCOMPARE(f.foreground().color() == QColor(Qt::red), !letter);
    if (letter) {
        QVERIFY(!f.fontItalic()); // not even the caret's style: the base style
        // The pasted text may carry no size of its own; resolving against the document's default
        // font gives the size that is really shown.
        QCOMPARE(f.font().resolve(e.document()->defaultFont()).pointSize(), 12);
    }
}

void TestRichTextEditor::picturesAndBackground()
{
    RichTextEditor e;
    e.textEdit()->setPlainText(QStringLiteral("图"));
    select(e, 1, 1);
    Prompt::queueFile(writePicture(QStringLiteral("logo.png"), {30, 20}, Qt::blue));
    action(e, "actInsertPicture")->trigger();
    // The text before it is one character long, so the picture is the character at position 1.
    const QTextCharFormat picture = formatAt(e, 1);
    QVERIFY(picture.isImageFormat());
    // The picture is embedded as a data URI, which keeps the document independent of the file it
    // came from.
    QVERIFY(picture.toImageFormat().name().startsWith(QStringLiteral("data:image/png;base64,")));

    // The suffix promises a JPEG but the content is text, so the failure has to come from reading
    // the file and not from its name.
    const QString notPicture = m_dir->filePath(QStringLiteral("note.jpg"));
    QFile f(notPicture);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    Prompt::queueFile(notPicture);
    action(e, "actInsertPicture")->trigger();
    QCOMPARE(Prompt::lastText(), QStringLiteral("不能读取图片文件：") + notPicture);
    QCOMPARE(Prompt::shown().constLast().title, QStringLiteral("错误"));
    QCOMPARE(e.document()->characterCount(), 3); // "图", the picture and the end of the text

    Prompt::queueColor(QColor(0xff, 0xfa, 0xe8));
    action(e, "actBackColor")->trigger();
    QCOMPARE(RichDocument::backgroundColor(*e.document()), QColor(0xff, 0xfa, 0xe8));
    Prompt::queueFile(writePicture(QStringLiteral("back.png"), {16, 16}, Qt::yellow));
    action(e, "actBackPicture")->trigger();
    QVERIFY(RichDocument::hasBackgroundPicture(*e.document()));
    QVERIFY(e.isModified());

    // A letter's background colour does nothing.
    RichTextEditor letter(RichTextEditor::Mode::Letter);
    QVERIFY(!action(letter, "actBackColor")->isEnabled());
    Prompt::queueColor(Qt::red);
    // A disabled action ignores trigger(), so the method is called directly to show that it
    // refuses by itself, even with a colour waiting in the queue.
    letter.chooseBackgroundColor();
    QVERIFY(!RichDocument::backgroundColor(*letter.document()).isValid());
}

void TestRichTextEditor::lineSpacingAndFormatReset()
{
    RichTextEditor e;
    e.textEdit()->setPlainText(QStringLiteral("甲乙丙\n丁"));
    // Three characters, a paragraph end and one more character: 0 to 5 takes in both paragraphs.
    // The checks below look at one and then the other.
    select(e, 0, 5);
    action(e, "actSpacing150")->trigger();
    QCOMPARE(e.document()->findBlockByNumber(1).blockFormat().lineHeight(), 150.0);
    action(e, "actSpacing200")->trigger();
    QCOMPARE(e.document()->firstBlock().blockFormat().lineHeight(), 200.0);
    action(e, "actSpacing100")->trigger();
    // Going back to 100 stores Qt's single height and not a proportional height of 100.
    QCOMPARE(e.document()->firstBlock().blockFormat().lineHeightType(), int(QTextBlockFormat::SingleHeight));

    // Reset gives the selected text the base style; a picture in it stays a picture.
    select(e, 1, 1);
    Prompt::queueFile(writePicture(QStringLiteral("p.png"), {10, 10}, Qt::green));
    action(e, "actInsertPicture")->trigger();
    // With the picture inserted at position 1 the first paragraph holds four characters: text,
    // picture, text, text. All four get the loud style.
    select(e, 0, 4);
    QTextCharFormat loud;
    loud.setFontWeight(QFont::Bold);
    loud.setForeground(Qt::red);
    loud.setFontPointSize(30);
    e.textEdit()->mergeCurrentCharFormat(loud);
    // Ends one character earlier, so the last character of the paragraph must keep its 30 points.
    select(e, 0, 3);
    action(e, "actResetFormat")->trigger();
    QVERIFY(!formatAt(e, 0).hasProperty(QTextFormat::FontWeight));
    QVERIFY(!formatAt(e, 0).hasProperty(QTextFormat::FontPointSize));
    // No brush means that the foreground is unset, so the text follows the default colour again;
    // an explicit black would fail here.
    QCOMPARE(formatAt(e, 0).foreground().style(), Qt::NoBrush);
    QVERIFY(formatAt(e, 1).isImageFormat());
    QCOMPARE(formatAt(e, 3).fontPointSize(), 30.0); // after the selection
}

void TestRichTextEditor::tableCommands()
{
    RichTextEditor letter(RichTextEditor::Mode::Letter);
    // The caller owns the returned menu, while its actions belong to the editor. The menu is
    // declared after the editor and is therefore destroyed first.
    std::unique_ptr<QMenu> letterMenu(letter.createContextMenu());
    QVERIFY(!letterMenu->actions().contains(action(letter, "actInsertTable")));
    QVERIFY(letterMenu->actions().contains(action(letter, "actResetFormat")));

    RichTextEditor e;
    std::unique_ptr<QMenu> menu(e.createContextMenu());
    QVERIFY(menu->actions().contains(action(e, "actInsertTable")));
    QVERIFY(!action(e, "actMergeCells")->isEnabled()); // not in a table
    QCOMPARE(menu->findChild<QMenu*>(QStringLiteral("mnuTableSplit"))->title(), QStringLiteral("撤分单元格"));

    action(e, "actInsertTable")->trigger();
    QTextTable* table = firstTable(e);
    QVERIFY(table);
    QCOMPARE(table->rows(), 10);
    QCOMPARE(table->columns(), 6);
    // The caret has to land inside the new table, because the table commands work on the cell it
    // stands in.
    QCOMPARE(e.textEdit()->textCursor().currentTable(), table);

    selectCells(e, 0, 0, 1, 1);
    QVERIFY(action(e, "actMergeCells")->isEnabled());
    action(e, "actMergeCells")->trigger();
    QCOMPARE(table->cellAt(0, 0).rowSpan(), 2);
    QCOMPARE(table->cellAt(0, 0).columnSpan(), 2);

    // The callback captures both variables by reference, so the test can empty the record and
    // change the answer between commands without installing it again.
    QStringList asked;
    QString answer = QStringLiteral("3");
    RichTextEditor::setTextPrompt([&](QWidget*, const QString& title, const QString& label, const QString& def) {
        asked << title << label << def;
        return answer;
    });
    // A bare caret in a cell outside the merged block. Splitting it into 3 columns adds two to the
    // table, so 6 become 8.
    selectCells(e, 2, 2, 2, 2);
    action(e, "actSplitVertical")->trigger();
    QCOMPARE(asked, (QStringList{QStringLiteral("垂直方向撤分"), QStringLiteral("列数（左右选择的单元格）:"),
                                 QStringLiteral("2")}));
    QCOMPARE(table->columns(), 8);
    asked.clear();
    // A null string stands for the cancelled prompt. The question is still recorded, but the row
    // count stays at 10.
    answer = QString(); // cancelled
    action(e, "actSplitHorizontal")->trigger();
    QCOMPARE(asked.value(0), QStringLiteral("水平方向撤分"));
    QCOMPARE(asked.value(1), QStringLiteral("行数（左右选择的单元格）:"));
    QCOMPARE(table->rows(), 10);

    // Cell (0,0) still spans two rows and two columns from the merge above; unmerging brings it
    // back to one.
    selectCells(e, 0, 0, 0, 0);
    action(e, "actUnmergeBoth")->trigger();
    QCOMPARE(table->cellAt(0, 0).rowSpan(), 1);
    action(e, "actInsertRowAbove")->trigger();
    QCOMPARE(table->rows(), 11);
    action(e, "actTableProperties")->trigger();
    QCOMPARE(table->format().borderBrush().color(), QColor(Qt::red));

    // Selecting the first column from top to bottom touches every row, so deleting rows removes
    // the table itself. `table` no longer points to a live object after this, which is why
    // firstTable() is asked again.
    selectCells(e, 0, 0, table->rows() - 1, 0);
    action(e, "actDeleteRows")->trigger();
    QVERIFY(!firstTable(e));
}

// Builds one document with character styles, a page break, a picture, merged cells and a
// background, then checks that toBlob() and loadBlob() carry it into a second editor unchanged.
void TestRichTextEditor::editedDocumentRoundTrips()
{
    RichTextEditor e;
    QTextEdit* edit = e.textEdit();
    edit->insertPlainText(QStringLiteral("拍卖成交确认书"));
    select(e, 0, 7);
    action(e, "actBold")->trigger();
    e.applyFontSize(18);
    action(e, "actAlignCenter")->trigger();
    action(e, "actSpacing150")->trigger();
    select(e, 7, 7);
    action(e, "actPageBreak")->trigger();
    // Drops the bold 18 point style at the caret, which the text typed on the new page would
    // otherwise continue.
    edit->setCurrentCharFormat(QTextCharFormat());
    edit->insertPlainText(QStringLiteral("竞得人："));
    Prompt::queueFile(writePicture(QStringLiteral("seal.png"), {24, 24}, Qt::red));
    action(e, "actInsertPicture")->trigger();
    action(e, "actInsertTable")->trigger();
    // Two rows by three columns; the column span of 3 is looked for again in the loaded copy.
    selectCells(e, 0, 0, 1, 2);
    action(e, "actMergeCells")->trigger();
    edit->insertPlainText(QStringLiteral("合并"));
    Prompt::queueColor(QColor(0xf0, 0xff, 0xf0));
    action(e, "actBackColor")->trigger();

    const QByteArray blob = e.toBlob();
    RichTextEditor other;
    // The second editor starts with content, so the check also proves that loading replaces the
    // text and does not add to it.
    other.textEdit()->insertPlainText(QStringLiteral("旧的内容"));
    QVERIFY(other.loadBlob(blob));
    QCOMPARE(other.storedHtml(), e.storedHtml());
    QCOMPARE(other.textEdit()->textCursor().position(), 0); // opens at its top, not its end
    QVERIFY(!other.isModified());
    // Undo must not bring back the content that was there before the load.
    QVERIFY(!other.document()->isUndoAvailable());
    QCOMPARE(firstTable(other)->cellAt(0, 0).columnSpan(), 3);

    // A cut blob is not reported as a failure: loadBlob() returns true and leaves an empty
    // document.
    QVERIFY(other.loadBlob(blob.left(100))); // too short to be a document: empty
    QVERIFY(other.document()->isEmpty());
}

void TestRichTextEditor::fileCommands()
{
    RichTextEditor e;
    e.textEdit()->setHtml(QStringLiteral("<p><b>模板</b>内容</p>"));
    const QString saved = m_dir->filePath(QStringLiteral("模板.rvf"));
    Prompt::queueFile(saved);
    // The suffix of the chosen file selects the format: the same command writes an .rvf file here
    // and real RTF further down.
    action(e, "actSaveAs")->trigger();
    QVERIFY(QFile::exists(saved));

    RichTextEditor other;
    other.textEdit()->setPlainText(QStringLiteral("旧"));
    Prompt::queueFile(saved);
    action(other, "actImport")->trigger();
    QCOMPARE(other.storedHtml(), e.storedHtml());
    // Unlike loadBlob(), an import leaves the document marked as modified.
    QVERIFY(other.isModified());

    // An HTML page brings the pictures lying next to it into the document.
    writePicture(QStringLiteral("pic.png"), {12, 8}, Qt::blue);
    const QString page = m_dir->filePath(QStringLiteral("page.htm"));
    QFile html(page);
    QVERIFY(html.open(QIODevice::WriteOnly));
    html.write("<html><body><p>\xE5\x9B\xBE\xE7\x89\x87<img src=\"pic.png\"></p><p>padding padding padding padding "
               "padding padding</p></body></html>");
    html.close();
    Prompt::queueFile(page);
    action(other, "actImport")->trigger();
    QVERIFY(other.storedHtml().contains(QStringLiteral("<img src=\"data:image/png;base64,")));
    QVERIFY(!other.storedHtml().contains(QStringLiteral("pic.png")));

    const QString text = m_dir->filePath(QStringLiteral("letter.txt"));
    QFile txt(text);
    QVERIFY(txt.open(QIODevice::WriteOnly));
    // Written in GB18030 and not in UTF-8, so the import has to recognise the encoding for the
    // text to come out right.
    txt.write(encodeGb18030(QStringLiteral("国标文本")));
    txt.close();
    Prompt::queueFile(text);
    action(other, "actImport")->trigger();
    QCOMPARE(other.document()->toPlainText(), QStringLiteral("国标文本"));

    const QString binary = m_dir->filePath(QStringLiteral("old.rvf"));
    QFile old(binary);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // Has the same suffix as the file that imported well above, so it is the content that must be
    // rejected.
    old.write(QByteArray(300, '\x02'));
    old.close();
    Prompt::queueFile(binary);
    action(other, "actImport")->trigger();
    QCOMPARE(Prompt::lastText(), QStringLiteral("不能读取文件：") + binary);
    QCOMPARE(other.document()->toPlainText(), QStringLiteral("国标文本")); // left as it was

    Prompt::queueFile(m_dir->filePath(QStringLiteral("公告.odt")));
    action(e, "actExportDoc")->trigger();
    QFile odt(m_dir->filePath(QStringLiteral("公告.odt")));
    QVERIFY(odt.open(QIODevice::ReadOnly));
    // An ODF text is a ZIP package, and those begin with these two letters.
    QVERIFY(odt.read(2) == "PK");

    // Word and RTF go through LibreOffice (scripts/install-deps installs it), and RTF comes back in.
    QVERIFY2(OfficeConvert::available(), "LibreOffice Writer is not installed (scripts/install-deps)");
    Prompt::queueFile(m_dir->filePath(QStringLiteral("公告.doc")));
    action(e, "actExportDoc")->trigger();
    QFile doc(m_dir->filePath(QStringLiteral("公告.doc")));
    QVERIFY(doc.open(QIODevice::ReadOnly));
    QCOMPARE(doc.read(4), QByteArray("\xD0\xCF\x11\xE0", 4)); // a Word 97 compound file
    const QString rtf = m_dir->filePath(QStringLiteral("公告.rtf"));
    Prompt::queueFile(rtf);
    action(e, "actSaveAs")->trigger();
    QFile rtfFile(rtf);
    QVERIFY(rtfFile.open(QIODevice::ReadOnly));
    QVERIFY(rtfFile.read(5) == "{\\rtf");
    // Closed before the import opens the same file again.
    rtfFile.close();
    RichTextEditor back;
    Prompt::queueFile(rtf);
    action(back, "actImport")->trigger();
    // The first four characters are the whole text of the source document. contains() leaves room
    // for anything the conversion adds around them.
    QVERIFY2(back.document()->toPlainText().contains(e.document()->toPlainText().left(4)),
             qPrintable(back.document()->toPlainText()));
}

// Renders the editor as the clerk sees it; the picture, the table and the page background must
// all be on screen. With ARV_SCREENSHOT_DIR set the picture is kept there.
void TestRichTextEditor::editorShowsTableAndPicture()
{
    RichTextEditor e;
    e.resize(900, 560);
    e.show();
    // The window must be on screen before the content is built and grabbed, so that the layout
    // uses its real size.
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    QTextEdit* edit = e.textEdit();
    edit->insertPlainText(QStringLiteral("拍卖成交确认书"));
    select(e, 0, 7);
    action(e, "actBold")->trigger();
    e.applyFontSize(20);
    action(e, "actAlignCenter")->trigger();
    select(e, 7, 7);
    // Empty formats end the centred bold heading; a plain insertBlock() would carry them on.
    edit->textCursor().insertBlock(QTextBlockFormat(), QTextCharFormat());
    edit->insertPlainText(QStringLiteral("竞得人签章："));

    QImage seal(96, 64, QImage::Format_RGB32);
    // This exact colour is counted in the screenshot below, so it must not occur elsewhere in the
    // window in any quantity.
    seal.fill(QColor(0x20, 0x50, 0xc0));
    QPainter p(&seal);
    p.setPen(QPen(Qt::white, 3));
    p.drawEllipse(QRect(30, 14, 36, 36));
    // The painter has to let go of the image before it is saved.
    p.end();
    const QString sealPath = m_dir->filePath(QStringLiteral("seal.png"));
    QVERIFY(seal.save(sealPath));
    QVERIFY(e.insertImageFile(sealPath));
    // characterCount() includes the final paragraph end, so one less is the last position a caret
    // can take.
    select(e, e.document()->characterCount() - 1, e.document()->characterCount() - 1);
    action(e, "actPageBreak")->trigger();
    edit->insertPlainText(QStringLiteral("第二页：成交明细"));
    QTextCursor c = edit->textCursor();
    c.insertBlock();
    // textCursor() returns a copy, so the moved cursor is handed back for the table to go into the
    // new paragraph.
    edit->setTextCursor(c);
    action(e, "actInsertTable")->trigger();
    QTextTable* table = firstTable(e);
    const QStringList head{QStringLiteral("拍品编码"), QStringLiteral("拍品名称"), QStringLiteral("数量"),
                           QStringLiteral("单位"),     QStringLiteral("成交单价"), QStringLiteral("成交总价")};
    for (int col = 0; col < head.size(); ++col)
        table->cellAt(0, col).firstCursorPosition().insertText(head[col]);
    table->cellAt(1, 0).firstCursorPosition().insertText(QStringLiteral("A-001"));
    table->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("国有建设用地使用权"));
    selectCells(e, 2, 0, 3, 1);
    action(e, "actMergeCells")->trigger();
    table->cellAt(2, 0).firstCursorPosition().insertText(QStringLiteral("合并的单元格"));
    Prompt::queueColor(QColor(0xff, 0xfb, 0xea));
    action(e, "actBackColor")->trigger();
    // Takes the caret back to the heading, so that the view shows the first page with the picture.
    select(e, 2, 2);
    // Lets pending layout and scrolling finish before the window is grabbed.
    QApplication::processEvents();

    const QImage shot = e.grab().toImage();
    const QByteArray dir = qgetenv("ARV_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        shot.save(QString::fromLocal8Bit(dir) + QStringLiteral("/richtexteditor.png"));
    int sealPixels = 0;
    int backgroundPixels = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb px = shot.pixel(x, y);
            // The comparison adds 0 or 1, so only pixels of exactly this colour count; smoothed
            // edges do not.
            sealPixels += px == qRgb(0x20, 0x50, 0xc0);
            backgroundPixels += px == qRgb(0xff, 0xfb, 0xea);
        }
    }
    // The picture has 96 × 64 = 6144 pixels and more than 3072 must show, which leaves room for
    // the white ring.
    QVERIFY(sealPixels > 96 * 64 / 2);
    QVERIFY(backgroundPixels > 10000);
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestRichTextEditor)
#include "tst_richtexteditor.moc"
