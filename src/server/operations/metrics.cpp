/*
 * Collects request, reply, refusal and transaction figures and writes them as a page in the
 * Prometheus text format. The recording methods bump labelled counts and feed durations to
 * DurationSample, which keeps a bounded number of them for quantiles beside running totals.
 * exposition reads all of this without changing it and adds the gauges, which describe the present
 * moment.
 */
#include "server/operations/metrics.hpp"

#include <algorithm>
#include <cstdio>
#include <map>

namespace pq::server {

namespace {

/// The words that name commands and replies are the client's own (ASCII letters, digits
/// and underscores); anything else a client sent becomes "other", so a label can neither
/// break the page nor grow it without bound.
constexpr std::size_t max_label_bytes = 32;

// The ranges are spelled out, so the locale has no say in what counts as a letter.
bool plain_label(std::string_view word) {
    if (word.empty() || word.size() > max_label_bytes) return false;
    return std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// "get_fabao" is counted under its own name, while "a b", an empty word or one of 33 bytes lands
// in "other". The lookup uses the view, so a string is built only the first time a label appears.
void count_label(net::TextMap<std::uint64_t>& counts, std::string_view label) {
    const std::string_view kept = plain_label(label) ? label : std::string_view("other");
    const auto found = counts.find(kept);
    if (found != counts.end()) {
        ++found->second;
    } else {
        counts.emplace(std::string(kept), 1);
    }
}

// Keeps six significant digits: 0.5 stays "0.5", and 1234567 becomes "1.23457e+06".
std::string metric_number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// The format wants a metric's HELP and TYPE lines ahead of its samples, so each metric calls this
// once and first.
void header(std::string& out, std::string_view name, std::string_view type, std::string_view help) {
    out.append("# HELP ").append(name).append(" ").append(help).append("\n");
    out.append("# TYPE ").append(name).append(" ").append(type).append("\n");
}

void gauge(std::string& out, std::string_view name, std::string_view help, std::uint64_t value) {
    header(out, name, "gauge", help);
    out.append(name).append(" ").append(std::to_string(value)).append("\n");
}

void counter(std::string& out, std::string_view name, std::string_view help, std::uint64_t value) {
    header(out, name, "counter", help);
    out.append(name).append(" ").append(std::to_string(value)).append("\n");
}

// Label values are written without escaping, which holds because count_label admits only plain
// words.
void labelled(std::string& out, std::string_view name, std::string_view help, std::string_view label,
              const net::TextMap<std::uint64_t>& counts) {
    header(out, name, "counter", help);
    // In the order of their labels, so one scrape reads like the next.
    const std::map<std::string_view, std::uint64_t> ordered(counts.begin(), counts.end());
    for (const auto& [value, n] : ordered)
        out.append(name).append("{").append(label).append("=\"").append(value).append("\"} ").append(std::to_string(n)).append("\n");
}

// The quantiles cover only the durations still kept, while _sum and _count cover every one added.
void summary(std::string& out, std::string_view name, std::string_view help, const DurationSample& sample) {
    header(out, name, "summary", help);
    for (const double q : {0.5, 0.99})
        out.append(name).append("{quantile=\"").append(metric_number(q)).append("\"} ").append(metric_number(sample.quantile(q))).append("\n");
    out.append(name).append("_sum ").append(metric_number(sample.sum_seconds())).append("\n");
    out.append(name).append("_count ").append(std::to_string(sample.count())).append("\n");
}

}  // namespace

// The reserved room is also the size limit that add tests against, so capacity must be at least 1
// and kept_ must not be given more room later.
DurationSample::DurationSample(std::size_t capacity) { kept_.reserve(capacity); }

void DurationSample::add(std::chrono::nanoseconds took) {
    const double seconds = std::chrono::duration<double>(took).count();
    if (kept_.size() < kept_.capacity()) {
        kept_.push_back(seconds);
    } else {
        // Once full, each new duration overwrites one slot and next_ moves on, wrapping at the
        // end, so memory use stays level.
        kept_[next_] = seconds;
        next_ = (next_ + 1) % kept_.size();
    }
    ++count_;
    sum_seconds_ += seconds;
}

// q must lie between 0 and 1, or the index leaves the vector. With nothing kept the answer is 0.
double DurationSample::quantile(double q) const {
    if (kept_.empty()) return 0;
    // Works on a copy, because nth_element reorders its input and kept_ must keep its slot order
    // for add.
    std::vector<double> sorted = kept_;
    // Rounds to the nearest rank: of 5 values, 0.5 gives index 2, the median, and 0.99 gives 3.96,
    // rounded to 4, the largest.
    const auto at = static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5);
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(at), sorted.end());
    return sorted[at];
}

void Metrics::request(std::string_view command, std::chrono::nanoseconds took) {
    count_label(requests_, command);
    request_time_.add(took);
}

void Metrics::reply(std::string_view type) { count_label(replies_, type); }

void Metrics::refusal(std::string_view why) { count_label(refusals_, why); }

void Metrics::transaction(std::chrono::nanoseconds took, Database::End end) {
    // The outcome's numeric value is the slot, which exposition later turns back into a name.
    ++transactions_[static_cast<int>(end)];
    transaction_time_.add(took);
}

std::string Metrics::exposition(const Gauges& gauges) const {
    std::string out;
    gauge(out, "panelquest_connections", "Open client connections.", gauges.connections);
    gauge(out, "panelquest_signed_in_players", "Players signed in on this server.", gauges.signed_in);
    // Called at the time of the page, unlike the other two gauges, which the caller passes in.
    gauge(out, "panelquest_idle_battles", "Idle battles running on this server.", idle_battles_());
    labelled(out, "panelquest_requests_total", "Requests handled, by command.", "command", requests_);
    labelled(out, "panelquest_replies_total", "Replies sent, by reply type.", "type", replies_);
    labelled(out, "panelquest_refusals_total", "Requests and connections turned away, by reason.", "reason", refusals_);
    counter(out, "panelquest_sign_in_failures_total", "Sign-ins with a wrong account name or password.", sign_in_failures_);
    summary(out, "panelquest_request_seconds", "Time to handle one request, over the latest requests.", request_time_);
    summary(out, "panelquest_db_transaction_seconds", "Time from begin to commit or rollback of a database transaction.",
            transaction_time_);
    header(out, "panelquest_db_transactions_total", "counter", "Database transactions, by how they ended.");
    // These names must stand in the order of Database::End's values, since the counts are matched
    // to them by index alone.
    constexpr const char* ends[] = {"committed", "rolled_back", "failed"};
    for (int i = 0; i < 3; ++i)
        out.append("panelquest_db_transactions_total{end=\"").append(ends[i]).append("\"} ")
            .append(std::to_string(transactions_[i])).append("\n");
    return out;
}

}  // namespace pq::server
