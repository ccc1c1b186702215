/*
 * Warns the user, lets them choose what to wipe, and runs the rebuild after a confirmation. The
 * two check boxes are kept consistent by their click handlers, so that basic data is not chosen
 * without business data. cmdReBuildClick() turns the outcome into a message and sets m_rebuilt
 * once the rows are gone, which Execute() reports to its caller.
 */
#include "admin/TfrmReBulid.h"

#include "admin/SystemRebuild.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmReBulid::TfrmReBulid(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReBulid"));
    setWindowTitle(QStringLiteral("系统重建"));

    lblWarning = named(new QLabel(QStringLiteral("警告！！！"), this), "lblWarning");
    // A copy of the label's font; changing it has no effect until setFont() hands it back.
    QFont big = lblWarning->font();
    big.setPixelSize(20);
    big.setBold(true);
    lblWarning->setFont(big);
    lblWarning->setStyleSheet(QStringLiteral("color: #c62828;"));
    lblWarningText = named(new QLabel(this), "lblWarningText");
    lblWarningText->setWordWrap(true);
    // A fixed width lets the layout give the wrapped text all the height it needs.
    lblWarningText->setFixedWidth(440);
    lblWarningText->setText(
        QStringLiteral("系统重建将永久删除所选的数据，删除后无法恢复。\n\n"
                       "清除业务数据：删除全部拍卖公告及其拍品、拍品附件、竞价记录、成交记录、报名记录，"
                       "以及已生成的最高报价确认书、成交确认书、资格确认书和服务费收缴核算单。\n\n"
                       "清除基本信息：同时删除全部号牌、竞买人、拍品提供方及其联系人。\n\n"
                       "系统参数、费率、外汇比例、竞价阶梯、扩展指标、计算参数、显示模板和文档模板保留不变。"
                       "重建之前请先做好数据备份！"));

    auto* box = new QGroupBox(QStringLiteral("清除项目"), this);
    cmkYW = named(new QCheckBox(QStringLiteral("清除业务数据"), box), "cmkYW");
    chkJB = named(new QCheckBox(QStringLiteral("清除基本信息"), box), "chkJB");
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(cmkYW);
    boxLayout->addWidget(chkJB);

    cmdReBuild = namedButton(this, QStringLiteral("系统重建"), "cmdReBuild");
    cmdCancel = namedButton(this, QStringLiteral("取消(&X)"), "cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdReBuild);
    buttons->addWidget(cmdCancel);

    auto* root = new QVBoxLayout(this);
    root->addWidget(lblWarning);
    root->addWidget(lblWarningText);
    root->addWidget(box);
    root->addLayout(buttons);
    // Ties the dialog to the size its layout asks for, so the user cannot resize it.
    root->setSizeConstraint(QLayout::SetFixedSize);

    // clicked() is sent for the user's clicks but not for setChecked(), so the two handlers can
    // set each other's box without calling each other.
    connect(cmkYW, &QCheckBox::clicked, this, &TfrmReBulid::cmkYWClick);
    connect(chkJB, &QCheckBox::clicked, this, &TfrmReBulid::chkJBClick);
    connect(cmdReBuild, &QPushButton::clicked, this, &TfrmReBulid::cmdReBuildClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmReBulid::cmkYWClick()
{
    // Basic data cannot go while the business rows that point at it stay.
    if (!cmkYW->isChecked())
        chkJB->setChecked(false);
}

// Together with cmkYWClick() this leaves three states: nothing, business data alone, or both.
void TfrmReBulid::chkJBClick()
{
    if (chkJB->isChecked())
        cmkYW->setChecked(true);
}

void TfrmReBulid::cmdReBuildClick()
{
    if (!cmkYW->isChecked() && !chkJB->isChecked()) {
        Prompt::warning(this, QStringLiteral("至少需要选择一项清除项目！"));
        return;
    }
    // Closing the question or any answer other than Yes leaves the data and the dialog as they
    // were.
    if (Prompt::question(this, QStringLiteral("系统重建将清除所有选定的数据，请确认您已经备份了数据库，是否继续？")) !=
        QMessageBox::Yes)
        return;

    // Only the basic data is a choice here, since run() always empties the business tables. The
    // handlers above make sure that the business box is ticked whenever this one is.
    const SystemRebuild::Result r = SystemRebuild::run(chkJB->isChecked());
    switch (r.outcome) {
    case SystemRebuild::Result::Outcome::Done:
        Prompt::information(this, QStringLiteral("系统重建完成！系统将退出，请人工重新启动本系统。"));
        break;
    case SystemRebuild::Result::Outcome::DatabaseFailed:
        // Rolled back: nothing was deleted, the program can go on.
        Prompt::critical(this, QStringLiteral("系统重建失败，数据未作任何修改！"));
        // Returns past the lines below the switch, so the dialog stays open, m_rebuilt is not set,
        // and the user can try again or cancel.
        return;
    // Counts as rebuilt, because the rows were already committed as deleted; the message lists the
    // folders to clear by hand.
    case SystemRebuild::Result::Outcome::FilesLeft:
        Prompt::warning(this, QStringLiteral("数据已清除，但以下目录中的部分文件无法删除，请退出后手工删除：\r") +
                                  r.foldersLeft.join(QStringLiteral("\r")) +
                                  QStringLiteral("\r系统将退出，请人工重新启动本系统。"));
        break;
    }
    // Reached after Done and FilesLeft alike. Both messages announce that the program will exit,
    // and the caller learns of it through this flag.
    m_rebuilt = true;
    accept();
}

bool TfrmReBulid::Execute(QWidget* parent)
{
    TfrmReBulid dlg(parent);
    dlg.exec();
    // The answer comes from the dialog's own flag, not from the result of exec().
    return dlg.rebuilt();
}
