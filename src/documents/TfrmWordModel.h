#pragma once

#include "documents/LetterTemplates.h"

#include <QDialog>

#include <functional>

class DataGrid;
class QPushButton;
class QTimer;

// "文档模板管理": the house's letter templates. Management mode lists them all with new, edit and delete;
// pick mode offers a letter window the enabled templates of its kind for its lot type (and those of type
// 13) and hands back the one chosen; a single one offered is taken by itself.
class TfrmWordModel : public QDialog
{
    Q_OBJECT
public:
    // The extended-indicator picker ("扩展参数" of the editor's placeholder menu): true and the chosen name,
    // or false when nothing was chosen. The main window hands in the catalogue's picker.
    using IndicatorPicker = std::function<bool(QWidget* parent, QString& name)>;

    explicit TfrmWordModel(QWidget* parent = nullptr);

    static void Manage(QWidget* parent, IndicatorPicker pickIndicator = {});
    // True with the chosen template; false when nothing was chosen, none was offered or the list could not
    // be read ("读取数据发生错误！").
    static bool PickTemplate(QWidget* parent, int resType, LetterTemplates::Kind kind, qint64& id, QString& name);

    // Management (pickMode false) or pick mode for a lot type and letter kind.
    void setPickMode(int resType, LetterTemplates::Kind kind);
    bool isPickMode() const { return m_pick; }
    void setIndicatorPicker(IndicatorPicker picker) { m_pickIndicator = std::move(picker); }
    // Reads the list; a read error shows "读取数据发生错误！".
    bool ReadyData();

    qint64 selectedId() const { return m_selectedId; }
    QString selectedName() const { return m_selectedName; }

    DataGrid* DBGridEh1;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdDelete;
    QPushButton* cmdSelect;
    QPushButton* cmdClose;
    QTimer* Timer1; // the single offered template is taken 80 ms after the window appears

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cmdAddClick();
    void cmdEditClick();
    void cmdDeleteClick();
    void cmdSelectClick();
    void rowActivated();
    void editTemplate(qint64 id);

    bool m_pick = false;
    int m_resType = 0;
    LetterTemplates::Kind m_kind = LetterTemplates::Kind::HighestBid;
    bool m_shown = false;
    qint64 m_selectedId = -1;
    QString m_selectedName;
    IndicatorPicker m_pickIndicator;
};
