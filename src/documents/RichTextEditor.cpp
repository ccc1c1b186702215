/*
 * A rich-text editor widget made of a text area, a tool bar and a set of named actions. The
 * constructor builds them in that order, because the actions connect to the text area and the tool
 * bar looks the actions up by object name. A formatting command fills a format with just the
 * properties it changes and merges it into the selection; updateTools() then reads the format at
 * the caret and sets the controls to match. The controls are wired to signals of user action, so
 * setting them from code does not apply the format again. The mode decides how text is pasted and
 * whether a background colour may be chosen.
 */
#include "documents/RichTextEditor.h"

#include "common/AppPaths.h"
#include "documents/RichTextDocument.h"
#include "documents/RichTextEditArea.h"
#include "documents/RichTextIcons.h"
#include "widgets/Prompt.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFile>
#include <QFontComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QStringList& fontSizes()
{
    static const QStringList sizes{
        QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"), QStringLiteral("11"),
        QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
        QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"), QStringLiteral("26"),
        QStringLiteral("28"), QStringLiteral("36"), QStringLiteral("48"), QStringLiteral("72")};
    return sizes;
}

// Label and patterns alternate, split by '|'. Both picture commands use this list.
QString pictureFilter()
{
    return QStringLiteral("图片文件(*.bmp;*.wmf;*.emf;*.ico;*.jpg)|*.bmp;*.wmf;*.emf;*.ico;*.jpg|All(*.*)|*.*");
}

// Left margin units: ten steps of 20 take a paragraph from 0 to the limit of 200.
constexpr int kIndentStep = 20;
constexpr int kIndentMax = 200;

} // namespace

RichTextEditor::RichTextEditor(Mode mode, QWidget* parent) : QWidget(parent), m_mode(mode)
{
    m_edit = new RichTextEditArea(this);
    m_edit->setObjectName(QStringLiteral("txtDocument"));
    m_edit->setContextMenuPolicy(Qt::CustomContextMenu);
    RichDocument::prepare(*m_edit->document());

    buildActions();
    buildToolBar();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_edit, 1);

    // Both signals are needed: moving the caret can change the paragraph format while the
    // character format stays the same, and a format can change without the caret moving.
    connect(m_edit, &QTextEdit::currentCharFormatChanged, this, &RichTextEditor::updateTools);
    connect(m_edit, &QTextEdit::cursorPositionChanged, this, &RichTextEditor::updateTools);
    connect(m_edit, &QTextEdit::selectionChanged, this, &RichTextEditor::updateCommandStates);
    connect(m_edit, &QWidget::customContextMenuRequested, this, &RichTextEditor::showContextMenu);
    // These connections belong to this document object. Content has to be loaded into it; giving
    // m_edit another document would leave them attached to the old one.
    connect(m_edit->document(), &QTextDocument::modificationChanged, this, &RichTextEditor::modificationChanged);
    connect(m_edit->document(), &QTextDocument::undoAvailable, this, &RichTextEditor::updateCommandStates);
    connect(m_edit->document(), &QTextDocument::redoAvailable, this, &RichTextEditor::updateCommandStates);
    // The mode is already stored, but its effects on pasting and on the colour action can be
    // applied only now that both exist.
    setMode(mode);
    updateTools();
}

RichTextEditor::~RichTextEditor() = default;

// May be called at any time to switch modes. Letters paste as plain text and have the background
// colour action disabled; templates accept rich text. The cast holds because the constructor
// creates m_edit as a RichTextEditArea.
void RichTextEditor::setMode(Mode mode)
{
    m_mode = mode;
    static_cast<RichTextEditArea*>(m_edit)->setPlainPaste(mode == Mode::Letter);
    m_edit->setAcceptRichText(mode == Mode::Template);
    if (auto* back = findChild<QAction*>(QStringLiteral("actBackColor")))
        back->setEnabled(mode == Mode::Template);
}

QTextDocument* RichTextEditor::document() const
{
    return m_edit->document();
}

