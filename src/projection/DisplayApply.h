#pragma once

#include "projection/LabelFile.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// Filling a template's labels with the values of a display update. No widgets; the window calls
// these and then draws.

// Each "key=value" line in order (split at the first "="; key with its "[<" ">]" marks): in each label,
// in list order, the first occurrence of the key is replaced. Lines with the key "[<MainMapFile>]" are
// skipped here; mainMapValue() finds them.
void applyParameters(QList<TDisplayText>& labels, const QStringList& paraLines);
// The value of the first "[<MainMapFile>]=" line; `found` tells whether there was one.
QString mainMapValue(const QStringList& paraLines, bool* found = nullptr);

// Extended indicators of lot `lotId` (TResPara): "[<ParaName>]" → ParaValue + Unit in the labels, and
// "[<ParaName>]=ParaValue" appended to `paraList`. Then any "[<起始价>]"/"[<增价幅度>]" left takes the
// lot's own start price and increment. Query failures are ignored.
void applyLotIndicators(QList<TDisplayText>& labels, QStringList& paraList, qint64 lotId);

// Calculated parameters (TCalcField) whose PropertyName occurs in a label: the formula's placeholders
// filled from `paraList` (first line with exactly that key; "0" when blank, not a number or absent),
// evaluated by the formula evaluator (never SQL), formatted when numeric, + Unit.
void applyCalculatedParameters(QList<TDisplayText>& labels, const QStringList& paraList);

// caption + " " + remaining time as "HH小时nn分ss秒", never below zero.
QString countdownText(const QString& caption, const QDateTime& target, const QDateTime& now);
// "当前时间 " + now as "HH时nn分ss秒".
QString clockText(const QDateTime& now);
