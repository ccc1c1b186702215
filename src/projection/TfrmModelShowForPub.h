#pragma once

#include <QDialog>

class DataGrid;
class QPushButton;
class QTimer;

// "显示模板实时显示选择": beside the floor, puts one of the announcement's other templates (system name,
// rules, lot information …) or one of the current lot's attachments on the audience screen. It follows
// the floor's current lot and closes when the floor asks (LotInfoCloseRequested).
class TfrmModelShowForPub : public QDialog
{
    Q_OBJECT
public:
    TfrmModelShowForPub(qint64 pubId, qint64 lotId, const QString& mainMapFile, QWidget* parent = nullptr);

    // The announcement's basic templates and the lot's attachments; "读取数据发生错误！" on failure.
    bool ReadyData();
    bool ReadyAttachments();

    qint64 lotId() const { return m_lotId; }
    int lotSort() const { return m_pmSort; }

    // The 300 ms check: closes on request, follows the floor's current lot.
    void Timer1Timer();

private:
    void cmdShowModelClick();
    void cmdShowFJClick();
    void takeLot(qint64 lotId, const QString& mainMapFile);

    qint64 m_pubId;
    qint64 m_lotId = -1;
    int m_pmSort = 0;
    QString m_mainMapFile;

    DataGrid* DBGridEh1; // templates
    DataGrid* DBGridEh2; // attachments
    QPushButton* cmdShowModel;
    QPushButton* cmdShowFJ;
    QPushButton* cmdClose;
    QTimer* Timer1;
};
