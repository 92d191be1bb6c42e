#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "net/text_map.hpp"
#include "server/storage/database.hpp"

namespace pq::server {

/// A rolling sample of durations: the last `capacity` of them, for quantiles an operator
/// reads as "how long does it take now", plus the count and sum of all of them.
class DurationSample {
public:
    explicit DurationSample(std::size_t capacity = 4096);

    void add(std::chrono::nanoseconds took);

    /// The `q` quantile (0..1) of the kept durations in seconds; 0 when there are none.
    double quantile(double q) const;
    std::uint64_t count() const { return count_; }
    double sum_seconds() const { return sum_seconds_; }

private:
    std::vector<double> kept_;  ///< seconds, a ring once full
    std::size_t next_ = 0;
    std::uint64_t count_ = 0;
    double sum_seconds_ = 0;
};

/// What the server has done since it started, for the operator's `/metrics` page. Lives
/// on the event loop's thread like `Services`; nothing here is shared with other threads.
class Metrics {
public:
    /// The figures read at the moment of the scrape rather than counted.
    struct Gauges {
        std::size_t connections = 0;
        std::size_t signed_in = 0;
    };

    /// Where the number of idle battles running is read; the battle feature sets it.
    void count_idle_battles(std::function<std::size_t()> source) { idle_battles_ = std::move(source); }

    void request(std::string_view command, std::chrono::nanoseconds took);
    void reply(std::string_view type);
    /// A request or a connection turned away at the gate; `why` is a short fixed label.
    void refusal(std::string_view why);
    void sign_in_failure() { ++sign_in_failures_; }
    void transaction(std::chrono::nanoseconds took, Database::End end);

    /// Everything in the text exposition format monitoring systems scrape.
    std::string exposition(const Gauges& gauges) const;

private:
    net::TextMap<std::uint64_t> requests_;
    net::TextMap<std::uint64_t> replies_;
    net::TextMap<std::uint64_t> refusals_;
    std::uint64_t sign_in_failures_ = 0;
    DurationSample request_time_;
    DurationSample transaction_time_;
    std::uint64_t transactions_[3] = {};
    std::function<std::size_t()> idle_battles_ = [] { return std::size_t{0}; };
};

}  // namespace pq::server
