#pragma once

#include "widgets/ListDialog.h"

// "拍卖显示模板管理": the display template list. Manages the templates (add, edit and delete through the
// designer) or picks one, of any category or of one category.
class TfrmFaceModelList : public ListDialog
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

    QString chosenName() const { return chosen(QStringLiteral("ModelName")).toString(); }

    // "删除(&D)" without the question: the row, then <ID>.JPG and <ID>.TXT. False (and
    // "删除数据发生错误！" shown by the caller) when the row cannot be deleted; the files then stay.
    static bool deleteTemplate(qint64 id);

protected:
    // The list; a read failure shows "读取数据发生错误！".
    bool loadRows(RowSet& rs) override;
    bool addRecord(qint64* newId) override;
    bool editRecord(qint64 id) override;
    bool deleteRecord(qint64 id) override;

private:
    Mode m_mode;
    int m_modelType;
};
