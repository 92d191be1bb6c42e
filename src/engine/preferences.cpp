/*
 * Keeps typed key-value settings in a map in memory and moves them to and from one JSON file. The
 * constructor calls load(), which accepts a file whole or passes it to set_aside() and starts
 * empty. Getters go through typed(); setters change the map alone, so a change reaches the disk
 * when save() runs. What the setters refuse (text that is not UTF-8, numbers that are not finite)
 * is what would make save() fail or the next load() reject the file.
 */
#include "engine/preferences.hpp"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/log.hpp"
#include "engine/small_file.hpp"

namespace pq::engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// { "format": 1, "values": { "sound": { "float": 1.0 }, "xuanqu": { "int": 3 }, "zhanghao": { "string": "..." } } }
constexpr int file_format = 1;

// Thrown while a file is being decoded and caught in load(), which turns the reason into the log
// message. It does not derive from std::exception, so it needs its own catch.
struct Damaged {
    std::string reason;
};

using Value = std::variant<int, float, std::string>;

// Reads one entry such as {"int": 3}. The kind is stored beside the value because JSON alone would
// not tell a float 1 from an int 1.
Value decode(const std::string& key, const json& entry) {
    if (!entry.is_object() || entry.size() != 1) throw Damaged{"entry \"" + key + "\" is not {kind: value}"};
    const auto only = entry.begin();
    const std::string& kind = only.key();
    const json& value = only.value();
    if (kind == "int") {
        // The library marks whole numbers without a minus sign as unsigned, so they are compared
        // as unsigned and negative ones as signed. 3000000000 is above 2147483647 and is refused
        // instead of wrapping; 3.0 is a decimal number to the parser and is refused too.
        const bool fits = value.is_number_unsigned()
                              ? value.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<int>::max())
                              : value.is_number_integer() && value.get<long long>() >= std::numeric_limits<int>::min() &&
                                    value.get<long long>() <= std::numeric_limits<int>::max();
        if (!fits)
            throw Damaged{"entry \"" + key + "\" is not a 32-bit whole number"};
        return value.get<int>();
    }
    if (kind == "float") {
        // Whole numbers are accepted here, so {"float": 1} reads as 1.0. The range is checked on
        // the double, because 1e39 has no finite float to be cast to.
        if (!value.is_number() || !(std::abs(value.get<double>()) <= std::numeric_limits<float>::max()))
            throw Damaged{"entry \"" + key + "\" is not a number a float can hold"};
        return static_cast<float>(value.get<double>());
    }
    if (kind == "string") {
        if (!value.is_string()) throw Damaged{"entry \"" + key + "\" is not a text"};
        return value.get<std::string>();
    }
    throw Damaged{"entry \"" + key + "\" has the unknown kind \"" + kind + "\""};
}

json encode(const Value& value) {
    // Gives the one-key object that decode() expects. A new alternative in Value would fall into
    // the last branch and be labelled "string", so it needs a branch of its own here and a kind in
    // decode().
    return std::visit(
        [](const auto& v) -> json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>) return {{"int", v}};
            else if constexpr (std::is_same_v<T, float>) return {{"float", v}};
            else return {{"string", v}};
        },
        value);
}

// Text that is not UTF-8 cannot go into the file; refusing it here keeps save() working.
void require_utf8(std::string_view text, std::string_view key) {
    // dump() in its default strict mode throws type_error on bytes that are not UTF-8; the text it
    // makes is thrown away.
    try {
        (void)json(std::string(text)).dump();
    } catch (const json::type_error&) {
        // The key may itself be the bad text, so it is written with the replace handler, which
        // substitutes invalid bytes instead of throwing again.
        throw std::invalid_argument("preference " +
                                    json(std::string(key)).dump(-1, ' ', false, json::error_handler_t::replace) +
                                    ": keys and texts must be UTF-8");
    }
}

}  // namespace

// Members are initialised in the order they are declared: file_ is built from the folder_ member,
// as the parameter has been moved from by then, and reads options.file_name before options is
// moved into options_. Reordering the declarations would break this.
Preferences::Preferences(fs::path folder, PreferencesOptions options)
    : folder_(std::move(folder)), file_(folder_ / options.file_name), options_(std::move(options)) {
    load();
}

