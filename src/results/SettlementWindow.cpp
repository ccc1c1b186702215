/*
 * Shows the settlement of one announcement for buyers or for consignors, as m_side says, and
 * previews the printed statement. Control runs one way: choosePub sets the announcement,
 * ReadyParties fills the left grid, ReadyDetail reads the lots of the current party, and showPage
 * puts one page of them, or all, into the right grid. m_rows holds the party's complete list while
 * DBGridEh2 holds what is shown, and m_paging and m_page must always belong to m_rows.
 * buildStatement works from the shown rows, so it depends on a successful ReadyDetail before it.
 */
#include "results/SettlementWindow.h"

#include "catalogue/TfrmPubSelect.h"
#include "documents/TfrmPreviewDoc.h"
#include "results/Statement.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"
#include "widgets/TfrmInputAFloat.h"
#include "widgets/WidgetHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTextDocument>
#include <QVBoxLayout>

using Settlement::Side;

// The two sides share the whole layout; the flag only changes captions, columns, the key field and
// the splitter sizes. Signals are connected last, so setting up the widgets does not start a read.
SettlementWindow::SettlementWindow(Side side, QWidget* parent) : QDialog(parent), m_side(side)
{
    const bool buyer = side == Side::Buyer;
    setWindowTitle(buyer ? QStringLiteral("买方结算管理") : QStringLiteral("卖方结算查询"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1080, 640);

    // Announcement.
    auto* pubBar = new QHBoxLayout;
    EditPubCode = named(new QLineEdit(this), "EditPubCode");
    EditPubTitle = named(new QLineEdit(this), "EditPubTitle");
    // Both fields are for display only; the event filter lets a double click on them open the
    // announcement choice.
    for (QLineEdit* e : {EditPubCode, EditPubTitle}) {
        e->setReadOnly(true);
        e->installEventFilter(this);
        e->setToolTip(QStringLiteral("双击选择公告"));
    }
    EditPubCode->setMaximumWidth(150);
    cmdSelectPub = namedButton(this, QStringLiteral("选择公告"), "cmdSelectPub");
    pubBar->addWidget(new QLabel(QStringLiteral("公告编号"), this));
    pubBar->addWidget(EditPubCode);
    pubBar->addWidget(new QLabel(QStringLiteral("公告主题"), this));
    pubBar->addWidget(EditPubTitle, 1);
    pubBar->addWidget(cmdSelectPub);

    // Parties.
    GroupBoxParty = named(
        new QGroupBox(buyer ? QStringLiteral("公告对应成交号牌与顾客") : QStringLiteral("公告对应拍品委托人"), this),
        "GroupBoxParty");
    DBGridEh1 = named(new DataGrid(GroupBoxParty), "DBGridEh1");
    DBGridEh1->setColumns(Settlement::partyColumns(side));
    // Each list has one row per paddle or per consignor, so this field identifies the row.
    DBGridEh1->setKeyField(buyer ? QStringLiteral("HPCode") : QStringLiteral("ID"));
    auto* partyLay = new QVBoxLayout(GroupBoxParty);
    partyLay->setContentsMargins(4, 4, 4, 4);
    partyLay->addWidget(DBGridEh1, 1);

    // Lots.
    GroupBoxDetail = named(new QGroupBox(buyer ? QStringLiteral("选定公告中，选定号牌成功竞拍以下拍品")
                                               : QStringLiteral("选定公告中，选定委托人成功拍出以下拍品"),
                                         this),
                           "GroupBoxDetail");
    DBGridEh2 = named(new DataGrid(GroupBoxDetail), "DBGridEh2");
    DBGridEh2->setColumns(Settlement::lotColumns(side));
    DBGridEh2->setKeyField(QStringLiteral("ID"));

    chkAutoPage = named(new QCheckBox(QStringLiteral("启用自动分页"), GroupBoxDetail), "chkAutoPage");
    EditPageRows = named(new QSpinBox(GroupBoxDetail), "EditPageRows");
    // The lower limit is the one pagingOf enforces, so the number shown is the number used.
    EditPageRows->setRange(Settlement::kMinRowsPerPage, 9999);
    EditPageRows->setValue(Settlement::defaultRowsPerPage(side));
    LabelPages = named(new QLabel(QStringLiteral("共 1 页"), GroupBoxDetail), "LabelPages");
    cmbPage = named(new QComboBox(GroupBoxDetail), "cmbPage");
    cmbPage->setEnabled(false); // it shows the page; the two buttons turn it
    cmbPage->setMinimumWidth(60);
    cmdPriorPage = namedButton(GroupBoxDetail, QStringLiteral("前一页"), "cmdPriorPage");
    cmdNextPage = namedButton(GroupBoxDetail, QStringLiteral("下一页"), "cmdNextPage");
    auto* pageBar = new QHBoxLayout;
    pageBar->addWidget(chkAutoPage);
    pageBar->addSpacing(8);
    pageBar->addWidget(new QLabel(QStringLiteral("每页行数"), GroupBoxDetail));
    pageBar->addWidget(EditPageRows);
    pageBar->addSpacing(8);
    pageBar->addWidget(LabelPages);
    pageBar->addWidget(cmbPage);
    pageBar->addWidget(cmdPriorPage);
    pageBar->addWidget(cmdNextPage);
    pageBar->addStretch(1);
    auto* detailLay = new QVBoxLayout(GroupBoxDetail);
    detailLay->setContentsMargins(4, 4, 4, 4);
    detailLay->addWidget(DBGridEh2, 1);
    detailLay->addLayout(pageBar);

    auto* split = named(new QSplitter(Qt::Horizontal, this), "SplitterSettlement");
    split->setChildrenCollapsible(false);
    split->addWidget(GroupBoxParty);
    split->addWidget(GroupBoxDetail);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 4);
    split->setSizes({buyer ? 260 : 200, 760});

    // Buttons.
    m_buttons = named(new QWidget(this), "PanelButtons");
    // addButton puts its buttons into this layout, so it has to exist before the first call.
    auto* buttonLay = new QHBoxLayout(m_buttons);
    buttonLay->setContentsMargins(0, 0, 0, 0);
    cmdPrint = namedButton(this, QStringLiteral("结算打印"), "cmdPrint");
    cmdClose = namedButton(this, QStringLiteral("关闭(&X)"), "cmdClose");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_buttons);
    bottom->addStretch(1);
    bottom->addWidget(cmdPrint);
    bottom->addWidget(cmdClose);

    auto* root = new QVBoxLayout(this);
    root->addLayout(pubBar);
    root->addWidget(split, 1);
    root->addLayout(bottom);

    connect(cmdSelectPub, &QPushButton::clicked, this, &SettlementWindow::cmdSelectPubClick);
    // The flag keeps filling the party list from reading lots for rows that are current only in
    // passing.
    connect(DBGridEh1, &DataGrid::currentRowChanged, this, [this] {
        if (!m_loadingParties)
            ReadyDetail();
    });
    // Switching paging or changing the row count reads the lots again and goes back to the first
    // page.
    connect(chkAutoPage, &QCheckBox::toggled, this, [this] { ReadyDetail(); });
    connect(EditPageRows, &QSpinBox::valueChanged, this, [this] { ReadyDetail(); });
    // Pages count from 0, so the last one is pages - 1. Without paging the grid already shows
    // every lot and the buttons do nothing.
    connect(cmdNextPage, &QPushButton::clicked, this, [this] {
        if (chkAutoPage->isChecked() && m_page < m_paging.pages - 1)
            showPage(m_page + 1);
    });
    connect(cmdPriorPage, &QPushButton::clicked, this, [this] {
        if (chkAutoPage->isChecked() && m_page > 0)
            showPage(m_page - 1);
    });
    connect(cmdPrint, &QPushButton::clicked, this, &SettlementWindow::cmdPrintClick);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

