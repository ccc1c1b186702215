/*
 * Shows the paddles taking part in one lot, read again from the registrations on each RreadyHPList
 * call, and opens the dialog for that lot's hand-kept list. m_pubId and m_resId hold the current
 * pair, -1 meaning none, and the button acts on them.
 */
#include "registration/PaddleLotPanel.h"

#include "registration/PaddleData.h"
#include "registration/TfrmResHPEdit.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"

#include <QPushButton>
#include <QVBoxLayout>

PaddleLotPanel::PaddleLotPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PaddleLotPanel"));

    DBGridHP = new DataGrid(this);
    DBGridHP->setObjectName(QStringLiteral("DBGridHP"));
    DBGridHP->setColumns({
        ColumnSpec::text(QStringLiteral("HPCode"), QStringLiteral("参与竞价号牌"), 78).align(Qt::AlignCenter),
        ColumnSpec::text(QStringLiteral("Name"), QStringLiteral("竞价人名称"), 84),
    });
    cmdSelHP = new QPushButton(QStringLiteral("选择号牌"), this);
    cmdSelHP->setObjectName(QStringLiteral("cmdSelHP"));
    cmdSelHP->setAutoDefault(false);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(4);
    lay->addWidget(DBGridHP, 1);
    lay->addWidget(cmdSelHP);

    connect(cmdSelHP, &QPushButton::clicked, this, &PaddleLotPanel::cmdSelHPClick);
}

void PaddleLotPanel::RreadyHPList(qint64 pubId, qint64 resId)
{
    // Stored before the read, so after a read error the button still knows its lot.
    m_pubId = pubId;
    m_resId = resId;
    if (pubId < 0 || resId < 0) {
        DBGridHP->clear();
        return;
    }
    RowSet rs;
    if (!Paddle::loadLotParticipants(rs, pubId, resId)) {
        DBGridHP->clear();
        Prompt::critical(this, QStringLiteral("读取数据库发生错误！"));
        return;
    }
    DBGridHP->setRowSet(std::move(rs));
}

void PaddleLotPanel::closeList()
{
    m_pubId = -1;
    m_resId = -1;
    DBGridHP->clear();
}

void PaddleLotPanel::cmdSelHPClick()
{
    if (m_resId < 0) {
        Prompt::warning(this, QStringLiteral("请首先建立或选择拍品信息！"));
        return;
    }
    // Copied before the dialog opens, so the signal names the lot that was edited even if m_resId
    // changes meanwhile.
    const qint64 resId = m_resId;
    if (TfrmResHPEdit::EditLotPaddles(this, resId))
        emit lotPaddlesSaved(resId);
    // Runs whatever the dialog returned. The grid is built from registrations, so names saved to
    // TResHP do not appear in it.
    RreadyHPList(m_pubId, resId);
}
