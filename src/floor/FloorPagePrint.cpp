// The floor page: the letters of the print menu "打印/其他扩展".

#include "floor/FloorPage.h"

#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"

namespace {

// The lot selected in the queue, -1 when there is none.
qint64 selectedLot(const DataGrid* queue)
{
    if (queue->rowCount() == 0 || queue->currentRow() < 0)
        return -1;
    return queue->currentValue(QStringLiteral("ID")).toLongLong();
}

// A refusal is a notice; a failed read is a warning.
void showRefusal(QWidget* parent, const FloorSession::LetterTarget& t)
{
    if (t.readFailed)
        Prompt::warning(parent, t.message);
    else
        Prompt::information(parent, t.message);
}

} // namespace

void FloorPage::MenuItem2Click()
{
    const FloorSession::LetterTarget t = m_session.saleLetterTarget(selectedLot(DBGridEh4));
    if (!t.message.isEmpty()) {
        showRefusal(this, t);
        return;
    }
    if (m_letters.printSaleLetter)
        m_letters.printSaleLetter(this, t.id);
}

void FloorPage::MenuItem3Click()
{
    const FloorSession::LetterTarget t = m_session.highBidLetterTarget(selectedLot(DBGridEh4));
    if (!t.message.isEmpty()) {
        showRefusal(this, t);
        return;
    }
    if (m_letters.printHighBidLetter)
        m_letters.printHighBidLetter(this, t.id, t.pubCode, t.resCode, t.resName);
}
