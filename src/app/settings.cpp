/*
 * Turns the shipped defaults and an optional user file into one checked `Settings` value.
 * `Settings::load` parses the defaults, lays the user's keys over that JSON tree with `merge`,
 * then takes the values out one by one through a `Reader`, which checks type, length and range.
 * Merging comes first, so the checks see the final value whichever file it came from. The first
 * problem found ends the load with a `SettingsError`, and no partly filled `Settings` is returned.
 */
#include "app/settings.hpp"

#include <fstream>

#include <nlohmann/json.hpp>

namespace pq::app {

using nlohmann::json;

namespace {

// The parser's own exception knows the position in the text but not the file, so it is rethrown
// with the path in front.
json read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SettingsError(file.string() + ": cannot be read");
    try {
        return json::parse(in);
    } catch (const json::parse_error& e) {
        throw SettingsError(file.string() + ": not valid JSON: " + e.what());
    }
}

// Overrides `base` with `over`, key by key; a key the defaults do not have is a mistake.
void merge(json& base, const json& over, const std::string& file, const std::string& path) {
    // Reached for the root with an empty `path`, and for a section when the user gives something
    // else in its place: `{"store": 5}` fails with "store must be an object". A section therefore
    // stays an object after merging, which `load` needs for its nested `at` calls.
    if (!over.is_object()) throw SettingsError(file + ": " + (path.empty() ? "the file" : path) + " must be an object");
    for (const auto& [key, value] : over.items()) {
        const std::string where = path.empty() ? key : path + "." + key;
        // Refusing unknown keys turns a misspelt name into an error instead of a silently ignored
        // override. It also means that a new setting must be added to the defaults file before a
        // user file may name it.
        if (!base.contains(key)) throw SettingsError(file + ": unknown setting \"" + where + "\"");
        // Sections are merged recursively, so a user file may give just one key of `store`.
        // Everything else, lists included, is replaced whole: to change one of the `server_hosts`
        // the user must supply the full list. Value types are not compared here; `Reader` checks
        // them later.
        if (base[key].is_object()) merge(base[key], value, file, where);
        else base[key] = value;
    }
}

// Checked access to JSON values. `where` is the dotted key and serves the error message alone; the
// value itself is passed in as `j`, so the two must be kept matching at each call.
class Reader {
public:
    Reader(std::string file, std::string assets) : file_(std::move(file)), assets_(std::move(assets)) {}

    std::string text(const json& j, const std::string& where) const {
        if (!j.is_string()) fail(where, "must be a text");
        std::string s = j.get<std::string>();
        const std::string token = "${assets}";
        // The search resumes behind the inserted folder, so a folder whose own name contains the
        // token is not expanded again and the loop ends. With `/opt/g` as the folder,
        // `${assets}/a.html` becomes `/opt/g/a.html` and the next search starts at index 6.
        for (auto at = s.find(token); at != std::string::npos; at = s.find(token, at + assets_.size()))
            s.replace(at, token.size(), assets_);
        return s;
    }

