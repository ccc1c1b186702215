#include "exchange/ExchangeWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>

ExchangeWindow::ExchangeWindow(QWidget* parent) : QDialog(parent) {}

void ExchangeWindow::reject()
{
    if (m_busy) {
        m_cancelRequested = true;
        return;
    }
    abandon();
    QDialog::reject();
}

void ExchangeWindow::closeEvent(QCloseEvent* event)
{
    if (m_busy) {
        m_cancelRequested = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

ExchangeProgress ExchangeWindow::progressTo(QLabel* label, QPlainTextEdit* log)
{
    ExchangeProgress p;
    p.report = [label, log](const QString& text) {
        label->setText(text);
        if (log)
            log->appendPlainText(text);
        QCoreApplication::processEvents();
    };
    p.cancelled = [this] {
        QCoreApplication::processEvents();
        return m_cancelRequested;
    };
    return p;
}

bool ExchangeWindow::runBusy(const std::function<void()>& work)
{
    m_busy = true;
    m_cancelRequested = false;
    work();
    m_busy = false;
    if (!m_cancelRequested)
        return true;
    abandon();
    QDialog::reject();
    return false;
}

QLabel* ExchangeWindow::pageTitle(QWidget* page, const QString& text)
{
    auto* l = new QLabel(text, page);
    QFont big = l->font();
    big.setPixelSize(18);
    big.setBold(true);
    l->setFont(big);
    return l;
}
