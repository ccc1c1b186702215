#include "exchange/TfrmYiDiUpLoad.h"

#include "exchange/ConnectionPage.h"
#include "exchange/RemoteUpload.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

TfrmYiDiUpLoad::TfrmYiDiUpLoad(QWidget* parent) : ExchangeWindow(parent)
{
    setObjectName(QStringLiteral("frmYiDiUpLoad"));
    setWindowTitle(QStringLiteral("异地拍卖数据上传"));

    PageControl1 = named(new QStackedWidget(this), "PageControl1");
    TabSheet1 = named(new ConnectionPage(PageControl1), "TabSheet1");
    cmdNext = TabSheet1->addButton(QStringLiteral("下一步(上传数据)"), "cmdNext");
    cmdCancel1 = TabSheet1->addButton(QStringLiteral("取消"), "cmdCancel1");

    const RunPage page2 = runPage(PageControl1, QString(), QStringLiteral("数据上传提示："));
    TabSheet2 = named(page2.page, "TabSheet2");
    lblUp = named(page2.line, "lblUp");
    memoUp = named(page2.log, "memoUp");
    cmdCancel2 = named(page2.cancel, "cmdCancel2");

    PageControl1->addWidget(TabSheet1);
    PageControl1->addWidget(TabSheet2);
    auto* root = new QVBoxLayout(this);
    root->addWidget(PageControl1);
    resize(520, 360);

    connect(TabSheet1->cmdTest, &QPushButton::clicked, this, &TfrmYiDiUpLoad::LinkTest1);
    connect(cmdNext, &QPushButton::clicked, this, &TfrmYiDiUpLoad::cmdNextClick);
    for (QPushButton* b : {cmdCancel1, cmdCancel2})
        connect(b, &QPushButton::clicked, this, &TfrmYiDiUpLoad::cmdCancelClick);

    TabSheet1->ReadyData();
}

TfrmYiDiUpLoad::~TfrmYiDiUpLoad() = default;

int TfrmYiDiUpLoad::currentPage() const
{
    return PageControl1->currentIndex();
}

void TfrmYiDiUpLoad::LinkTest1()
{
    TabSheet1->linkTest(m_central, true);
}

bool TfrmYiDiUpLoad::LinkTest2()
{
    return TabSheet1->linkTest(m_central, false);
}

void TfrmYiDiUpLoad::cmdNextClick()
{
    if (busy() || !LinkTest2())
        return;
    PageControl1->setCurrentWidget(TabSheet2);
    UpLoadData();
}

void TfrmYiDiUpLoad::UpLoadData()
{
    memoUp->clear();
    const auto show = [this](const QString& text) {
        lblUp->setText(text);
        memoUp->appendPlainText(text);
    };
    ExchangeError error;
    QList<qint64> pubs;
    if (!RemoteUpload::announcements(pubs, &error)) {
        show(error.message);
        Prompt::critical(this, error.message);
        return;
    }
    // Every announcement is checked, not only the first.
    const int exists = RemoteUpload::centralResultsExist(m_central, pubs, &error);
    if (exists < 0) {
        show(error.message);
        Prompt::critical(this, error.message);
        return;
    }
    if (exists > 0 &&
        Prompt::question(this,
                         QStringLiteral("系统检测到远端数据库中已经存在选择公告的成交记录！\r重新上传将复位已经成交"
                                        "确认的数据！您确认要重新上传吗？")) != QMessageBox::Yes) {
        show(QStringLiteral("数据上传已取消，远端数据未作修改。"));
        return;
    }

    RemoteUpload::Result r;
    if (!runBusy([&] { r = RemoteUpload::run(m_central, pubs, progressTo(lblUp, memoUp)); }))
        return;
    if (r.cancelled) {
        reject();
        return;
    }
    if (!r.ok) {
        // One central transaction: nothing of this run stays on the central database.
        show(r.error.message + QStringLiteral("  ") + r.error.detail);
        Prompt::critical(this, r.error.message);
        return;
    }
    m_uploaded = true;
    Prompt::information(this, QStringLiteral("数据上传已经完成！"));
    accept();
}

void TfrmYiDiUpLoad::cmdCancelClick()
{
    reject();
}

bool TfrmYiDiUpLoad::Execute(QWidget* parent)
{
    TfrmYiDiUpLoad dlg(parent);
    dlg.exec();
    return dlg.uploaded();
}