// The action becomes a child of the editor under the given name, which is how the tool bar and
// updateTools() find it again, so a renamed action must be renamed there too. Pass nullptr as slot
// when the target takes an argument or belongs to another object; the caller then makes the
// connection.
QAction* RichTextEditor::makeAction(const char* name, const QString& text, void (RichTextEditor::*slot)())
{
    auto* action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    if (slot)
        connect(action, &QAction::triggered, this, slot);
    return action;
}

void RichTextEditor::buildActions()
{
    auto* bold = makeAction("actBold", QStringLiteral("粗体"), nullptr);
    auto* italic = makeAction("actItalic", QStringLiteral("斜体"), nullptr);
    auto* underline = makeAction("actUnderline", QStringLiteral("下划线"), nullptr);
    for (QAction* a : {bold, italic, underline})
        a->setCheckable(true);
    // These slots take the new checked state, which does not fit the parameterless slot of
    // makeAction(). The signal is triggered and not toggled: setChecked() in updateTools() does
    // not emit it, so following the caret does not change the text.
    connect(bold, &QAction::triggered, this, &RichTextEditor::setBold);
    connect(italic, &QAction::triggered, this, &RichTextEditor::setItalic);
    connect(underline, &QAction::triggered, this, &RichTextEditor::setUnderline);
    // The shortcuts work wherever the focus is inside this editor, and only there.
    bold->setShortcut(QKeySequence::Bold);
    italic->setShortcut(QKeySequence::Italic);
    underline->setShortcut(QKeySequence::Underline);
    for (QAction* a : {bold, italic, underline}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }
    bold->setIcon(richTextIcon(RichTextGlyph::Bold));
    italic->setIcon(richTextIcon(RichTextGlyph::Italic));
    underline->setIcon(richTextIcon(RichTextGlyph::Underline));
    makeAction("actFont", QStringLiteral("字体"), &RichTextEditor::chooseFont)
        ->setIcon(richTextIcon(RichTextGlyph::Font));
    makeAction("actTextColor", QStringLiteral("文本颜色"), &RichTextEditor::chooseTextColor)
        ->setIcon(richTextIcon(RichTextGlyph::TextColor, Qt::black));
    // Remembers the colour painted into the icon, so updateTools() can tell when a new icon is
    // due.
    m_shownTextColor = Qt::black;

    m_alignGroup = new QActionGroup(this);
    // Checking one alignment unchecks the others, so updateTools() has to set just the one that
    // applies.
    m_alignGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    const struct
    {
        const char* name;
        const char* text;
        void (RichTextEditor::*slot)();
        RichTextGlyph glyph;
    } aligns[] = {
        {"actAlignLeft", "左停靠", &RichTextEditor::alignLeft, RichTextGlyph::AlignLeft},
        {"actAlignCenter", "居中", &RichTextEditor::alignCenter, RichTextGlyph::AlignCenter},
        {"actAlignRight", "右停靠", &RichTextEditor::alignRight, RichTextGlyph::AlignRight},
        {"actAlignJustify", "两端对齐", &RichTextEditor::alignJustify, RichTextGlyph::AlignJustify},
    };
    for (const auto& a : aligns) {
        QAction* action = makeAction(a.name, QString::fromUtf8(a.text), a.slot);
        action->setCheckable(true);
        action->setIcon(richTextIcon(a.glyph));
        m_alignGroup->addAction(action);
    }

    makeAction("actIndentMore", QStringLiteral("增加缩进量"), &RichTextEditor::increaseIndent)
        ->setIcon(richTextIcon(RichTextGlyph::IndentMore));
    makeAction("actIndentLess", QStringLiteral("减少缩进量"), &RichTextEditor::decreaseIndent)
        ->setIcon(richTextIcon(RichTextGlyph::IndentLess));
    makeAction("actPageBreak", QStringLiteral("--"), &RichTextEditor::insertPageBreak)
        ->setToolTip(QStringLiteral("插入分页符号"));
    makeAction("actInsertPicture", QStringLiteral("插入图片"), &RichTextEditor::insertPicture)
        ->setIcon(richTextIcon(RichTextGlyph::Picture));
    makeAction("actBackPicture", QStringLiteral("背景图片"), &RichTextEditor::chooseBackgroundPicture)
        ->setIcon(richTextIcon(RichTextGlyph::BackPicture));
    makeAction("actBackColor", QStringLiteral("背景颜色"), &RichTextEditor::chooseBackgroundColor)
        ->setIcon(richTextIcon(RichTextGlyph::BackColor));

    // The editing commands go straight to the text area, which has slots for them.
    auto* undo = makeAction("actUndo", QStringLiteral("撤消"), nullptr);
    connect(undo, &QAction::triggered, m_edit, &QTextEdit::undo);
    auto* redo = makeAction("actRedo", QStringLiteral("恢复"), nullptr);
    connect(redo, &QAction::triggered, m_edit, &QTextEdit::redo);
    auto* cut = makeAction("actCut", QStringLiteral("剪切"), nullptr);
    connect(cut, &QAction::triggered, m_edit, &QTextEdit::cut);
    auto* copy = makeAction("actCopy", QStringLiteral("拷贝"), nullptr);
    connect(copy, &QAction::triggered, m_edit, &QTextEdit::copy);
    auto* paste = makeAction("actPaste", QStringLiteral("粘贴"), nullptr);
    connect(paste, &QAction::triggered, m_edit, &QTextEdit::paste);
    makeAction("actDelete", QStringLiteral("删除"), &RichTextEditor::deleteSelection);
    auto* all = makeAction("actSelectAll", QStringLiteral("全选"), nullptr);
    connect(all, &QAction::triggered, m_edit, &QTextEdit::selectAll);

    m_spacingGroup = new QActionGroup(this);
    // Unlike the alignments, none of these needs to be checked: a paragraph at 120 percent matches
    // no entry.
    m_spacingGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    const struct
    {
        const char* name;
        const char* text;
        int percent;
    } spacings[] = {
        {"actSpacing100", "单倍行距", 100}, {"actSpacing150", "1.5倍行距", 150}, {"actSpacing200", "双倍行距", 200}};
    for (const auto& s : spacings) {
        QAction* action = makeAction(s.name, QString::fromUtf8(s.text), nullptr);
        action->setCheckable(true);
        // Copied so that the lambda holds a value of its own; the table is gone when this function
        // returns.
        const int percent = s.percent;
        connect(action, &QAction::triggered, this, [this, percent] { setLineSpacing(percent); });
        m_spacingGroup->addAction(action);
    }
    makeAction("actResetFormat", QStringLiteral("格式复位"), &RichTextEditor::resetFormat);

    makeAction("actInsertTable", QStringLiteral("插入表格"), &RichTextEditor::insertTable);
    makeAction("actInsertRowAbove", QStringLiteral("上一行"), &RichTextEditor::insertRowAbove);
    makeAction("actInsertRowBelow", QStringLiteral("下一行"), &RichTextEditor::insertRowBelow);
    makeAction("actInsertColumnLeft", QStringLiteral("左一列"), &RichTextEditor::insertColumnLeft);
    makeAction("actInsertColumnRight", QStringLiteral("右一列"), &RichTextEditor::insertColumnRight);
    // The labels 行 and 列 appear again below for undoing merges. The object names are what tell the
    // actions apart.
    makeAction("actDeleteRows", QStringLiteral("行"), &RichTextEditor::deleteRows);
    makeAction("actDeleteColumns", QStringLiteral("列"), &RichTextEditor::deleteColumns);
    makeAction("actMergeCells", QStringLiteral("合并单元格"), &RichTextEditor::mergeCells);
    makeAction("actSplitVertical", QStringLiteral("垂直撤分"), &RichTextEditor::splitCellsVertically);
    makeAction("actSplitHorizontal", QStringLiteral("水平撤分"), &RichTextEditor::splitCellsHorizontally);
    makeAction("actUnmergeRows", QStringLiteral("行"), &RichTextEditor::unmergeRows);
    makeAction("actUnmergeColumns", QStringLiteral("列"), &RichTextEditor::unmergeColumns);
    makeAction("actUnmergeBoth", QStringLiteral("行以及列"), &RichTextEditor::unmergeBoth);
    makeAction("actTableProperties", QStringLiteral("表格属性"), &RichTextEditor::applyTableProperties);
    makeAction("actSaveAs", QStringLiteral("另存为.."), &RichTextEditor::saveAs);
    makeAction("actImport", QStringLiteral("从文件..导入"), &RichTextEditor::importFromFile);
    makeAction("actExportDoc", QStringLiteral("导出为Doc"), &RichTextEditor::exportDoc);
}

