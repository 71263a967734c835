#pragma once
// Timing for the benchmarks that drive windows, where Google Benchmark's own
// loop does not fit: the median of several runs, in milliseconds.

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <vector>

// The median of runs timings of work, each after an untimed prepare.
inline double MedianMs(int runs, const std::function<void()>& prepare, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        prepare();
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The same, each run told its number (to vary what it works on).
inline double MedianMs(int runs, const std::function<void(int run)>& work)
{
    int run = 0;
    return MedianMs(
        runs, [] {}, [&] { work(run++); });
}

inline double MedianMs(int runs, const std::function<void()>& work)
{
    return MedianMs(
        runs, [] {}, work);
}
