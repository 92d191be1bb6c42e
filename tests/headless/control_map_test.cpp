// The whole control map, walked from one table: each control is tapped the way a player's
// finger taps it (press and release at its centre through the front end's input, or beside
// a panel's card to close it), in the state it needs, and what followed is compared with
// what the table says a tap there does. Every control whose tap does something else is
// reported, and so is every control that has behaviour the table does not give it.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/feature_fixture.hpp"
#include "control_map_table.hpp"
#include "headless/player_tap.hpp"
#include "render/input_controller.hpp"
#include "ui/visibility.hpp"

namespace pq::headless {
namespace {

using engine::Node;

// Cuts the text at each separator, from left to right: "show a; silent" cut at "; " gives "show a"
// and "silent". Empty text gives no pieces and a trailing separator adds none, but a leading or
// doubled separator gives an empty piece, which the step parsers below skip.
std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    while (!text.empty()) {
        const std::size_t at = text.find(separator);
        pieces.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + separator.size());
    }
    return pieces;
}

/// What a tap did, or must do.
struct Outcome {
    std::vector<std::string> sent;   ///< request lines without the session pair
    std::set<std::string> shown;     ///< controls that must be shown afterwards
    std::set<std::string> hidden;    ///< controls that must be hidden afterwards
    std::vector<std::string> notices;
    // A click is expected unless the action says "silent", so even a control whose action is
    // "nothing" must play it exactly once.
    bool click = true;
    bool link = false;
    bool quit = false;
    // Makes check() open the control itself first and tap beside its card instead of at its
    // centre.
    bool hides_self = false;
};

// Reads the action column step by step: "send a|1; show arry_button 3; silent" gives one request,
// one name in `shown` and `click` false. An unknown step throws, so a slip in the table is
// reported as a case that could not be set up instead of quietly expecting less.
Outcome expected_outcome(const ControlCase& c) {
    Outcome out;
    if (std::string_view(c.action) == "nothing") return out;
    for (const std::string& step : split(c.action, "; ")) {
        // Has to be tested before the "hide " prefix further down, which would take "self" for the
        // name of a control.
        if (step == "hide self") {
            out.hides_self = true;
            out.hidden.insert(c.control);
        } else if (step == "silent") out.click = false;
        else if (step == "link") out.link = true;
        else if (step == "quit") out.quit = true;
        else if (step.starts_with("show ")) out.shown.insert(step.substr(5));
        else if (step.starts_with("hide ")) out.hidden.insert(step.substr(5));
        else if (step.starts_with("send ")) out.sent.push_back(step.substr(5));
        else if (step.starts_with("notice ")) out.notices.push_back(step.substr(7));
        else if (!step.empty()) throw std::logic_error("unknown step \"" + step + "\" for " + c.control);
    }
    return out;
}

class ControlMapTest : public app::test_support::FeatureTest {
protected:
    render::InputController input_{render::InputSettings{}};

    ControlMapTest() {
        // A signed-in player of level 130 sees every button the levels unlock.
        receive({"login|s1|s2|测试玩家", "level|130"});
        // The dialog is closed before the snapshot is taken; otherwise each restore would put it
        // back over the controls.
        tap_as_player(game.scene, at(engine::Control{engine::ControlArray::arry_button, 49}), input_);  // consent
        sent();
        remember_visibility(game.scene.root(), "");
    }

    /// "arry_button3 7", "arry_image 13 button 2" (button 2 inside it),
    /// "list_button_juese 0" (row 0), "list_button_juese 0 button 1" (button 1 inside row 0).
    Node& node(const std::string& name) {
        // The first word picks the lookup: the name of a control array goes to the scene, and
        // another name must be a row list of the game. A missing index makes at() throw, and a
        // word that is no number makes the conversion throw, so a malformed name ends in an
        // exception and not in some other control.
        const std::vector<std::string> words = split(name, " ");
        Node* found = nullptr;
        if (const auto array = engine::control_array_from_string(words.at(0))) {
            found = &at(engine::Control{*array, std::stoi(words.at(1))});
        } else {
            std::vector<Node*>* rows = game.row_list(words.at(0));
            if (rows == nullptr) throw std::logic_error("no list " + words.at(0));
            found = rows->at(std::stoul(words.at(1)));
        }
        // Only the four-word form goes one level deeper: in "arry_image 13 button 2" the first two
        // words find the node and words[3] is the index of the button inside it.
        if (words.size() == 4 && words[2] == "button") found = found->button_node_in(std::stoul(words[3]));
        if (found == nullptr) throw std::logic_error(name + " does not exist");
        return *found;
    }

    /// Puts every panel back as it was after sign-in, so no case sees what another opened.
    void restore_visibility() {
        restore(game.scene.root(), "");
        // The menu keeps its choice in its own fields, which the snapshot of canvas groups does
        // not cover, so it is reset separately.
        game.menu.caidan_is();  // and no menu entry open
        game.menu.caidan_xz = -1;
    }

