/*
 * Builds the button row that closes a dialog and wires it: the save button runs the caller's
 * function and accepts on true, cancel rejects.
 */
#include "widgets/EditorButtons.h"

#include "widgets/EnterToNextControl.h"
#include "widgets/WidgetHelpers.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

EditorButtons addEditorButtons(QDialog* dialog, std::function<bool()> save, const QString& saveCaption,
                               const char* saveName, const QString& cancelCaption, const char* cancelName)
{
    EditorButtons b;
    b.save = namedButton(dialog, saveCaption, saveName);
    b.cancel = namedButton(dialog, cancelCaption, cancelName);
    // Created without a parent, so the caller has to add it to the dialog's layout, which then
    // takes ownership.
    b.layout = new QHBoxLayout;
    b.layout->addStretch();
    b.layout->addWidget(b.save);
    b.layout->addWidget(b.cancel);
    QObject::connect(b.save, &QPushButton::clicked, dialog, [dialog, save = std::move(save)] {
        if (save())
            dialog->accept();
    });
    QObject::connect(b.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    EnterToNextControl(dialog);
    return b;
}
