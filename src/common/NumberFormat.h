#pragma once

#include <QRegularExpression>
#include <QString>

// Number text as every screen, document and file of the program writes it.

// Delphi-style picture formatting: '0' a forced digit, '#' an optional digit, ',' anywhere in the
// integer part turns on thousands separators, '.' the decimal point; text before the first and after
// the last picture character is copied as it stands. Rounds half away from zero on the decimal value
// (the shortest text that reads back as the same double), so 2.675 with "0.00" gives "2.68".
// Examples: "#,0" 1234567 -> "1,234,567"; "#,###" 0 -> ""; "#.####" 0.5 -> ".5"; "0" -2.5 -> "-3".
QString FormatFloat(const QString& pattern, double value);

// The same picture formatting of the exact decimal mantissa × 10^-scale (no binary rounding on the
// way); an empty pattern writes every significant decimal.
QString FormatDecimal(const QString& pattern, qint64 mantissa, int scale);

// A whole number stored as a REAL (band bounds, steps): rounded half away from zero; NaN reads 0 and a
// figure beyond ±9e18 stops there, so the conversion never leaves qint64.
qint64 WholeNumber(double v);

// "0" in front of (behind) the text until it is `width` characters wide; wider text is unchanged.
QString PadLeftZeros(const QString& text, int width);
QString PadRightZeros(const QString& text, int width);

// The text of a masked number field made readable as a number: blanks removed, "." or ".0" -> "0.0",
// a trailing point dropped, empty -> "0".
QString CleanNumberText(const QString& text);

// Digits 0-9 only after one optional leading '+' or '-'; a lone sign counts, empty text does not.
bool IsSignedDigits(const QString& text);

// A mainland mobile number: 11 digits starting with "1", from 13000000000 to 18999999999.
bool IsMobileNumber(const QString& text);

// A number mask "999999999.9999;1;_": up to `intDigits` digits, then optionally a point and up to
// `decimals` digits. No sign.
struct NumberMask
{
    int intDigits = 0;
    int decimals = 0;
};
NumberMask parseNumberMask(const QString& mask);
// A pattern accepting what such a mask accepts, blanks around the figure allowed; `decimals` >= 0
// overrides the mask's own count (a field whose display needs more places).
QRegularExpression maskPattern(const NumberMask& mask, int decimals = -1);
