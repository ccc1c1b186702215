#pragma once

#include "imports/FixedSheetImportDialog.h"

// The bidder import: sheet "竞买人" of the bidder template, each bidder with one contact.
class TfrmJMRLoadIn : public FixedSheetImportDialog
{
    Q_OBJECT
public:
    explicit TfrmJMRLoadIn(QWidget* parent = nullptr);

    // Shows the window modally; returns whether any row was imported.
    static bool Execute(QWidget* parent);
};
