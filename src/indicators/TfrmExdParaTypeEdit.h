#pragma once

#include "indicators/IndicatorData.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// "新增/修改扩展参数分类": the lot type and title of one indicator category.
class TfrmExdParaTypeEdit : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmExdParaTypeEdit(QWidget* parent = nullptr);

    // Opens category `id` (-1 for a new one); returns whether it was stored, `savedId` then holding it.
    static bool Execute(QWidget* parent, qint64 id, qint64* savedId = nullptr);

    bool ReadyData(qint64 id);
    bool SaveData();
    qint64 categoryId() const { return m_category.id; }

private:
    Indicator::Category m_category;

    QComboBox* cmbUseForType;
    QLineEdit* EditTitle;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
};
