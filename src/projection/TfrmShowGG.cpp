/*
 * Lets the user pick a folder of advert pictures and an interval, then starts a slide show in a
 * window of its own. The folder text and the file list are filled together by showFolder, either
 * from the remembered folder at construction or from the user's choice. Both play buttons lead to
 * play(), which checks that pair, and the second screen where needed, before handing a copy of the
 * names to TfrmShowGGFlash. The show does not depend on the dialog afterwards.
 */
#include "projection/TfrmShowGG.h"

#include "platform/Screens.h"
#include "projection/AdvertLoop.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmShowGG::TfrmShowGG(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmShowGG"));
    setWindowTitle(QStringLiteral("广告轮播设置"));

    EditPath = named(new QLineEdit(this), "EditPath");
    EditPath->setReadOnly(true);
    // The field is read-only, so its text changes through showFolder alone; the filter turns a
    // double click on it into the folder choice.
    EditPath->installEventFilter(this);
    cmdSelectPath = namedButton(this, QStringLiteral("选择路径"), "cmdSelectPath");
    auto* files = named(new QGroupBox(QStringLiteral("指定目录下的图片文件"), this), "GroupBox1");
    lstFiles = named(new QListWidget(files), "lstFiles");
    auto* filesLayout = new QVBoxLayout(files);
    filesLayout->addWidget(lstFiles);
    EditInterval = named(new QSpinBox(this), "EditInterval");
    // The range must come before the value, because a spin box clamps its value to the range in
    // force, 0 to 99 by default.
    EditInterval->setRange(AdvertLoop::kMinInterval, AdvertLoop::kMaxInterval);
    EditInterval->setValue(AdvertLoop::kDefaultInterval);
    EditInterval->setMinimumWidth(72);
    cmdPlayBig = namedButton(this, QStringLiteral("大屏播放(&P)"), "cmdPlayBig");
    cmdPlayHere = namedButton(this, QStringLiteral("本屏播放(&P)"), "cmdPlayHere");
    cmdClose = namedButton(this, QStringLiteral("关闭(&X)"), "cmdClose");

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel(QStringLiteral("指定广告图片存放目录"), this));
    pathRow->addWidget(EditPath, 1);
    pathRow->addWidget(cmdSelectPath);
    auto* intervalRow = new QHBoxLayout;
    intervalRow->addWidget(new QLabel(QStringLiteral("播放循环间隔(秒)"), this));
    intervalRow->addWidget(EditInterval);
    intervalRow->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPlayBig);
    buttons->addWidget(cmdPlayHere);
    buttons->addWidget(cmdClose);
    auto* root = new QVBoxLayout(this);
    root->addLayout(pathRow);
    root->addWidget(files, 1);
    root->addLayout(intervalRow);
    root->addLayout(buttons);
    setFixedSize(560, 440);

    connect(cmdSelectPath, &QPushButton::clicked, this, &TfrmShowGG::cmdSelectPathClick);
    connect(cmdPlayBig, &QPushButton::clicked, this, &TfrmShowGG::cmdPlayBigClick);
    connect(cmdPlayHere, &QPushButton::clicked, this, &TfrmShowGG::cmdPlayHereClick);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    const QString last = AdvertLoop::readLastFolder();
    if (!last.isEmpty())
        showFolder(last);
}

void TfrmShowGG::Execute(QWidget* parent)
{
    TfrmShowGG dlg(parent);
    dlg.setWindowModality(Qt::WindowModal);
    dlg.exec();
}

bool TfrmShowGG::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EditPath && event->type() == QEvent::MouseButtonDblClick) {
        cmdSelectPathClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Path and names must change together: play() passes both on, and the show joins each name to this
// path.
void TfrmShowGG::showFolder(const QString& folder)
{
    EditPath->setText(folder);
    lstFiles->clear();
    lstFiles->addItems(AdvertLoop::listPictures(folder));
}

void TfrmShowGG::cmdSelectPathClick()
{
    QString chosen;
    // A cancelled choice leaves the folder and the list as they were.
    if (!BrowseForFolder(this, QStringLiteral("选择图片文件所在路径"), EditPath->text(), chosen))
        return;
    showFolder(AdvertLoop::folderText(chosen));
    // The folder is remembered only if it holds pictures. One without any still stays on display,
    // with its empty list, and play() then refuses to start.
    if (lstFiles->count() > 0)
        AdvertLoop::writeLastFolder(chosen); // failures ignored: the folder is only a convenience
    else
        Prompt::information(this, QStringLiteral("没有可以播放的图片文件文件！"));
}

void TfrmShowGG::cmdPlayBigClick()
{
    play(AdvertTarget::BigScreen);
}

void TfrmShowGG::cmdPlayHereClick()
{
    play(AdvertTarget::ThisScreen);
}

void TfrmShowGG::play(AdvertTarget target)
{
    if (EditPath->text().isEmpty()) {
        Prompt::information(this, QStringLiteral("请指定播放目录！"));
        return;
    }
    if (lstFiles->count() == 0) {
        Prompt::information(this, QStringLiteral("没有可播放的文件！"));
        return;
    }
    // Only the big screen depends on a second display; this check has to pass before SetFBL() is
    // called and a show is created.
    if (target == AdvertTarget::BigScreen) {
        if (!Screens::UseScreen2()) {
            Prompt::warning(this, QString::fromUtf16(Screens::kScreen2Unavailable),
                            QString::fromUtf16(Screens::kScreen2NoticeTitle));
            return;
        }
        Screens::SetFBL();
    }
    // The names are copied, so choosing another folder later does not disturb a show already
    // running.
    QStringList pictures;
    for (int i = 0; i < lstFiles->count(); ++i)
        pictures << lstFiles->item(i)->text();
    // Without a parent, so the dialog's modality does not hold back the show's closing click and
    // the show outlives the dialog; it goes with the main window.
    auto* show = new TfrmShowGGFlash(target, EditInterval->value(), EditPath->text(), pictures);
    // Closing is enough to free the show, which deletes itself on close. Without a parent window
    // there is nothing to tie it to.
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr)
        connect(owner, &QObject::destroyed, show, &QWidget::close);
    show->show();
    // Held in a QPointer, which turns null once the show has deleted itself. Starting a second
    // show replaces the pointer but does not close the first.
    m_lastShow = show;
}
