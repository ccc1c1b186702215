#pragma once

#include "indicators/IndicatorData.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// "新增/修改扩展参数指标": one indicator definition of a category.
class TfrmExdParaPropertyEdit : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmExdParaPropertyEdit(QWidget* parent = nullptr);

    // Opens definition `id` of category `mainId` (-1 for a new one, which goes to the end of the
    // category); returns whether it was stored, `savedId` then holding it.
    static bool Execute(QWidget* parent, qint64 mainId, qint64 id, qint64* savedId = nullptr);

    bool ReadyData(qint64 mainId, qint64 id);
    bool SaveData();
    qint64 definitionId() const { return m_definition.id; }

private:
    Indicator::Definition m_definition;

    QLineEdit* EditFieldName;
    QComboBox* cmbFieldType;
    QComboBox* EditFormatStr;
    QComboBox* cmbUnit;
    QLineEdit* EditDefaultSelect;
    QComboBox* cmbHisSelect;
    QLineEdit* EditCalcStr;
    QComboBox* cmbNoNull;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
};