    /// Shows the panels `control` sits in, as a player opens them to reach it.
    void open_panels_around(Node& control) {
        // Starts at the parent, so a control that is itself hidden stays hidden and the tap on it
        // can still be refused. Only groups at exactly zero opacity are changed.
        for (Node* up = control.parent(); up != nullptr; up = up->parent())
            if (up->group && up->group->opacity == 0.0f) ui::Xianshi_dis(*up, 1);
    }

    // Runs the steps of the state column in order, so a later step can use what an earlier one
    // received, typed or opened. An empty state does nothing.
    void prepare(const ControlCase& c) {
        for (const std::string& step : split(c.state, "; ")) {
            if (step.starts_with("recv ")) {
                receive({step.substr(5)});
                // Stops here because an overlay raised by the state's own reply would otherwise be
                // blamed on the tap that follows.
                if (const auto text = overlay()) throw std::logic_error("the state's reply failed: " + *text);
            }
            else if (step.starts_with("type ")) {
                // For "type 12 ab cd" the search from index 5 finds the space at 7, so the field
                // number is "12" and the text is "ab cd", with its inner space kept.
                const std::size_t space = step.find(' ', 5);
                game.field_text(std::stoi(step.substr(5, space - 5))) = step.substr(space + 1);
            } else if (step.starts_with("tap ")) {
                Node& target = node(step.substr(4));
                open_panels_around(target);
                tap_as_player(game.scene, target, input_);
            } else if (step.starts_with("show ")) ui::Xianshi_dis(node(step.substr(5)), 1);
            else if (!step.empty()) throw std::logic_error("unknown state \"" + step + "\" for " + c.control);
        }
    }

    /// Taps the control of `c` in its state and lists how what followed differs from the table.
    std::vector<std::string> check(const ControlCase& c) {
        // One fixture walks the whole table, so panels and an overlay left by the previous case
        // must go before this case is prepared.
        restore_visibility();
        clear_overlay();
        const Outcome want = expected_outcome(c);
        prepare(c);
        Node& target = node(c.control);
        open_panels_around(target);
        // Here the control is the panel itself, which the walk over its parents does not touch.
        if (want.hides_self) ui::Xianshi_dis(target, 1);  // the panel is open
        // Takes the requests caused by the state's steps, so that the comparison below sees those
        // of the tap alone.
        sent();
        // These records keep growing through the walk, so the tap is judged by the difference from
        // the values noted here, after the state has been set up.
        const std::vector<std::string> notices_before = notices();
        const std::size_t links_before = device.platform.opened_urls.size();
        const int quits_before = device.platform.quit_calls;
        const int clicks_before = sound.clicks;

        std::vector<std::string> faults;
        try {
            if (want.hides_self) tap_beside_content(game.scene, target, input_);
            else tap_as_player(game.scene, target, input_);
        } catch (const CommandError& error) {
            // Returns at once: no tap took place, so the comparisons below would only add faults
            // that follow from this one.
            return {std::string("cannot be tapped: ") + error.what()};
        }
        // A tap may ask for a scene load, which is carried out here, before anything is compared.
        // From here on controls are looked up by name again and `target` is no longer used.
        client.client().apply_pending_load();

        std::vector<std::string> got_sent;
        for (std::string line : sent()) {
            // The suffix is the session pair given in the fixture's login reply and is six
            // characters long: "a|5|s1|s2" becomes "a|5". A line without it is kept whole.
            if (line.ends_with("|s1|s2")) line.resize(line.size() - 6);
            got_sent.push_back(line);
        }
        // The table may leave out trailing fields: "a" matches "a" and "a|5" but not "ab|5",
        // because the prefix must end at a field border.
        const auto matches = [](const std::string& line, const std::string& wanted) {
            return line == wanted || line.starts_with(wanted + "|");
        };
        // Number and order both count. Unequal sizes keep the loop from starting, so the index
        // stays inside both lists, and the first mismatch ends it.
        bool sent_ok = got_sent.size() == want.sent.size();
        for (std::size_t i = 0; sent_ok && i < got_sent.size(); ++i) sent_ok = matches(got_sent[i], want.sent[i]);
        if (!sent_ok) {
            std::string got;
            for (const std::string& line : got_sent) got += " [" + line + "]";
            std::string wanted;
            for (const std::string& line : want.sent) wanted += " [" + line + "]";
            faults.push_back("sent" + (got.empty() ? std::string(" nothing") : got) + ", not" +
                             (wanted.empty() ? std::string(" nothing") : wanted));
        }
        // Only the controls named in the action are looked at; other panels that change are not
        // reported.
        for (const std::string& name : want.shown)
            if (!shown(node(name))) faults.push_back(name + " is not shown");
        for (const std::string& name : want.hidden)
            if (node(name).effective_opacity() != 0.0f) faults.push_back(name + " is not hidden");
        const std::vector<std::string> notices_after = notices();
        for (const std::string& text : want.notices) {
            // The same text may have been raised before the tap, so its count must grow: one
            // before and two after passes, one before and one after is a fault.
            const std::size_t before = std::count(notices_before.begin(), notices_before.end(), text);
            if (static_cast<std::size_t>(std::count(notices_after.begin(), notices_after.end(), text)) <= before)
                faults.push_back("no notice \"" + text + "\"");
        }
        const int clicks = sound.clicks - clicks_before;
        if (clicks != (want.click ? 1 : 0))
            faults.push_back("played the click " + std::to_string(clicks) + " times, not " + (want.click ? "once" : "never"));
        // Only whether the number grew matters here, unlike the click above, whose count must be
        // exact.
        if ((device.platform.opened_urls.size() > links_before) != want.link)
            faults.push_back(want.link ? "opened no link" : "opened a link");
        if ((device.platform.quit_calls > quits_before) != want.quit)
            faults.push_back(want.quit ? "did not quit" : "quit");
        // No action word can ask for an overlay, so one is a fault in each case. The text is cut
        // to 200 bytes to keep the report readable.
        if (const auto text = overlay()) faults.push_back("raised the exception overlay: " + text->substr(0, 200));
        return faults;
    }

private:
    // Stores a copy of each canvas group under a path made of child index and name, such as
    // "/0a/3b". The index keeps siblings of the same name apart. Nodes without a group get no
    // entry.
    void remember_visibility(Node& node, const std::string& path) {
        if (node.group) visibility_[path] = *node.group;
        for (std::size_t i = 0; i < node.child_count(); ++i)
            remember_visibility(node.child(i), path + "/" + std::to_string(i) + node.child(i).name);
    }
    // Must build its paths exactly as remember_visibility does, or the lookup finds nothing and
    // the panel stays as the last case left it. Nodes without an entry are left alone.
    void restore(Node& node, const std::string& path) {
        if (const auto kept = visibility_.find(path); kept != visibility_.end()) node.canvas_group() = kept->second;
        for (std::size_t i = 0; i < node.child_count(); ++i)
            restore(node.child(i), path + "/" + std::to_string(i) + node.child(i).name);
    }

