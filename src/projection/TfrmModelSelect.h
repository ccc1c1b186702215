#pragma once

#include "data/RowSet.h"

#include <QDialog>

class ChildBatch;
class QPushButton;
class QTableWidget;

// The choice of display templates an announcement uses: every template with a check mark, the ones
// bound to the announcement checked. Confirming brings the announcement's TPubModel batch in line
// with the marks; the announcement editor writes the batch when it saves.
class TfrmModelSelect : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmModelSelect(ChildBatch& pubModels, QWidget* parent = nullptr);

    // Returns whether the user confirmed; `pubModels` changes only then.
    static bool Execute(QWidget* parent, ChildBatch& pubModels);

    // Loads every template; a read failure shows "读取数据发生错误！".
    bool ReadyData();

    // The marks "默认选择" sets, walking the templates in list order (by category): the first template
    // of each category different from the one before, starting from category 0, gets checked; other
    // marks stay as they are.
    static QList<bool> defaultChoice(const QList<int>& modelTypes, QList<bool> checked);
    // Removes the rows of bound templates that are unchecked and appends a row (MainID -1, UseStep =
    // category, ModelID, ModelName) for each checked template that is not bound.
    static void applyChoice(ChildBatch& pubModels, const RowSet& models, const QList<bool>& checked);

    QList<bool> checkedStates() const;
    const RowSet& models() const { return m_models; }

private:
    void cmdDefaultClick();
    void cmdViewClick(); // "查看选定模板": the designer, read-only
    void cmdOKClick();
    void setChecked(int row, bool on);

    ChildBatch& m_batch;
    RowSet m_models;

    QTableWidget* DBGridEh1;
    QPushButton* cmdDefault;
    QPushButton* cmdView;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};
