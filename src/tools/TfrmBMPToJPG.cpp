/*
 * Lets the user pick a folder, lists its bitmaps and converts the listed files into the same
 * folder. The path field and the list are the only state: choosing a folder fills both, and the
 * start button reads both back. The user cannot type into the path, so the names in the list
 * belong to the folder shown.
 */
#include "tools/TfrmBMPToJPG.h"

#include "tools/BmpBatch.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmBMPToJPG::TfrmBMPToJPG(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBMPToJPG"));
    setWindowTitle(QStringLiteral("BMP位图文件批量转换为JPG文件"));

    EditPath = named(new QLineEdit(this), "EditPath");
    EditPath->setReadOnly(true);
    cmdSelectDir = namedButton(this, QStringLiteral("选择目录"), "cmdSelectDir");
    GroupBox1 = named(new QGroupBox(QStringLiteral("位图文件列举"), this), "GroupBox1");
    lstFiles = named(new QListWidget(GroupBox1), "lstFiles");
    auto* listLayout = new QVBoxLayout(GroupBox1);
    listLayout->addWidget(lstFiles);
    cmdStart = namedButton(this, QStringLiteral("开始转换(&S)"), "cmdStart");
    cmdExit = namedButton(this, QStringLiteral("退出(&X)"), "cmdExit");

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel(QStringLiteral("文件所在目录"), this));
    pathRow->addWidget(EditPath, 1);
    pathRow->addWidget(cmdSelectDir);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdStart);
    buttons->addWidget(cmdExit);
    auto* root = new QVBoxLayout(this);
    root->addLayout(pathRow);
    root->addWidget(GroupBox1, 1);
    root->addLayout(buttons);
    setFixedSize(520, 420);

    connect(cmdSelectDir, &QPushButton::clicked, this, &TfrmBMPToJPG::cmdSelectDirClick);
    connect(cmdStart, &QPushButton::clicked, this, &TfrmBMPToJPG::cmdStartClick);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmBMPToJPG::cmdSelectDirClick()
{
    QString folder;
    // Cancelling leaves the previous folder and its list in place.
    if (!BrowseForFolder(this, QStringLiteral("选择路径"), EditPath->text(), folder))
        return;
    // The path is shown with the platform's separators, and cmdStartClick turns them back before
    // it uses the path.
    EditPath->setText(QDir::toNativeSeparators(folder));
    // Cleared first, because addItems appends and names of the previous folder would stay in the
    // list.
    lstFiles->clear();
    lstFiles->addItems(BmpBatch::listBitmaps(folder));
}

void TfrmBMPToJPG::cmdStartClick()
{
    // Before a folder is chosen the list is empty, so the loop does not run and the message
    // reports 0 and 0.
    const QDir folder(QDir::fromNativeSeparators(EditPath->text()));
    int converted = 0;
    int failed = 0;
    for (int i = 0; i < lstFiles->count(); ++i) {
        const QString name = lstFiles->item(i)->text();
        // A failure is counted and the batch goes on, so the two counters add up to the length of
        // the list. With five bitmaps of which one cannot be loaded, the message says 4 and 1. A
        // file removed since it was listed counts as failed too.
        if (BmpBatch::convert(folder.filePath(name), folder.filePath(BmpBatch::jpegNameFor(name))))
            ++converted;
        else
            ++failed;
        // The selection moves along with the work and ends on the last row.
        lstFiles->setCurrentRow(i);
    }
    Prompt::information(
        this, QStringLiteral("批量转换结束！\r共转换成功 %1 个文件，转换失败 %2 个文件。").arg(converted).arg(failed));
}

void TfrmBMPToJPG::Execute(QWidget* parent)
{
    TfrmBMPToJPG dlg(parent);
    dlg.exec();
}
