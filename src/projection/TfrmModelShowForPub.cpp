#include "projection/TfrmModelShowForPub.h"

#include "display/DisplayUpdate.h"
#include "display/FloorTypes.h"
#include "display/HandOffFiles.h"
#include "display/ProjectionLink.h"
#include "projection/ProjectionLauncher.h"
#include "projection/TfrmFaceModelList.h"
#include "widgets/DataGrid.h"
#include "widgets/EnterToNextControl.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
const QString kWriteError = QStringLiteral("存储临时数据文件发生错误！");
} // namespace

TfrmModelShowForPub::TfrmModelShowForPub(ProjectionLink& link, QWidget* parent)
    : QDialog(parent), m_link(&link), m_pubId(link.currentPubId())
{
    setObjectName(QStringLiteral("frmModelShowForPub"));
    setWindowTitle(QStringLiteral("显示模板实时显示选择"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(520, 380);

    auto* boxModels = named(new QGroupBox(QStringLiteral("基本模板"), this), "GroupBox1");
    DBGridEh1 = named(new DataGrid(boxModels), "DBGridEh1");
    DBGridEh1->setKeyField(QStringLiteral("ID"));
    DBGridEh1->setColumns({
        ColumnSpec::picked(QStringLiteral("UseStep"), QStringLiteral("应用步骤"),
                           ColumnSpec::indexedPickList(TfrmFaceModelList::categoryNames()), 90),
        ColumnSpec::text(QStringLiteral("ModelName"), QStringLiteral("模板名称"), 140),
    });
    cmdShowModel = named(new QPushButton(QStringLiteral("显示(&S)[可鼠标双击]"), boxModels), "cmdShowModel");
    auto* leftLayout = new QVBoxLayout(boxModels);
    leftLayout->addWidget(DBGridEh1, 1);
    leftLayout->addWidget(cmdShowModel);

    auto* boxFJ = named(new QGroupBox(QStringLiteral("图片附件"), this), "GroupBox2");
    DBGridEh2 = named(new DataGrid(boxFJ), "DBGridEh2");
    DBGridEh2->setKeyField(QStringLiteral("ID"));
    DBGridEh2->setColumns({ColumnSpec::text(QStringLiteral("FJName"), QStringLiteral("附件名称"), 200)});
    cmdShowFJ = named(new QPushButton(QStringLiteral("显示(&S)[可鼠标双击]"), boxFJ), "cmdShowFJ");
    auto* rightLayout = new QVBoxLayout(boxFJ);
    rightLayout->addWidget(DBGridEh2, 1);
    rightLayout->addWidget(cmdShowFJ);

    cmdClose = named(new QPushButton(QStringLiteral("关闭(&X)"), this), "cmdClose");
    for (QPushButton* b : {cmdShowModel, cmdShowFJ, cmdClose})
        b->setAutoDefault(false);

    auto* lists = new QHBoxLayout;
    lists->addWidget(boxModels, 1);
    lists->addWidget(boxFJ, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* root = new QVBoxLayout(this);
    root->addLayout(lists, 1);
    root->addLayout(buttons);

    connect(cmdShowModel, &QPushButton::clicked, this, &TfrmModelShowForPub::cmdShowModelClick);
    connect(DBGridEh1, &DataGrid::rowActivated, this, &TfrmModelShowForPub::cmdShowModelClick);
    connect(cmdShowFJ, &QPushButton::clicked, this, &TfrmModelShowForPub::cmdShowFJClick);
    connect(DBGridEh2, &DataGrid::rowActivated, this, &TfrmModelShowForPub::cmdShowFJClick);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);

    connect(&link, &ProjectionLink::lotInfoCloseRequested, this, &QWidget::close);
    connect(&link, &ProjectionLink::currentLotChanged, this, &TfrmModelShowForPub::followLot);

    takeLot(link.currentLotId(), link.mainMapFile());
    EnterToNextControl(this);
}

const ProjectionLink* TfrmModelShowForPub::link() const
{
    return m_link.data();
}

void TfrmModelShowForPub::takeLot(qint64 lotId, const QString& mainMapFile)
{
    m_lotId = lotId;
    m_mainMapFile = mainMapFile;
    FloorLot lot;
    m_pmSort = (lotId > 0 && loadFloorLot(lotId, lot)) ? lot.PMSort : (m_link ? m_link->currentLotSort() : 0);
}

bool TfrmModelShowForPub::ReadyData()
{
    RowSet rs;
    // Steps 5, 6 and 7 (bidding, no sale, sold) are left out, so 0 to 4 and 8 remain. The brackets
    // matter: without them "Or" would let in step 8 rows of all announcements.
    if (!Db::load(rs,
                  QStringLiteral("Select TPubModel.* from TPubModel where MainID=? and (UseStep<5 Or UseStep>=8) "
                                 "order by ID"),
                  {m_pubId})) {
        Prompt::warning(this, QStringLiteral("读取数据发生错误！"));
        return false;
    }
    DBGridEh1->setRowSet(std::move(rs));
    // The template list is already in place here, so false may also mean that only the attachments
    // failed to load.
    return ReadyAttachments();
}

// Separate from ReadyData so that a change of lot reloads this list alone; the templates belong to
// the announcement and keep their selection.
bool TfrmModelShowForPub::ReadyAttachments()
{
    RowSet rs;
    if (!Db::load(rs, QStringLiteral("Select * from TResFJ where MainID=? order by ID"), {m_lotId})) {
        Prompt::warning(this, QStringLiteral("读取数据发生错误！"));
        return false;
    }
    DBGridEh2->setRowSet(std::move(rs));
    return true;
}

void TfrmModelShowForPub::cmdShowModelClick()
{
    if (DBGridEh1->currentRow() < 0)
        return;
    // A grid row is a binding from TPubModel: its own ID is the grid key, while ModelID names the
    // template to show.
    const qint64 modelId = DBGridEh1->currentValue(QStringLiteral("ModelID")).toLongLong();
    if (!writeDisplayUpdate(keyInfoUpdate(modelId, m_pubId, m_lotId, m_pmSort, m_mainMapFile)))
        Prompt::warning(this, kWriteError);
}

void TfrmModelShowForPub::cmdShowFJClick()
{
    if (DBGridEh2->currentRow() < 0)
        return;
    // FJType 0 is a picture and any other value a document. The two go into different files, and
    // the name of the file tells the projection window how to show it.
    const bool document = DBGridEh2->currentValue(QStringLiteral("FJType")).toInt() != 0;
    const QString file = DBGridEh2->currentValue(QStringLiteral("FileName")).toString();
    if (!writeHandOffLine(QLatin1String(document ? kAttachmentDocumentFile : kAttachmentPictureFile), file))
        Prompt::warning(this, kWriteError);
}

void TfrmModelShowForPub::followLot(qint64 lotId)
{
    if (lotId == m_lotId || !m_link)
        return;
    takeLot(lotId, m_link->mainMapFile());
    ReadyAttachments();
}

void showLotInfoDialog(QWidget* parent, ProjectionLink& link)
{
    if (link.currentPubId() < 0) {
        Prompt::warning(parent, QStringLiteral("请首先选择用于交易的公告/批次！"));
        return;
    }
    // One dialog at a time: a second request brings the open one forward.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* open = qobject_cast<TfrmModelShowForPub*>(w);
        if (open && open->link() == &link && open->isVisible()) {
            open->raise();
            open->activateWindow();
            return;
        }
    }
    auto* dlg = new TfrmModelShowForPub(link, parent);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    if (!dlg->ReadyData()) {
        delete dlg;
        return;
    }
    QScreen* screen = parent ? parent->screen() : nullptr;
    const QRect area = screen ? screen->availableGeometry() : QRect();
    dlg->move(area.left(), area.top() + qMax(0, (area.height() - dlg->height()) / 2));
    dlg->setModal(false);
    dlg->show();
}
