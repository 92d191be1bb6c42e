// Fuzzes the client's reply path as a hostile server would drive it: the bytes of each
// read through the framer, every line into the reply queue of a started game screen and
// through `fenxi_get` by the tick pump, then one more fixed tick. Whatever arrives, the
// game must neither crash nor let a failure escape the pump.
//
// A line "#N..." names the Nth reply type of the client's own table, so every handler is
// reached, those of later features too, without this file knowing their words.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

#include "app/system_toast.hpp"
#include "engine/credentials.hpp"
#include "engine/platform.hpp"
#include "engine/preferences.hpp"
#include "engine/sprites.hpp"
#include "fuzz_input.hpp"
#include "game/client.hpp"
#include "net/reply_framer.hpp"
#include "support/closed_port.hpp"
#include "support/temp_folder.hpp"

namespace {

using namespace pq;

/// One device and one client whose game screen stays up from input to input: building a
/// screen costs far more than one input, and a screen that has seen many replies is the
/// one a player has.
struct Game {
    test::TempFolder folder;
    engine::Preferences preferences{folder.path()};
    engine::FileCredentialStore credentials{folder.path() / "password"};
    engine::RecordingPlatform platform;
    engine::SpriteSet sprites;
    app::RecordingToast toast;
    std::unique_ptr<app::Client> client;
    std::vector<std::string> types;
    std::optional<fuzz::Reach> reach;

    Game() {
        preferences.set_string("yinsi2", "1");  // consent given: the game screen opens at once
        preferences.set_string("yinsi1", "1");
        app::ClientOptions options;
        options.assets_dir = PQ_ASSET_DIR;
        options.settings = app::Settings::load(PQ_ASSET_DIR, {});
        // Nobody listens: the connection stays lost and retrying, so what the game sends goes
        // nowhere and nothing but the input reaches its queue.
        options.server = app::ServerAddress{"127.0.0.1", std::to_string(test::closed_port())};
        client = std::make_unique<app::Client>(std::move(options),
                                               app::Device{preferences, credentials, platform, sprites, toast, nullptr});
        client->start();
        app::denglu* game = client->controller();
        if (!game) std::abort();
        types = game->dispatcher.types();
        reach.emplace("reply types", types);
        game->pump.set_received_observer([this](std::string_view line) { reach->saw(line.substr(0, line.find('|'))); });
    }
};

Game& game() {
    static Game instance;
    return instance;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    game();
    if (std::getenv("PQ_FUZZ_REACH"))
        std::atexit([] {
            if (!game().reach->report()) std::_Exit(3);
        });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Game& g = game();
    app::denglu& controller = *g.client->controller();
    net::ReplyFramer framer(controller.connection.receive_limits().max_reply_bytes);
    std::vector<std::string> lines;
    for (const std::string_view read : fuzz::reads({data, size})) framer.feed(read, lines);

    for (std::string& line : lines) {
        std::string word;
        std::string_view rest;
        if (fuzz::table_reference(line, g.types, word, rest)) line = word + std::string(rest);
        controller.message.push(std::move(line));
    }
    // One reply a tick, as the pump hands them out, then the tick after the last.
    const std::size_t ticks = controller.message.size() + 1;
    for (std::size_t i = 0; i < ticks; ++i) g.client->step_fixed();
    g.client->clock().step_frame();
    if (g.client->controller() != &controller) std::abort();  // the game screen must stay
    return 0;
}
