#pragma once

#include "app/ShellState.h"
#include "display/ProjectionLink.h"

#include <QRect>
#include <QWidget>

class BackPicture;
class PageCatalogue;
class PageFloor;
class PageRegistrations;
class PageResults;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;
class UpdateCheck;

// The main window: a borderless window with the top bar, four pages whose tabs are never shown,
// and the popup menus from which every other screen opens.
class TfrmMainPM : public QWidget
{
    Q_OBJECT
public:
    enum Page
    {
        PageEntry = 0,
        PageLive = 1,
        PageResult = 2,
        PageRegister = 3
    };

    static constexpr int kRestoredWidth = 1007;
    static constexpr int kRestoredHeight = 690;

    explicit TfrmMainPM(QWidget* parent = nullptr);
    ~TfrmMainPM() override;

    // Reloads the system parameters and applies them to the shell.
    void ReadyPara();
    // Shows page 0, loading the announcement list when it is not open yet.
    void cmdPMInputClick();
    // Page 0's lists: the announcements, and the lots of one announcement.
    void ReadyPubList();
    void RreadyPubResList(qint64 pubId);

    int currentPage() const;
    // Where a top-bar popup opens: just below the button, in screen coordinates.
    static QPoint popupPosition(const QWidget* button);

    FloorIdleState& floorState() { return m_floor; }
    // What the floor and the audience window share; handed to both.
    ProjectionLink& projectionLink() { return m_link; }
    const UpdateTarget& updateTarget() const { return m_update; }
    QRect screenRect() const { return m_screenRect; }
    QRect extendedRect() const { return m_extendedRect; }

    // Online update: the check that runs once after the window shows, and "在线升级".
    QTimer* timerUpdate() const { return TimerUpdate; }
    void SpeedButton8Click();

    // Window buttons.
    void SpeedButton1Click(); // "-"
    void SpeedButton9Click(); // "+"
    void SpeedButton2Click(); // "X"

    // Ends the program without the close-time backup (after a restore or a rebuild).
    void endProgram();

signals:
    // The program must end now; start-up ends the event loop on it.
    void programEndRequested();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A lot running on the floor lives only on screen: closing asks first.
    void closeEvent(QCloseEvent* event) override;

private:
    // True when no lot is running or the clerk confirms leaving it.
    bool confirmCloseWhileRunning();
    void FormCreate();
    void FormActivate();
    void FormShow();
    void TimerUpdateTimer();
    void updateCheckFinished();
    void buildLayout();
    QWidget* buildTopBar();
    void buildMenus();
    void buildUpdateCheck();
    void applyEdition();
    void loadLook();
    void showPage(int index);
    void popupFromButton(QMenu* menu, QToolButton* button);
    void ImageBackMouseDown();

    // Handlers of the working menu items.
    void MenuItem1Click();
    void Excel2Click();
    void openHelpFile(const QString& relative, bool inBrowser);
    void openVendorPage(const QString& relative);
    void N34Click();
    void SkinItemClick(int skin);
    void buildFloorMenus();
    void cmdSHowXCClick();
    void mnuDJSClick();

    FloorIdleState m_floor;
    ProjectionLink m_link;
    UpdateTarget m_update;
    QRect m_screenRect;
    QRect m_extendedRect;

    BackPicture* ImageBack = nullptr;
    QLabel* TitleBanner = nullptr;
    QStackedWidget* PageControl1 = nullptr;
    PageCatalogue* TabSheet1 = nullptr;
    PageFloor* TabSheet2 = nullptr;
    PageResults* TabSheet7 = nullptr;
    PageRegistrations* TabSheet3 = nullptr;
    QButtonGroup* m_pageButtons = nullptr;

    QToolButton* cmdPMInput = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton10 = nullptr;
    QToolButton* SpeedButton11 = nullptr;
    QToolButton* cmdBase = nullptr;
    QToolButton* cmsSys = nullptr;
    QToolButton* cmdExd = nullptr;
    QToolButton* cmdHelp = nullptr;
    QToolButton* SpeedButton8 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton9 = nullptr;
    QToolButton* SpeedButton2 = nullptr;

    QMenu* PopBase = nullptr;
    QMenu* PopSys = nullptr;
    QMenu* PopExd = nullptr;
    QMenu* PopHelp = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QMenu* PopupMenu3 = nullptr;
    QMenu* PopPrint = nullptr;
    QMenu* PopShowXC = nullptr;
    QAction* mnuDJS = nullptr;
    QTimer* TimerUpdate = nullptr;
    UpdateCheck* m_updateCheck = nullptr;
    bool m_shown = false;
    bool m_closeAsked = false; // the close button or endProgram() already settled the running-lot question
};

// Opens the system parameter dialog; returns whether it saved.
bool OpenParameterDialog(QWidget* parent);
