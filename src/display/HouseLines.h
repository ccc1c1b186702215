#pragma once

#include "display/DisplayUpdate.h"

#include <QDate>

// "yyyy年MM月d日"
QString displayDate(const QDate& d);

// The house lines that the projection's opening update and the key-information dialog start with:
// "[<当前日期>]", the organiser's name, address, bank, account, city and city abbreviation (TPara).
void addHouseLines(DisplayUpdate& u, const QDate& today);
