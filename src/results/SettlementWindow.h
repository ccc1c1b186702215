#pragma once

#include "results/Settlement.h"

#include <QDialog>

class DataGrid;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTextDocument;

// What the buyer and the seller settlement windows share: the announcement choice, the party list,
// the party's sold lots with their footers, paging on lot-code boundaries and the statement.
class SettlementWindow : public QDialog
{
    Q_OBJECT
public:
    Settlement::Side side() const { return m_side; }

    // The announcement picker's choice (also what a test chooses): fills both boxes and loads the parties.
    void choosePub(qint64 pubId, const QString& pubCode, const QString& pubTitle);
    qint64 pubId() const { return m_pubId; }

    // The party list, then the detail list of its current row. Read errors leave the list empty.
    void ReadyParties();
    // The current party's lots: pages counted anew, page 1 shown. "读取数据库发生错误！" on a read error.
    bool ReadyDetail();
    bool isDetailOpen() const { return m_detailOpen; }
    const RowSet& detailRows() const { return m_rows; }
    const Settlement::Paging& paging() const { return m_paging; }
    int currentPage() const { return m_page; }
    void showPage(int page);

    // The statement of the rows shown, with the form's blank rows. False (with the message shown) when
    // no list is open or the template cannot be read.
    bool buildStatement(QTextDocument& doc);

    QLineEdit* EditPubCode;
    QLineEdit* EditPubTitle;
    QPushButton* cmdSelectPub;
    QGroupBox* GroupBoxParty;
    DataGrid* DBGridEh1;
    QGroupBox* GroupBoxDetail;
    DataGrid* DBGridEh2;
    QCheckBox* chkAutoPage;
    QSpinBox* EditPageRows;
    QLabel* LabelPages;
    QComboBox* cmbPage;
    QPushButton* cmdPriorPage;
    QPushButton* cmdNextPage;
    QPushButton* cmdPrint;
    QPushButton* cmdClose;

protected:
    SettlementWindow(Settlement::Side side, QWidget* parent);
    // Where the side's own buttons go, left of "结算打印".
    QWidget* buttonPanel() const { return m_buttons; }
    QPushButton* addButton(const QString& caption, const char* name);
    // The detail grid's current row's value; an invalid value on an empty list.
    QVariant currentDetail(const QString& field) const;

    // Asks for an amount in yuan through the decimal input dialog, pre-filled with `current`.
    bool askAmount(const QString& prompt, Money current, Money& out);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void cmdSelectPubClick();
    void cmdPrintClick();
    void updatePageBox();

    Settlement::Side m_side;
    qint64 m_pubId = -1;
    QString m_pubTitle;
    bool m_loadingParties = false;
    bool m_detailOpen = false;
    RowSet m_rows;
    Settlement::Paging m_paging;
    int m_page = 0;
    QWidget* m_buttons = nullptr;
};
