#pragma once

#include <QStringList>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

// Building blocks shared by the four pages of the main window.
namespace PageParts {

// The banner across the top of a page, e.g. "拍 卖 信 息 录 入".
QLabel* titlePanel(const QString& objectName, const QString& caption, QWidget* parent);
// A combo box with fixed items, selected at `index` (-1: the last item).
QComboBox* combo(const QString& objectName, const QStringList& items, int index, QWidget* parent);
// A button of a page's button panel.
QPushButton* button(const QString& objectName, const QString& caption, QWidget* parent);
// An area that a later screen fills (list grid, picture), drawn as an empty framed sheet.
QFrame* sheet(const QString& objectName, const QString& caption, QWidget* parent);

} // namespace PageParts
