#pragma once

class QWidget;

// Makes Enter move the focus to the next field, as Tab does, in every field of `dialog` except
// multi-line text editors (where Enter is a line break unless Ctrl is held). Buttons keep Enter.
void EnterToNextControl(QWidget* dialog);
