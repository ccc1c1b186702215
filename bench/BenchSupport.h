#pragma once

// Helpers the benchmarks share: the figure of a series of runs, and made-up names for seeded data.

#include <QList>
#include <QRandomGenerator>
#include <QString>

#include <algorithm>

namespace Bench {

// The middle run of a series (the upper middle of an even count).
inline double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// `n` characters drawn from `alphabet`, one rng draw each.
inline QString randomText(QRandomGenerator& rng, int n, const QString& alphabet)
{
    QString s;
    s.reserve(n);
    for (int k = 0; k < n; ++k)
        s += alphabet[int(rng.bounded(int(alphabet.size())))];
    return s;
}

} // namespace Bench
