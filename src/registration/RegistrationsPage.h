#pragma once

#include "registration/RegistrationData.h"

#include <QWidget>

#include <functional>

class DataGrid;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;

// The registration page of the main window: the filter bar, the registrations with their lots and
// joint bidders, and the operations on them. Registrations saved anywhere in the program reach it
// through the RegistrationsChanged flag, which its timer polls every 100 ms.
class RegistrationsPage : public QWidget
{
    Q_OBJECT
public:
    explicit RegistrationsPage(QWidget* parent = nullptr);

    // The filter bar as it stands.
    Registration::Filter filter() const;
    // Runs the query with `filter`; a read error shows its message. False on error.
    bool ReadyRegData(const Registration::Filter& filter);
    // The query of the filter bar (query button, Enter in a box, a click on a combo, the timer).
    void cmdQueryClick();
    // Opening the page from the top bar: only the deposit filter applies.
    void openPage();

    qint64 currentId() const; // -1 on an empty list

    // The qualification notice window, handed in by the main window: "打印竞买资格确认通知" and the
    // editor's question after a save open it, generating a missing notice.
    using NoticeOpener = std::function<void(QWidget* parent, qint64 registrationId)>;
    void setNoticeOpener(NoticeOpener open);

    QLineEdit* EditDvpName;
    QToolButton* cmdSelDvp;
    QLineEdit* EditPubNo;
    QComboBox* cmbZGQRPrinted;
    QComboBox* cmbBZJStu;
    QPushButton* cmdQuery;
    DataGrid* DBGridEh6;
    QGroupBox* GroupBoxRegRes;
    DataGrid* DBGridRegRes;
    QGroupBox* GroupBoxRegUnion;
    DataGrid* DBGridRegUnion;
    QFrame* Panel21;
    QPushButton* cmdAddReg;
    QPushButton* cmdEditReg;
    QPushButton* cmdDelReg;
    QPushButton* cmdPrintRegList;
    QPushButton* cmdPrintZGQR;
    QPushButton* cmdChangeCanBuy;
    QPushButton* cmdBZJBack;
    QPushButton* cmdImportReg;
    QTimer* TimerReg;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildFilterBar();
    QWidget* buildLowerGrids();
    QFrame* buildButtons();

    void DBGridEh6AfterScroll();
    void cmdSelDvpClick();
    void cmdAddRegClick();
    void cmdEditRegClick();
    void cmdDelRegClick();
    void cmdPrintRegListClick();
    void cmdPrintZGQRClick();
    void cmdChangeCanBuyClick();
    void cmdBZJBackClick();
    void TimerRegTimer();
    // Shows a status change of the current row without a new query, so that the row stays in the
    // list until the clerk queries again.
    void setCurrentValue(const QString& field, const QVariant& value);

    NoticeOpener m_openNotice;
};
