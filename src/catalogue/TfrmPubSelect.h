#pragma once

#include "widgets/ListDialog.h"

// "选择公告": every announcement, newest first; a double click, Enter or "选中(&S)" chooses.
class TfrmPubSelect : public ListDialog
{
    Q_OBJECT
public:
    explicit TfrmPubSelect(QWidget* parent = nullptr);

    // Shows the picker modally; returns whether an announcement was chosen and gives its ID, code
    // and title. A read error shows its message and nothing opens.
    static bool Execute(QWidget* parent, qint64& id, QString& pubCode, QString& pubTitle);

    QPushButton* cmdClose;

protected:
    bool loadRows(RowSet& rows) override;
};