void Preferences::load() {
    const FileRead read = read_small_file(file_, options_.max_file_bytes);
    switch (read.status) {
        // No file is the normal first start, so nothing is logged and the map stays empty.
        case FileRead::Status::missing: return;
        case FileRead::Status::unreadable: set_aside("cannot be read (" + read.problem + ")"); return;
        case FileRead::Status::too_large: set_aside("is " + read.problem); return;
        case FileRead::Status::ok: break;
    }
    try {
        const json j = json::parse(read.contents);
        // A missing "format" reads as 0 and fails the comparison. One of the wrong type makes
        // value() throw a json exception, which the second catch below handles.
        if (!j.is_object() || j.value("format", 0) != file_format || !j.contains("values") || !j["values"].is_object())
            throw Damaged{"is not a preferences file of format " + std::to_string(file_format)};
        // Decoded into a local map first, so a bad entry halfway through leaves no partly filled
        // values_.
        std::map<std::string, Value, std::less<>> values;
        for (const auto& [key, entry] : j["values"].items()) values.emplace(key, decode(key, entry));
        values_ = std::move(values);
    } catch (const Damaged& damaged) {
        set_aside("is damaged: " + damaged.reason);
    } catch (const json::exception& e) {
        set_aside(std::string("is damaged: ") + e.what());
    }
}

void Preferences::set_aside(const std::string& problem) {
    values_.clear();
    std::string message = "preferences file " + file_.string() + " " + problem + "; starting with empty preferences";
    std::error_code error;
    // Looks for the first free name: copy 0 is ".damaged", copy 1 is ".damaged.1" and so on. A
    // name that exists, or that cannot be checked, is skipped so that an earlier copy is not
    // overwritten.
    for (int copy = 0; copy <= options_.max_damaged_copies; ++copy) {
        fs::path aside = file_;
        aside += copy == 0 ? std::string(".damaged") : ".damaged." + std::to_string(copy);
        if (fs::exists(aside, error) || error) continue;
        fs::rename(file_, aside, error);
        if (!error) {
            Log::warning(message + "; the old file is kept as " + aside.string());
            return;
        }
        // A failed rename ends the search; the file stays at its path and error holds the cause
        // for the message below.
        break;
    }
    // If the names simply ran out, error is clear and no cause is added.
    Log::warning(message + "; the old file could not be kept aside" + (error ? " (" + error.message() + ")" : ""));
}

template <class T>
const T* Preferences::typed(std::string_view key) const {
    // The map's std::less<> lets find() take the string_view without building a string.
    const auto it = values_.find(key);
    // get_if gives null when the entry holds another type, so an absent key and a wrong kind look
    // the same to the getters. The pointer goes into the map and lasts until that entry is changed
    // or erased.
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

bool Preferences::has_key(std::string_view key) const { return values_.find(key) != values_.end(); }

int Preferences::get_int(std::string_view key, int fallback) const {
    const int* value = typed<int>(key);
    return value ? *value : fallback;
}

float Preferences::get_float(std::string_view key, float fallback) const {
    const float* value = typed<float>(key);
    return value ? *value : fallback;
}

std::string Preferences::get_string(std::string_view key, std::string_view fallback) const {
    const std::string* value = typed<std::string>(key);
    return value ? *value : std::string(fallback);
}

void Preferences::set_int(std::string_view key, int value) {
    require_utf8(key, key);
    // Replaces the kind as well as the value: after set_int on a key that held a text, get_string
    // returns its fallback.
    values_.insert_or_assign(std::string(key), value);
}

void Preferences::set_float(std::string_view key, float value) {
    require_utf8(key, key);
    // JSON has no infinity or NaN: such a value would come back as a damaged file.
    if (!std::isfinite(value))
        throw std::invalid_argument("preference \"" + std::string(key) + "\": a number must be finite");
    values_.insert_or_assign(std::string(key), value);
}

void Preferences::set_string(std::string_view key, std::string_view value) {
    require_utf8(key, key);
    require_utf8(value, key);
    values_.insert_or_assign(std::string(key), std::string(value));
}

void Preferences::delete_key(std::string_view key) {
    // Deleting an absent key does nothing.
    if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

bool Preferences::save() {
    json values = json::object();
    for (const auto& [key, value] : values_) values[key] = encode(value);
    const json document = {{"format", file_format}, {"values", std::move(values)}};
    try {
        ensure_private_folder(folder_);
        // Readable and writable by the owner alone.
        write_file_atomically(file_, document.dump(2) + "\n", fs::perms::owner_read | fs::perms::owner_write);
        return true;
    } catch (const std::exception& e) {
        Log::error("preferences not saved: " + std::string(e.what()));
        return false;
    }
}

}  // namespace pq::engine
