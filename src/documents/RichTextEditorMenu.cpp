// RichTextEditor: the context menu and the table commands.
#include "documents/RichTextEditor.h"

#include "documents/RichTextTable.h"
#include "widgets/Prompt.h"

#include <QAction>
#include <QInputDialog>
#include <QMenu>
#include <QTextCursor>
#include <QTextEdit>

namespace {

RichTextEditor::TextPrompt& textPrompt()
{
    // One prompt serves all editors of the process. It starts out empty, which selects the input
    // dialog, and is returned by reference so that setTextPrompt can assign to it.
    static RichTextEditor::TextPrompt prompt;
    return prompt;
}

QString askText(QWidget* parent, const QString& title, const QString& label, const QString& defaultText)
{
    if (textPrompt())
        return textPrompt()(parent, title, label, defaultText);
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title, label, QLineEdit::Normal, defaultText, &ok);
    // Cancelling gives an empty string even when something was typed, so callers cannot tell it
    // from an empty answer, and splitCells treats both as zero parts.
    return ok ? text : QString();
}

// More parts than this is a slip of the keyboard, not a table.
constexpr int kMaxSplitParts = 100;

} // namespace

void RichTextEditor::setTextPrompt(TextPrompt prompt)
{
    // The replacement lasts until the next call, also for editors created later, so a test has to
    // pass an empty function to get the dialog back.
    textPrompt() = std::move(prompt);
}

void RichTextEditor::updateCommandStates()
{
    const QTextCursor cursor = m_edit->textCursor();
    const bool selected = cursor.hasSelection();
    const bool inTable = cursor.currentTable() != nullptr;
    // The result of findChild is used without a check, so each name below must match the
    // objectName of an existing action, in letter mode too. Renaming an action without changing it
    // here would crash.
    const auto enable = [this](const char* name, bool on) { findChild<QAction*>(QLatin1String(name))->setEnabled(on); };
    enable("actUndo", document()->isUndoAvailable());
    enable("actRedo", document()->isRedoAvailable());
    enable("actCut", selected);
    enable("actCopy", selected);
    enable("actDelete", selected);
    for (const char* name : {"actInsertRowAbove", "actInsertRowBelow", "actInsertColumnLeft", "actInsertColumnRight",
                             "actDeleteRows", "actDeleteColumns", "actSplitVertical", "actSplitHorizontal",
                             "actUnmergeRows", "actUnmergeColumns", "actUnmergeBoth", "actTableProperties"})
        enable(name, inTable);
    // A complex selection spans at least two table cells; text marked inside a single cell is not
    // enough to merge.
    enable("actMergeCells", cursor.hasComplexSelection());
}

QMenu* RichTextEditor::createContextMenu()
{
    updateCommandStates();
    // Whether pasting is possible depends on the clipboard, which can change without any move of
    // the caret, so it is asked when the menu is built and not in updateCommandStates.
    findChild<QAction*>(QStringLiteral("actPaste"))->setEnabled(m_edit->canPaste());
    const auto action = [this](const char* name) { return findChild<QAction*>(QLatin1String(name)); };
    // The editor is the parent, so a menu the caller forgets goes with the editor at the latest.
    // The actions are only shown by the menu: deleting it leaves them alive for the tool bar and
    // the next menu.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mnuEditor"));
    menu->addActions({action("actUndo"), action("actRedo")});
    menu->addSeparator();
    menu->addActions({action("actCut"), action("actCopy"), action("actPaste"), action("actDelete")});
    menu->addSeparator();
    menu->addAction(action("actSelectAll"));
    QMenu* spacing = menu->addMenu(QStringLiteral("行距"));
    spacing->setObjectName(QStringLiteral("mnuLineSpacing"));
    spacing->addActions({action("actSpacing100"), action("actSpacing150"), action("actSpacing200")});
    menu->addAction(action("actResetFormat"));
    // Letter mode ends here. This only hides the table and file commands; their slots can still be
    // called.
    if (m_mode != Mode::Template)
        return menu;

    menu->addSeparator();
    menu->addAction(action("actInsertTable"));
    QMenu* insert = menu->addMenu(QStringLiteral("插入"));
    insert->setObjectName(QStringLiteral("mnuTableInsert"));
    insert->addActions({action("actInsertRowAbove"), action("actInsertRowBelow"), action("actInsertColumnLeft"),
                        action("actInsertColumnRight")});
    QMenu* remove = menu->addMenu(QStringLiteral("删除"));
    remove->setObjectName(QStringLiteral("mnuTableDelete"));
    remove->addActions({action("actDeleteRows"), action("actDeleteColumns")});
    menu->addAction(action("actMergeCells"));
    QMenu* split = menu->addMenu(QStringLiteral("撤分单元格"));
    split->setObjectName(QStringLiteral("mnuTableSplit"));
    split->addActions({action("actSplitVertical"), action("actSplitHorizontal")});
    QMenu* unmerge = menu->addMenu(QStringLiteral("取消合并"));
    unmerge->setObjectName(QStringLiteral("mnuTableUnmerge"));
    unmerge->addActions({action("actUnmergeRows"), action("actUnmergeColumns"), action("actUnmergeBoth")});
    menu->addAction(action("actTableProperties"));
    menu->addSeparator();
    menu->addActions({action("actSaveAs"), action("actImport")});
    return menu;
}