void RichTextEditor::buildToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("tbrFormat"));
    m_toolBar->setIconSize(QSize(20, 20));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);

    m_fontBox = new QFontComboBox(m_toolBar);
    m_fontBox->setObjectName(QStringLiteral("cmbFont"));
    m_fontBox->setToolTip(QStringLiteral("字体"));
    m_fontBox->setMinimumWidth(150);
    // textActivated comes from a choice by the user, not from setCurrentFont(), so updateTools()
    // can show a family without applying it.
    connect(m_fontBox, &QComboBox::textActivated, this, &RichTextEditor::applyFontFamily);

    m_sizeBox = new QComboBox(m_toolBar);
    m_sizeBox->setObjectName(QStringLiteral("cmbFontSize"));
    m_sizeBox->setToolTip(QStringLiteral("字体大小"));
    m_sizeBox->setEditable(true);
    // Without this a typed size such as 13 would be added to the list on Enter.
    m_sizeBox->setInsertPolicy(QComboBox::NoInsert);
    m_sizeBox->addItems(fontSizes());
    m_sizeBox->setMinimumContentsLength(3);
    // A typed size counts on Enter or when the box is left; a chosen item at once.
    connect(m_sizeBox->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { applyFontSizeText(m_sizeBox->currentText()); });
    // Enter hands the focus back to the text, so typing can go on there. It also lets
    // updateTools() write to the size box again, which it leaves alone while the box has the
    // focus.
    connect(m_sizeBox->lineEdit(), &QLineEdit::returnPressed, m_edit, [this] { m_edit->setFocus(); });
    connect(m_sizeBox, &QComboBox::textActivated, this, &RichTextEditor::applyFontSizeText);

    m_toolBar->addWidget(m_fontBox);
    m_toolBar->addWidget(m_sizeBox);
    // One row for each run of buttons, with a separator before it; unused places are nullptr and
    // are skipped. The names must be those given in buildActions(), because they are looked up as
    // children.
    const char* groups[][6] = {
        {"actBold", "actItalic", "actUnderline", "actFont", "actTextColor", nullptr},
        {"actAlignLeft", "actAlignCenter", "actAlignRight", "actAlignJustify", nullptr, nullptr},
        {"actIndentMore", "actIndentLess", "actPageBreak", nullptr, nullptr, nullptr},
        {"actInsertPicture", "actBackPicture", "actBackColor", nullptr, nullptr, nullptr},
    };
    for (const auto& group : groups) {
        m_toolBar->addSeparator();
        for (const char* name : group) {
            if (name)
                m_toolBar->addAction(findChild<QAction*>(QLatin1String(name)));
        }
    }
}

