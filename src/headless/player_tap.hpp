#pragma once

#include <stdexcept>
#include <string>

#include "engine/node.hpp"
#include "engine/scene.hpp"
#include "render/input_controller.hpp"

namespace pq::headless {

/// A command the client cannot carry out as asked; the message says why.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Taps `node` the way a player's finger does: a press and a release at the centre of
/// the control as it is drawn now, through the front end's input controller, so the tap
/// reaches whatever the engine's hit test finds there. A control hidden, faded, disabled,
/// covered by another (a dialog, the exception overlay) or scrolled out of its list
/// therefore cannot be tapped, exactly as on screen.
///
/// Before pressing, it checks that the tap will land on `node` itself and throws
/// CommandError saying why not, so a script fails at the line at fault instead of a
/// tap silently reaching something else.
/// A tap on the panel `node` at a point of it that none of its content covers, the way a
/// player closes a panel by tapping beside its card. Throws CommandError when there is none.
void tap_beside_content(engine::Scene& scene, engine::Node& node, render::InputController& input);

void tap_as_player(engine::Scene& scene, engine::Node& node, render::InputController& input);

/// "arry_button 50 \"consent_dialog\"" for a registered control, else the node's name.
std::string describe(const engine::Scene& scene, const engine::Node& node);

}  // namespace pq::headless
