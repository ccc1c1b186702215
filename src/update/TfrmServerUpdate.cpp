/*
 * Drives an update run from a small window and serves as that run's user interface. The first
 * activation starts a single-shot timer whose slot connects to the database; on success the second
 * page is shown and a second timer leads to the download and installation. Both slots call into
 * UpdateRun, which calls back through the UpdateUi overrides to show text, move the bar and ask
 * questions. Success and failure alike lead to end(), which sets the flag that lets the window
 * close.
 */
#include "update/TfrmServerUpdate.h"

#include "data/TDM.h"
#include "widgets/Prompt.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {

QLabel* centredLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

} // namespace

TfrmServerUpdate::TfrmServerUpdate(UpdaterSettings settings, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmServerUpdate"));
    setWindowTitle(QStringLiteral("Arvellin自动升级"));
    setFixedSize(466, 113);

    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet1->setWindowTitle(QStringLiteral("连接数据库"));
    Label1 = centredLabel(TabSheet1, "Label1", QStringLiteral("正在连接数据库……"));
    auto* l1 = new QVBoxLayout(TabSheet1);
    l1->addWidget(Label1);

    TabSheet2 = new QWidget(PageControl1);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    TabSheet2->setWindowTitle(QStringLiteral("下载更新文件"));
    Label2 = centredLabel(TabSheet2, "Label2", QStringLiteral("正在下载更新目录文件……"));
    ProgressBar1 = new QProgressBar(TabSheet2);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    auto* l2 = new QVBoxLayout(TabSheet2);
    l2->addWidget(Label2, 1);
    l2->addWidget(ProgressBar1);

    PageControl1->addWidget(TabSheet1);
    PageControl1->addWidget(TabSheet2);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 8, 8, 8);
    root->addWidget(PageControl1);

    TimerUpdateCheck = new QTimer(this);
    TimerUpdateCheck->setObjectName(QStringLiteral("TimerUpdateCheck"));
    TimerUpdateCheck->setSingleShot(true);
    TimerUpdateCheck->setInterval(500);
    connect(TimerUpdateCheck, &QTimer::timeout, this, &TfrmServerUpdate::TimerUpdateCheckTimer);
    TimerGetList = new QTimer(this);
    TimerGetList->setObjectName(QStringLiteral("TimerGetList"));
    TimerGetList->setSingleShot(true);
    TimerGetList->setInterval(500);
    connect(TimerGetList, &QTimer::timeout, this, &TfrmServerUpdate::TimerGetListTimer);

    // Built after the widgets, because the run reports to this window and its callbacks use the
    // labels and the bar. The cast stands here because UpdateUi is a private base, so make_unique
    // could not convert the reference itself.
    m_run = std::make_unique<UpdateRun>(static_cast<UpdateUi&>(*this), std::move(settings));
    FormCreate();
}

TfrmServerUpdate::~TfrmServerUpdate()
{
    // end() closes the database as well; this covers a window destroyed before the run has ended.
    TDM::close();
}

void TfrmServerUpdate::FormCreate()
{
    move(200, 200);
    PageControl1->setCurrentWidget(TabSheet1);
}

void TfrmServerUpdate::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // ActivationChange also arrives when the window loses activation, so only the gain is passed
    // on.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TfrmServerUpdate::closeEvent(QCloseEvent* event)
{
    if (m_ended)
        event->accept();
    else
        event->ignore();
}

void TfrmServerUpdate::FormActivate()
{
    if (m_activated)
        return;
    // Activation comes back after each message box. Without this flag every return would start the
    // timer, and with it the run, again.
    m_activated = true;
    TimerUpdateCheck->start();
}

void TfrmServerUpdate::TimerUpdateCheckTimer()
{
    if (!m_run->connectDatabase()) {
        end();
        return;
    }
    PageControl1->setCurrentWidget(TabSheet2);
    // The half second in the event loop lets the second page appear before the run occupies the
    // next slot.
    TimerGetList->start();
}

void TfrmServerUpdate::TimerGetListTimer()
{
    m_run->fetchAndInstall();
    end();
}

void TfrmServerUpdate::end()
{
    // Set first, or closeEvent() would ignore the close() below. The database is closed before
    // finished() goes out, so a receiver that ends the program finds that done.
    m_ended = true;
    TDM::close();
    emit finished();
    close();
}

void TfrmServerUpdate::setLabel(const QString& text)
{
    // Texts of connectDatabase() go to the first page, those of fetchAndInstall() to the second,
    // which is current by then.
    QLabel* label = PageControl1->currentWidget() == TabSheet1 ? Label1 : Label2;
    label->setText(text);
    // Scripts and renames run without returning to the event loop: paint each step at once.
    label->repaint();
}

void TfrmServerUpdate::setCaption(const QString& text)
{
    setWindowTitle(text);
}

void TfrmServerUpdate::setProgressMaximum(qint64 maximum)
{
    // A file under 100 bytes gives 0, which would turn the bar into a busy indicator.
    ProgressBar1->setMaximum(int(std::clamp<qint64>(maximum, 1, INT_MAX)));
}

void TfrmServerUpdate::setProgressPosition(qint64 position)
{
    // QProgressBar ignores a value outside its range, so the position is held inside it. A
    // 250-byte file gets the maximum 2 and ends at position 2.
    ProgressBar1->setValue(int(std::clamp<qint64>(position, 0, ProgressBar1->maximum())));
}

void TfrmServerUpdate::message(const QString& text)
{
    Prompt::information(this, text);
}

bool TfrmServerUpdate::askYesNo(const QString& text)
{
    return Prompt::question(this, text) == QMessageBox::Yes;
}

QString TfrmServerUpdate::chooseListFile()
{
    return Prompt::openFile(this, QStringLiteral("选择更新目录文件"), QStringLiteral("UpdateCnt.txt"),
                            QStringLiteral("UpdateCnt.txt|UpdateCnt.txt"));
}
