#include "catalogue/TfrmResFJ.h"

#include "catalogue/AttachmentData.h"
#include "widgets/EditorButtons.h"
#include "widgets/Prompt.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

PicturePreview::PicturePreview(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PanelImage"));
    setMinimumSize(320, 240);
    // Without this a plain child widget lets its parent's background through, and the dark Window
    // colour set below would not be painted.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    setPalette(p);
}

void PicturePreview::setImage(const QImage& image)
{
    m_image = image;
    update();
}

QRect PicturePreview::pictureRect() const
{
    // Worked out from the current size on each call, so a resize needs no cached rectangle to be
    // refreshed.
    return Attachment::previewRect(size(), m_image.size());
}

void PicturePreview::paintEvent(QPaintEvent*)
{
    // With no picture the dark background alone is the right display, and the 0 x 0 size of a null
    // image stays out of the drawing.
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(pictureRect(), m_image);
}

TfrmResFJ::TfrmResFJ(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmResFJ"));
    setWindowTitle(QStringLiteral("新增/修改拍品附件"));

    EditPath = new QLineEdit(this);
    EditPath->setObjectName(QStringLiteral("EditPath"));
    cmdSelImage = new QToolButton(this);
    cmdSelImage->setObjectName(QStringLiteral("cmdSelImage"));
    cmdSelImage->setText(QStringLiteral("选择图片…"));
    cmdSelImage->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* hint = new QLabel(QStringLiteral("请尽量将图片文件加工为1024*768大小，以免显示时发生失真。"), this);
    hint->setStyleSheet(QStringLiteral("color: #a04000;"));
    chkAsMainMap = new QCheckBox(QStringLiteral("作为竞价显示主图(显示于竞价模板中的图片框位置)"), this);
    chkAsMainMap->setObjectName(QStringLiteral("chkAsMainMap"));

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->addWidget(new QLabel(QStringLiteral("附件名称"), this), 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    fields->addWidget(EditPath, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("附件图片"), this), 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    auto* chooser = new QHBoxLayout;
    chooser->addWidget(cmdSelImage);
    chooser->addWidget(hint, 1);
    fields->addLayout(chooser, 1, 1);
    fields->addWidget(chkAsMainMap, 2, 1);
    fields->setColumnStretch(1, 1);

    auto* previewBox = new QGroupBox(QStringLiteral("图片预览"), this);
    PanelImage = new PicturePreview(previewBox);
    auto* previewLayout = new QVBoxLayout(previewBox);
    previewLayout->addWidget(PanelImage, 1);

    const EditorButtons buttons = addEditorButtons(
        this, [this] { return SaveData(); }, QStringLiteral("确认(&E)"), "cmdOK");
    cmdOK = buttons.save;
    cmdCancel = buttons.cancel;

    auto* root = new QVBoxLayout(this);
    root->addLayout(fields);
    root->addWidget(previewBox, 1);
    root->addLayout(buttons.layout);
    resize(600, 560);

    connect(cmdSelImage, &QToolButton::clicked, this, &TfrmResFJ::cmdSelImageClick);
    EditPath->installEventFilter(this);
}

bool TfrmResFJ::Execute(QWidget* parent, qint64 id, QString& name, QString& fileName, bool& asMainMap, bool readOnly)
{
    TfrmResFJ dlg(parent);
    dlg.ReadyData(id, name, fileName, asMainMap);
    dlg.setReadOnly(readOnly);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // The references served as starting values and are written only here, so a cancelled dialog
    // changes nothing for the caller.
    name = dlg.name();
    fileName = dlg.fileName();
    asMainMap = dlg.asMainMap();
    return true;
}

void TfrmResFJ::ReadyData(qint64 id, const QString& name, const QString& fileName, bool asMainMap)
{
    EditPath->setText(name);
    chkAsMainMap->setChecked(asMainMap);
    m_fileName = fileName;
    // Cleared before the early return below: an empty path is how SaveData knows that no picture
    // is there yet.
    m_shownPath.clear();
    PanelImage->setImage({});
    // A new attachment gets its file name now; one added earlier in the same lot dialog keeps its own.
    // So does a stored row whose name could not be used as a file of the folder.
    const QString path = Attachment::filePath(m_fileName);
    // For example, id -1 with an empty name gets a new .JPG name and an empty preview, and so does
    // id 7 when its name gives no path. Id -1 with a name already set goes on to load that file.
    if ((id < 0 && m_fileName.isEmpty()) || path.isEmpty()) {
        m_fileName = Attachment::newFileName(QStringLiteral(".JPG"));
        return;
    }
    const QImage image(path);
    // If the file is missing or damaged, m_shownPath stays empty while m_fileName is kept. The
    // user must then choose a picture before confirming, and it is stored under the existing name.
    if (!image.isNull()) {
        PanelImage->setImage(image);
        m_shownPath = path;
    }
}

void TfrmResFJ::setReadOnly(bool readOnly)
{
    // With the confirm button hidden the dialog can only be rejected, so Execute returns false and
    // the caller's values stay.
    cmdOK->setVisible(!readOnly);
    cmdSelImage->setEnabled(!readOnly);
    // Read-only rather than disabled, so the name can still be selected and copied. The field also
    // keeps receiving mouse events, which cmdSelImageClick has to allow for.
    EditPath->setReadOnly(readOnly);
    chkAsMainMap->setEnabled(!readOnly);
}

QString TfrmResFJ::name() const
{
    return EditPath->text().trimmed();
}

bool TfrmResFJ::asMainMap() const
{
    return chkAsMainMap->isChecked();
}

bool TfrmResFJ::loadChosenPicture(const QString& path)
{
    const QImage image(path);
    // Tested before any member changes, so a bad file leaves the earlier picture, its path and the
    // name in place.
    if (image.isNull()) {
        Prompt::warning(this, QStringLiteral("选定的文件可能不是完整的图片文件，不能打开查看！"));
        return false;
    }
    PanelImage->setImage(image);
    m_shownPath = path;
    // Replaces whatever name was there, including one the user typed before choosing the picture.
    EditPath->setText(Attachment::displayNameOf(path));
    return true;
}

void TfrmResFJ::cmdSelImageClick()
{
    // A double click on the name field also leads here, even in read-only mode. The button's
    // enabled state is what stops it then.
    if (!cmdSelImage->isEnabled())
        return;
    const QString path = Prompt::openFile(this, QStringLiteral("选择资源附件图片"), QString(),
                                          QStringLiteral("JPEG图片(*.jpg;*.jpeg)|*.jpg;*.jpeg"));
    if (!path.isEmpty())
        loadChosenPicture(path);
}

bool TfrmResFJ::SaveData()
{
    // Both checks come before the store step, so incomplete input never reaches the attachment
    // folder.
    if (m_shownPath.isEmpty()) {
        Prompt::warning(this, QStringLiteral("请选择附件图片！"));
        cmdSelImage->setFocus();
        return false;
    }
    if (name().isEmpty()) {
        Prompt::warning(this, QStringLiteral("请输入附件名称。"));
        EditPath->setFocus();
        return false;
    }
    QString error;
    // When only the name or the main-picture flag was edited, m_shownPath is already the stored
    // file, so source and target are the same picture in this call.
    if (!Attachment::storePicture(m_shownPath, m_fileName, &error)) {
        Prompt::warning(this, QStringLiteral("从您选择的位置复制文件发生错误！"));
        return false;
    }
    // From here on the preview counts as showing the stored copy, not the file the user picked.
    m_shownPath = Attachment::filePath(m_fileName);
    return true;
}

bool TfrmResFJ::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EditPath && event->type() == QEvent::MouseButtonDblClick) {
        cmdSelImageClick();
        // Consumes the event; otherwise the line edit would also select the word under the mouse.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
