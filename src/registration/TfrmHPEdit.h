#pragma once

#include "registration/PaddleData.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// Adds or edits one paddle of the stock: its number and whether it is enabled.
class TfrmHPEdit : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmHPEdit(QWidget* parent = nullptr);

    // Opens paddle `id` (-1 for a new one) modally; returns whether it saved. `savedId` receives the
    // paddle's ID after a save. A read error shows its message and the editor does not open.
    static bool EditPaddle(QWidget* parent, qint64 id, qint64* savedId = nullptr);

    bool ReadyData(qint64 id);
    bool SaveData();

    qint64 savedId() const { return m_rec.ID; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Paddle::Record m_rec;

    QLineEdit* EditHPCode;
    QComboBox* cmbUseStu;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
};