// --- character formatting ------------------------------------------------------------------

void RichTextEditor::mergeFormat(const QTextCharFormat& format)
{
    // With a selection the selection changes, otherwise what is typed next.
    m_edit->mergeCurrentCharFormat(format);
    updateTools();
}

void RichTextEditor::applyFontFamily(const QString& family)
{
    if (family.isEmpty())
        return;
    QTextCharFormat f;
    f.setFontFamilies(QStringList{family});
    mergeFormat(f);
}

// " 14 " gives 14. Text that is no whole number above zero, such as "", "0", "abc" or "10.5",
// falls back to 10.
void RichTextEditor::applyFontSizeText(const QString& text)
{
    bool ok = false;
    const int points = text.trimmed().toInt(&ok);
    applyFontSize(ok && points > 0 ? points : 10);
}

void RichTextEditor::applyFontSize(int points)
{
    QTextCharFormat f;
    // Keeps large input within range: 5000 becomes 1638.
    f.setFontPointSize(std::clamp(points, 1, 1638));
    mergeFormat(f);
}

// The format carries the weight alone, so merging it leaves family, size and colour in a mixed
// selection as they were. Italic and underline work the same way.
void RichTextEditor::setBold(bool on)
{
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeFormat(f);
}

void RichTextEditor::setItalic(bool on)
{
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeFormat(f);
}

