#pragma once

#include <string>
#include <string_view>

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::economy {

class LogPanel;

/// Chat: sending a line or a broadcast, and every line the server passes on, written to
/// the chat log with the ids a tap on it needs. Names and texts other players typed are
/// shown as plain text, whatever markup they hold.
class Chat {
public:
    static constexpr std::string_view chat_needed = "聊天内容不能为空啊1!";
    static constexpr std::string_view broadcast_needed = "内容不能为空啊!";
    /// What a broadcast costs: the server's `broadcast_gold` (social.json); the pairing
    /// end-to-end test holds the two equal. The send button names it, so no broadcast
    /// takes gold the player was not told about.
    static constexpr long long broadcast_gold = 2000;
    /// "喇叭 2000金币"
    static std::string broadcast_caption();

    Chat(app::denglu& controller, LogPanel& log);

    /// Parts: 1 sender; 2 kind "0" a line, "1" shared equipment, "2" a broadcast. Kind 0:
    /// 3 text, 4 item listing id (-1 none). Kind 1: 3 equipment id, 4 level, 5 kind of
    /// piece. Kind 2: 3 text. A kind the client does not know adds nothing, so the lines
    /// and their ids stay paired.
    void chat(const net::Parts& parts);

private:
    app::denglu& controller_;
    LogPanel& log_;
};

}  // namespace pq::economy
