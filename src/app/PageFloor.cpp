#include "app/PageFloor.h"

#include "app/PageParts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

PageFloor::PageFloor(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet2"));
    setWindowTitle(QStringLiteral("拍卖现场录入"));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(PageParts::titlePanel(QStringLiteral("PanelTitle2"), QStringLiteral("拍 卖 现 场 竞 价"), this));

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setChildrenCollapsible(false);
    root->addWidget(split, 1);

    auto* left = new QWidget(split);
    auto* leftLay = new QVBoxLayout(left);
    leftLay->setContentsMargins(8, 8, 4, 8);
    DBGridEh4 = PageParts::sheet(QStringLiteral("DBGridEh4"), QStringLiteral("拍品队列"), left);
    leftLay->addWidget(DBGridEh4, 1);

    PanelBidHost = new QFrame(split);
    PanelBidHost->setObjectName(QStringLiteral("PanelBidHost"));
    auto* hostLay = new QVBoxLayout(PanelBidHost);
    hostLay->setContentsMargins(4, 8, 8, 8);

    Panel11 = new QFrame(PanelBidHost);
    Panel11->setObjectName(QStringLiteral("Panel11"));
    Panel11->setProperty("sheet", true);
    Panel11->setFrameShape(QFrame::StyledPanel);
    hostLay->addWidget(Panel11);

    auto* grid = new QGridLayout(Panel11);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(10);
    grid->addWidget(new QLabel(QStringLiteral("2580增价模式"), Panel11), 0, 0);
    cmb2580Unit =
        PageParts::combo(QStringLiteral("cmb2580Unit"),
                         {QStringLiteral("元"), QStringLiteral("十"), QStringLiteral("百"), QStringLiteral("千"),
                          QStringLiteral("万"), QStringLiteral("十万"), QStringLiteral("百万"), QStringLiteral("千万"),
                          QStringLiteral("亿"), QStringLiteral("十亿"), QStringLiteral("百亿")},
                         -1, Panel11);
    grid->addWidget(cmb2580Unit, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("动态竞价规则"), Panel11), 1, 0);
    cmbDyJJGZ = PageParts::combo(QStringLiteral("cmbDyJJGZ"), {QStringLiteral("不采用")}, 0, Panel11);
    grid->addWidget(cmbDyJJGZ, 1, 1);
    cmdDec = new QPushButton(QStringLiteral("减价"), Panel11);
    cmdDec->setObjectName(QStringLiteral("cmdDec"));
    cmdDec->setEnabled(false);
    grid->addWidget(cmdDec, 2, 1, Qt::AlignLeft);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(2, 1);

    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
}
