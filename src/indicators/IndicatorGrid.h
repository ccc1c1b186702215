#pragma once

#include "indicators/IndicatorRules.h"

#include <QTableWidget>

class QComboBox;
class QDateEdit;
class QLineEdit;

// The lot editor's extended indicator grid: nine columns of which name, kind, value and unit show.
// Only the value is edited, through one of three editors laid over the current row's value cell (a
// drop-down of choices or history values, a masked number edit that also serves plain text, a date
// picker). The editors handle Enter themselves: it writes the value back and moves to the next row.
// A number written back recalculates the formula rows that refer to it.
//
// Empty, the grid holds one blank row. The rows live here until the lot is saved; save() then
// replaces the lot's TResPara rows inside the caller's transaction.
class IndicatorGrid : public QTableWidget
{
    Q_OBJECT
public:
    enum Column
    {
        ColName,
        ColKind,
        ColValue,
        ColUnit,
        ColFormat,
        ColDefaultSelect,
        ColHisSelect,
        ColCalc,
        ColNoNull,
        ColumnCount
    };

    explicit IndicatorGrid(QWidget* parent = nullptr);

    QList<IndicatorRow> rows() const;              // as the cells stand (see commitEditor)
    void setRows(const QList<IndicatorRow>& rows); // none: the one blank row
    void clearRows();
    // Whether the grid holds only its blank row (the lot editor then starts the template choice
    // by itself when the lot type changes).
    bool isBlank() const;

    // The lot's stored rows; false on a read error (no message; the caller reports it).
    bool loadLot(qint64 resId, QString* error = nullptr);
    // "选择扩展指标模板": asks for the lot type first when there is none (`lotType` < 0), lets the
    // user pick one of the type's categories and applies it. Returns whether the rows changed. A type
    // without categories opens no picker; `askedFor` (the button, not a type change) then says so.
    bool chooseTemplate(int lotType, bool askedFor = true);
    // Applies category `categoryId`: one row per definition, keeping the values of the rows with the
    // same name; then the first row's editor opens. Nothing changes when the category has no
    // definitions. A read error shows its message.
    bool applyTemplate(qint64 categoryId);

    // Writes the open editor's value back into its cell (and recalculates when it is a number).
    void commitEditor();
    // The required check before the lot is saved: the first required row without a value is named in
    // a message and selected. True when every required row is filled.
    bool checkRequired();
    // Replaces the lot's TResPara rows by the grid's rows. Runs inside the caller's TransactionGuard.
    bool save(qint64 resId, QString* error = nullptr);

    // The editor laid over the current row, nullptr when none shows.
    QWidget* currentEditor() const;
    QComboBox* comboEditor() const { return cmbExdSelect; }
    QLineEdit* maskEditor() const { return EditExdMask; }
    QDateEdit* dateEditor() const { return dtpExdDate; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    void focusInEvent(QFocusEvent* event) override;

private:
    class EnterKeys;

    IndicatorRow rowAt(int row) const;
    void setRowAt(int row, const IndicatorRow& value);
    void setCellText(int row, int column, const QString& text);
    void onCurrentCellChanged(int row, int column, int previousRow, int previousColumn);
    void openEditor(int row, bool focus);
    void hideEditors();
    void placeEditor();
    void writeBack();
    bool editorOwns(QObject* object) const;
    bool enterPressed(QObject* watched);
    void watchEditor(QWidget* editor);

    EnterKeys* m_enterKeys = nullptr;
    QComboBox* cmbExdSelect;
    QLineEdit* EditExdMask;
    QDateEdit* dtpExdDate;
    QWidget* m_editor = nullptr; // the one shown
    int m_editRow = -1;
    Indicator::EditorKind m_editKind = Indicator::EditorKind::Text;
    bool m_masked = false;    // the line edit carries a number mask
    bool m_dateValid = false; // the date picker holds a date taken from the value or chosen
    bool m_loadingEditor = false;
    bool m_writing = false;
};
