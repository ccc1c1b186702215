#include "exchange/TfrmYiDiDownLoad.h"

#include "exchange/ConnectionPage.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

enum Column
{
    ColTick,
    ColPubCode,
    ColPMHName,
};

} // namespace

TfrmYiDiDownLoad::TfrmYiDiDownLoad(QWidget* parent) : ExchangeWindow(parent), m_download(m_central)
{
    setObjectName(QStringLiteral("frmYiDiDownLoad"));
    setWindowTitle(QStringLiteral("异地拍卖数据下载"));

    PageControl1 = named(new QStackedWidget(this), "PageControl1");
    TabSheet1 = named(new ConnectionPage(PageControl1), "TabSheet1");
    cmdNext1 = TabSheet1->addButton(QStringLiteral("下一步(清除本地数据)"), "cmdNext1");
    cmdCancel1 = TabSheet1->addButton(QStringLiteral("取消"), "cmdCancel1");
    TabSheet2 = buildClearPage();
    const RunPage page3 = runPage(PageControl1, QStringLiteral("下载数据"), QStringLiteral("数据下载提示："));
    TabSheet3 = named(page3.page, "TabSheet3");
    lblDown = named(page3.line, "lblDown");
    memoDown = named(page3.log, "memoDown");
    cmdCancel3 = named(page3.cancel, "cmdCancel3");
    PageControl1->addWidget(TabSheet1);
    PageControl1->addWidget(TabSheet2);
    PageControl1->addWidget(TabSheet3);

    auto* root = new QVBoxLayout(this);
    root->addWidget(PageControl1);
    resize(560, 440);

    connect(TabSheet1->cmdTest, &QPushButton::clicked, this, &TfrmYiDiDownLoad::LinkTest1);
    connect(cmdNext1, &QPushButton::clicked, this, &TfrmYiDiDownLoad::cmdNext1Click);
    connect(cmdPrior, &QPushButton::clicked, this, &TfrmYiDiDownLoad::cmdPriorClick);
    connect(cmdNext2, &QPushButton::clicked, this, &TfrmYiDiDownLoad::cmdNext2Click);
    for (QPushButton* b : {cmdCancel1, cmdCancel2, cmdCancel3})
        connect(b, &QPushButton::clicked, this, &TfrmYiDiDownLoad::cmdCancelClick);

    TabSheet1->ReadyData();
}

TfrmYiDiDownLoad::~TfrmYiDiDownLoad() = default;

QWidget* TfrmYiDiDownLoad::buildClearPage()
{
    auto* page = named(new QWidget(PageControl1), "TabSheet2");
    lblHint = named(new QLabel(QStringLiteral("正在..."), page), "lblHint");
    lblHint->setWordWrap(true);
    auto* hintRow = new QHBoxLayout;
    hintRow->addWidget(new QLabel(QStringLiteral("数据处理进度："), page));
    hintRow->addWidget(lblHint, 1);

    auto* group = named(new QGroupBox(QStringLiteral("选择需要交易的公告"), page), "GroupBox2");
    DBGridEh1 = named(new QTableWidget(0, 3, group), "DBGridEh1");
    DBGridEh1->setHorizontalHeaderLabels(
        {QStringLiteral("选中状态"), QStringLiteral("公告编号"), QStringLiteral("拍卖会名称")});
    DBGridEh1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridEh1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridEh1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridEh1->verticalHeader()->hide();
    DBGridEh1->horizontalHeader()->setStretchLastSection(true);
    DBGridEh1->setColumnWidth(ColTick, 70);
    DBGridEh1->setColumnWidth(ColPubCode, 160);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(DBGridEh1);
    // A double click anywhere in a row ticks it too; a click on the tick toggles it by itself.
    connect(DBGridEh1, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == ColTick)
            return;
        if (QTableWidgetItem* tick = DBGridEh1->item(row, ColTick))
            tick->setCheckState(tick->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });

    cmdPrior = namedButton(page, QStringLiteral("上一步(设置SQL 连接参数)"), "cmdPrior");
    cmdNext2 = namedButton(page, QStringLiteral("下一步(下载数据)"), "cmdNext2");
    cmdCancel2 = namedButton(page, QStringLiteral("取消"), "cmdCancel2");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrior);
    buttons->addStretch();
    buttons->addWidget(cmdNext2);
    buttons->addWidget(cmdCancel2);

    auto* root = new QVBoxLayout(page);
    root->addWidget(pageTitle(page, QStringLiteral("清除本地数据")));
    root->addLayout(hintRow);
    root->addWidget(group, 1);
    root->addLayout(buttons);
    return page;
}

int TfrmYiDiDownLoad::currentPage() const
{
    return PageControl1->currentIndex();
}

void TfrmYiDiDownLoad::LinkTest1()
{
    TabSheet1->linkTest(m_central, true);
}

bool TfrmYiDiDownLoad::LinkTest2()
{
    return TabSheet1->linkTest(m_central, false);
}

