#pragma once

#include <QColor>
#include <QIcon>

// Tool bar pictures of the rich-text editor, drawn rather than shipped so that they look the same
// on every platform and theme.
enum class RichTextGlyph
{
    Bold,
    Italic,
    Underline,
    Font,
    TextColor,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustify,
    IndentMore,
    IndentLess,
    Picture,
    BackPicture,
    BackColor,
};

// `accent` is the colour bar of TextColor and the fill of BackColor.
QIcon richTextIcon(RichTextGlyph glyph, const QColor& accent = QColor());
