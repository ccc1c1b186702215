#pragma once

#include "widgets/ListDialog.h"

// "计算参数管理": the calculated parameters, managed here or picked by the template editors.
class TfrmCalcField : public ListDialog
{
    Q_OBJECT
public:
    explicit TfrmCalcField(bool pickMode, QWidget* parent = nullptr);

    // The management list; returns whether anything was stored.
    static bool Execute(QWidget* parent);
    // The picker; returns whether a parameter was chosen (`name` then holds its PropertyName).
    static bool Pick(QWidget* parent, QString& name);

    QString chosenName() const { return chosen(QStringLiteral("PropertyName")).toString(); }

protected:
    bool loadRows(RowSet& rows) override;
    bool addRecord(qint64* newId) override;
    bool editRecord(qint64 id) override;
    bool deleteRecord(qint64 id) override;
};
