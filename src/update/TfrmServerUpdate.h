#pragma once

#include "update/UpdateRun.h"

#include <QWidget>

#include <memory>

class QLabel;
class QProgressBar;
class QStackedWidget;
class QTimer;

// The updater's window: a small dialog-style window without border icons that shows each step of the
// run on two pages whose tabs are hidden, and closes when the run has ended.
class TfrmServerUpdate : public QWidget, private UpdateUi
{
    Q_OBJECT
public:
    explicit TfrmServerUpdate(UpdaterSettings settings = UpdaterSettings::configured(), QWidget* parent = nullptr);
    ~TfrmServerUpdate() override;

    const UpdateRun& run() const { return *m_run; }

signals:
    // The run is over (after its last message); the program ends.
    void finished();

protected:
    void changeEvent(QEvent* event) override;
    // The window has no close button; a close request from elsewhere waits until the run is over.
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormActivate();
    void TimerUpdateCheckTimer();
    void TimerGetListTimer();
    void end();

    // UpdateUi
    void setLabel(const QString& text) override;
    void setCaption(const QString& text) override;
    void setProgressMaximum(qint64 maximum) override;
    void setProgressPosition(qint64 position) override;
    void message(const QString& text) override;
    bool askYesNo(const QString& text) override;
    QString chooseListFile() override;

    std::unique_ptr<UpdateRun> m_run;
    bool m_activated = false;
    bool m_ended = false;

    QStackedWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr; // "连接数据库"
    QWidget* TabSheet2 = nullptr; // "下载更新文件"
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QTimer* TimerUpdateCheck = nullptr;
    QTimer* TimerGetList = nullptr;
};