QPushButton* SettlementWindow::addButton(const QString& caption, const char* name)
{
    auto* b = namedButton(m_buttons, caption, name);
    m_buttons->layout()->addWidget(b);
    return b;
}

// Returning true ends the double click here; other events go on to the dialog.
bool SettlementWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && (watched == EditPubCode || watched == EditPubTitle)) {
        cmdSelectPubClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void SettlementWindow::cmdSelectPubClick()
{
    qint64 id = -1;
    QString code;
    QString title;
    // A cancelled choice leaves the current announcement and its lists alone.
    if (TfrmPubSelect::Execute(this, id, code, title))
        choosePub(id, code, title);
}

void SettlementWindow::choosePub(qint64 pubId, const QString& pubCode, const QString& pubTitle)
{
    m_pubId = pubId;
    // Kept apart from the edit field because the statement's header takes the title from here.
    m_pubTitle = pubTitle;
    EditPubCode->setText(pubCode);
    EditPubTitle->setText(pubTitle);
    ReadyParties();
}

void SettlementWindow::ReadyParties()
{
    RowSet parties;
    // A negative id means no announcement is chosen yet, and then the database is not asked.
    const bool ok = m_pubId >= 0 && (m_side == Side::Buyer ? Settlement::loadBuyerParties(m_pubId, parties)
                                                           : Settlement::loadSellerParties(m_pubId, parties));
    // Replacing the rows can move the current row. ReadyDetail is held back meanwhile and called
    // once below, which also clears the lots when the new list is empty.
    m_loadingParties = true;
    if (ok)
        DBGridEh1->setRowSet(std::move(parties));
    else
        DBGridEh1->setRowSet(RowSet{}); // the list stays empty
    m_loadingParties = false;
    ReadyDetail();
}

// Returns false only when the read fails. With no announcement or no current party it returns
// true, with an empty grid and m_detailOpen false.
bool SettlementWindow::ReadyDetail()
{
    // Everything about the previous party is dropped first, so a failed read cannot leave its lots
    // on show or ready to print.
    m_rows = RowSet{};
    m_detailOpen = false;
    m_paging = {};
    m_page = 0;
    bool ok = true;
    if (m_pubId >= 0 && DBGridEh1->currentRow() >= 0) {
        RowSet rows;
        QString error;
        ok = m_side == Side::Buyer
                 ? Settlement::loadBuyerLots(m_pubId, DBGridEh1->currentValue(QStringLiteral("HPCode")).toInt(), rows,
                                             &error)
                 : Settlement::loadSellerLots(m_pubId, DBGridEh1->currentValue(QStringLiteral("ID")).toLongLong(), rows,
                                              &error);
        if (ok) {
            m_rows = std::move(rows);
            // Also set for a party without lots: it means the list was read, not that it has rows.
            m_detailOpen = true;
        } else {
            Prompt::critical(this, QStringLiteral("读取数据库发生错误！"));
        }
    }
    QStringList codes;
    // Without a successful read the index is -1, but then there are no rows to use it on.
    const int code = m_rows.columnIndex(QStringLiteral("ResCode"));
    for (const QList<QVariant>& r : std::as_const(m_rows.rows))
        codes << r.value(code).toString();
    // Pages are worked out even with paging switched off, so the label tells how many there would
    // be: 45 lots at 21 rows give 3.
    m_paging = Settlement::pagingOf(codes, EditPageRows->value());
    LabelPages->setText(QStringLiteral("共 ") + QString::number(m_paging.pages) + QStringLiteral(" 页"));
    cmbPage->clear();
    // The items read 1, 2, 3 while m_page counts from 0, so an item's index is the page number.
    for (int p = 1; p <= m_paging.pages; ++p)
        cmbPage->addItem(QString::number(p));
    if (m_detailOpen) {
        showPage(0);
    } else {
        DBGridEh2->clear();
        updatePageBox();
    }
    return ok;
}

void SettlementWindow::showPage(int page)
{
    // The clamp needs an upper limit of at least 0, which holds because pagingOf never returns
    // fewer than one page.
    m_page = std::clamp(page, 0, m_paging.pages - 1);
    // Either way the grid gets a copy, so m_rows stays complete for turning to another page.
    if (chkAutoPage->isChecked() && !m_paging.boundaries.isEmpty())
        DBGridEh2->setRowSet(Settlement::pageRows(m_rows, m_paging, m_page));
    else
        DBGridEh2->setRowSet(RowSet(m_rows));
    updatePageBox();
}

void SettlementWindow::updatePageBox()
{
    cmbPage->setCurrentIndex(m_page);
}

QVariant SettlementWindow::currentDetail(const QString& field) const
{
    // Without a current row the result is an invalid QVariant, which converts to 0 or an empty
    // text; callers that need a real row have to test for it.
    return DBGridEh2->currentRow() < 0 ? QVariant() : DBGridEh2->currentValue(field);
}

// out is written only when the dialog is accepted, so after a false result the caller's amount is
// unchanged.
bool SettlementWindow::askAmount(const QString& prompt, Money current, Money& out)
{
    TfrmInputAFloat dlg(this);
    dlg.setup(prompt, QStringLiteral("9999999.99"));
    if (auto* field = dlg.findChild<QLineEdit*>(QStringLiteral("EditValue"))) {
        // The present amount is filled in and selected, so typing replaces it and accepting at
        // once keeps it.
        field->setText(current.format(QStringLiteral("0.00"), MoneyUnit::Yuan));
        field->selectAll();
    }
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // Rounded to the fen like the amounts in the lot list, so 12.346 is handed back as 12.35.
    out = Money::yuanOrZero(dlg.value()).rounded(MoneyUnit::Yuan, 2);
    return true;
}

bool SettlementWindow::buildStatement(QTextDocument& doc)
{
    // This stops printing before a party is chosen and also after a failed read.
    if (!m_detailOpen) {
        Prompt::information(this, m_side == Side::Buyer ? QStringLiteral("请首先选择公告与号牌！")
                                                        : QStringLiteral("请首先选择公告与委托人！"));
        return false;
    }
    Statement::Header header;
    header.pubTitle = m_pubTitle;
    // The header names the party by paddle number for a buyer and by name for a consignor, read
    // from the current row of the party list.
    if (m_side == Side::Buyer)
        header.hpCode = DBGridEh1->currentValue(QStringLiteral("HPCode")).toInt();
    else
        header.partyName = DBGridEh1->currentValue(QStringLiteral("Name")).toString();
    // The lines come from the grid, so with paging on the statement carries the shown page only.
    // The number of blank rows goes by the party's whole list.
    const Statement::Values values = Statement::valuesFor(m_side, header, DBGridEh2->model()->rowSet(),
                                                          Settlement::blankRowsFor(m_side, m_rows.rowCount()));
    if (!Statement::build(doc, m_side, values)) {
        Prompt::critical(this, QStringLiteral("结算单模板文件不存在或已损坏：") + Statement::templatePath(m_side));
        return false;
    }
    return true;
}

void SettlementWindow::cmdPrintClick()
{
    // The document lives on the stack and ends with this call, so nothing may hold on to its
    // address afterwards.
    QTextDocument doc;
    if (buildStatement(doc))
        TfrmPreviewDoc::PreviewDocument(this, &doc);
}
