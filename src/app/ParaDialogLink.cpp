/*
 * Forwards OpenParameterDialog() to Tfrmpara::Execute(), so callers need not include the dialog's
 * header.
 */
#include "app/TfrmMainPM.h"

#include "data/Tfrmpara.h"

bool OpenParameterDialog(QWidget* parent)
{
    return Tfrmpara::Execute(parent);
}
