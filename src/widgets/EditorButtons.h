#pragma once

#include <QString>

#include <functional>

class QDialog;
class QHBoxLayout;
class QPushButton;

// The button row a record editor ends with: the save button and the cancel button on the right.
// Neither takes Enter (Enter moves to the next field: EnterToNextControl is installed on `dialog`);
// cancel and Esc close the dialog unsaved; save runs `save` (check, then store: false keeps the
// dialog open with its message shown and the focus where `save` put it) and accepts when it succeeds.
struct EditorButtons
{
    QPushButton* save;
    QPushButton* cancel;
    QHBoxLayout* layout; // for the dialog's own layout
};

EditorButtons addEditorButtons(QDialog* dialog, std::function<bool()> save,
                               const QString& saveCaption = QStringLiteral("确认(&E)"),
                               const char* saveName = "cmdSave",
                               const QString& cancelCaption = QStringLiteral("取消(&X)"),
                               const char* cancelName = "cmdCancel");
