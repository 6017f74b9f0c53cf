// The campaign claim's part of the store: what of an account's campaign
// was paid for, each piece once.

#include "webservice/store.hpp"

namespace kestrova::webservice {

bool ServiceStore::mark_campaign_paid(std::int64_t account, std::string_view what, std::int64_t now) {
    db_.query("INSERT OR IGNORE INTO campaign_paid (account, what, at) VALUES (?1, ?2, ?3)")
        .bind(1, account)
        .bind(2, what)
        .bind(3, now)
        .run();
    return db_.changes() > 0;
}

}  // namespace kestrova::webservice
