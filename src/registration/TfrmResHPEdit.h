#pragma once

#include "registration/PaddleData.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QTableWidget;

// The hand-kept list of paddles of one lot with a typed bidder name each (TResHP): every paddle of
// the stock is a row; ticked rows are the lot's.
class TfrmResHPEdit : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmResHPEdit(QWidget* parent = nullptr);

    // Opens the list of lot `resId` modally; returns whether it saved. A read error shows its message
    // and the dialog does not open.
    static bool EditLotPaddles(QWidget* parent, qint64 resId);

    bool ReadyData(qint64 resId);
    bool SaveData();

    const QList<Paddle::LotRow>& rows() const { return m_rows; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void cmdSelClick();
    void cmdUnSelClick();
    void cmdSelAllClick();
    void cmdUnSelAllClick();
    void cmdSaveClick();
    void gridDblClick(int row);
    void gridCurrentRowChanged(int row, int previous);

    void showRow(int row);
    void setTicked(int row, bool ticked);
    void untickCurrent(int row); // unticks and empties the name box
    // The box's text into its row, ticking it when not empty; with `onlyWhenTyped` only when the
    // text differs from the row's name.
    void commitNameBox(bool onlyWhenTyped = false);
    void placeNameBox(); // over the name cell of the current row
    bool hasPaddles() const;

    qint64 m_resId = -1;
    QList<Paddle::LotRow> m_rows;
    int m_boxRow = -1; // the row the name box edits

    QTableWidget* SGridHP;
    QComboBox* cmbName;
    QPushButton* cmdSel;
    QPushButton* cmdUnSel;
    QPushButton* cmdSelAll;
    QPushButton* cmdUnSelAll;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
};
