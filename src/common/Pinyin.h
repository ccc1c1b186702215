#pragma once

#include <QString>

// Pinyin initials for codes made from Chinese names, read from the characters' GBK codes (GB2312
// hanzi are laid out in pinyin order). ASCII characters pass through.

// Each hanzi of the GB2312 level-1 block gives its capital initial; any other non-ASCII character
// gives a blank. ASCII keeps its case: "ab张三1" -> "abZS1".
QString HanziInitials(const QString& text);

// Like HanziInitials, but with the bidder-code table: every two-byte GBK character gives a letter (codes
// below the B block count as "A", codes above the Y block as "Z"), and the result is upper case.
QString HanziInitialsUpper(const QString& text);
