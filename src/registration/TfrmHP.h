#pragma once

#include "widgets/ListDialog.h"

class QLineEdit;
class QPushButton;

// The paddle stock: managed from the basic-data menu, or searched for a free paddle of one
// announcement by the registration editor.
class TfrmHP : public ListDialog
{
    Q_OBJECT
public:
    enum class Mode
    {
        Manage, // add, edit, delete; a double click edits
        Pick,   // the announcement's free paddles; a double click chooses
    };

    // `pubId` only matters for picking.
    explicit TfrmHP(Mode mode, qint64 pubId = -1, QWidget* parent = nullptr);

    // The basic-data list of paddles ("号牌基本信息").
    static void Manage(QWidget* parent);
    // Choose an enabled paddle that no registration of announcement `pubId` holds. Returns true when
    // one was chosen; `hpCode` then holds its number.
    static bool PickFreePaddle(QWidget* parent, qint64 pubId, int& hpCode);

    int chosenCode() const { return chosen(QStringLiteral("HPCode")).toInt(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool loadRows(RowSet& rows) override;
    bool addRecord(qint64* newId) override;
    bool editRecord(qint64 id) override;
    bool deleteRecord(qint64 id) override;

private:
    void cmdFindClick();

    qint64 m_pubId;

    QLineEdit* EditFind;
    QPushButton* cmdFind;
    QPushButton* cmdImport;
};
