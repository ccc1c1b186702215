#include "app/PageCatalogue.h"

#include "app/PageParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

PageCatalogue::PageCatalogue(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet1"));
    setWindowTitle(QStringLiteral("拍卖信息录入"));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(PageParts::titlePanel(QStringLiteral("PanelTitle1"), QStringLiteral("拍 卖 信 息 录 入"), this));

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("SplitterCatalogue"));
    split->setChildrenCollapsible(false);
    root->addWidget(split, 1);

    // Left: announcements.
    auto* left = new QWidget(split);
    auto* leftLay = new QVBoxLayout(left);
    leftLay->setContentsMargins(8, 8, 4, 8);
    chkIncludeHis = new QCheckBox(QStringLiteral("含历史公告/批次"), left);
    chkIncludeHis->setObjectName(QStringLiteral("chkIncludeHis"));
    chkIncludeHis->setChecked(true);
    leftLay->addWidget(chkIncludeHis);
    DBGridEh1 = PageParts::sheet(QStringLiteral("DBGridEh1"), QStringLiteral("拍卖公告/批次"), left);
    leftLay->addWidget(DBGridEh1, 1);
    Panel2 = new QFrame(left);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* p2 = new QHBoxLayout(Panel2);
    p2->setContentsMargins(0, 4, 0, 0);
    p2->addWidget(PageParts::button(QStringLiteral("cmdAddPub"), QStringLiteral("添加公告"), Panel2));
    p2->addWidget(PageParts::button(QStringLiteral("cmdEditAPub"), QStringLiteral("修改公告"), Panel2));
    p2->addWidget(PageParts::button(QStringLiteral("cmdDelAPub"), QStringLiteral("删除公告"), Panel2));
    leftLay->addWidget(Panel2);

    // Right: the lots of the chosen announcement.
    auto* right = new QWidget(split);
    auto* rightLay = new QVBoxLayout(right);
    rightLay->setContentsMargins(4, 8, 8, 8);
    auto* Panel24 = new QFrame(right);
    Panel24->setObjectName(QStringLiteral("Panel24"));
    auto* filter = new QHBoxLayout(Panel24);
    filter->setContentsMargins(0, 0, 0, 0);
    filter->addWidget(new QLabel(QStringLiteral("拍品类型"), Panel24));
    cmbResType1 = PageParts::combo(QStringLiteral("cmbResType1"), PageParts::lotTypeFilterItems(), 0, Panel24);
    filter->addWidget(cmbResType1);
    filter->addSpacing(12);
    filter->addWidget(new QLabel(QStringLiteral("交易状态"), Panel24));
    cmbResStu = PageParts::combo(
        QStringLiteral("cmbResStu"),
        {QStringLiteral("待交易"), QStringLiteral("成交"), QStringLiteral("流拍"), QStringLiteral("全部")}, 0, Panel24);
    filter->addWidget(cmbResStu);
    filter->addStretch(1);
    rightLay->addWidget(Panel24);
    DBGridEh2 = PageParts::sheet(QStringLiteral("DBGridEh2"), QStringLiteral("拍品"), right);
    rightLay->addWidget(DBGridEh2, 1);
    Panel5 = new QFrame(right);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    auto* p5 = new QHBoxLayout(Panel5);
    p5->setContentsMargins(0, 4, 0, 0);
    const std::pair<const char*, const char*> lotButtons[] = {
        {"cmdAddRes", "添加拍品"},    {"cmdEditARes", "修改拍品"},    {"cmdDelARes", "删除拍品"},
        {"cmdPrintRes", "打印"},      {"cmdResToExcel", "发送Excel"}, {"cmdCX", "撤消拍卖"},
        {"SpeedButton7", "拍品导入"}, {"SpeedButton14", "上移"},      {"SpeedButton15", "下移"}};
    for (const auto& [name, caption] : lotButtons)
        p5->addWidget(PageParts::button(QLatin1String(name), QString::fromUtf8(caption), Panel5));
    p5->addStretch(1);
    rightLay->addWidget(Panel5);

    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 3);
}

void PageCatalogue::ReadyPubList()
{
    // The list itself comes with the announcement screens; the page only records that it is open
    // so that returning to it does not reload.
    m_pubListOpen = true;
}

void PageCatalogue::setLotGridMenu(QMenu* menu)
{
    DBGridEh2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridEh2, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint& pos) { menu->popup(DBGridEh2->mapToGlobal(pos)); });
}