void RichTextEditor::showContextMenu(const QPoint& pos)
{
    QMenu* menu = createContextMenu();
    // popup() returns at once while the menu is still open, so it cannot be deleted here. Each
    // right click builds a new menu, and without this attribute they would pile up under the
    // editor.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The position is taken as relative to the viewport, not to the editor widget, so it is mapped
    // from there.
    menu->popup(m_edit->viewport()->mapToGlobal(pos));
}

// --- tables --------------------------------------------------------------------------------

void RichTextEditor::runTableCommand(bool (*command)(const QTextCursor&))
{
    // The command works on a copy of the cursor, including any selected cells, and changes the
    // document through it. False skips the refresh of the tool bar.
    if (command(m_edit->textCursor()))
        updateTools();
}

void RichTextEditor::insertTable()
{
    QTextCursor cursor = m_edit->textCursor();
    RichTable::insertTable(cursor);
    // Moves made on the copied cursor do not reach the widget by themselves; setting it back puts
    // the visible caret where the insertion left it.
    m_edit->setTextCursor(cursor);
}

void RichTextEditor::insertRowAbove()
{
    runTableCommand(&RichTable::insertRowAbove);
}

void RichTextEditor::insertRowBelow()
{
    runTableCommand(&RichTable::insertRowBelow);
}

void RichTextEditor::insertColumnLeft()
{
    runTableCommand(&RichTable::insertColumnLeft);
}

void RichTextEditor::insertColumnRight()
{
    runTableCommand(&RichTable::insertColumnRight);
}

void RichTextEditor::deleteRows()
{
    runTableCommand(&RichTable::deleteRows);
}

void RichTextEditor::deleteColumns()
{
    runTableCommand(&RichTable::deleteColumns);
}

void RichTextEditor::mergeCells()
{
    runTableCommand(&RichTable::mergeCells);
}

void RichTextEditor::applyTableProperties()
{
    runTableCommand(&RichTable::applyPropertiesLook);
}

void RichTextEditor::splitCells(Qt::Orientation orientation)
{
    // Checked before asking, so that outside a table no question appears; the slot can be reached
    // from a host's button as well as from the menu.
    if (!m_edit->textCursor().currentTable())
        return;
    const bool vertical = orientation == Qt::Vertical;
    const QString text =
        askText(this, vertical ? QStringLiteral("垂直方向撤分") : QStringLiteral("水平方向撤分"),
                vertical ? QStringLiteral("列数（左右选择的单元格）:") : QStringLiteral("行数（左右选择的单元格）:"),
                QStringLiteral("2"));
    // Only the upper end is limited: " 3 " gives 3 and 250 gives 100, while a negative number is
    // passed on as typed.
    const int parts = std::min(text.trimmed().toInt(), kMaxSplitParts); // no number = 0: nothing happens
    // The cursor is fetched again after the prompt, since the dialog runs its own event loop and
    // the caret may have changed meanwhile.
    if (RichTable::splitCells(m_edit->textCursor(), orientation, parts))
        updateTools();
}

void RichTextEditor::splitCellsVertically()
{
    splitCells(Qt::Vertical);
}

void RichTextEditor::splitCellsHorizontally()
{
    splitCells(Qt::Horizontal);
}

void RichTextEditor::unmergeRows()
{
    // The two flags stand for rows and columns, in that order; unmergeBoth sets both in one call.
    // These slots do not use runTableCommand because its function pointer takes a cursor and
    // nothing else.
    if (RichTable::unmergeCells(m_edit->textCursor(), true, false))
        updateTools();
}

void RichTextEditor::unmergeColumns()
{
    if (RichTable::unmergeCells(m_edit->textCursor(), false, true))
        updateTools();
}

void RichTextEditor::unmergeBoth()
{
    if (RichTable::unmergeCells(m_edit->textCursor(), true, true))
        updateTools();
}
