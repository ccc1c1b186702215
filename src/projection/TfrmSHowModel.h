#pragma once

#include "display/DisplayTemplateStore.h"
#include "display/LabelFile.h"
#include "projection/ProjectionLauncher.h"

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QStringList>

class QComboBox;
class QFileSystemWatcher;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QTextBrowser;
class QTimer;
class QToolButton;
class TfrmSHowModel;
class ProjectionLink;
struct DisplayUpdateRead;

// The page of the window: shows the off-screen picture and hands the mouse to the window.
class ShowModelPage : public QWidget
{
public:
    explicit ShowModelPage(TfrmSHowModel* owner);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    TfrmSHowModel* m_owner;
};

// The audience window and, in design mode, the template designer. In the display modes it polls
// DisplayWork/ every 50 ms (and reacts to the folder changing at once), applies what it finds and
// draws the template with the live values of its link.
class TfrmSHowModel : public QDialog
{
    Q_OBJECT
public:
    // The display modes show what `link` carries (progress lines, countdown) and answer its close and
    // capture requests; the designer needs none.
    TfrmSHowModel(ProjectionMode mode, qint64 modelId, ProjectionLink* link = nullptr, QWidget* parent = nullptr);
    ~TfrmSHowModel() override;

    // The designer for a template (-1 for a new one), modal; true when it was saved.
    static bool Execute(QWidget* parent, qint64 modelId, bool readOnly);
    // The display-mode window that is open, if any.
    static TfrmSHowModel* current();

    // Design mode: loads the template; false (after "读取数据库发生错误！") when it cannot be read.
    bool ReadyData();
    // Design mode: stores the row and the files; false when the name is missing or the row fails.
    bool SaveData();
    void setReadOnly(bool readOnly);

    // One look at DisplayWork/ (the timer and the folder watcher both come here).
    void pollDisplayWork();
    // Display modes: whether the folder watcher reacts at once (on by default); the poll always runs.
    void setFolderWatch(bool on);
    // The page as the audience sees it, saved as a bitmap (written whole, then renamed into place).
    bool saveCapture(const QString& path);

    ProjectionMode mode() const { return m_mode; }
    int scale() const { return m_k; }
    qint64 currentModelId() const { return m_modelId; }
    qint64 currentLotId() const { return m_lotId; }
    QList<TDisplayText>& labels() { return m_labels; }
    int currentLabel() const { return m_current; }
    void setCurrentLabel(int index);
    const QStringList& paraList() const { return m_paraList; }
    const QImage& pageImage() const { return m_page; }
    const QImage& background() const { return m_background; }
    const QImage& lotPicture() const { return m_picture; }
    QFrame* pictureArea() const { return PanelPic; }
    bool wasSaved() const { return m_saved; }
    quint64 appliedUpdates() const { return m_applied; }
    // Redraws the page: everything, or only the labels over the cached background layer.
    void redraw(bool labelsOnly = false);

signals:
    // The page has been copied to the screen.
    void pagePainted();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ShowModelPage;

    // TfrmSHowModel.cpp: modes, timers, polling, applying updates
    void placeWindow();
    void onSecondTick();
    void loadTemplateForDisplay();
    void applyUpdate(const DisplayUpdateRead& update);
    bool pollAttachments(const QString& folder);
    void askToLeave();

    // TfrmSHowModelPanels.cpp: picture area, results panel, document panel
    void buildPictureArea();
    void placePictureArea(const QRect& storedBounds);
    void showPicture(const QImage& picture, bool shrinkArea);
    void setPictureButtonsVisible(bool visible);
    void nudgePictureArea(int dx, int dy, int dw, int dh);
    void loadTestPicture();
    void simulateLive();
    void buildPanels();
    void showResultsTable(qint64 pubId);
    void showDocument(const QString& fileName);
    void hidePanels();

    // TfrmSHowModelDraw.cpp
    void rebuildBaseLayer();
    void paintPage(QPainter& painter, const QRect& rect);

    // TfrmSHowModelDesign.cpp: tool bar, page menu, mouse and keys
    void buildDesignTools();
    void beginWindowDrag(const QPoint& globalPos);
    void dragWindowTo(const QPoint& globalPos);
    bool endWindowDrag(); // true when the window was moved (its place is then kept)
    void pageMousePress(QMouseEvent* event);
    void pageMouseMove(QMouseEvent* event);
    void pageMouseRelease(QMouseEvent* event);
    void pageDoubleClick();
    void pageMenu(const QPoint& globalPos);
    void editCurrentLabel();
    void deleteCurrentLabel();
    void clearAllLabels();
    void copyCurrentLabel();
    void unifyColor();
    void importLabels();
    void chooseBackground();
    void resetPictureArea();
    void saveAndClose();
    void labelsChanged();

    ProjectionMode m_mode;
    QPointer<ProjectionLink> m_link;
    int m_k = 1;
    qint64 m_modelId;
    qint64 m_lotId = -1;
    bool m_reloadPicture = false;
    bool m_applying = false;
    bool m_readOnly = false;
    bool m_saved = false;
    bool m_closing = false;
    quint64 m_applied = 0;

    DisplayTemplateRow m_row;
    QList<TDisplayText> m_labels;
    QStringList m_paraList;
    int m_current = -1;
    QImage m_background;
    QImage m_picture;      // the lot picture, as loaded
    QImage m_testPicture;  // design: "测试图象"
    QRect m_pictureBounds; // the area before it was shrunk to a picture

    // Cached layers: page fill + background (+ grid), and the page with the labels on it.
    QImage m_base;
    QImage m_page;
    bool m_baseDirty = true;
    bool m_grid = false;
    QRegion m_labelRegion; // where labels were drawn last time

    // Design: what the mouse is doing.
    bool m_addingText = false;
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressPos;
    QPoint m_dragPos;
    QPoint m_dragTarget; // small window: where the drag puts it

    // Avoid reloading an unchanged background file at every price update.
    QString m_bgCacheKey;

    QTimer* m_pollTimer = nullptr;
    QTimer* m_secondTimer = nullptr;
    QFileSystemWatcher* m_watcher = nullptr;

    ShowModelPage* m_pageView = nullptr;
    QWidget* ToolBar1 = nullptr;
    QLineEdit* EditModelName = nullptr;
    QComboBox* ComboModelType = nullptr;
    QToolButton* btnAddText = nullptr;
    QToolButton* btnSetBack = nullptr;
    QToolButton* btnShowPic = nullptr;
    QToolButton* btnSave = nullptr;
    QToolButton* btnExit = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* mnuSaveNoExit = nullptr;
    QAction* mnuGrid = nullptr;

    QFrame* PanelPic = nullptr;
    QLabel* ImagePic = nullptr;
    QList<QPushButton*> m_picButtons;

    QWidget* PanelResult = nullptr;
    QLabel* LabelResultTitle = nullptr;
    QTableWidget* GridResult = nullptr;
    QTextBrowser* DocViewer = nullptr;

    static QPointer<TfrmSHowModel> s_current;
};
