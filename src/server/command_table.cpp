/*
 * Maps command words to handlers, refusing a bad field range, an empty handler or a repeated word
 * on entry, so a command that `find` returns has something to call.
 */
#include "server/command_table.hpp"

#include <algorithm>
#include <stdexcept>

namespace pq::server {

void CommandTable::add(Command command) {
    if (command.min_fields < 0 || command.max_fields < command.min_fields || !command.handler) {
        throw std::logic_error("command \"" + command.word + "\" is declared wrongly");
    }
    if (commands_.contains(command.word)) throw std::logic_error("command \"" + command.word + "\" added twice");
    // The key is a copy, because the stored command keeps its own word.
    std::string word = command.word;
    commands_.emplace(std::move(word), std::move(command));
}

const Command* CommandTable::find(std::string_view word) const {
    const auto found = commands_.find(word);
    return found == commands_.end() ? nullptr : &found->second;
}

// The views point into the table's keys and must not outlive it.
std::vector<std::string_view> CommandTable::words() const {
    std::vector<std::string_view> words;
    for (const auto& [word, command] : commands_) words.push_back(word);
    std::sort(words.begin(), words.end());
    return words;
}

}  // namespace pq::server
