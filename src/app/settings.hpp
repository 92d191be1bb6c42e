#pragma once

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace pq::app {

/// A settings file that cannot be used; the message names the file and the key.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What the operator configures: the server table's hosts, outside links and identifiers.
///
/// The shipped defaults live in `assets/settings.json`; a user file (the configuration
/// folder's `settings.json`, or one named on the command line) overrides any of its keys.
/// In texts, `${assets}` stands for the assets folder, so shipped documents open locally.
struct Settings {
    std::array<std::string, 15> server_hosts;   ///< host of each server table entry (dotted IPv4)
    std::array<std::string, 8> region_links;    ///< `qq_sz`: the player group link of each region
    std::string privacy_policy_url;
    std::string user_agreement_url;
    std::string contact_number;                 ///< shown on the exception overlay after "QQ"
    bool shiming = false;                       ///< store sign-in and age check

    struct Store {
        std::string client_id;
        std::string app_id;
    } store;

    struct Advertising {
        std::string app_id;
        std::string app_name;
        std::string ad_unit;
        std::string custom_id;
        int load_delay_ms = 800;   ///< how long the stand-in service takes to "load" a video
        int video_seconds = 5;     ///< how long its video runs before it can complete
    } advertising;

    /// The connection's limits: how a lost one tries again, and how much the reply queue holds.
    struct Connection {
        int retry_first_delay_ms = 1000;   ///< after the first failed attempt
        int retry_max_delay_ms = 30000;    ///< each failure doubles the delay, up to this
        int max_queued_replies = 20000;
        int max_queued_reply_bytes = 16 * 1024 * 1024;
    } connection;

    struct FrontEnd {
        std::string font;          ///< a font file; empty = found through fontconfig
        int window_width = 540;
        int window_height = 960;
    } front_end;

    /// Loads the shipped defaults from `assets_dir/settings.json`, then `user_file` over them
    /// when it exists. Throws SettingsError for a file that is unreadable or wrong.
    static Settings load(const std::filesystem::path& assets_dir, const std::filesystem::path& user_file);
};

}  // namespace pq::app
