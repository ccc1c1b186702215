#pragma once

#include "catalogue/LotEditorData.h"
#include "indicators/IndicatorRules.h"

#include <QDialog>
#include <QVariant>

#include <optional>

class AttachmentPanel;
class IndicatorGrid;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

// The lot editor: one lot's basic data, its display templates and consignor, its extended indicators
// and its attachments. Indicators and attachments are written in the lot's own transaction; files
// made for attachments while the dialog is open are removed again when it closes without saving.
class TfrmEditARes : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmEditARes(QWidget* parent = nullptr);
    ~TfrmEditARes() override;

    // Opens the editor for lot `resId` (-1 for a new lot of announcement `pubId`/`pubCode`) and returns
    // whether it saved. The read-only variant hides the save button and the indicator template
    // button. A read error shows its message and the dialog does not open.
    static bool Execute(QWidget* parent, qint64 resId, qint64 pubId, const QString& pubCode, bool readOnly = false);

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }

    bool ReadyData(qint64 resId, qint64 pubId, const QString& pubCode);
    bool SaveData();

    const LotRecord& record() const { return m_rec; }
    IndicatorGrid* indicatorGrid() const { return gridExdPara; }
    AttachmentPanel* attachmentPanel() const { return m_fjPanel; }

    // Whether anything differs from what ReadyData showed: a field, a picked template or consignor,
    // an indicator value or an attachment.
    bool hasChanges();

public slots:
    // Closing without saving ("关闭(&X)", Esc, the window's close button) asks first when there are
    // changes, then drops the attachment files made meanwhile.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool cmdSaveClick(); // checks, then saves; false keeps the dialog open
    void cmbMoneyUnitChange();
    void cmbResTypeChange(int index);
    void cmdExdModelClick();
    void pickTemplate(int modelType);
    void pickConsignor();

    void showRecord();
    void readControls();
    LotRecord fromControls() const; // the record as the controls stand
    void rememberShown();           // what hasChanges() compares with
    QWidget* fieldWidget(LotField field) const;
    // Whether one of the lot's attachments is marked as its main picture.
    std::optional<bool> mainPictureChosen() const;
    // The required extended indicators, checked before the lot's own fields.
    bool checkIndicators();

    LotRecord m_rec;
    LotRecord m_shownRec;
    QList<IndicatorRow> m_shownIndicators;
    QList<QList<QVariant>> m_shownAttachments;
    bool m_readOnly = false;
    int m_shownType = -1; // the lot type last chosen, so that choosing it again starts nothing

    QGroupBox* GroupBox1;
    QLineEdit* EditPubCode;
    QLineEdit* EditPMSort;
    QLineEdit* EditResCode;
    QLineEdit* EditResName;
    QComboBox* cmbResType;
    QComboBox* cmbPriceStyle;
    QLineEdit* EditQty;
    QComboBox* cmbUnit;
    QComboBox* cmbMoneyUnit;
    QLineEdit* EditMoneyStart;
    QLineEdit* EditMoneyStep;
    QLineEdit* EditErnMoney;
    QLineEdit* EditMoneyLimit;
    QLineEdit* EditServerCust;
    QLineEdit* cmbProv;
    QLineEdit* EditJJModelName;
    QLineEdit* EditCJModelName;
    QLineEdit* EditLPModelName;
    QToolButton* cmdSelProv;
    QToolButton* cmdSelJJModel;
    QToolButton* cmdSelCJModel;
    QToolButton* cmdSelLPModel;
    QList<QLabel*> m_moneyUnitLabels;
    QTabWidget* PageControl1;
    IndicatorGrid* gridExdPara;
    QPushButton* cmdExdModel;
    AttachmentPanel* m_fjPanel;
    QPushButton* cmdSave;
    QPushButton* cmdClose;
};