void RichTextEditor::setUnderline(bool on)
{
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeFormat(f);
}

void RichTextEditor::chooseFont()
{
    // A character format may leave attributes unset. Resolving against the document's default font
    // fills those, so the dialog opens with the font that is seen on screen.
    const QFont current = m_edit->currentCharFormat().font().resolve(document()->defaultFont());
    bool ok = false;
    const QFont chosen = Prompt::font(this, current, &ok);
    if (!ok)
        return;
    // QFontDialog offers no colour; the colour stays as it is.
    QTextCharFormat f;
    f.setFontFamilies(QStringList{chosen.family()});
    // A font sized in pixels reports a point size of -1; the current size is kept then.
    f.setFontPointSize(chosen.pointSizeF() > 0 ? chosen.pointSizeF() : current.pointSizeF());
    f.setFontWeight(chosen.weight());
    f.setFontItalic(chosen.italic());
    f.setFontUnderline(chosen.underline());
    f.setFontStrikeOut(chosen.strikeOut());
    mergeFormat(f);
}

void RichTextEditor::chooseTextColor()
{
    const QBrush brush = m_edit->currentCharFormat().foreground();
    // No brush means the text has no colour of its own, which is treated as black here and in
    // updateTools().
    const QColor current = brush.style() == Qt::NoBrush ? QColor(Qt::black) : brush.color();
    bool ok = false;
    const QColor chosen = Prompt::color(this, current, &ok);
    if (!ok || !chosen.isValid())
        return;
    QTextCharFormat f;
    f.setForeground(chosen);
    mergeFormat(f);
}

void RichTextEditor::resetFormat()
{
    QTextCursor cursor = m_edit->textCursor();
    // With just a caret there is no text to change, so the plain format is set for what is typed
    // next.
    if (!cursor.hasSelection()) {
        m_edit->setCurrentCharFormat(QTextCharFormat());
        updateTools();
        return;
    }
    // Pictures keep their format (setting a text format on them would turn them into a blank).
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    // Each fragment is cut to the selection. Selecting 5 to 20 across text 0-10, a picture 10-11
    // and text 11-30 gives {5,10} and {11,20}. The ranges are gathered first because resetting a
    // format can regroup the fragments being walked.
    QList<std::pair<int, int>> ranges;
    for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from < to && !fragment.charFormat().isImageFormat())
                ranges.append({from, to});
        }
    }
    // The edit block makes the separate ranges one undo step.
    cursor.beginEditBlock();
    for (const auto& [from, to] : std::as_const(ranges)) {
        QTextCursor part(document());
        part.setPosition(from);
        part.setPosition(to, QTextCursor::KeepAnchor);
        part.setCharFormat(QTextCharFormat());
    }
    cursor.endEditBlock();
    updateTools();
}

void RichTextEditor::deleteSelection()
{
    m_edit->textCursor().removeSelectedText();
}

// --- paragraph formatting ------------------------------------------------------------------

void RichTextEditor::setAlignment(Qt::Alignment alignment)
{
    m_edit->setAlignment(alignment);
    updateTools();
}

void RichTextEditor::alignLeft()
{
    // AlignAbsolute asks for the physical left side; without it Qt would mirror left and right in
    // right-to-left text.
    setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
}

