#pragma once

#include "registration/RegistrationEditData.h"
#include "widgets/ChildBatch.h"

#include <QWidget>

#include <functional>

class DataGrid;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTimer;
class QToolButton;

// "新增/修改竟价方报名记录": one registration with its lots, joint bidders, deposit and the two
// identity-document pictures. Modeless and on top of other windows; several may be open at once.
class TfrmRegisterEdit : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmRegisterEdit(QWidget* parent = nullptr);
    ~TfrmRegisterEdit() override;

    // Opens the editor for registration `id` (-1: a new one) without waiting; it frees itself when
    // closed. On a read error the message is shown, nothing opens and the result is nullptr.
    static TfrmRegisterEdit* EditRegistration(QWidget* parent, qint64 id);

    // The qualification notice of a registration (handed in by the main window); after a save the editor
    // offers it.
    using NoticeOpener = std::function<void(QWidget* parent, qint64 registrationId)>;
    void setNoticeOpener(NoticeOpener open) { m_openNotice = std::move(open); }

    bool ReadyData(qint64 id);
    bool SaveData();

    bool isNewRegistration() const { return m_isNew; }
    const Registration::Record& record() const { return m_rec; }
    const ChildBatch& lots() const { return m_lots; }
    const ChildBatch& unions() const { return m_unions; }
    // The picture of tab 1 or 2 as loaded (null when none), and the JPEG bytes that will be saved.
    QImage picture(int which) const;
    QByteArray pictureBytes(int which) const;
    // Where the picture of tab 1 or 2 shows inside its box.
    QRect pictureGeometry(int which) const;

    QLabel* LabelBillID;
    QLineEdit* EditBillID;
    QLineEdit* EditDvpName;
    QToolButton* cmdSelDvp; // "..." pickers, as on the other screens
    QLineEdit* EditPubNo;
    QToolButton* cmdSelPub;
    QLineEdit* EditRegTime;
    QLineEdit* EditEarnestmoney;
    QLineEdit* EditHPCode;
    QPushButton* cmdSelHP;
    QPushButton* cmdSelfSelect;
    QCheckBox* chkAllPP;
    QGroupBox* GroupBoxRes;
    DataGrid* DBGridRes;
    QPushButton* cmdSelRes;
    QGroupBox* GroupBoxUnion;
    DataGrid* DBGridUnion;
    QPushButton* cmdAddUnion;
    QPushButton* cmdDelUnion;
    QTabWidget* PageControlPic;
    QLabel* LabelHint;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QTimer* TimerHP;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct PictureTab
    {
        QWidget* page = nullptr;
        QScrollArea* box = nullptr;
        QWidget* canvas = nullptr;
        QLabel* image = nullptr;
        QPushButton* cmdOpen = nullptr;
        QPushButton* cmdScan = nullptr;
        QPushButton* cmdFit = nullptr;
        QPushButton* cmdView = nullptr;
        QByteArray bytes;
        QImage picture;
        bool fitted = false;
    };

    QWidget* buildFields();
    QWidget* buildLists();
    QWidget* buildPictures();
    PictureTab buildPictureTab(int which);
    void showLists();
    void applyAllPP();

    void cmdSelDvpClick();
    void cmdSelPubClick();
    void cmdSelHPClick();
    void cmdSelfSelectClick();
    void cmdSelResClick();
    void cmdAddUnionClick();
    void cmdDelUnionClick();
    void cmdSaveClick();
    void cmdCancelClick();
    void TimerHPTimer();

    // Pictures (TfrmRegisterEditPictures.cpp).
    bool setPicture(int tab, const QByteArray& bytes);
    void showOriginal(int tab);
    void fitPicture(int tab);
    void cmdOpenPicClick(int tab);
    void cmdScanClick(int tab);
    void cmdViewPicClick(int tab);

    Registration::Record m_rec;
    ChildBatch m_lots;
    ChildBatch m_unions;
    PictureTab m_tabs[2];
    bool m_isNew = true;
    bool m_saved = false;
    NoticeOpener m_openNotice;
};
