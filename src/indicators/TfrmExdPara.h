#pragma once

#include <QDialog>

class DataGrid;
class QAction;
class QGroupBox;
class QMenu;
class QPushButton;
class QTimer;

// "拍品扩展参数指标管理": the indicator categories on the left, the definitions of the current one
// on the right. Opens as the template manager, as the category picker of the lot editor, or as the
// indicator picker of the template editors.
class TfrmExdPara : public QDialog
{
    Q_OBJECT
public:
    enum class Mode
    {
        Manage,        // all categories, every edit button
        PickCategory,  // one lot type's categories; picks a category
        PickIndicator, // all categories; picks an indicator name
    };

    explicit TfrmExdPara(Mode mode, int lotType = -1, QWidget* parent = nullptr);

    // The template manager; returns whether anything was stored.
    static bool Execute(QWidget* parent);
    // The categories of lot type `lotType`; returns whether one was chosen (`id` then holds it). With
    // exactly one category listed it is chosen by itself half a second after the window shows; with
    // none the picker does not open and `nothingToPick` is set.
    static bool PickCategory(QWidget* parent, int lotType, qint64& id, bool* nothingToPick = nullptr);
    // Any category's indicators; returns whether one was chosen (`name` then holds its PropertyName).
    static bool PickIndicator(QWidget* parent, QString& name);

    bool ReadyData();   // the categories (and the indicators of the current one)
    bool ReadyDetail(); // the indicators of the current category

    Mode mode() const { return m_mode; }
    bool changed() const { return m_changed; }
    qint64 chosenCategory() const { return m_chosenCategory; }
    QString chosenIndicator() const { return m_chosenIndicator; }

    // The one-category auto pick, run by Timer1 once the picker shows.
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cmdAddTypeClick();
    void cmdEditTypeClick();
    void cmdDelTypeClick();
    void cmdSelTypeClick();
    void cmdAddClick();
    void cmdEditClick();
    void cmdDelClick();
    void cmdSelClick();
    void N1Click(); // move up
    void N2Click(); // move down
    void moveCurrent(bool up);
    qint64 currentCategoryId() const;
    qint64 currentIndicatorId() const;

    Mode m_mode;
    int m_lotType;
    bool m_changed = false;
    qint64 m_chosenCategory = -1;
    QString m_chosenIndicator;

    QGroupBox* GroupBox1;
    QGroupBox* GroupBox2;
    DataGrid* DBGridEh1; // categories
    DataGrid* DBGridEh2; // indicators
    QPushButton* cmdAddType;
    QPushButton* cmdEditType;
    QPushButton* cmdDelType;
    QPushButton* cmdSelType;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdDel;
    QPushButton* cmdSel;
    QPushButton* cmdExit;
    QMenu* PopupMenu1;
    QAction* N1;
    QAction* N2;
    QTimer* Timer1;
};
