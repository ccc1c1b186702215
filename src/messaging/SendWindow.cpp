#include "messaging/SendWindow.h"

#include "widgets/Prompt.h"

#include <QCloseEvent>

SendWindow::SendWindow(QWidget* parent, const QString& busyText, const QString& saveFailedText)
    : QDialog(parent), m_busyText(busyText), m_saveFailedText(saveFailedText)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
}

void SendWindow::showEvent(QShowEvent* event)
{
    if (!m_loaded) {
        m_loaded = true;
        ReadyData();
    }
    QDialog::showEvent(event);
}

void SendWindow::closeEvent(QCloseEvent* event)
{
    if (isSending()) {
        event->ignore();
        Prompt::information(this, m_busyText);
        return;
    }
    if (!SaveData())
        Prompt::warning(this, m_saveFailedText);
    // Not QDialog::closeEvent: it would call reject(), which comes back here.
    event->accept();
}

void SendWindow::reject()
{
    // Esc goes the way of the close button.
    close();
}
