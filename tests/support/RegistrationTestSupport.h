#pragma once

#include "../support/FreshAppFolder.h"

#include "widgets/Prompt.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace RegTest {

inline void sql(const QString& statement, const SqlParams& params = {})
{
    QString error;
    QVERIFY2(Db::exec(statement, params, &error), qPrintable(error));
}

// Types text the way an input method commits it, one character at a time (QTest's key clicks know
// only ASCII).
inline void typeText(QWidget* box, const QString& text)
{
    for (QChar c : text) {
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QApplication::sendEvent(box, &commit);
    }
}

inline QString count(const QString& from)
{
    return TDM::GetDataBySQL(QStringLiteral("Select count(*) from ") + from);
}

inline qint64 addBidder(const QString& name, const QString& code = QString(), int areaClass = 0)
{
    QVariant id;
    Db::exec(QStringLiteral("Insert into TBuy (UserType, Name, Code, AreaClass) values (0, ?, ?, ?)"),
             {name, code, areaClass}, nullptr, &id);
    return id.toLongLong();
}

// Runs `drive` on the modal dialog that the next exec() opens (posted before that exec starts).
inline void onNextModal(std::function<void(QWidget*)> drive)
{
    QTimer::singleShot(0, qApp, [drive] {
        QWidget* w = QApplication::activeModalWidget();
        QVERIFY(w);
        drive(w);
    });
}

inline void click(QWidget* parent, const char* button)
{
    auto* b = parent->findChild<QPushButton*>(QLatin1String(button));
    QVERIFY2(b, button);
    QTest::mouseClick(b, Qt::LeftButton);
}

inline QLineEdit* edit(QWidget* parent, const char* name)
{
    return parent->findChild<QLineEdit*>(QLatin1String(name));
}

} // namespace RegTest
