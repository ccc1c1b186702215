/*
 * Edits one paddle record in a modal dialog. EditPaddle is the way in: ReadyData loads the record
 * or prepares a blank one, the dialog runs, and SaveData, handed to the shared editor buttons,
 * validates and writes. `m_rec` holds the record last loaded or saved, and savedId() reads the ID
 * from it. ReadyData must come before the dialog is shown, because it sets the title and the
 * fields.
 */
#include "registration/TfrmHPEdit.h"

#include "widgets/EditorButtons.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

TfrmHPEdit::TfrmHPEdit(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHPEdit"));
    setWindowTitle(QStringLiteral("新增竞价牌号信息"));

    EditHPCode = new QLineEdit(this);
    EditHPCode->setObjectName(QStringLiteral("EditHPCode"));
    // Paddle numbers have up to three digits; blanks are allowed as in a masked box and cleaned away.
    EditHPCode->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]{0,3}")), EditHPCode));
    EditHPCode->setMaxLength(3);
    EditHPCode->installEventFilter(this);
    cmbUseStu = new QComboBox(this);
    cmbUseStu->setObjectName(QStringLiteral("cmbUseStu"));
    cmbUseStu->addItems(Paddle::useStuLabels());

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("竞价牌号"), this), 0, 0);
    grid->addWidget(EditHPCode, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("启用状态"), this), 1, 0);
    grid->addWidget(cmbUseStu, 1, 1);
    grid->setColumnStretch(1, 1);

    const EditorButtons buttons = addEditorButtons(this, [this] { return SaveData(); });
    cmdSave = buttons.save;
    cmdCancel = buttons.cancel;

    auto* root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addStretch();
    root->addLayout(buttons.layout);
    resize(300, 140);
}

// `savedId` may be null, and is written only after the dialog was accepted.
bool TfrmHPEdit::EditPaddle(QWidget* parent, qint64 id, qint64* savedId)
{
    TfrmHPEdit dlg(parent);
    if (!dlg.ReadyData(id))
        return false;
    if (dlg.exec() != QDialog::Accepted)
        return false;
    if (savedId)
        *savedId = dlg.savedId();
    return true;
}

bool TfrmHPEdit::ReadyData(qint64 id)
{
    Paddle::Record rec;
    // A negative id skips the read and takes the path for a new paddle. An id that finds no record
    // ends there as well, with a blank record. Loading into a local leaves `m_rec` unchanged on an
    // error.
    switch (id < 0 ? Paddle::LoadResult::NotFound : Paddle::load(id, rec)) {
    case Paddle::LoadResult::Error:
        Prompt::critical(this, QStringLiteral("读取数据发生错误！"));
        return false;
    case Paddle::LoadResult::NotFound:
        setWindowTitle(QStringLiteral("新增竞价牌号信息"));
        m_rec = Paddle::Record();
        EditHPCode->clear();
        break;
    case Paddle::LoadResult::Found:
        setWindowTitle(QStringLiteral("查看/修改竞价牌号信息"));
        m_rec = rec;
        EditHPCode->setText(QString::number(m_rec.HPCode));
        break;
    }
    // Called after the switch because the title differs between the two cases.
    FitTitle(this);
    // The list index doubles as the stored state, so the order of useStuLabels must match
    // kDisabled and kEnabled. A stored value other than kDisabled shows as enabled.
    cmbUseStu->setCurrentIndex(m_rec.UseStu == Paddle::kDisabled ? Paddle::kDisabled : Paddle::kEnabled);
    EditHPCode->setFocus();
    return true;
}

bool TfrmHPEdit::eventFilter(QObject* watched, QEvent* event)
{
    // A click into a box that reads 0 selects it, so typing replaces the zero. The press itself
    // places the cursor, so the selection follows once it is through.
    if (watched == EditHPCode && event->type() == QEvent::MouseButtonPress &&
        Paddle::numberFromText(EditHPCode->text()) == 0)
        QTimer::singleShot(0, EditHPCode, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

bool TfrmHPEdit::SaveData()
{
    const int code = Paddle::numberFromText(EditHPCode->text());
    // Zero stands for no number, so a paddle numbered 0 cannot be saved.
    if (code == 0) {
        Prompt::warning(this, QStringLiteral("请输入竞价牌号！"));
        EditHPCode->setFocus();
        return false;
    }
    // The changes go into a copy, so a refused write leaves `m_rec` as it was and the clerk can
    // correct the number and try again.
    Paddle::Record rec = m_rec;
    rec.HPCode = code;
    rec.UseStu = cmbUseStu->currentIndex() == Paddle::kDisabled ? Paddle::kDisabled : Paddle::kEnabled;
    if (!Paddle::save(rec)) {
        // The unique index on the number is what refuses a write here.
        Prompt::critical(this, QStringLiteral("可能竞价牌号输入重复，请检查是否该牌号已经存在！"));
        EditHPCode->setFocus();
        return false;
    }
    // Takes over the copy that went through save, since savedId() reads its ID from `m_rec`.
    m_rec = rec;
    return true;
}
