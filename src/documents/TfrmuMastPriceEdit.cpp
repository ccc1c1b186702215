/*
 * Shows the highest-bid confirmation of one bid on top of LetterWindow, with a header for the lot
 * code and name.
 */
#include "documents/TfrmuMastPriceEdit.h"

#include "widgets/WidgetHelpers.h"

#include <QFormLayout>
#include <QLineEdit>

TfrmuMastPriceEdit::TfrmuMastPriceEdit(QWidget* parent)
    : LetterWindow(Kind::HighestBid, QStringLiteral("选择模版并生成最高报价确认书"), parent)
{
    setObjectName(QStringLiteral("frmuMastPriceEdit"));
    setWindowTitle(QStringLiteral("最高报价确认书"));
    EditCode = named(new QLineEdit(this), "EditCode");
    EditTitle = named(new QLineEdit(this), "EditTitle");
    headerLayout()->addRow(QStringLiteral("拍品编码"), EditCode);
    headerLayout()->addRow(QStringLiteral("拍品名称"), EditTitle);
}

bool TfrmuMastPriceEdit::Execute(QWidget* parent, qint64 bidId, const QString& resCode, const QString& resName,
                                 bool generate)
{
    TfrmuMastPriceEdit dlg(parent);
    // The header comes from the caller and not from the loaded record, as this class does not
    // override showRecord; it is filled before run opens the window.
    dlg.EditCode->setText(resCode);
    dlg.EditTitle->setText(resName);
    return dlg.ReadyData(bidId, generate) && dlg.run();
}
