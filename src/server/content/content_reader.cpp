/*
 * Gives bounds-checked access to JSON content, with errors that name the file and the place. An
 * `Entry` is a light handle: a pointer into the parsed document, its path, and shared ownership of
 * the document and of the record of keys read. Named reads go through `child` to `required`, which
 * records the key; `done` then compares an object's keys with that record, so it must follow the
 * last read.
 */
#include "server/content/content_reader.hpp"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace pq::server::content {

using nlohmann::json;

// The parsed document and which keys of which objects have been read.
struct Entry::Shared {
    std::string file;
    // Every entry points into this document, so it must not change once the root entry exists.
    json document;
    // Keyed by the object's address as well as the key, because the same key name can occur in
    // many objects.
    std::set<std::pair<const json*, std::string>, std::less<>> read;
};

Entry::Entry(std::shared_ptr<Shared> shared, const json* value, std::string path)
    : shared_(std::move(shared)), value_(value), path_(std::move(path)) {}

Entry Entry::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    json document;
    try {
        document = json::parse(text.str());
    } catch (const json::parse_error& error) {
        throw ContentError(file.filename().string() + ": not JSON: " + error.what());
    }
    return of(std::move(document), file.filename().string());
}

Entry Entry::of(json value, std::string file) {
    auto shared = std::make_shared<Shared>();
    shared->file = std::move(file);
    shared->document = std::move(value);
    // The address is taken only after the document has moved to its final place; it stays valid as
    // long as some entry shares ownership.
    const json* root = &shared->document;
    return Entry(std::move(shared), root, "");
}

// The root has an empty path, so its message goes straight from the file to the reason.
void Entry::fail(std::string_view why) const {
    std::string message = shared_->file + ": ";
    if (!path_.empty()) message += path_ + ": ";
    message += why;
    throw ContentError(message);
}

const json& Entry::required(std::string_view key) const {
    if (!value_->is_object()) fail("must be an object");
    const auto found = value_->find(key);
    if (found == value_->end()) fail("needs \"" + std::string(key) + "\"");
    // Recorded once the key is found, before its value is checked. The record is shared, so a read
    // through any copy of this entry counts.
    shared_->read.emplace(value_, std::string(key));
    return *found;
}

// Does not record the key: an optional key that is present must still be read, or `done` refuses
// it.
bool Entry::has(std::string_view key) const { return value_->is_object() && value_->contains(key); }

namespace {
std::string joined_path(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}
}  // namespace

Entry Entry::child(std::string_view key) const { return Entry(shared_, &required(key), joined_path(path_, key)); }

Entry Entry::at(std::size_t index) const {
    if (!value_->is_array() || index >= value_->size()) fail("has no entry " + std::to_string(index));
    return Entry(shared_, &(*value_)[index], path_ + "[" + std::to_string(index) + "]");
}

std::int64_t Entry::as_integer(std::int64_t min, std::int64_t max) const {
    // A number written as 5.0 is held as floating point and refused here.
    if (!value_->is_number_integer()) fail("must be a whole number");
    // The library holds large positive numbers as unsigned, and reading one as signed could wrap:
    // 2^64 - 1 would become -1 and might pass the range check. So it is compared unsigned first,
    // which expects `max` not to be negative.
    if (value_->is_number_unsigned() && value_->get<std::uint64_t>() > static_cast<std::uint64_t>(max)) {
        fail("must lie between " + std::to_string(min) + " and " + std::to_string(max));
    }
    const auto got = value_->get<std::int64_t>();
    if (got < min || got > max) fail("must lie between " + std::to_string(min) + " and " + std::to_string(max));
    return got;
}

double Entry::as_number(double min, double max) const {
    // Whole numbers are accepted too.
    if (!value_->is_number()) fail("must be a number");
    const double got = value_->get<double>();
    // NaN makes both comparisons false, so it needs the separate finite test.
    if (!std::isfinite(got) || got < min || got > max) {
        std::ostringstream range;
        range << "must lie between " << min << " and " << max;
        fail(range.str());
    }
    return got;
}

std::string Entry::as_text() const {
    if (!value_->is_string()) fail("must be a text");
    return value_->get<std::string>();
}

std::int64_t Entry::integer(std::string_view key, std::int64_t min, std::int64_t max) const {
    return child(key).as_integer(min, max);
}

double Entry::number(std::string_view key, double min, double max) const { return child(key).as_number(min, max); }

std::string Entry::text(std::string_view key) const { return child(key).as_text(); }

bool Entry::truth(std::string_view key) const {
    const Entry value = child(key);
    if (!value.value_->is_boolean()) value.fail("must be true or false");
    return value.value_->get<bool>();
}

// Only the list's own key is recorded. Elements that are objects have keys of their own, and each
// needs its own `done`.
std::vector<Entry> Entry::list(std::string_view key, std::size_t min, std::size_t max) const {
    const Entry array = child(key);
    if (!array.value_->is_array()) array.fail("must be a list");
    const std::size_t size = array.value_->size();
    if (size < min || size > max) {
        array.fail(min == max ? "must hold " + std::to_string(min) + " entries"
                              : "must hold " + std::to_string(min) + " to " + std::to_string(max) + " entries");
    }
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < size; ++i) entries.push_back(array.at(i));
    return entries;
}

std::vector<std::int64_t> Entry::integers(std::string_view key, std::size_t count, std::int64_t min,
                                          std::int64_t max) const {
    std::vector<std::int64_t> numbers;
    // Passing `count` as both bounds demands exactly that many entries.
    for (const Entry& entry : list(key, count, count)) numbers.push_back(entry.as_integer(min, max));
    return numbers;
}

// Looks at this object's direct keys only, so nested objects need their own call. A value that is
// not an object has no keys to refuse.
void Entry::done() const {
    if (!value_->is_object()) return;
    for (const auto& [key, value] : value_->items()) {
        if (!shared_->read.contains(std::pair<const json*, std::string>(value_, key))) {
            fail("unknown entry \"" + key + "\"");
        }
    }
}

}  // namespace pq::server::content
