/*
 * Sets a ResultsPage under a title banner and gives it callbacks for the windows it opens. The
 * main window sets the filters through the pointers published here, and openPage() then queries
 * with them. Menus are passed straight through to the inner page.
 */
#include "app/PageResults.h"

#include "app/PageParts.h"
#include "catalogue/TfrmEditARes.h"
#include "documents/TfrmSaleEnsureEdit.h"
#include "documents/TfrmServerCustDoc.h"
#include "documents/TfrmuMastPriceEdit.h"
#include "results/ResultsPage.h"

#include <QLabel>
#include <QVBoxLayout>

PageResults::PageResults(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet7"));
    setWindowTitle(QStringLiteral("成交结果统计"));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(PageParts::titlePanel(QStringLiteral("PanelTitle7"), QStringLiteral("成交结果查询统计"), this));
    Sales = new ResultsPage(this);
    root->addWidget(Sales, 1);

    // Aliases of the inner page's filters. At start the main window sets the end date to today and
    // the start 30 days earlier, so 31 March gives 1 March.
    dtStart = Sales->dtStart;
    dtEnd = Sales->dtEnd;
    cmbResType = Sales->cmbResType;
    cmbSaleStu = Sales->cmbSaleStu;

    // The lot viewer belongs to the catalogue, the letters and the fee sheet to the documents.
    ResultsPage::Links links;
    links.showLot = [](QWidget* owner, qint64 lotId, qint64 pubId, const QString& pubCode) {
        TfrmEditARes::Execute(owner, lotId, pubId, pubCode, true);
    };
    // The results page opens a sale letter as it is; generating is the clerk's choice there.
    links.printSaleLetter = [](QWidget* owner, qint64 resultId) {
        TfrmSaleEnsureEdit::Execute(owner, resultId, false);
    };
    // The third argument stays unnamed because this letter is opened with the bid ID, lot code and
    // lot name only.
    links.printHighBidLetter = [](QWidget* owner, qint64 bidId, const QString&, const QString& resCode,
                                  const QString& resName) {
        TfrmuMastPriceEdit::Execute(owner, bidId, resCode, resName, true);
    };
    links.openServiceFeeSheet = [](QWidget* owner, qint64 resultId) { OpenServiceFeeSheet(owner, resultId, true); };
    // The local struct is not used again, so its callbacks can be moved.
    Sales->setLinks(std::move(links));
}

void PageResults::openPage()
{
    Sales->cmdQueryClick();
}

void PageResults::setGridMenus(QMenu* results, QMenu* bids)
{
    Sales->setGridMenus(results, bids);
}
