#include "widgets/BandFields.h"

#include "common/NumberFormat.h"

#include <QEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace {

class ZeroSelector : public QObject
{
public:
    explicit ZeroSelector(QLineEdit* edit) : QObject(edit), m_edit(edit) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // After the release the line edit has placed its cursor; selecting then sticks.
        if (watched == m_edit && event->type() == QEvent::MouseButtonRelease && NumberFromText(m_edit->text()) == 0 &&
            !m_edit->text().contains(u'∞'))
            QTimer::singleShot(0, m_edit, [e = m_edit] { e->selectAll(); });
        return false;
    }

private:
    QLineEdit* m_edit;
};

} // namespace

void SetupWholeNumberField(QLineEdit* edit, int digits, bool allowInfinity)
{
    QString pattern = QStringLiteral(" *[0-9]{0,%1} *").arg(digits);
    if (allowInfinity)
        pattern = QStringLiteral("(%1|∞)").arg(pattern);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    edit->setAlignment(Qt::AlignRight);
}

void SetupDecimalField(QLineEdit* edit, int intDigits, int decimals)
{
    const QString pattern = QStringLiteral(" *[0-9]{0,%1}(\\.[0-9]{0,%2})? *").arg(intDigits).arg(decimals);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    edit->setAlignment(Qt::AlignRight);
}

void SelectZeroOnClick(QLineEdit* edit)
{
    edit->installEventFilter(new ZeroSelector(edit));
}

qint64 BoundFromText(const QString& text, qint64 infinity)
{
    if (text.trimmed() == u"∞")
        return infinity;
    return WholeNumber(NumberFromText(text));
}

QString BoundText(qint64 value, qint64 infinity)
{
    return value == infinity ? QStringLiteral("∞") : QString::number(value);
}

double NumberFromText(const QString& text)
{
    return CleanNumberText(text).toDouble();
}
