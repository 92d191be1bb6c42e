#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace pq::engine {

struct PreferencesOptions {
    std::string file_name = "prefs.json";
    std::size_t max_file_bytes = 1 << 20;  ///< a bigger file is treated as damaged
    int max_damaged_copies = 20;           ///< how many damaged files are kept aside
};

/// The device's key-value preferences: typed values (whole number, decimal number, text)
/// under text keys, kept in one JSON file and written only by save().
///
/// A getter returns its fallback when the key is absent or holds another kind of value.
/// A file that cannot be read or is damaged is reported once through the log, moved aside
/// (`prefs.json.damaged`, then `.damaged.1`, ...) so that nothing in it is lost, and the
/// store starts empty. Main thread only.
class Preferences {
public:
    /// Reads `<folder>/<file_name>` if there is one. The folder is made on the first save.
    explicit Preferences(std::filesystem::path folder, PreferencesOptions options = {});

    bool has_key(std::string_view key) const;
    int get_int(std::string_view key, int fallback = 0) const;
    float get_float(std::string_view key, float fallback = 0.0f) const;
    std::string get_string(std::string_view key, std::string_view fallback = {}) const;

    void set_int(std::string_view key, int value);
    /// Throws std::invalid_argument for infinity or NaN, which the file cannot hold.
    void set_float(std::string_view key, float value);
    /// Throws std::invalid_argument for text that is not UTF-8 (it could not be stored);
    /// the same holds for keys of every setter.
    void set_string(std::string_view key, std::string_view value);
    void delete_key(std::string_view key);

    /// Writes the file atomically: after a crash at any point the old file or the new one
    /// is there whole. Returns false, leaving the old file, and logs the reason on failure.
    bool save();

    const std::filesystem::path& file() const { return file_; }

private:
    using Value = std::variant<int, float, std::string>;

    void load();
    void set_aside(const std::string& problem);
    template <class T>
    const T* typed(std::string_view key) const;

    std::filesystem::path folder_;
    std::filesystem::path file_;
    PreferencesOptions options_;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace pq::engine
