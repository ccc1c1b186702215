/*
 * Wraps the live floor under a title banner and supplies it with the functions that print its
 * letters. The floor calls them through LetterLinks, without naming the document editors itself.
 */
#include "app/PageFloor.h"

#include "app/PageParts.h"
#include "documents/TfrmSaleEnsureEdit.h"
#include "documents/TfrmuMastPriceEdit.h"
#include "floor/FloorPage.h"

#include <QLabel>
#include <QVBoxLayout>

PageFloor::PageFloor(ProjectionLink& link, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet2"));
    setWindowTitle(QStringLiteral("拍卖现场录入"));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(PageParts::titlePanel(QStringLiteral("PanelTitle2"), QStringLiteral("拍 卖 现 场 竞 价"), this));

    Floor = new FloorPage(link, this);
    // The floor prints the letters of the lot on it: the saved letter, or one generated at once.
    FloorPage::LetterLinks letters;
    letters.printSaleLetter = [](QWidget* owner, qint64 resultId) {
        TfrmSaleEnsureEdit::Execute(owner, resultId, true);
    };
    // The unnamed string is part of the callback's signature but is not passed to the editor.
    letters.printHighBidLetter = [](QWidget* owner, qint64 bidId, const QString&, const QString& resCode,
                                    const QString& resName) {
        TfrmuMastPriceEdit::Execute(owner, bidId, resCode, resName, true);
    };
    // The callbacks are moved into the floor, so letters must not be used after this line.
    Floor->setLetterLinks(std::move(letters));
    root->addWidget(Floor, 1);

    // These pointers refer to widgets inside Floor and are valid only as long as it exists.
    Panel11 = Floor->Panel11;
    cmb2580Unit = Floor->cmb2580Unit;
    cmbDyJJGZ = Floor->cmbDyJJGZ;
    cmdDec = Floor->cmdDec;
    DBGridEh4 = Floor->DBGridEh4;
}
