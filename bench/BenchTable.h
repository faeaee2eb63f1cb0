#pragma once
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace pc::bench {

// One row of the report: what was measured, its budget, the value and whether it is met.
struct Row {
    std::string measure, budget, value, verdict;
};

// Median time of `runs` calls of fn, in microseconds (after one warm-up call).
inline double medianMicros(int runs, const std::function<void()>& fn) {
    fn();
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        auto a = std::chrono::steady_clock::now();
        fn();
        auto b = std::chrono::steady_clock::now();
        t.push_back(std::chrono::duration<double, std::micro>(b - a).count());
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

inline std::string fmt(const char* f, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}

inline void print(const std::vector<Row>& rows) {
    size_t w0 = 7, w1 = 6, w2 = 5;
    for (auto& r : rows) {
        w0 = std::max(w0, r.measure.size());
        w1 = std::max(w1, r.budget.size());
        w2 = std::max(w2, r.value.size());
    }
    std::printf("%-*s | %-*s | %-*s | %s\n", int(w0), "measure", int(w1), "budget", int(w2),
                "value", "verdict");
    std::printf("%s-+-%s-+-%s-+--------\n", std::string(w0, '-').c_str(),
                std::string(w1, '-').c_str(), std::string(w2, '-').c_str());
    for (auto& r : rows)
        std::printf("%-*s | %-*s | %-*s | %s\n", int(w0), r.measure.c_str(), int(w1),
                    r.budget.c_str(), int(w2), r.value.c_str(), r.verdict.c_str());
}

}  // namespace pc::bench
