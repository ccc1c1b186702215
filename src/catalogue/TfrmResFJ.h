#pragma once

#include <QDialog>
#include <QImage>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

// The preview panel of the picture dialog: the picture scaled down to fit (never enlarged) and
// centred.
class PicturePreview : public QWidget
{
    Q_OBJECT
public:
    explicit PicturePreview(QWidget* parent = nullptr);
    void setImage(const QImage& image);
    const QImage& image() const { return m_image; }
    // Where the picture is drawn now, in the panel's coordinates.
    QRect pictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};

// "新增/修改拍品附件": one picture attachment of a lot, its display name and main-picture flag. The
// picture is copied into DB/FJImage/ under the attachment's file name when the dialog is confirmed.
class TfrmResFJ : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmResFJ(QWidget* parent = nullptr);

    // Opens the dialog for attachment `id` (-1 for a new one) with its display name, file name (empty
    // for a new one: the dialog makes one from the current moment) and main-picture flag. Returns
    // whether it was confirmed; the three values then hold what was confirmed. The read-only variant
    // only shows the picture.
    static bool Execute(QWidget* parent, qint64 id, QString& name, QString& fileName, bool& asMainMap,
                        bool readOnly = false);

    void ReadyData(qint64 id, const QString& name, const QString& fileName, bool asMainMap);
    // Loads a chosen picture into the preview; false (with its message) when it cannot be read.
    bool loadChosenPicture(const QString& path);
    bool SaveData();
    void setReadOnly(bool readOnly);

    QString name() const;
    QString fileName() const { return m_fileName; }
    bool asMainMap() const;
    PicturePreview* preview() const { return PanelImage; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdSelImageClick();

    QString m_fileName;
    QString m_shownPath; // the file the preview shows; empty while none
    QLineEdit* EditPath;
    QToolButton* cmdSelImage;
    QCheckBox* chkAsMainMap;
    PicturePreview* PanelImage;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};