    // Filled once by the constructor and only read after that.
    std::map<std::string, engine::CanvasGroup> visibility_;
};

TEST_F(ControlMapTest, EveryControlDoesWhatTheMapSays) {
    std::ostringstream report;
    int checked = 0;
    int failed = 0;
    for (const ControlTable& table : control_tables) {
        for (const ControlCase& c : table.cases) {
            ++checked;
            std::vector<std::string> faults;
            // An exception costs this case alone: it becomes a fault and the walk goes on to the
            // next control.
            try {
                faults = check(c);
            } catch (const std::exception& error) {
                faults.push_back(std::string("could not be set up: ") + error.what());
            }
            if (faults.empty()) continue;
            ++failed;
            report << table.name << ": " << c.control << ":";
            for (const std::string& fault : faults) report << "\n    " << fault;
            report << "\n";
        }
    }
    std::cout << "checked " << checked << " controls of the map, " << failed << " do something else\n";
    // Checked once at the end, so a single run lists all differing controls instead of stopping at
    // the first.
    EXPECT_EQ(failed, 0) << report.str();
}

// A control the map gives no action must not have one: behaviour lives in the map alone.
TEST_F(ControlMapTest, NoControlOutsideTheMapHasAnAction) {
    // Names are compared as text with engine::to_string below, so a table entry has to spell its
    // control the same way, as in "arry_button3 7".
    std::set<std::string> mapped;
    for (const ControlTable& table : control_tables)
        for (const ControlCase& c : table.cases) mapped.insert(c.control);
    std::ostringstream report;
    int extra = 0;
    for (const auto array : {engine::ControlArray::arry_button, engine::ControlArray::arry_button2,
                             engine::ControlArray::arry_button3, engine::ControlArray::arry_button4,
                             engine::ControlArray::arry_toggle}) {
        const std::vector<Node*>& entries = game.scene.array(array);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string name = engine::to_string(engine::Control{array, static_cast<int>(i)});
            // Entries inside a template are passed over whatever listeners they carry.
            if (mapped.contains(name) || entries[i]->inside_template()) continue;
            const Node& node = *entries[i];
            // Listeners are counted and nothing is tapped; an entry with neither a button nor a
            // toggle counts as zero.
            const std::size_t actions = (node.button ? node.button->listener_count() : 0) +
                                        (node.toggle ? node.toggle->listener_count() : 0);
            if (actions == 0) continue;
            ++extra;
            report << name << " \"" << node.name << "\" has " << actions << " action(s)\n";
        }
    }
    EXPECT_EQ(extra, 0) << report.str();
}

}  // namespace
}  // namespace pq::headless

