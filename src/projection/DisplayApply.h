#pragma once

#include "display/LabelFile.h"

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

// Extended indicators of lot `lotId` (TResPara, in ID order): every "[<ParaName>]" → ParaValue + Unit in
// the labels, and "[<ParaName>]=ParaValue" appended to `paraList`. Then every "[<起始价>]"/"[<增价幅度>]"
// left takes the lot's own start price and increment ("0.00" × 10000 + "元" and "0" × 10000 + "元" for
// yuan lots, "0.0000" + "万元" and "0" + "万元" otherwise). Query failures are ignored.
void applyLotIndicators(QList<TDisplayText>& labels, QStringList& paraList, qint64 lotId);

// Calculated parameters (TCalcField) whose PropertyName occurs in a label: the formula's placeholders
// filled from `paraList` (first line with exactly that key; "0" when blank, not a number or absent),
// evaluated by the formula evaluator (never SQL; "0" when it does not evaluate), formatted with FormatStr
// for PropertyType 1, + Unit, replacing every "[<PropertyName>]". Query failures are ignored.
void applyCalculatedParameters(QList<TDisplayText>& labels, const QStringList& paraList);

// caption + " " + remaining time as "HH小时nn分ss秒", never below zero; hours keep counting past 24
// (at least two digits). An invalid target reads as no time left.
QString countdownText(const QString& caption, const QDateTime& target, const QDateTime& now);
// "当前时间 " + now as "HH时nn分ss秒".
QString clockText(const QDateTime& now);
