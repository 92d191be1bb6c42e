#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "server/content/content_reader.hpp"

namespace pq::server::content {

struct ItemRules;
struct HeroRules;
struct EquipmentRules;

/// What a new account starts with, so every panel has something in it (starter.json).
struct StarterKit {
    struct Hero {
        int kind = 0;
        int grade = 0;      ///< stars - 1
        int formation = 0;  ///< 0 none, 1 or 2
    };
    struct Items {
        int kind = 0;
        std::int64_t count = 0;
        bool bound = false;
    };
    struct Piece {
        int level = 1;
        int quality = 0;
        int kind = 0;
        int worn = 0;  ///< 0 in the bag, 1 the character, -1 the pet
    };

    std::int64_t gold = 0;
    std::vector<Hero> heroes;
    std::vector<Items> items;
    std::vector<Piece> equipment;
    std::array<std::int64_t, 3> fruits{};
};

StarterKit parse_starter_kit(const Entry& root, const HeroRules& heroes, const ItemRules& items,
                             const EquipmentRules& equipment);

}  // namespace pq::server::content
