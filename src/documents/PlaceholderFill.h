#pragma once

#include <QList>
#include <QString>

#include <utility>

class QTextDocument;

// Fills the placeholders of a rich-text document: names between "[<" and ">]" written as ordinary text.
//
// A placeholder is found only inside one run of identically formatted text, so a name whose characters
// carry mixed formatting is not a placeholder; Latin letters of a name match in either case. The value
// replaces the placeholder as plain text in the placeholder's own formatting. Filling is one pass over
// the document as it stood: text that a value brings in is never filled again, so a bidder or lot name
// that happens to contain "[<…>]" is printed as it is. Names without a value stay as typed.
namespace PlaceholderFill {

// Name (without "[<" and ">]") → value, in order of precedence: when a name occurs twice, the first
// value wins (a lot parameter named like a built-in value never takes effect).
using Values = QList<std::pair<QString, QString>>;

struct Rules
{
    // Occurrences of one name filled in one run, in document order; later ones stay as typed.
    int maxOccurrences = 10;
    // Written for an empty value, so that the text around it keeps its spacing.
    QString emptyValue = QStringLiteral(" ");
};

// "[<" + name + ">]".
QString placeholder(const QString& name);

// Fills `doc` in place as one undo step. Returns the number of placeholders replaced.
int fill(QTextDocument& doc, const Values& values, const Rules& rules = {});

} // namespace PlaceholderFill
