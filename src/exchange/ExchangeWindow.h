#pragma once

#include "exchange/ExchangeProgress.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// What the two exchange windows share: a run on the window's own thread that keeps the window
// answering, and "取消" or closing during a run, which stops it at its next row (it then rolls back)
// before the window closes.
class ExchangeWindow : public QDialog
{
    Q_OBJECT
public:
    bool busy() const { return m_busy; }
    void reject() override;

    // A page's title line, large and bold.
    static QLabel* pageTitle(QWidget* page, const QString& text);

protected:
    explicit ExchangeWindow(QWidget* parent);
    void closeEvent(QCloseEvent* event) override;

    // Before the window closes without finishing (the download drops its pending work here).
    virtual void abandon() {}

    // Progress lines into `label` (and `log`), with the events processed so that "取消" is heard.
    ExchangeProgress progressTo(QLabel* label, QPlainTextEdit* log = nullptr);
    // Runs `work` as the window's run; returns false when the clerk asked to stop (the window is
    // then closed).
    bool runBusy(const std::function<void()>& work);

    // The page a run reports on: an optional title, `caption` with the latest line beside it, every
    // line in a read-only log, and "取消".
    struct RunPage
    {
        QWidget* page;
        QLabel* line;
        QPlainTextEdit* log;
        QPushButton* cancel;
    };
    static RunPage runPage(QWidget* parent, const QString& title, const QString& caption);

private:
    bool m_busy = false;
    bool m_cancelRequested = false;
};
