#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace pq::load {

/// Latencies of one kind, summarised by percentiles.
class Latencies {
public:
    using Duration = std::chrono::steady_clock::duration;

    void add(Duration latency) { samples_.push_back(latency); }
    void merge(const Latencies& other) { samples_.insert(samples_.end(), other.samples_.begin(), other.samples_.end()); }
    std::size_t count() const { return samples_.size(); }

    /// The latency below which `fraction` of the samples lie, in milliseconds.
    double percentile_ms(double fraction) {
        if (samples_.empty()) return 0;
        std::sort(samples_.begin(), samples_.end());
        const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples_.size() - 1) + 0.5);
        return std::chrono::duration<double, std::milli>(samples_[index]).count();
    }

private:
    std::vector<Duration> samples_;
};

}  // namespace pq::load
