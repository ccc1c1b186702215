#include "messaging/TfrmTgtMobileEdit.h"

#include "common/AnsiText.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmTgtMobileEdit::TfrmTgtMobileEdit(const QString& file, QWidget* parent) : QDialog(parent), m_file(file)
{
    setObjectName(QStringLiteral("frmTgtMobileEdit"));
    setWindowTitle(QStringLiteral("编辑目标发送短信序列"));
    resize(360, 480);
    FitTitle(this);
    Memo1 = named(new QPlainTextEdit(this), "Memo1");
    cmdSave = namedButton(this, QStringLiteral("保存(&S)"), "cmdSave");
    cmdCancel = namedButton(this, QStringLiteral("取消(&X)"), "cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* root = new QVBoxLayout(this);
    root->addWidget(Memo1, 1);
    root->addLayout(buttons);

    QString text;
    if (readAnsiTextFile(m_file, &text)) {
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        Memo1->setPlainText(text);
    }
    connect(cmdSave, &QPushButton::clicked, this, &TfrmTgtMobileEdit::cmdSaveClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmTgtMobileEdit::Execute(QWidget* parent, const QString& file)
{
    TfrmTgtMobileEdit dlg(file, parent);
    return dlg.exec() == QDialog::Accepted;
}

void TfrmTgtMobileEdit::cmdSaveClick()
{
    QString text = Memo1->toPlainText();
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    if (!writeAnsiTextFile(m_file, text)) {
        Prompt::critical(this, QStringLiteral("存储数据发生错误！"));
        return;
    }
    accept();
}
