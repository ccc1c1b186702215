#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

class QAction;
class QActionGroup;
class QComboBox;
class QFontComboBox;
class QMenu;
class QTextCharFormat;
class QTextCursor;
class QTextDocument;
class QTextEdit;
class QToolBar;

// The one rich-text editor of the program: a tool bar over a text area, shared by the lot
// document editor, the document-template editor and the letter windows.
//
// Every command is a public slot and a QAction whose objectName is given below and whose text is
// the caption the clerk sees, so hosts place buttons of their own and tests drive the editor.
// The tool bar shows the formatting at the caret whenever it moves.
//
// Tool bar: cmbFont, cmbFontSize, actBold "粗体", actItalic "斜体", actUnderline "下划线",
// actFont "字体", actTextColor "文本颜色", actAlignLeft "左停靠", actAlignCenter "居中",
// actAlignRight "右停靠", actAlignJustify "两端对齐", actIndentMore "增加缩进量",
// actIndentLess "减少缩进量", actPageBreak "--" (hint "插入分页符号"), actInsertPicture "插入图片",
// actBackPicture "背景图片", actBackColor "背景颜色".
// Context menu: actUndo "撤消", actRedo "恢复", actCut "剪切", actCopy "拷贝", actPaste "粘贴",
// actDelete "删除", actSelectAll "全选", "行距" → actSpacing100 "单倍行距", actSpacing150 "1.5倍行距",
// actSpacing200 "双倍行距", actResetFormat "格式复位"; in template mode also actInsertTable "插入表格",
// "插入" → actInsertRowAbove "上一行", actInsertRowBelow "下一行", actInsertColumnLeft "左一列",
// actInsertColumnRight "右一列", "删除" → actDeleteRows "行", actDeleteColumns "列",
// actMergeCells "合并单元格", "撤分单元格" → actSplitVertical "垂直撤分", actSplitHorizontal "水平撤分",
// "取消合并" → actUnmergeRows "行", actUnmergeColumns "列", actUnmergeBoth "行以及列",
// actTableProperties "表格属性", actSaveAs "另存为..", actImport "从文件..导入".
// For the hosts' own buttons: actExportDoc "导出为Doc".
class RichTextEditor : public QWidget
{
    Q_OBJECT

public:
    // Template mode keeps the formatting of pasted content and offers the table and file
    // commands; letter mode pastes plain text in the base style, and its background colour does
    // nothing.
    enum class Mode
    {
        Template,
        Letter
    };

    explicit RichTextEditor(Mode mode = Mode::Template, QWidget* parent = nullptr);
    ~RichTextEditor() override;

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);

    QTextEdit* textEdit() const { return m_edit; }
    QTextDocument* document() const;
    QToolBar* toolBar() const { return m_toolBar; }
    // The context menu as it would open at the caret now (the caller owns it).
    QMenu* createContextMenu();

    // Storage (see RichTextDocument.h). Loading replaces the document, clears the undo history
    // and leaves it unmodified; false for content that is not a stored document.
    QString storedHtml() const;
    bool setStoredHtml(const QString& html);
    QByteArray toBlob() const;
    bool loadBlob(const QByteArray& blob);
    bool saveToFile(const QString& path) const;
    bool loadFromFile(const QString& path);
    void clearDocument();
    bool isModified() const;
    void setModified(bool modified);

    // Inserts text at the caret as if it were typed, in the caret's formatting (placeholders).
    void insertTextAtCaret(const QString& text);
    // Inserts a picture file at the caret, embedded; false (and nothing inserted) when it is no
    // picture.
    bool insertImageFile(const QString& path);

    // Asks for a number of parts (cell splitting). Tests install their own answer; an empty
    // function restores the input dialog. Returns the typed text, or "" when cancelled.
    using TextPrompt =
        std::function<QString(QWidget* parent, const QString& title, const QString& label, const QString& defaultText)>;
    static void setTextPrompt(TextPrompt prompt);

public slots:
    void applyFontFamily(const QString& family);
    // The size box's rule: a whole number is the size, anything else counts as 10.
    void applyFontSizeText(const QString& text);
    void applyFontSize(int points);
    void setBold(bool on);
    void setItalic(bool on);
    void setUnderline(bool on);
    void chooseFont();
    void chooseTextColor();
    void alignLeft();
    void alignCenter();
    void alignRight();
    void alignJustify();
    void increaseIndent();
    void decreaseIndent();
    void insertPageBreak();
    void insertPicture();
    void chooseBackgroundPicture();
    void chooseBackgroundColor();
    void setLineSpacing(int percent);
    void resetFormat();
    void deleteSelection();

    void insertTable();
    void insertRowAbove();
    void insertRowBelow();
    void insertColumnLeft();
    void insertColumnRight();
    void deleteRows();
    void deleteColumns();
    void mergeCells();
    void splitCellsVertically();
    void splitCellsHorizontally();
    void unmergeRows();
    void unmergeColumns();
    void unmergeBoth();
    void applyTableProperties();
    void saveAs();
    void importFromFile();
    void exportDoc();

signals:
    void modificationChanged(bool modified);

private:
    void buildToolBar();
    void buildActions();
    QAction* makeAction(const char* name, const QString& text, void (RichTextEditor::*slot)());
    void mergeFormat(const QTextCharFormat& format);
    void setAlignment(Qt::Alignment alignment);
    void changeIndent(int delta);
    void splitCells(Qt::Orientation orientation);
    void runTableCommand(bool (*command)(const QTextCursor&));
    void updateTools();
    void updateCommandStates();
    void showContextMenu(const QPoint& pos);

    Mode m_mode;
    QTextEdit* m_edit = nullptr;
    QToolBar* m_toolBar = nullptr;
    QFontComboBox* m_fontBox = nullptr;
    QComboBox* m_sizeBox = nullptr;
    QActionGroup* m_alignGroup = nullptr;
    QActionGroup* m_spacingGroup = nullptr;
    QColor m_shownTextColor; // the colour bar last drawn on the text colour button
};
