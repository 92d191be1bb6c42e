#include "server/game/records.hpp"

#include <initializer_list>

#include "net/wire.hpp"

namespace pq::server::records {

namespace {

std::string joined(std::initializer_list<long long> fields) {
    std::string record;
    for (const long long field : fields) {
        if (!record.empty()) record += '[';
        record += net::render_int(field);
    }
    return record;
}

}  // namespace

std::string wuqi(const Piece& p) {
    return joined({p.id, p.level, p.locked ? 1 : 0, p.worn, p.quality, p.kind, p.bound ? 1 : 0, p.enhancement});
}

std::string wupin(const ItemStack& s) { return joined({s.id, s.kind, s.count, s.bound ? 1 : 0, s.listed, s.price}); }

std::string juese(const Hero& h) { return joined({h.kind, h.grade, h.id}); }

}  // namespace pq::server::records