    int integer(const json& j, const std::string& where, int low, int high) const {
        // The type test must come first, because `get` on a text would throw the library's own
        // exception. The range is compared as `long long`, before narrowing: 3000000000 is refused
        // here instead of being cut down to an `int`. Both bounds are allowed values, and 5.0 is
        // refused because JSON for C++ holds it as a floating-point number.
        if (!j.is_number_integer() || j.get<long long>() < low || j.get<long long>() > high)
            fail(where, "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high));
        return j.get<int>();
    }

    bool boolean(const json& j, const std::string& where) const {
        if (!j.is_boolean()) fail(where, "must be true or false");
        return j.get<bool>();
    }

    template <std::size_t N>
    std::array<std::string, N> texts(const json& j, const std::string& where) const {
        // The length must match exactly, which also keeps `j[i]` within the list. A bad element is
        // reported with its index, such as `server_hosts[3]`.
        if (!j.is_array() || j.size() != N) fail(where, "must be a list of " + std::to_string(N) + " texts");
        std::array<std::string, N> out;
        for (std::size_t i = 0; i < N; ++i) out[i] = text(j[i], where + "[" + std::to_string(i) + "]");
        return out;
    }

    // Marked `[[noreturn]]` because the readers go on to convert the value right after their
    // check, relying on `fail` not to come back.
    [[noreturn]] void fail(const std::string& where, const std::string& why) const {
        throw SettingsError(file_ + ": setting \"" + where + "\" " + why);
    }

private:
    std::string file_;
    std::string assets_;
};

}  // namespace

Settings Settings::load(const std::filesystem::path& assets_dir, const std::filesystem::path& user_file) {
    const auto defaults_file = assets_dir / "settings.json";
    json merged = read(defaults_file);
    std::string blame = defaults_file.string();
    // An empty path or a file that does not exist means defaults alone and is no error; a file
    // that exists but cannot be read or parsed is one.
    if (!user_file.empty() && std::filesystem::exists(user_file)) {
        merge(merged, read(user_file), user_file.string(), "");
        // After merging, a value no longer tells which file it came from, so later messages name
        // both.
        blame = user_file.string() + " (over " + defaults_file.string() + ")";
    }

    // The folder is made absolute so that expanded texts do not depend on the working directory at
    // the time they are used.
    const Reader r(blame, std::filesystem::absolute(assets_dir).lexically_normal().string());
    Settings s;
    try {
        s.server_hosts = r.texts<15>(merged.at("server_hosts"), "server_hosts");
        s.region_links = r.texts<8>(merged.at("region_links"), "region_links");
        s.privacy_policy_url = r.text(merged.at("privacy_policy_url"), "privacy_policy_url");
        s.user_agreement_url = r.text(merged.at("user_agreement_url"), "user_agreement_url");
        s.contact_number = r.text(merged.at("contact_number"), "contact_number");
        s.shiming = r.boolean(merged.at("shiming"), "shiming");
        const json& store = merged.at("store");
        s.store.client_id = r.text(store.at("client_id"), "store.client_id");
        s.store.app_id = r.text(store.at("app_id"), "store.app_id");
        const json& ad = merged.at("advertising");
        s.advertising.app_id = r.text(ad.at("app_id"), "advertising.app_id");
        s.advertising.app_name = r.text(ad.at("app_name"), "advertising.app_name");
        s.advertising.ad_unit = r.text(ad.at("ad_unit"), "advertising.ad_unit");
        s.advertising.custom_id = r.text(ad.at("custom_id"), "advertising.custom_id");
        s.advertising.load_delay_ms = r.integer(ad.at("load_delay_ms"), "advertising.load_delay_ms", 0, 60000);
        s.advertising.video_seconds = r.integer(ad.at("video_seconds"), "advertising.video_seconds", 1, 120);
        const json& connection = merged.at("connection");
        s.connection.retry_first_delay_ms =
            r.integer(connection.at("retry_first_delay_ms"), "connection.retry_first_delay_ms", 20, 3'600'000);
        s.connection.retry_max_delay_ms =
            r.integer(connection.at("retry_max_delay_ms"), "connection.retry_max_delay_ms", 20, 3'600'000);
        // Each delay has passed its own range by now; this compares the pair. Equal values are
        // accepted, while a first delay of 5000 with a maximum of 3000 is refused.
        if (s.connection.retry_max_delay_ms < s.connection.retry_first_delay_ms)
            r.fail("connection.retry_max_delay_ms", "must be at least connection.retry_first_delay_ms");
        s.connection.max_queued_replies =
            r.integer(connection.at("max_queued_replies"), "connection.max_queued_replies", 1, 100'000'000);
        s.connection.max_queued_reply_bytes = r.integer(connection.at("max_queued_reply_bytes"),
                                                        "connection.max_queued_reply_bytes", 1024, 1'000'000'000);
        const json& fe = merged.at("front_end");
        s.front_end.font = r.text(fe.at("font"), "front_end.font");
        const json& window = fe.at("window");
        // The size is checked before indexing, since `operator[]` on a constant JSON array does
        // not check its index.
        if (!window.is_array() || window.size() != 2) r.fail("front_end.window", "must be [width, height]");
        s.front_end.window_width = r.integer(window[0], "front_end.window[0]", 200, 8000);
        s.front_end.window_height = r.integer(window[1], "front_end.window[1]", 200, 8000);
    } catch (const json::out_of_range& e) {
        // `merge` neither adds nor removes keys, so a key missing here is missing from the
        // defaults file, even when `blame` names the user file too.
        throw SettingsError(blame + ": a setting is missing: " + e.what());
    }
    return s;
}

}  // namespace pq::app