void RichTextEditor::alignCenter()
{
    setAlignment(Qt::AlignHCenter);
}

void RichTextEditor::alignRight()
{
    setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
}

void RichTextEditor::alignJustify()
{
    setAlignment(Qt::AlignJustify);
}

// Shifts the left margin of the paragraphs the selection touches, as one undo step. With no
// selection, start and end fall in the same paragraph and that one moves. A selection that ends at
// the very start of a paragraph includes it.
void RichTextEditor::changeIndent(int delta)
{
    QTextCursor cursor = m_edit->textCursor();
    const QTextBlock last = document()->findBlock(cursor.selectionEnd());
    cursor.beginEditBlock();
    for (QTextBlock b = document()->findBlock(cursor.selectionStart()); b.isValid(); b = b.next()) {
        QTextBlockFormat f;
        // The bounds hold whatever the margin was: 190 plus 20 gives 200, and 10 minus 20 gives 0.
        // Merging a format with nothing but the margin keeps alignment and line spacing.
        f.setLeftMargin(std::clamp(b.blockFormat().leftMargin() + delta, 0.0, double(kIndentMax)));
        QTextCursor(b).mergeBlockFormat(f);
        // Tested after the change, so that the last paragraph is shifted as well.
        if (b == last)
            break;
    }
    cursor.endEditBlock();
}

void RichTextEditor::increaseIndent()
{
    changeIndent(kIndentStep);
}

void RichTextEditor::decreaseIndent()
{
    changeIndent(-kIndentStep);
}

// Single spacing is stored as Qt's own single height and not as 100 percent. updateTools() reads a
// height that is not proportional as 100, so the two agree.
void RichTextEditor::setLineSpacing(int percent)
{
    QTextBlockFormat f;
    if (percent == 100)
        f.setLineHeight(0, QTextBlockFormat::SingleHeight);
    else
        f.setLineHeight(percent, QTextBlockFormat::ProportionalHeight);
    m_edit->textCursor().mergeBlockFormat(f);
    updateTools();
}

void RichTextEditor::insertPageBreak()
{
    QTextCursor cursor = m_edit->textCursor();
    cursor.beginEditBlock();
    // Drops the selection without deleting its text; otherwise inserting a block would replace the
    // selected words.
    cursor.clearSelection();
    // At the start of a paragraph that paragraph moves to the next page; elsewhere the paragraph
    // is cut at the caret and its rest goes there.
    if (!cursor.atBlockStart() || cursor.block() == document()->firstBlock())
        cursor.insertBlock();
    // A page break is a property of the paragraph and not a character in the text. The cursor now
    // stands in the paragraph that is to begin the page. At the very start of the document a block
    // was inserted too, so an empty paragraph stays in front of the break.
    QTextBlockFormat f;
    f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.mergeBlockFormat(f);
    cursor.endEditBlock();
    m_edit->setTextCursor(cursor);
}

// --- pictures and background ---------------------------------------------------------------

void RichTextEditor::insertPicture()
{
    const QString path = Prompt::openFile(this, QStringLiteral("插入图片"), QString(), pictureFilter());
    if (path.isEmpty())
        return;
    if (!insertImageFile(path))
        Prompt::critical(this, QStringLiteral("不能读取图片文件：") + path, QStringLiteral("错误"));
}

void RichTextEditor::chooseBackgroundPicture()
{
    const QString path = Prompt::openFile(this, QStringLiteral("选择背景文件"),
                                          Arv::appPath(QStringLiteral("BasicBackImg")), pictureFilter());
    if (path.isEmpty())
        return;
    QFile file(path);
    // Opening and decoding failures share one message. A picture that cannot be decoded leaves the
    // existing background in place.
    if (!file.open(QIODevice::ReadOnly) || !RichDocument::setBackgroundPicture(*document(), file.readAll())) {
        Prompt::critical(this, QStringLiteral("不能读取图片文件：") + path, QStringLiteral("错误"));
        return;
    }
    // Marks the document as changed, which is passed on through modificationChanged.
    document()->setModified(true);
}

