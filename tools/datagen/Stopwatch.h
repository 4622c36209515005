// Stopwatch: adds the time from its making to its end to a sum of seconds, so that the data
// generator can tell what the normal art and its double-resolution twin each cost.
#pragma once

#include <chrono>

class Stopwatch {
public:
    explicit Stopwatch(double& sum_) : sum(sum_), start(std::chrono::steady_clock::now()) {}
    ~Stopwatch() { sum += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }
    Stopwatch(const Stopwatch&) = delete;
    Stopwatch& operator=(const Stopwatch&) = delete;

private:
    double& sum;
    std::chrono::steady_clock::time_point start;
};
