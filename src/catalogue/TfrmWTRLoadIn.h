#pragma once

#include "imports/FixedSheetImportDialog.h"

// The consignor import: sheet "委托人" of the consignor template.
class TfrmWTRLoadIn : public FixedSheetImportDialog
{
    Q_OBJECT
public:
    explicit TfrmWTRLoadIn(QWidget* parent = nullptr);

    // Shows the window modally; returns whether any row was imported.
    static bool Execute(QWidget* parent);
};
