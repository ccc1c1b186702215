#pragma once

// What the list benchmarks share: made-up names, the median of runs, the alternating pair timing and
// the bare read a loading path is compared with.

#include "data/RowSet.h"
#include "data/TDM.h"

#include <QElapsedTimer>
#include <QList>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>

#include <algorithm>
#include <functional>
#include <utility>

namespace Bench {

// `length` characters drawn from `letters`.
inline QString randomName(QRandomGenerator& rng, const QString& letters, int length)
{
    QString s;
    for (int k = 0; k < length; ++k)
        s += letters[int(rng.bounded(int(letters.size())))];
    return s;
}

inline double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

// Alternates the two bodies run by run (after one warm-up of each) so that neither gets a warmer
// cache; returns both medians.
inline std::pair<double, double> timePair(const std::function<double()>& a, const std::function<double()>& b, int runs)
{
    a();
    b();
    QList<double> ta, tb;
    for (int i = 0; i < runs; ++i) {
        ta << a();
        tb << b();
    }
    return {median(ta), median(tb)};
}

// The plainest read of `sql`: forward-only, every value touched (counted into `sink` so that the
// loop is not optimised away). Returns the milliseconds; `rows` receives the number of rows read.
inline double bareReadMs(const QString& sql, const SqlParams& params, qint64& sink, int& rows)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q(Db::connection());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    q.exec();
    const int n = q.record().count();
    rows = 0;
    while (q.next()) {
        ++rows;
        for (int i = 0; i < n; ++i)
            sink += q.value(i).isNull() ? 0 : 1;
    }
    return t.nsecsElapsed() / 1e6;
}

} // namespace Bench
