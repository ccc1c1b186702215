#pragma once

#include "imports/FixedSheetImportDialog.h"

// The registration import: sheet "报名表"; closes itself when it has run.
class TfrmRegisterLoadIn : public FixedSheetImportDialog
{
    Q_OBJECT
public:
    explicit TfrmRegisterLoadIn(QWidget* parent = nullptr);

    // Shows the window modally; returns whether any row was imported.
    static bool Execute(QWidget* parent);
};
