/*
 * Asks for the caption and target time of a countdown in a modal dialog. OK does not accept
 * directly: cmdOKClick first checks that the caption holds the countdown word and otherwise keeps
 * the dialog open. Execute copies both results out only after acceptance, so a cancelled dialog
 * leaves the caller's variables as they were.
 */
#include "floor/TfrmSelectTime.h"

#include "common/Clock.h"
#include "widgets/EnterToNextControl.h"
#include "widgets/Prompt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {
// The projection recognises a countdown label by this word, so the caption must keep it.
const QString kCountdownWord = QStringLiteral("倒计时");
} // namespace

TfrmSelectTime::TfrmSelectTime(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectTime"));
    setWindowTitle(QStringLiteral("设置倒计时目标时间"));

    cmbCaption = new QComboBox(this);
    cmbCaption->setObjectName(QStringLiteral("cmbCaption"));
    // The user may type a caption of their own, and NoInsert keeps Enter from adding it to the
    // list.
    cmbCaption->setEditable(true);
    cmbCaption->setInsertPolicy(QComboBox::NoInsert);
    cmbCaption->addItems({QStringLiteral("拍卖会开始倒计时"), QStringLiteral("倒计时")});
    cmbCaption->setCurrentIndex(0);
    cmbCaption->setEditText(QStringLiteral("拍卖会开始倒计时"));

    dtpTime = new QTimeEdit(QTime(9, 0), this);
    dtpTime->setObjectName(QStringLiteral("dtpTime"));
    dtpTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));

    auto* captionNote = new QLabel(QStringLiteral("注意：必须包含<倒计时>三个汉字以便软件判断。"), this);
    // The note contains angle brackets; as plain text they are shown and cannot be taken for
    // markup.
    captionNote->setTextFormat(Qt::PlainText);
    auto* timeNote = new QLabel(QStringLiteral("仅指本日，24小时制显示"), this);
    auto* redNote = new QLabel(QStringLiteral("说明：使用本功能前，在显示模板中需要先插入指标[倒计时]"), this);
    redNote->setObjectName(QStringLiteral("lblNote"));
    redNote->setTextFormat(Qt::PlainText);
    redNote->setWordWrap(true);
    redNote->setStyleSheet(QStringLiteral("color: red;"));

    cmdOK = new QPushButton(QStringLiteral("确认(&E)"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("取消(&X)"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Auto-default buttons would take Enter from the fields; here it is left to
    // EnterToNextControl.
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("倒计时提示信息"), this), 0, 0);
    grid->addWidget(cmbCaption, 0, 1);
    grid->addWidget(captionNote, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("倒计时目标时间"), this), 2, 0);
    grid->addWidget(dtpTime, 2, 1);
    grid->addWidget(timeNote, 3, 1);
    grid->setColumnMinimumWidth(1, 220);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addWidget(redNote);
    root->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &TfrmSelectTime::cmdOKClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    EnterToNextControl(this);
}

QString TfrmSelectTime::caption() const
{
    // Reads the edit text, not the selected item, so a typed caption counts as well.
    return cmbCaption->currentText();
}

QDateTime TfrmSelectTime::target() const
{
    // The date is read when this is called, after OK, and not when the dialog opens. With 14:30:00
    // picked, the result is 14:30:00 on the day Clock reports at that moment.
    return QDateTime(Clock::today(), dtpTime->time());
}

void TfrmSelectTime::cmdOKClick()
{
    // The word may stand anywhere in the caption: "拍卖会开始倒计时" passes, "拍卖会开始" is refused. The
    // comparison is exact, so blanks between the characters also fail.
    if (!caption().contains(kCountdownWord)) {
        Prompt::warning(this, QStringLiteral("提示信息必须包含 倒计时 3个字。"));
        cmbCaption->setFocus();
        return;
    }
    accept();
}

bool TfrmSelectTime::Execute(QWidget* parent, QString& caption, QDateTime& target)
{
    TfrmSelectTime dlg(parent);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    caption = dlg.caption();
    target = dlg.target();
    return true;
}
