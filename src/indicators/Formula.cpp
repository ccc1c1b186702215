/*
 * Turns formula text with bracketed references into numbers and display text. Indicator formulas
 * go through fillIndicatorReferences and evaluateIndicator, calculated parameters through
 * paraListValues, fillCalcPlaceholders and calcFieldText, and both routes end in evaluate.
 * operandText guards the way in, so a value enters a formula only as a plain decimal number.
 * evaluate then checks the filled text against a character set and a list of names before muparser
 * sees it. Nothing is kept between calls but the compiled patterns and the name list.
 */
#include "indicators/Formula.h"

#include "common/NumberFormat.h"

#include <QRegularExpression>
#include <QSet>

#include <muParser.h>

#include <algorithm>
#include <cmath>

namespace Formula {

namespace {

// What a formula may hold once its references are filled. Everything else, including the ";",
// quotes, comparison and assignment operators of muparser itself, is refused before parsing.
const QRegularExpression& allowedText()
{
    // Square brackets, "<" and ">" are not in the set, so a reference or placeholder left unfilled
    // makes evaluate refuse the text.
    static const QRegularExpression re(QStringLiteral("^[0-9.\\s+\\-*/^(),A-Za-z_]*$"));
    return re;
}

// Letters pass allowedText, so this check is what limits words to known functions and constants.
// Names are compared whole and by case: "sqrt(4)" passes, "sqrt2" and "Sin(1)" do not.
bool identifiersAllowed(const QString& expression)
{
    static const QSet<QString> allowed = {
        QStringLiteral("sin"),  QStringLiteral("cos"),   QStringLiteral("tan"),   QStringLiteral("asin"),
        QStringLiteral("acos"), QStringLiteral("atan"),  QStringLiteral("sinh"),  QStringLiteral("cosh"),
        QStringLiteral("tanh"), QStringLiteral("asinh"), QStringLiteral("acosh"), QStringLiteral("atanh"),
        QStringLiteral("log2"), QStringLiteral("log10"), QStringLiteral("log"),   QStringLiteral("ln"),
        QStringLiteral("exp"),  QStringLiteral("sqrt"),  QStringLiteral("sign"),  QStringLiteral("rint"),
        QStringLiteral("abs"),  QStringLiteral("min"),   QStringLiteral("max"),   QStringLiteral("sum"),
        QStringLiteral("avg"),  QStringLiteral("_pi"),   QStringLiteral("_e"),
    };
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z_0-9]*"));
    auto it = word.globalMatch(expression);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // A word glued to the digits before it ("2e5") is part of a number, which muparser judges.
        const qsizetype at = m.capturedStart();
        // In "2e5" the match "e5" follows a digit and is skipped; in "2*e5" it follows "*", is
        // looked up and refused.
        if (at > 0 && (expression[at - 1].isDigit() || expression[at - 1] == u'.'))
            continue;
        if (!allowed.contains(m.captured()))
            return false;
    }
    return true;
}

const QRegularExpression& plainNumber()
{
    // "12", "+3", "12." and ".5" match; "1e5", "1,000" and a lone "." do not.
    static const QRegularExpression re(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    return re;
}

} // namespace

bool evaluate(const QString& expression, double* result)
{
    *result = 0;
    const QString text = expression.trimmed();
    if (text.isEmpty() || !allowedText().match(text).hasMatch() || !identifiersAllowed(text))
        return false;
    try {
        mu::Parser parser;
        parser.SetExpr(text.toStdString());
        const double v = parser.Eval();
        // The number of results is known only after Eval: "1,2" yields two and is refused.
        // Infinity and NaN need not raise an exception, so they are tested here.
        if (parser.GetNumResults() != 1 || !std::isfinite(v))
            return false;
        *result = v;
        return true;
    } catch (const mu::Parser::exception_type&) {
        return false;
    }
}

QString operandText(const QString& value)
{
    const QString t = value.trimmed();
    if (!plainNumber().match(t).hasMatch())
        return {};
    // With "-3" for a, "[a]^2" becomes "(-3)^2" = 9; bare, the power would bind before the sign
    // and give -9.
    return t.startsWith(u'-') ? QStringLiteral("(") + t + QStringLiteral(")") : t;
}