void TfrmYiDiDownLoad::cmdNext1Click()
{
    if (busy() || !LinkTest2())
        return;
    // Results recorded here and never uploaded would be lost with the local data.
    ExchangeError error;
    const int unsent = m_download.unsentResults(&error);
    if (unsent < 0) {
        Prompt::critical(this, error.message + QStringLiteral("\r") + error.detail);
        return;
    }
    if (unsent > 0 &&
        Prompt::question(this, QStringLiteral("本地数据库中有%1条成交记录尚未上传到中心数据库！\r下载将清除这些记录。"
                                              "您确认要继续吗？")
                                   .arg(unsent)) != QMessageBox::Yes)
        return;
    PageControl1->setCurrentWidget(TabSheet2);
    DealDatabase();
}

void TfrmYiDiDownLoad::DealDatabase()
{
    cmdNext2->setEnabled(false);
    cmdPrior->setEnabled(false);
    DBGridEh1->setRowCount(0);
    ExchangeError error;
    bool cleared = false;
    if (!runBusy([&] { cleared = m_download.clear(progressTo(lblHint), &error); }))
        return;
    if (!cleared) {
        Prompt::critical(this, error.message);
        return;
    }
    cmdNext2->setEnabled(true);
    cmdPrior->setEnabled(true);
    lblHint->setText(QStringLiteral("本地数据已清除，请选择需要交易的公告"));
    RowSet list;
    if (!m_download.readAnnouncements(list, &error)) {
        Prompt::critical(this, error.message);
        return;
    }
    fillAnnouncements(list);
}

void TfrmYiDiDownLoad::fillAnnouncements(const RowSet& rs)
{
    DBGridEh1->setRowCount(rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r) {
        // The tick lives only here; nothing is written back to the central database.
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        tick->setCheckState(Qt::Unchecked);
        tick->setData(Qt::UserRole, rs.value(r, QStringLiteral("ID")));
        DBGridEh1->setItem(r, ColTick, tick);
        DBGridEh1->setItem(r, ColPubCode, new QTableWidgetItem(rs.value(r, QStringLiteral("PubCode")).toString()));
        DBGridEh1->setItem(r, ColPMHName, new QTableWidgetItem(rs.value(r, QStringLiteral("PMHName")).toString()));
    }
    if (rs.rowCount() > 0)
        DBGridEh1->selectRow(0);
}

QList<qint64> TfrmYiDiDownLoad::tickedAnnouncements() const
{
    QList<qint64> ids;
    for (int r = 0; r < DBGridEh1->rowCount(); ++r) {
        const QTableWidgetItem* tick = DBGridEh1->item(r, ColTick);
        if (tick && tick->checkState() == Qt::Checked)
            ids << tick->data(Qt::UserRole).toLongLong();
    }
    return ids;
}

void TfrmYiDiDownLoad::cmdPriorClick()
{
    if (busy())
        return;
    // Back to the start: the clearing is undone until the clerk goes on again.
    m_download.discard();
    DBGridEh1->setRowCount(0);
    PageControl1->setCurrentWidget(TabSheet1);
}

void TfrmYiDiDownLoad::cmdNext2Click()
{
    if (busy())
        return;
    const QList<qint64> ids = tickedAnnouncements();
    if (ids.isEmpty()) {
        Prompt::warning(this, QStringLiteral("请选择至少一个公告！"));
        return;
    }
    PageControl1->setCurrentWidget(TabSheet3);
    memoDown->clear();
    ExchangeError error;
    RemoteDownload::Outcome outcome = RemoteDownload::Outcome::Cancelled;
    if (!runBusy([&] { outcome = m_download.download(ids, progressTo(lblDown, memoDown), &error); }))
        return;
    switch (outcome) {
    case RemoteDownload::Outcome::Done: {
        m_downloaded = true;
        QString text = QStringLiteral("下载数据完成！\r退出本异地拍卖客户端并重新启动，可查看已经下载的数据！");
        if (!m_download.notes().isEmpty())
            text += QStringLiteral("\r\r") + m_download.notes().join(QStringLiteral("\r"));
        lblDown->setText(QStringLiteral("下载数据完成！"));
        memoDown->appendPlainText(QStringLiteral("下载数据完成！"));
        for (const QString& note : m_download.notes())
            memoDown->appendPlainText(note);
        Prompt::information(this, text);
        accept();
        return;
    }
    case RemoteDownload::Outcome::Cancelled:
        reject();
        return;
    case RemoteDownload::Outcome::Failed:
        // Rolled back: the local database is as it was before the wizard.
        lblDown->setText(error.message);
        memoDown->appendPlainText(error.message + QStringLiteral("  ") + error.detail);
        Prompt::critical(this, error.message);
        return;
    }
}

void TfrmYiDiDownLoad::cmdCancelClick()
{
    reject();
}

void TfrmYiDiDownLoad::abandon()
{
    m_download.discard();
}

bool TfrmYiDiDownLoad::Execute(QWidget* parent)
{
    TfrmYiDiDownLoad dlg(parent);
    dlg.exec();
    return dlg.downloaded();
}
