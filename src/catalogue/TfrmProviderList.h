#pragma once

#include "widgets/ListDialog.h"

class QLineEdit;
class QPushButton;

// The consignor list: manages consignors and, in picker mode, chooses one.
class TfrmProviderList : public ListDialog
{
    Q_OBJECT
public:
    explicit TfrmProviderList(bool pickMode, QWidget* parent = nullptr);

    // Picker: returns true when a consignor was chosen; `id` and `name` then hold it. The choice
    // counts only when the ID is greater than 0.
    static bool Pick(QWidget* parent, qint64& id, QString& name);
    // The basic-data list: add, edit and delete consignors.
    static void Manage(QWidget* parent);

    QString chosenName() const { return chosen(QStringLiteral("Name")).toString(); }

protected:
    bool loadRows(RowSet& rows) override;
    bool addRecord(qint64* newId) override;
    bool editRecord(qint64 id) override;
    bool deleteRecord(qint64 id) override;

private:
    QLineEdit* EditFind;
    QPushButton* cmdQuery;
    QPushButton* cmdImport;
};