QString plainNumberText(double value)
{
    // Leaves early because log10 of these values gives no magnitude that fits an int.
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    const int magnitude = int(std::floor(std::log10(std::fabs(value))));
    // 1234.5 has magnitude 3, so it is written with 11 decimals and stripped to "1234.5" below.
    // Large values get no decimals; very small ones stop at 15.
    const int decimals = std::clamp(14 - magnitude, 0, 15);
    QString s = QString::number(value, 'f', decimals);
    // Without a point the zeros belong to the number: "100" must not shrink to "1".
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    // A tiny negative value such as -1e-20 is written as signed zeros and arrives here as "-0".
    return s == QStringLiteral("-0") ? QStringLiteral("0") : s;
}

// --- extended indicators ---

bool refersTo(const QString& formula, const QString& name)
{
    return !name.isEmpty() && formula.trimmed().contains(u'[' + name + u']');
}

QString fillIndicatorReferences(const QString& formula, const QHash<QString, QString>& values)
{
    QString text = formula.trimmed();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (it.key().isEmpty())
            continue;
        const QString ref = u'[' + it.key() + u']';
        if (!text.contains(ref))
            continue;
        // A value that is no number leaves its reference standing, which evaluateIndicator treats
        // as a failure. Operands hold no brackets, so a value cannot bring in a reference of its
        // own.
        const QString operand = operandText(it.value());
        if (!operand.isEmpty())
            text.replace(ref, operand);
    }
    return text;
}

double evaluateIndicator(const QString& formula, const QHash<QString, QString>& values)
{
    const QString filled = fillIndicatorReferences(formula, values);
    if (filled.contains(u'['))
        return 0; // a reference without a number
    double v = 0;
    // The return value can be ignored, since v is 0 after a refusal. "[a]*15" with a = "-2"
    // arrives as "(-2)*15" and gives -30.
    evaluate(filled, &v);
    return v;
}

QString resultPattern(const QString& formatStr)
{
    // "999999999.9999;1;_" is cut to 14 characters with the point at index 9: 14 - 9 - 1 = 4
    // zeros.
    const QString picture = formatStr.section(u';', 0, 0);
    const qsizetype point = picture.indexOf(u'.');
    if (point < 0)
        return QStringLiteral("0");
    return QStringLiteral("0.") + QString(picture.size() - point - 1, u'0');
}

QString indicatorResultText(const QString& formula, const QHash<QString, QString>& values, const QString& formatStr)
{
    return FormatFloat(resultPattern(formatStr), evaluateIndicator(formula, values));
}

// --- calculated parameters ---

QHash<QString, QString> paraListValues(const QStringList& lines)
{
    QHash<QString, QString> out;
    for (const QString& line : lines) {
        // Splits at the first "=", so the value may hold more of them.
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = line.left(eq);
        if (!key.startsWith(QStringLiteral("[<")) || !key.endsWith(QStringLiteral(">]")) || key.size() < 4)
            continue;
        const QString name = key.mid(2, key.size() - 4);
        if (!out.contains(name))
            out.insert(name, line.mid(eq + 1));
    }
    return out;
}

QString fillCalcPlaceholders(const QString& calcStr, const QHash<QString, QString>& values)
{
    QString text = calcStr;
    // Each pass removes one "[<" … ">]", so the loop ends even when a value holds a placeholder.
    for (;;) {
        const qsizetype open = text.indexOf(QStringLiteral("[<"));
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(QStringLiteral(">]"), open + 2);
        // An unclosed "[<" stays in the text, and evaluate then refuses it.
        if (close < 0)
            break;
        const QString name = text.mid(open + 2, close - open - 2);
        // An absent name reads as empty text and so takes the same way to "0" as a value that is
        // no number.
        QString operand = operandText(values.value(name));
        if (operand.isEmpty())
            operand = QStringLiteral("0");
        text.replace(open, close + 2 - open, operand);
    }
    return text;
}

QString calcFieldText(const QString& calcStr, const QHash<QString, QString>& values, int propertyType,
                      const QString& formatStr)
{
    double v = 0;
    evaluate(fillCalcPlaceholders(calcStr, values), &v); // 0 when it does not evaluate
    // A formula that failed arrives here as 0 and is written like any other result.
    if (propertyType == 1 && !formatStr.trimmed().isEmpty())
        return FormatFloat(formatStr, v);
    return plainNumberText(v);
}

} // namespace Formula
