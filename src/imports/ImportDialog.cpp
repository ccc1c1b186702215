/*
 * Loads workbooks, previews sheets and runs an import on the window's own thread. runWithProgress
 * hands the import body a progress callback that pumps the event loop, which is how the cancel
 * button is served while rows are written. The button only sets m_cancelRequested; the callback
 * returns its negation, and the body is expected to stop when it gets false. m_running guards
 * closeEvent and reject, because close requests can arrive through the same event loop while the
 * body is still on the stack.
 */
#include "imports/ImportDialog.h"

#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

ImportDialog::ImportDialog(QWidget* parent) : QDialog(parent)
{
    m_preview = named(new DataGrid(this), "DBGridEh1");

    m_progressPanel = named(new QWidget(this), "PanelProgress");
    m_progressLabel = named(new QLabel(m_progressPanel), "LabelProgress");
    m_progress = named(new QProgressBar(m_progressPanel), "ProgressBar1");
    m_progress->setTextVisible(true);
    m_cmdCancel = namedButton(m_progressPanel, QStringLiteral("取消导入(&C)"), "cmdCancel");
    auto* row = new QHBoxLayout(m_progressPanel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_progressLabel);
    row->addWidget(m_progress, 1);
    row->addWidget(m_cmdCancel);
    m_progressPanel->setVisible(false);
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] {
        m_cancelRequested = true;
        m_cmdCancel->setEnabled(false);
    });
}

bool ImportDialog::chooseWorkbook(const QString& startDir)
{
    const QString file =
        Prompt::openFile(this, QStringLiteral("选择用来导入的数据文件"), startDir, Sheet::fileFilter());
    if (file.isEmpty())
        return false;
    // Loading into a local workbook keeps the current one, and pointers to its sheets, intact when
    // the file cannot be read.
    Sheet::Workbook wb;
    if (!wb.load(file)) {
        Prompt::warning(this, QStringLiteral("确认选择的数据文件是正确的数据文件！"));
        return false;
    }
    // Replaces the previous workbook, so callers must fetch their sheet pointers again after a
    // successful call.
    m_workbook = std::move(wb);
    return true;
}

void ImportDialog::showPreview(const Sheet::Table* table)
{
    if (!table) {
        m_preview->clear();
        return;
    }
    m_preview->setColumns(Import::previewColumns(*table));
    m_preview->setRowSet(Import::previewRows(*table));
}

Import::Outcome ImportDialog::runWithProgress(int total,
                                              const std::function<Import::Outcome(const Import::Progress&)>& body)
{
    // Every control but the progress panel's stops taking input while the rows go in.
    QList<QPointer<QWidget>> disabled;
    // Only widgets that are enabled now are recorded, so one that was already disabled is not
    // switched on after the run.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != m_progressPanel && w->isEnabled()) {
            w->setEnabled(false);
            // QPointer turns null if the widget is deleted while events are processed, and the
            // restoring loop skips it.
            disabled << w;
        }
    m_running = true;
    m_cancelRequested = false;
    m_cmdCancel->setEnabled(true);
    // The maximum is at least 1 because a QProgressBar with the range 0 to 0 shows a busy
    // indicator instead of a value.
    m_progress->setRange(0, std::max(total, 1));
    m_progress->setValue(0);
    m_progressLabel->setText(QStringLiteral("共 %1 行").arg(total));
    m_progressPanel->setVisible(true);

    QElapsedTimer sinceRedraw;
    sinceRedraw.start();
    const Import::Outcome out = body([&](int done, int all) {
        // The window stays responsive; it is redrawn about 30 times a second, not after every row.
        if (done == all || sinceRedraw.elapsed() >= 30) {
            m_progress->setValue(done);
            m_progressLabel->setText(QStringLiteral("第 %1 / %2 行").arg(done).arg(all));
            // Delivers a pending click on the cancel button, so it has to come before
            // m_cancelRequested is read below. Between redraws a click waits: with rows of 10 ms
            // each, it is noticed after about three rows.
            QApplication::processEvents();
            sinceRedraw.restart();
        }
        return !m_cancelRequested;
    });

    m_running = false;
    m_progressPanel->setVisible(false);
    for (const QPointer<QWidget>& w : disabled)
        if (w)
            w->setEnabled(true);
    return out;
}

void ImportDialog::showReport(const QStringList& report)
{
    if (!Import::writeAndOpenReport(report))
        Prompt::warning(this,
                        QStringLiteral("跳过记录的说明文件 ") + Import::reportPath() + QStringLiteral(" 不能写入！"));
}

void ImportDialog::finishRun(const Import::Outcome& outcome, const QString& finished)
{
    showReport(outcome.report);
    if (outcome.failed())
        Prompt::critical(this, Import::summary(outcome, finished));
    else
        Prompt::information(this, Import::summary(outcome, finished));
}

void ImportDialog::closeEvent(QCloseEvent* event)
{
    if (m_running) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void ImportDialog::reject()
{
    if (!m_running)
        QDialog::reject();
}
