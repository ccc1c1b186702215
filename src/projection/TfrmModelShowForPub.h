#pragma once

#include <QDialog>
#include <QPointer>

class DataGrid;
class ProjectionLink;
class QPushButton;

// "显示模板实时显示选择": beside the floor, puts one of the announcement's other templates (system name,
// rules, lot information …) or one of the current lot's attachments on the audience screen. It follows
// the floor's current lot and closes when the floor chooses another announcement, both told by the link.
class TfrmModelShowForPub : public QDialog
{
    Q_OBJECT
public:
    // The link's announcement, lot and main picture at the time of opening.
    explicit TfrmModelShowForPub(ProjectionLink& link, QWidget* parent = nullptr);

    // The announcement's basic templates and the lot's attachments; "读取数据发生错误！" on failure.
    bool ReadyData();
    bool ReadyAttachments();

    const ProjectionLink* link() const;
    qint64 lotId() const { return m_lotId; }
    int lotSort() const { return m_pmSort; }

private:
    void cmdShowModelClick();
    void cmdShowFJClick();
    // The floor moved to another lot: take it with its sequence number and picture.
    void followLot(qint64 lotId);
    void takeLot(qint64 lotId, const QString& mainMapFile);

    QPointer<ProjectionLink> m_link;
    qint64 m_pubId;
    qint64 m_lotId = -1;
    int m_pmSort = 0;
    QString m_mainMapFile;

    DataGrid* DBGridEh1; // templates
    DataGrid* DBGridEh2; // attachments
    QPushButton* cmdShowModel;
    QPushButton* cmdShowFJ;
    QPushButton* cmdClose;
};
