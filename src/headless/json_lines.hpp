#pragma once

#include <mutex>
#include <ostream>

#include <nlohmann/json.hpp>

namespace pq::headless {

/// The driver's output: one JSON object a line, flushed at once so a reader sees each
/// line as it happens. Lines may come from any thread (system toasts); they never mix.
class JsonLines {
public:
    explicit JsonLines(std::ostream& out) : out_(out) {}

    void write(const nlohmann::ordered_json& object);

private:
    std::mutex mutex_;
    std::ostream& out_;
};

/// A float of the scene as JSON: a whole number as an integer ("fill":1), any other as
/// the shortest decimal that reads back as the same float, so 0.29803923f prints as
/// 0.29803923 and not as its double expansion.
nlohmann::ordered_json json_number(float value);

}  // namespace pq::headless
