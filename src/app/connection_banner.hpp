#pragma once

#include <string_view>

namespace pq::app {

class denglu;

/// The strip over the game that says the server cannot be reached, shown while the
/// connection is lost and retrying, gone once it is back. It catches no taps: play goes
/// on underneath.
class ConnectionBanner {
public:
    static constexpr std::string_view text = "与服务器的连接已断开,正在重新连接…";

    explicit ConnectionBanner(denglu& controller);

private:
    void show(bool lost);

    denglu& controller_;
};

}  // namespace pq::app
