#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pq::engine {

/// Runs `step`; when it throws, reports the failure to the log as an exception, as the
/// engine reports a failing script, and returns false. The trace names `where`, so the
/// exception overlay, which shows the trace alone, tells what failed and where.
bool run_reported(std::string_view where, const std::function<void()>& step);

/// Reports a failure with `text` that happened at `where` (several places, innermost
/// first, are joined by "\n  at ").
void report_failure(const std::string& text, std::string_view where);

/// The message of the exception in flight, whatever its type. Only inside a catch.
std::string current_failure_text();

}  // namespace pq::engine
