/*
 * Routes each reply line to at most one handler, looked up by the line's first field.
 */
#include "net/dispatcher.hpp"

#include <algorithm>

#include "engine/failure.hpp"
#include "net/wire.hpp"

namespace pq::net {

void Dispatcher::add(std::string reply_type, Handler handler) {
    const auto [where, added] = handlers_.try_emplace(std::move(reply_type), std::move(handler));
    // The message takes the type from the table's own key, because reply_type was passed on as an
    // rvalue.
    if (!added) throw std::logic_error("reply \"" + where->first + "\" already has a handler");
}

std::vector<std::string> Dispatcher::types() const {
    std::vector<std::string> types;
    for (const auto& [type, handler] : handlers_) types.push_back(type);
    std::sort(types.begin(), types.end());
    return types;
}

bool Dispatcher::fenxi_get(std::string_view str) {
    // The parts only view str, so its text must stay alive until the handler returns.
    const Parts parts(str, field_separator);
    const auto found = handlers_.find(parts.at(0));
    if (found == handlers_.end()) return false;

    try {
        found->second(parts);
    } catch (...) {
        throw HandlerFailure(found->first, engine::current_failure_text());
    }
    // Reached only after a normal return; the rethrow above skips the observer.
    if (handled_observer_) handled_observer_(found->first);
    return true;
}

}  // namespace pq::net
