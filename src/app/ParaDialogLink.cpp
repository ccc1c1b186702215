/*
 * Forwards to Tfrmpara, so callers need only the main window's header.
 */
#include "app/TfrmMainPM.h"

#include "admin/Tfrmpara.h"

bool OpenParameterDialog(QWidget* parent)
{
    return Tfrmpara::Execute(parent);
}