void RichTextEditor::chooseBackgroundColor()
{
    // The action is disabled for letters; this also covers a direct call.
    if (m_mode == Mode::Letter)
        return;
    const QColor current = RichDocument::backgroundColor(*document());
    bool ok = false;
    // White is the starting point when there is no colour, which includes a document whose
    // background is a picture. Accepting a colour then replaces that picture, since both use the
    // same brush.
    const QColor chosen = Prompt::color(this, current.isValid() ? current : QColor(Qt::white), &ok);
    if (!ok || !chosen.isValid())
        return;
    RichDocument::setBackgroundColor(*document(), chosen);
    findChild<QAction*>(QStringLiteral("actBackColor"))->setIcon(richTextIcon(RichTextGlyph::BackColor, chosen));
    document()->setModified(true);
}

// --- the tools follow the caret ------------------------------------------------------------

void RichTextEditor::updateTools()
{
    // From here the state is read from the caret and written to the controls, with nothing going
    // back to the text. Attributes the format leaves unset come from the default font, so text
    // without a format of its own shows the base font.
    const QTextCharFormat format = m_edit->currentCharFormat();
    const QFont font = format.font().resolve(document()->defaultFont());
    m_fontBox->setCurrentFont(font);
    // A family this computer lacks (the base "宋体" on many) is still named as the document has it.
    if (m_fontBox->isEditable() && m_fontBox->currentText() != font.family())
        m_fontBox->setEditText(font.family());
    // While the user types in the box, its text is left alone. Sizes are shown as whole numbers,
    // so 10.5 appears as 11.
    if (!m_sizeBox->lineEdit()->hasFocus())
        m_sizeBox->setEditText(QString::number(qRound(font.pointSizeF())));
    // Weights above medium, demi-bold among them, count as bold.
    findChild<QAction*>(QStringLiteral("actBold"))->setChecked(font.weight() > QFont::Medium);
    findChild<QAction*>(QStringLiteral("actItalic"))->setChecked(font.italic());
    findChild<QAction*>(QStringLiteral("actUnderline"))->setChecked(font.underline());
    const QBrush brush = format.foreground();
    const QColor color = brush.style() == Qt::NoBrush ? QColor(Qt::black) : brush.color();
    // This method runs on caret moves, so the icon is painted again just when the colour differs.
    if (color != m_shownTextColor) {
        m_shownTextColor = color;
        findChild<QAction*>(QStringLiteral("actTextColor"))->setIcon(richTextIcon(RichTextGlyph::TextColor, color));
    }

    const QTextBlockFormat block = m_edit->textCursor().blockFormat();
    // Turns a logical alignment into the side seen on screen. In a right-to-left layout, a
    // paragraph aligned left without AlignAbsolute checks the right button.
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), block.alignment());
    // Left stands when none of the tests below applies.
    const char* alignName = "actAlignLeft";
    if (align & Qt::AlignHCenter)
        alignName = "actAlignCenter";
    else if (align & Qt::AlignRight)
        alignName = "actAlignRight";
    else if (align & Qt::AlignJustify)
        alignName = "actAlignJustify";
    findChild<QAction*>(QLatin1String(alignName))->setChecked(true);

    // Other kinds of line height, fixed ones for instance, are shown as single spacing.
    const bool proportional = block.lineHeightType() == QTextBlockFormat::ProportionalHeight;
    const int spacing = proportional ? qRound(block.lineHeight()) : 100;
    // Cleared first, because a spacing with no entry checks nothing afterwards and the old mark
    // would stay.
    for (QAction* a : m_spacingGroup->actions())
        a->setChecked(false);
    // The test admits just the values that have an action, so the lookup by name finds one: 150
    // leads to actSpacing150, while 120 leaves the three unchecked.
    if (spacing == 100 || spacing == 150 || spacing == 200)
        findChild<QAction*>(QStringLiteral("actSpacing") + QString::number(spacing))->setChecked(true);
    updateCommandStates();
}
