#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Formulas of extended indicators ("[面积]*15") and of calculated parameters ("[<总价>]*0.05").
// A formula is only ever arithmetic: its references are filled with numbers, and the text that
// results is evaluated by muparser with the standard operators and functions, never by the
// database. A formula that does not evaluate to a finite number gives 0.
namespace Formula {

// Evaluates an arithmetic expression: numbers, + - * / ^, parentheses, the standard functions
// (sin, sqrt, abs, min, max …) with "," between arguments. Anything else (a reference left over,
// text, ";", comparisons, quotes) is refused. False when the text is refused, does not parse, has
// more than one result or gives infinity or NaN; `result` is then 0.
bool evaluate(const QString& expression, double* result);

// A value as it goes into a formula: the trimmed text when it reads as a plain decimal number
// (a negative one in parentheses, so that "[a]^2" stays right); empty when it is not a number.
QString operandText(const QString& value);

// The number of a result as text without exponent: at most 15 significant digits, no trailing zeros.
QString plainNumberText(double value);

// --- extended indicators: references "[" + name + "]" ---

// Whether the (trimmed) formula refers to the indicator `name`.
bool refersTo(const QString& formula, const QString& name);
// Replaces every "[name]" whose value in `values` is a number; other references stay.
QString fillIndicatorReferences(const QString& formula, const QHash<QString, QString>& values);
// The formula filled and evaluated; 0 when a reference is left or it does not evaluate.
double evaluateIndicator(const QString& formula, const QHash<QString, QString>& values);
// The pattern a formula row's result is written with: "0." and as many zeros as the row's format
// has characters after its first point, or "0" when it has no point ("999999999.9999" -> "0.0000").
// A mask's ";1;_" tail does not count.
QString resultPattern(const QString& formatStr);
// evaluateIndicator formatted with resultPattern(formatStr).
QString indicatorResultText(const QString& formula, const QHash<QString, QString>& values, const QString& formatStr);

// --- calculated parameters: placeholders "[<" + name + ">]" ---

// Display-update lines "[<name>]=value" as name -> value; the first line of a name wins.
QHash<QString, QString> paraListValues(const QStringList& lines);
// Replaces placeholders one after the other, from the first "[<" to the first ">]" after it, by the
// value of that name, or by "0" when the value is blank, not a number or absent.
QString fillCalcPlaceholders(const QString& calcStr, const QHash<QString, QString>& values);
// The value of a calculated parameter as text: the filled formula evaluated ("0" on any failure);
// for a number parameter (`propertyType` 1) formatted with `formatStr` when one is set.
QString calcFieldText(const QString& calcStr, const QHash<QString, QString>& values, int propertyType,
                      const QString& formatStr);

} // namespace Formula
