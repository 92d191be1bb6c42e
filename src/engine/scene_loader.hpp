#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/behaviour.hpp"
#include "engine/scene.hpp"

namespace pq::engine {

/// A scene file that cannot be loaded: names the file, the node's path and the reason.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Makes behaviours named in scene files. Each feature registers the kinds it defines.
class BehaviourFactory {
public:
    using Make = std::function<std::unique_ptr<Behaviour>(const nlohmann::json& params)>;

    void add(std::string type, Make make) { makers_[std::move(type)] = std::move(make); }
    /// Registers a behaviour whose scene entry takes no parameters (`{}`), under its `type_name`.
    template <class B>
    void add_parameterless() {
        add(std::string(B::type_name), [](const nlohmann::json& params) -> std::unique_ptr<Behaviour> {
            require_no_parameters(params);
            return std::make_unique<B>();
        });
    }
    bool knows(const std::string& type) const { return makers_.count(type) != 0; }
    /// Throws std::invalid_argument for a type nobody registered or bad parameters.
    std::unique_ptr<Behaviour> make(const std::string& type, const nlohmann::json& params) const;

private:
    static void require_no_parameters(const nlohmann::json& params);

    std::map<std::string, Make, std::less<>> makers_;
};

/// Loads scenes from JSON files.
///
/// A scene is named by a manifest `<name>.scene.json` in the scenes folder:
///
///     { "files": ["home.json", "login.json"] }
///
/// Each listed file (one per feature) holds `{ "nodes": [ ... ] }`, top-level panels that
/// are appended to the canvas root in file order, so later files draw on top. A node:
///
///     { "name": "sign_in", "pos": [0, 0], "size": [1080, 1920], "scale": 1,
///       "hidden": true,                     // shorthand for a hidden group
///       "group": { "opacity": 1, "interactable": true, "blocks": true },
///       "image": { "sprite": "bg", "color": "#FFFFFF", "fill": 1, "raycast": true },
///       "text": { "text": "登录", "color": "#333333", "size": 40, "align": "center" },
///       "button": {}, "input": { "text": "", "readonly": false, "placeholder": "", "password": false },
///       "toggle": { "on": false }, "animator": { "set": "fighter", "zt": 0 },
///       "layout": { "kind": "vertical", "spacing": 8, "padding": 0, "cell": [200, 80], "scroll": true },
///       "behaviours": { "text_dis": {} },
///       "template": true,                   // a pattern to copy: kept, never drawn or run
///       "arry_button": 1,                   // registers the node at that index of that array
///       "children": [ ... ] }
///
/// Colours are "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] floats. A node tagged into an array
/// must have the matching component (buttons for the arry_button arrays, an image for
/// arry_image, a text for arry_text, an input field for InputField, a toggle for
/// arry_toggle). Indices run from 0 to `max_control_index`. The loader refuses unknown
/// keys, bad values, an index used twice and an array with a gap between 0 and its highest
/// index; it never returns a half-built scene.
class SceneLoader {
public:
    /// The highest index a tag may give: far above any real scene, low enough that a typo
    /// cannot make an array of millions of entries.
    static constexpr long long max_control_index = 100000;
    /// How deep nodes may nest; the real screens need a dozen levels.
    static constexpr int max_depth = 64;
    /// The largest font size a text may ask for.
    static constexpr long long max_font_size = 1000;

    SceneLoader(std::filesystem::path scenes_dir, const BehaviourFactory& behaviours);

    /// Loads the scene named by `<scenes_dir>/<name>.scene.json`.
    std::unique_ptr<Scene> load(const std::string& name, Clock& clock) const;

    /// Loads a scene from the given files, in order (tests, tools).
    std::unique_ptr<Scene> load_files(const std::string& name, const std::vector<std::filesystem::path>& files,
                                      Clock& clock) const;

    /// The files a manifest lists, as full paths.
    std::vector<std::filesystem::path> manifest_files(const std::string& name) const;

private:
    std::filesystem::path scenes_dir_;
    const BehaviourFactory& behaviours_;
};

}  // namespace pq::engine
