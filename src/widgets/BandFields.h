#pragma once

#include <QString>

class QLineEdit;

// Field helpers shared by the two band editors (ladder bands and fee bands): the bound fields take
// whole 万元 or "∞", the other number fields are plain masked numbers.

// A field that only takes up to `digits` digits (and "∞" when `allowInfinity`).
void SetupWholeNumberField(QLineEdit* edit, int digits, bool allowInfinity = false);
// A field with up to `intDigits` integer and `decimals` decimal digits.
void SetupDecimalField(QLineEdit* edit, int intDigits, int decimals);
// A click into the field selects its contents while it reads 0, so typing replaces the zero.
void SelectZeroOnClick(QLineEdit* edit);

// The bound a field holds: "∞" is `infinity`, anything else its whole number (empty is 0).
qint64 BoundFromText(const QString& text, qint64 infinity);
// The text of a bound: "∞" for `infinity`, else the number.
QString BoundText(qint64 value, qint64 infinity);
// A number field's value (blanks removed, empty is 0).
double NumberFromText(const QString& text);
