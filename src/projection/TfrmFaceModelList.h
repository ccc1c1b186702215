#pragma once

#include <QDialog>

class DataGrid;
class QPushButton;

// "拍卖显示模板管理": the display template list. Manages the templates (add, edit and delete through the
// designer) or picks one, of any category or of one category.
class TfrmFaceModelList : public QDialog
{
    Q_OBJECT
public:
    enum class Mode
    {
        Manage,     // add, edit, delete; "选中(&S)" hidden
        PickAny,    // any template; "选中(&S)" shown, add/edit/delete hidden
        PickOfType, // one category only; add/delete hidden, "修改(&E)" becomes "查看模板"
    };

    explicit TfrmFaceModelList(Mode mode, int modelType = -1, QWidget* parent = nullptr);

    // The template manager of the main menu.
    static void Manage(QWidget* parent);
    // Pick any template; true with its ID when one was chosen.
    static bool PickAny(QWidget* parent, qint64& id);
    // Pick a template of category `modelType` (5 bidding, 7 sold, 6 no sale …); true with its ID and name.
    static bool PickOfType(QWidget* parent, int modelType, qint64& id, QString& name);

    // Template categories as lists show them: "0:系统名称" … "8:中场提示" (also the announcement's stages).
    static QStringList categoryNames();

    // Loads the list; a read failure shows "读取数据发生错误！".
    bool ReadyData();

    qint64 chosenId() const { return m_chosenId; }
    QString chosenName() const { return m_chosenName; }

    // "删除(&D)" without the question: the row, then <ID>.JPG and <ID>.TXT. False (and
    // "删除数据发生错误！" shown by the caller) when the row cannot be deleted; the files then stay.
    static bool deleteTemplate(qint64 id);

private:
    void cmdAddClick();
    void cmdEditClick();
    void cmdDelClick();
    void cmdSelectClick();
    void rowActivated();

    Mode m_mode;
    int m_modelType;
    qint64 m_chosenId = -1;
    QString m_chosenName;

    DataGrid* DBGridEh1;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdDel;
    QPushButton* cmdSelect;
    QPushButton* cmdClose;
};
