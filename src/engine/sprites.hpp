#pragma once

#include <set>
#include <string>
#include <string_view>

namespace pq::engine {

/// The named images the application has (files, or names the front end can draw).
/// Setting a sprite by a name the catalogue lacks leaves the image empty.
class SpriteCatalog {
public:
    virtual ~SpriteCatalog() = default;
    virtual bool has(std::string_view name) const = 0;

    /// `name` when the catalogue has it, else the empty name (an empty image).
    std::string resolve(std::string_view name) const { return has(name) ? std::string(name) : std::string(); }
};

/// A catalogue of exactly the names it is given (tests, tools).
class SpriteSet : public SpriteCatalog {
public:
    SpriteSet() = default;
    SpriteSet(std::initializer_list<std::string> names) : names_(names) {}
    void add(std::string name) { names_.insert(std::move(name)); }
    bool has(std::string_view name) const override { return names_.count(std::string(name)) != 0; }

private:
    std::set<std::string> names_;
};

}  // namespace pq::engine
