#pragma once

#include "indicators/IndicatorData.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;

// "新增/修改计算参数": a calculated parameter with its formula over "[<" + name + ">]" placeholders,
// which the insert buttons write into the formula.
class TfrmCalcFieldEdit : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCalcFieldEdit(QWidget* parent = nullptr);

    // Opens parameter `id` (-1 for a new one); returns whether it was stored, `savedId` then holding it.
    static bool Execute(QWidget* parent, qint64 id, qint64* savedId = nullptr);

    // The common fields of the "插入常用指标" menu and the functions of its "函数" submenu.
    static QStringList commonFields();
    static QStringList functions();

    bool ReadyData(qint64 id);
    bool SaveData();
    qint64 fieldId() const { return m_field.id; }

    // Where the insert commands put a placeholder: at the formula's cursor, or (functions) at its start.
    void insertAtCursor(const QString& name);
    void insertAtStart(const QString& name);

private:
    void cmdInsExdClick();

    Indicator::CalcField m_field;

    QLineEdit* EditFieldName;
    QComboBox* cmbFieldType;
    QComboBox* EditFormatStr;
    QComboBox* cmbUnit;
    QLineEdit* EditCalcStr;
    QPushButton* cmdInsExd;
    QPushButton* cmdInsCommon;
    QMenu* PopupMenu1;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
};
