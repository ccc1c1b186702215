#pragma once

#include "documents/TfrmWordModel.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class RichTextEditor;

// "新增/修改文档模板": one letter template, its header and its document, with the placeholder menu "P".
class TfrmWordModelEdit : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmWordModelEdit(QWidget* parent = nullptr);

    // Opens template `id` (-1: a new one); returns whether it was saved. A read error shows
    // "读取数据库发生错误！" and the editor does not open.
    static bool Execute(QWidget* parent, qint64 id, TfrmWordModel::IndicatorPicker pickIndicator = {});

    bool ReadyData(qint64 id);
    bool SaveData();
    void setIndicatorPicker(TfrmWordModel::IndicatorPicker picker) { m_pickIndicator = std::move(picker); }

    // The placeholder names of the menu, by submenu, in order.
    static QList<std::pair<QString, QStringList>> placeholderMenu();

    qint64 templateId() const { return m_row.ID; }
    RichTextEditor* editor() const { return RichViewEdit1; }

    QLineEdit* EditModelName;
    QComboBox* cmbUseType;
    QComboBox* cmbNowUse;
    QComboBox* cmbResType;
    RichTextEditor* RichViewEdit1;
    QToolButton* sbInsertPara; // "P"
    QMenu* PopupMenuPara;
    QPushButton* cmdSaveForChecker;
    QPushButton* cmdCancel;
    QPushButton* cmdPrint;
    QPushButton* cmdExportDoc;

private:
    void buildPlaceholderMenu();
    void insertPlaceholder(const QString& name);
    void insertIndicator();
    void cmdSaveClick();

    LetterTemplates::Row m_row;
    TfrmWordModel::IndicatorPicker m_pickIndicator;
};
