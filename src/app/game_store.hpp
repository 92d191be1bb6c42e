#pragma once

#include <functional>
#include <optional>
#include <string>

namespace pq::app {

/// The game store's services the client uses: sign-in with the player's profile, the
/// age check for play time, and the game's review page. Results come back through the
/// callbacks, on the main thread. The desktop has no store: the integration setting
/// `shiming` is off and nothing here is called.
class GameStore {
public:
    virtual ~GameStore() = default;

    struct Profile {
        std::string open_id;  ///< the player's identifier at the store
        std::string name;
    };

    /// A failed store call; the message is the store's own, shown to the player.
    struct Error {
        std::string message;
    };

    using SignedIn = std::function<void(std::optional<Error> error)>;
    using ProfileReady = std::function<void(std::optional<Profile> profile)>;
    using AgeCheckResult = std::function<void(int code)>;

    virtual void init_sign_in(const std::string& client_id) = 0;
    /// True when a current access token can be had without asking the player.
    virtual bool has_access_token() = 0;
    /// The store's interactive sign-in.
    virtual void sign_in(SignedIn done) = 0;
    /// The player's profile, fetched afresh.
    virtual void fetch_profile(ProfileReady done) = 0;

    /// Starts the age check for `store_id`, its optional features off.
    virtual void start_age_check(const std::string& client_id, const std::string& store_id, AgeCheckResult result) = 0;
    /// The age limit the check found for the player.
    virtual int age_limit() = 0;
    /// Tells the age check that the game has been entered.
    virtual void report_entered() = 0;

    /// Opens this game's review page.
    virtual void open_review_page(const std::string& app_id) = 0;
};

}  // namespace pq::app
