/*
 * Turns exceptions into log entries: run_reported() catches what a step throws,
 * current_failure_text() extracts the message and report_failure() logs it with its place.
 */
#include "engine/failure.hpp"

#include <exception>

#include "engine/log.hpp"

namespace pq::engine {

std::string current_failure_text() {
    try {
        // Rethrows the current exception to learn its type; with none in flight, this would end
        // the program through std::terminate.
        throw;
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
        return "unknown failure";
    }
}

void report_failure(const std::string& text, std::string_view where) {
    Log::exception(text, text + "\n  at " + std::string(where));
}

bool run_reported(std::string_view where, const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (...) {
        report_failure(current_failure_text(), where);
        return false;
    }
}

}  // namespace pq::engine
