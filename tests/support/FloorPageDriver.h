#pragma once

// Drives the floor page as the clerk does: start the selected lot, type a bid, confirm the hammer.

#include "ModalDriver.h"
#include "floor/FloorPage.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace FloorDriver {

// Starts the selected lot with an auctioneer named (a parameter may require the people).
inline void start(FloorPage* page)
{
    page->EditZCR->setEditText(QStringLiteral("张主持"));
    QTest::mouseClick(page->cmdStart, Qt::LeftButton);
}

// A bid typed in: paddle, price, Enter.
inline void bid(FloorPage* page, const QString& paddle, const QString& price)
{
    page->cmbHP->setEditText(paddle);
    page->EditPrice->setText(price);
    page->EditPrice->setFocus();
    QTest::keyClick(page->EditPrice, Qt::Key_Return);
}

// Answers the hammer confirmation: the winning paddle (empty keeps what it proposes), then "确认".
inline void confirmHammer(QDialog* d, const QString& code)
{
    if (auto* e = d->findChild<QLineEdit*>(QStringLiteral("EditCode")); e && !code.isEmpty())
        e->setText(code);
    if (auto* ok = d->findChild<QPushButton*>(QStringLiteral("cmdOK")))
        ok->click();
}

// "成交" with the confirmation answered; false when no confirmation came up.
inline bool hammer(FloorPage* page, const QString& code)
{
    ModalDriver<QDialog> driver([code](QDialog* d) { confirmHammer(d, code); });
    QTest::mouseClick(page->cmdCJ, Qt::LeftButton);
    return driver.ran();
}

} // namespace FloorDriver
