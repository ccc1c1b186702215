#pragma once

#include "documents/LetterWindow.h"

class QLineEdit;

// "最高报价确认书": the highest-bid confirmation of one bid, DB/HighPriceDoc/<bid ID>.RVF.
class TfrmuMastPriceEdit : public LetterWindow
{
    Q_OBJECT
public:
    explicit TfrmuMastPriceEdit(QWidget* parent = nullptr);

    // The letter of bid `bidId` with the lot code and name the caller shows; returns whether it was saved.
    static bool Execute(QWidget* parent, qint64 bidId, const QString& resCode, const QString& resName, bool generate);

    QLineEdit* EditCode;
    QLineEdit* EditTitle;
};
