/*
 * Keeps a dialog responsive while a long job runs on its own thread, and turns an attempt to close
 * it into a request to stop. runBusy() marks the run, the callbacks from progressTo() process
 * events, and reject() or closeEvent() then only set a flag that the job reads through
 * cancelled().
 */
#include "exchange/ExchangeWindow.h"

#include "widgets/WidgetHelpers.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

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
    // QDialog's handler calls reject() on a visible dialog, so abandon() is reached this way too.
    QDialog::closeEvent(event);
}

// The callbacks capture the widgets and the window by pointer, so the result must not outlive
// them.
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

// The flag is reset at the start, so an earlier request cannot stop a new run. A request made
// during `work` closes the window even if the job had already finished.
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

// The cancel button is returned unconnected; the caller wires it up.
ExchangeWindow::RunPage ExchangeWindow::runPage(QWidget* parent, const QString& title, const QString& caption)
{
    RunPage p;
    p.page = new QWidget(parent);
    p.line = new QLabel(p.page);
    p.line->setWordWrap(true);
    auto* lineRow = new QHBoxLayout;
    lineRow->addWidget(new QLabel(caption, p.page));
    lineRow->addWidget(p.line, 1);
    p.log = new QPlainTextEdit(p.page);
    p.log->setReadOnly(true);
    p.cancel = namedButton(p.page, QStringLiteral("取消"), "");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(p.cancel);
    auto* root = new QVBoxLayout(p.page);
    if (!title.isEmpty())
        root->addWidget(pageTitle(p.page, title));
    root->addLayout(lineRow);
    root->addWidget(p.log, 1);
    root->addLayout(buttons);
    return p;
}
