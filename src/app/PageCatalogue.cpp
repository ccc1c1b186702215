/*
 * Puts a title banner above a CataloguePage and passes the main window's calls on to it. It also
 * connects the catalogue's paddle requests to a PaddleLotPanel.
 */
#include "app/PageCatalogue.h"

#include "app/PageParts.h"
#include "catalogue/CataloguePage.h"
#include "registration/PaddleLotPanel.h"

#include <QLabel>
#include <QVBoxLayout>

PageCatalogue::PageCatalogue(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet1"));
    setWindowTitle(QStringLiteral("拍卖信息录入"));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(PageParts::titlePanel(QStringLiteral("PanelTitle1"), QStringLiteral("拍 卖 信 息 录 入"), this));
    Catalogue = new CataloguePage(this);
    // Created without a parent and not kept by this class; the catalogue receives it through
    // setLotPaddlePanel.
    auto* paddles = new PaddleLotPanel;
    Catalogue->setLotPaddlePanel(paddles);
    connect(Catalogue, &CataloguePage::lotPaddlesRequested, paddles, &PaddleLotPanel::RreadyHPList);
    root->addWidget(Catalogue, 1);

    // These are second pointers to widgets of the catalogue, so they can be set only once it has
    // been built.
    chkIncludeHis = Catalogue->chkIncludeHis;
    cmbResType1 = Catalogue->cmbResType1;
    cmbResStu = Catalogue->cmbResStu;
    Panel2 = Catalogue->Panel2;
    Panel5 = Catalogue->Panel5;
}

bool PageCatalogue::pubListOpen() const
{
    return Catalogue->pubListOpen();
}

void PageCatalogue::ReadyPubList()
{
    Catalogue->ReadyPubList();
}

void PageCatalogue::RreadyPubResList(qint64 pubId)
{
    Catalogue->RreadyPubResList(pubId);
}

void PageCatalogue::setLotGridMenu(QMenu* menu)
{
    Catalogue->setLotGridMenu(menu);
}
