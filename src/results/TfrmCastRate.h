#pragma once

#include "widgets/ListDialog.h"

class QListWidget;

// Fee bands per lot type: the types on the left, the shown type's bands on the right.
class TfrmCastRate : public ListDialog
{
    Q_OBJECT
public:
    explicit TfrmCastRate(QWidget* parent = nullptr);

    // Shows the screen modally (on type 0); returns whether anything was stored.
    static bool Execute(QWidget* parent);

    int currentResType() const;

protected:
    bool loadRows(RowSet& rows) override; // the bands of the selected type
    bool addRecord(qint64* newId) override;
    bool editRecord(qint64 id) override;
    bool deleteRecord(qint64 id) override;

private:
    QListWidget* lstResType;
};
