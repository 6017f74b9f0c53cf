// The crates' part of the store beyond the list: one crate of an account,
// and the answer its opening got, kept so that it is given again.

#include "webservice/store.hpp"

#include <algorithm>

namespace kestrova::webservice {

std::optional<CrateRow> ServiceStore::crate_of(std::int64_t account, std::int64_t id) {
    auto q = db_.query(
        "SELECT c.tier, c.coins, c.opened, a.answer FROM crates c LEFT JOIN crate_answers a ON a.crate = c.id "
        "WHERE c.id = ?1 AND c.account = ?2");
    q.bind(1, id).bind(2, account);
    if (!q.step()) return std::nullopt;
    CrateRow row;
    row.tier = static_cast<protocol::CrateTier>(std::clamp<std::int64_t>(q.integer(0), 0, 3));
    row.coins = static_cast<std::uint32_t>(q.integer(1));
    row.opened = q.integer(2) != 0;
    if (!q.is_null(3)) row.answer = q.text(3);
    return row;
}

void ServiceStore::mark_crate_opened(std::int64_t id, std::string_view answer) {
    db_.query("UPDATE crates SET opened = 1 WHERE id = ?1").bind(1, id).run();
    db_.query("INSERT OR REPLACE INTO crate_answers (crate, answer) VALUES (?1, ?2)").bind(1, id).bind(2, answer).run();
}

}  // namespace kestrova::webservice
