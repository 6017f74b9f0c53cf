/*
 * Keeps the service's clock, secrets, sent codes and store files, and carries out the calls that
 * tests and a game server make directly. The public methods that touch shared state take
 * impl_->mutex first, then work on the store, the options and the in-memory lists; only the notice
 * sinks have a lock of their own. Impl's own methods here take no lock and leave that to their
 * caller. Time is read through Impl::now, so moving the clock moves expiry, seasons and sweeps
 * together. Match results and grants change several tables inside one transaction, committed as
 * the last step.
 */
#include "webservice/web_service.hpp"

#include <fcntl.h>
#include <openssl/sha.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "base/check.hpp"
#include "base/log.hpp"
#include "protocol/cosmetics.hpp"
#include "protocol/validation.hpp"
#include "webservice/service_impl.hpp"

namespace kestrova::webservice {

// getrandom may give fewer bytes than asked or be interrupted by a signal, so the loop goes on
// from where the last call stopped until n is 0.
void random_bytes(std::uint8_t* out, std::size_t n) {
    while (n > 0) {
        const ssize_t got = ::getrandom(out, n, 0);
        if (got < 0 && errno == EINTR) continue;
        KESTROVA_CHECK(got > 0, "the system's random source failed");
        out += got;
        n -= static_cast<std::size_t>(got);
    }
}

namespace {

// "a…@example.com": enough to tell addresses apart on a console.
std::string masked(std::string_view email) {
    // An address with no @, or with nothing before it, shows as the bare ellipsis, so no malformed
    // input reaches the log.
    const auto at = email.find('@');
    if (at == std::string_view::npos || at == 0) return "…";
    return std::string(email.substr(0, 1)) + "…" + std::string(email.substr(at));
}

// Appends a line to a file only its owner may read.
void append_private(const std::filesystem::path& file, const std::string& line) {
    // The mode given here counts only when the file is made; the fchmod below brings one that
    // already existed to 0600 as well.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        log::warn("a caixa de correio {} não abriu", file.string());
        return;
    }
    ::fchmod(fd, 0600);
    // The whole line goes in one write, which O_APPEND puts at the file's end. A short or failed
    // write is logged and not tried again, and the caller isn't told.
    const ssize_t wrote = ::write(fd, line.data(), line.size());
    if (wrote != static_cast<ssize_t>(line.size())) log::warn("a caixa de correio {} não foi escrita", file.string());
    ::close(fd);
}

// Takes no lock, so the caller holds the service's. token_expires stays 0 here, since only
// player_by_token knows the token.
PlayerInfo player_info(ServiceStore& store, const AccountRow& a, std::int32_t season,
                       std::optional<std::uint32_t> pass_season) {
    PlayerInfo p;
    p.id = a.id;
    p.nick = a.nick;
    p.banned_until = a.banned_until;
    p.coins = a.coins;
    if (pass_season) p.pass_xp = store.pass(a.id, *pass_season).xp;
    const auto ratings = store.mode_ratings(a.id, season);
    for (std::size_t m = 0; m < p.points.size(); ++m) p.points[m] = ratings[m].points;
    p.friends = store.friends(a.id);
    p.looks.skin = a.skin;
    p.looks.dynamite = a.dynamite;
    p.looks.celebration = a.celebration;
    p.looks.frame = a.frame;
    p.looks.tombstone = a.tombstone;
    p.looks.race = a.race;
    return p;
}

}  // namespace

// Ten groups of 3 bytes give 40 characters and the last 2 bytes give 3, hence 43, without padding.
// The alphabet needs no escaping in a URL.
std::string new_secret() {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::uint8_t bytes[32];
    random_bytes(bytes, sizeof bytes);
    std::string out;
    out.reserve(43);
    for (std::size_t i = 0; i < sizeof bytes; i += 3) {
        const std::size_t left = sizeof bytes - i;
        // The group sits at the top of 24 bits, whatever its size, so the same shifts (18, 12, 6,
        // 0) serve a short group. With 2 bytes left, 3 characters carry 18 bits: the 16 of data
        // and two zeros.
        std::uint32_t v = std::uint32_t(bytes[i]) << 16;
        if (left > 1) v |= std::uint32_t(bytes[i + 1]) << 8;
        if (left > 2) v |= bytes[i + 2];
        const std::size_t chars = left >= 3 ? 4 : left + 1;
        for (std::size_t k = 0; k < chars; ++k) out += kAlphabet[(v >> (18 - 6 * k)) & 63];
    }
    return out;
}

// The same secret gives the same 64 lowercase hex characters, which is what lets a token be looked
// up by its hash. Changing the form would orphan each hash already stored.
std::string secret_hash(std::string_view secret) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), digest);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * sizeof digest);
    for (unsigned char b : digest) {
        // High half first: the byte 0x3f becomes "3f".
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

// Ties a code to its purpose and address, so one sent for another purpose or to another address
// doesn't match. The address is folded, so its letter case makes no difference, and the first line
// keeps these hashes apart from those of plain secrets. Making and checking a code must both use
// this layout.
std::string code_hash(std::string_view email, std::string_view purpose, std::string_view code) {
    std::string text = "code\n";
    text += purpose;
    text += '\n';
    text += fold_case(email);
    text += '\n';
    text += code;
    return secret_hash(text);
}

std::string new_code() {
    // Rejection keeps the six digits uniform.
    std::uint32_t v = 0;
    // 4,294,000,000 is the largest multiple of 1,000,000 that fits in 32 bits, so each code comes
    // from exactly 4294 values. About one draw in 4,440 is thrown away.
    do {
        random_bytes(reinterpret_cast<std::uint8_t*>(&v), sizeof v);
    } while (v >= 4'294'000'000u);
    // The remainder has at most six digits, so the padding count can't go below zero: 42 becomes
    // "000042".
    std::string out = std::to_string(v % 1'000'000);
    return std::string(6 - out.size(), '0') + out;
}

// A variable set to an empty string counts as unset, and with neither set the folder is under the
// current directory. Nothing is created here.
std::filesystem::path default_folder() {
    std::filesystem::path base;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
        base = data;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        base = ".";
    }
    return base / "kestrova-server";
}

// With a start_time the clock stands still until advance moves it: a start of 1000 and advance(60)
// give 1060 however long the program runs. Without one, the offset is added to the system's time.
std::int64_t WebService::Impl::now() const {
    const std::int64_t base = options.start_time ? *options.start_time : std::int64_t(std::time(nullptr));
    return base + offset;
}

void WebService::Impl::send_code(const std::string& email, std::string_view purpose, const std::string& code) {
    const std::int64_t at = now();
    // Codes are added in time order with the same life, so the oldest is at the front and the
    // first live one ends the search. Making room before the push keeps the list at kKeptCodes at
    // most.
    while (!sent_codes.empty() && (sent_codes.size() >= kKeptCodes || sent_codes.front().until <= at))
        sent_codes.pop_front();
    // Stored folded because last_code compares folded addresses.
    sent_codes.push_back({fold_case(email), code, at + kCodeLifeSecs});
    // Without a folder the code is in memory only, and last_code is the way to read it.
    if (!options.folder) return;
    const auto file = *options.folder / "mailbox.txt";
    const std::time_t t = static_cast<std::time_t>(at);
    std::tm tm{};
    // UTC, as the Z in the format says; the 20 characters fit the buffer with room to spare.
    gmtime_r(&t, &tm);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &tm);
    append_private(file, std::string(when) + " " + email + " " + std::string(purpose) + " " + code + "\n");
    // The log gets the masked address and never the code, which goes to the private mailbox file.
    log::info("um código foi para {} (mailbox.txt)", masked(email));
}

void WebService::Impl::sweep(std::int64_t at) {
    if (at < next_sweep) return;
    // Set before the work, so a sweep that fails waits a full interval instead of failing again on
    // each call.
    next_sweep = at + kSweepSecs;
    try {
        sql::Transaction tx(store->db());
        // Each call forgets at most kSweepRows rows, which bounds the time the sweep holds up its
        // caller. Tickets are cut off at the present moment, answers and codes only after their
        // keeping time.
        const std::uint32_t most = std::max({store->forget_answers_before(at - kAnswerKeepSecs, kSweepRows),
                                             store->forget_codes_before(at - kCodeKeepSecs, kSweepRows),
                                             store->forget_tickets_before(at, kSweepRows)});
        tx.commit();
        // A full batch in any of the three means more may remain. As only at < next_sweep returns
        // early, the next call sweeps again, even within the same second.
        if (most == kSweepRows) next_sweep = at;
    } catch (const std::exception& e) {
        // What was not forgotten now is at the next sweep; the request goes on.
        log::error("serviço web: a limpeza do armazém falhou: {}", e.what());
    }
}

namespace {

// The store holds no secret in the clear, but addresses and who plays with
// whom are nobody else's business either: its folder and its files are the
// owner's alone. While the store opens, the umask makes them so as they are
// made (SQLite makes its -wal and -shm with the database's mode); a store
// from before is brought to it. A folder the player named that holds no
// store yet keeps its mode, and only the service's own files are touched.
struct OwnerOnly {
    // The umask belongs to the whole process, so files other threads make meanwhile get it too.
    // The destructor puts the old one back even when opening the store throws.
    OwnerOnly() : before(::umask(077)) {}
    ~OwnerOnly() { ::umask(before); }
    mode_t before;
};

// The database must stay first: keep_to_owner takes entry 0 as the sign that a folder already
// holds a store.
constexpr const char* kStoreFiles[] = {"webservice.sqlite", "webservice.sqlite-wal", "webservice.sqlite-shm",
                                       "webservice.sqlite-journal", "mailbox.txt", "ca.pem", "ca-key.pem"};

void keep_to_owner(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    // The error_code forms don't throw, so a mode that can't be changed doesn't keep the service
    // from starting.
    std::error_code ec;
    if (fs::exists(folder / kStoreFiles[0], ec)) fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    for (const char* name : kStoreFiles)
        if (fs::is_regular_file(folder / name, ec))
            fs::permissions(folder / name, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace,
                            ec);
}

}  // namespace

WebService::WebService(WebServiceOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    std::string path = ":memory:";
    // Declared before the folder and the store are made, and alive until the constructor ends, so
    // whatever is created in between is the owner's alone.
    const OwnerOnly owner_only;
    if (impl_->options.folder) {
        std::filesystem::create_directories(*impl_->options.folder);
        // Before the store opens, so an older database already has its narrow mode when SQLite
        // copies it to the side files.
        keep_to_owner(*impl_->options.folder);
        path = (*impl_->options.folder / "webservice.sqlite").string();
    }
    impl_->store = std::make_unique<ServiceStore>(path);
    impl_->store->current_season(impl_->now());
    impl_->sweep(impl_->now());
}

// Defined here, where Impl is complete; the header only declares it, and a unique_ptr can't
// destroy an incomplete type.
WebService::~WebService() = default;

// For callers outside the lock. Methods that already hold it use impl_->now(), as calling this one
// would take the lock twice.
std::int64_t WebService::now() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->now();
}

// Steps add up, and nothing is swept or expired here: the new time shows when something next reads
// the clock.
void WebService::advance(std::int64_t seconds) {
    std::lock_guard lock(impl_->mutex);
    impl_->offset += seconds;
}

void WebService::set_fault(std::string path_prefix, Fault fault) {
    std::lock_guard lock(impl_->mutex);
    // Tokens expire once, at this call, and clear_faults doesn't bring them back; it only empties
    // the list of rules.
    if (fault.kind == FaultKind::ExpiredToken) impl_->store->expire_all_tokens(impl_->now());
    impl_->faults.push_back({std::move(path_prefix), fault});
}

void WebService::clear_faults() {
    std::lock_guard lock(impl_->mutex);
    impl_->faults.clear();
}

std::optional<std::string> WebService::last_code(std::string_view email) const {
    std::lock_guard lock(impl_->mutex);
    const std::string address = fold_case(email);
    const std::int64_t now = impl_->now();
    // Newest first, so a resent code hides the one before it. If the newest has run out the answer
    // is none, without looking at older ones. A code sent at 1000 lives until 1600 and is already
    // gone at 1600 itself.
    for (auto it = impl_->sent_codes.rbegin(); it != impl_->sent_codes.rend(); ++it)
        if (it->address == address) return it->until > now ? std::optional(it->code) : std::nullopt;
    return std::nullopt;
}

Result<DevAccount, std::string> WebService::add_dev_account(std::string_view nick) {
    std::lock_guard lock(impl_->mutex);
    const auto valid = protocol::validate_nick(nick);
    if (!valid) return Err(std::string("apelido recusado: ") + std::string(nick));
    ServiceStore& store = *impl_->store;
    // The check and the insert happen under one hold of the lock, so no other call here can take
    // the nickname between them.
    if (store.account_by_nick(*valid)) return Err("o apelido " + *valid + " já é de uma conta");
    const std::int64_t now = impl_->now();
    // The account and its token are committed together, so a failure between the two inserts
    // doesn't leave an account nobody can sign in to.
    sql::Transaction tx(store.db());
    DevAccount made;
    made.nick = *valid;
    made.id = store.insert_account(*valid, std::nullopt, std::nullopt, now, store.current_season(now).id);
    made.token = new_secret();
    store.insert_token(secret_hash(made.token), made.id, now, now + kTokenLifeSecs);
    tx.commit();
    return made;
}

bool WebService::make_friends(std::int64_t a, std::int64_t b) {
    std::lock_guard lock(impl_->mutex);
    ServiceStore& store = *impl_->store;
    // An account can't befriend itself either; that also returns false.
    if (a == b || !store.account(a) || !store.account(b)) return false;
    store.add_friends(a, b, impl_->now());
    return true;
}

void WebService::set_nick_change_at(std::int64_t account, std::optional<std::int64_t> at) {
    std::lock_guard lock(impl_->mutex);
    impl_->store->set_nick_change_at(account, at);
}

void WebService::set_banned_until(std::int64_t account, std::optional<std::int64_t> until) {
    std::lock_guard lock(impl_->mutex);
    impl_->store->set_banned_until(account, until);
}

// Offline is kept as the absence of an entry, so the map holds just the accounts that are present.
// It lives in memory and starts anew with the service.
void WebService::set_presence(std::int64_t account, protocol::Presence presence) {
    std::lock_guard lock(impl_->mutex);
    if (std::holds_alternative<protocol::presence::Offline>(presence))
        impl_->presence.erase(account);
    else
        impl_->presence[account] = std::move(presence);
}

std::uint64_t WebService::add_notice_sink(NoticeSink sink) {
    std::lock_guard lock(impl_->notice_mutex);
    // Numbers only go up and aren't used again, so removing a sink late or twice can't hit a newer
    // one.
    impl_->notice_sinks.emplace(++impl_->last_sink, std::move(sink));
    return impl_->last_sink;
}

void WebService::remove_notice_sink(std::uint64_t id) {
    std::lock_guard lock(impl_->notice_mutex);
    impl_->notice_sinks.erase(id);
}

// Has no match key, so a second call with the same result counts a second game;
// record_ranked_match is the one that can be repeated.
void WebService::record_ranked_result(std::int64_t account, std::string_view board, std::int32_t points_after,
                                      bool won, std::uint8_t place, std::uint32_t kills) {
    std::lock_guard lock(impl_->mutex);
    KESTROVA_CHECK(std::find(kModeBoards.begin(), kModeBoards.end(), board) != kModeBoards.end(),
                   "a ranked result needs a mode board");
    ServiceStore& store = *impl_->store;
    if (!store.account(account)) return;
    sql::Transaction tx(store.db());
    store.record_result(account, store.current_season(impl_->now()).id, board, points_after, won);
    store.add_stats(account, {1, won ? 1u : 0u, 0, 0});
    if (won) clan_ranked_win(store, account, impl_->now());
    // The check above proved the board is in the list, so this is a valid index and not the list's
    // size.
    const auto mode = static_cast<std::uint8_t>(std::find(kModeBoards.begin(), kModeBoards.end(), board) - kModeBoards.begin());
    pass_record_match(*impl_, account, PassMatch{mode, won, place, kills}, impl_->now());
    tx.commit();
}

std::optional<RankedTotals> WebService::record_ranked_match(const RankedMatch& match) {
    std::lock_guard lock(impl_->mutex);
    KESTROVA_CHECK(match.mode < kModeBoards.size(), "a ranked match needs a mode board");
    ServiceStore& store = *impl_->store;
    if (!store.account(match.account)) return std::nullopt;
    const std::int64_t now = impl_->now();
    // The prefix keeps match keys apart from other keys kept for the same account among the stored
    // answers.
    const std::string key = "ranked-match:" + match.key;
    sql::Transaction tx(store.db());
    // The mark is looked up and written in the same transaction as the rewards, so either all of
    // it is kept or none, and a retry after a failure starts afresh.
    if (!store.answered(match.account, key, 0)) {
        store.record_result(match.account, store.current_season(now).id, kModeBoards[match.mode], match.points_after,
                            match.won);
        store.add_stats(match.account, {1, match.won ? 1u : 0u, 0, 0});
        if (match.won) clan_ranked_win(store, match.account, now);
        // Read just before the balance is set, because set_balances takes the new total and not a
        // sum to add.
        const AccountRow before = *store.account(match.account);
        // Added in 64 bits and capped: 4,294,967,290 coins plus 100 stay at 4,294,967,295 instead
        // of wrapping round to 94.
        store.set_balances(match.account,
                           static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t{before.coins} + match.coins,
                                                                              UINT32_MAX)),
                           before.diamonds);
        // After the balance: a level's coin reward adds to it.
        pass_grant_match(*impl_, match.account, match.pass_xp, now);
        store.keep_answer(match.account, key, now, 200, "");
    }
    // Read again after the rewards, since a pass level may have paid coins too. A repeated match
    // also comes here and gets the present totals, not those of the first time.
    RankedTotals totals;
    totals.coins = store.account(match.account)->coins;
    if (impl_->options.pass_season) totals.pass_xp = store.pass(match.account, *impl_->options.pass_season).xp;
    tx.commit();
    return totals;
}

void WebService::grant_trophies(std::int64_t account, std::int32_t points) {
    std::lock_guard lock(impl_->mutex);
    ServiceStore& store = *impl_->store;
    if (!store.account(account)) return;
    sql::Transaction tx(store.db());
    const std::int32_t season = store.current_season(impl_->now()).id;
    // An account with no rating this season starts from a new row for the board.
    RatingRow r = store.rating(account, season, kModeBoards[0]).value_or(RatingRow{std::string(kModeBoards[0])});
    r.points = points;
    // The peak never falls: with a peak of 900, a grant of 400 sets the points to 400 and leaves
    // 900.
    r.peak = std::max(r.peak, points);
    store.put_rating(account, season, r);
    // After put_rating, so the total is worked out from the new points.
    store.update_total(account, season);
    tx.commit();
}

void WebService::grant(std::int64_t account, std::uint32_t coins, std::int32_t diamonds,
                       const std::vector<std::string>& items, const std::vector<protocol::Race>& races,
                       std::uint32_t pass_xp, std::uint16_t mission_progress) {
    std::lock_guard lock(impl_->mutex);
    ServiceStore& store = *impl_->store;
    if (!store.account(account)) return;
    const std::int64_t now = impl_->now();
    sql::Transaction tx(store.db());
    // The pass first: its rewards go before the balances are set.
    pass_grant(*impl_, account, pass_xp, mission_progress, now);
    store.set_balances(account, coins, diamonds);
    // A grant of zero or negative diamonds doesn't count as receiving any, so it doesn't start the
    // wait for gifting.
    if (diamonds > 0) store.mark_diamonds_received(account, now);
    for (const std::string& key : items)
        if (protocol::find_cosmetic(key)) store.add_owned(account, key, now);
    for (protocol::Race race : races) store.unlock_race(account, race);
    tx.commit();
}

// Like the setters below, changes the options under the lock, for calls that come after it.
// Nothing goes to the store, so a new service starts from the options it is given.
void WebService::set_shop_disabled(std::vector<std::string> keys) {
    std::lock_guard lock(impl_->mutex);
    impl_->options.shop_disabled = std::move(keys);
}

void WebService::set_pass_season(std::optional<std::uint32_t> season) {
    std::lock_guard lock(impl_->mutex);
    impl_->options.pass_season = season;
}

void WebService::set_gift_wait(std::int64_t secs) {
    std::lock_guard lock(impl_->mutex);
    impl_->options.gift_wait_secs = secs;
}

void WebService::set_ads_enabled(bool on) {
    std::lock_guard lock(impl_->mutex);
    impl_->options.ads_enabled = on;
}

std::int64_t WebService::give_crate(std::int64_t account, protocol::CrateTier tier, std::string_view source,
                                    std::uint32_t coins) {
    std::lock_guard lock(impl_->mutex);
    return impl_->store->insert_crate(account, tier, source, coins, impl_->now());
}

std::optional<PlayerInfo> WebService::player_by_token(std::string_view token) {
    std::lock_guard lock(impl_->mutex);
    ServiceStore& store = *impl_->store;
    const std::int64_t now = impl_->now();
    auto id = store.token_account(secret_hash(token), now);
    if (!id) return std::nullopt;
    auto a = store.account(*id);
    // A ban ends at its very second: one until 1000 no longer holds at 1000. Unknown, expired and
    // banned all give the caller the same empty answer.
    if (!a || (a->banned_until && *a->banned_until > now)) return std::nullopt;
    PlayerInfo p = player_info(store, *a, store.current_season(now).id, impl_->options.pass_season);
    p.token_expires = store.token_expires(secret_hash(token)).value_or(0);
    return p;
}

// Unlike the lookup by token, this also returns a banned account, with banned_until set for the
// caller to judge.
std::optional<PlayerInfo> WebService::player_by_id(std::int64_t id) {
    std::lock_guard lock(impl_->mutex);
    ServiceStore& store = *impl_->store;
    auto a = store.account(id);
    if (!a) return std::nullopt;
    return player_info(store, *a, store.current_season(impl_->now()).id, impl_->options.pass_season);
}

std::optional<std::int64_t> WebService::account_by_nick(std::string_view nick) {
    std::lock_guard lock(impl_->mutex);
    return impl_->store->account_by_nick(nick);
}

// The points needn't belong to an account, so a caller can ask where a score would stand.
std::uint32_t WebService::board_position(std::size_t mode, std::int32_t points) {
    std::lock_guard lock(impl_->mutex);
    KESTROVA_CHECK(mode < kModeBoards.size(), "a board position needs a ranked mode");
    ServiceStore& store = *impl_->store;
    return store.position_for_points(store.current_season(impl_->now()).id, kModeBoards[mode], points);
}

// The handlers keep a reference to the service, so it must outlive the server's use of these
// routes.
void mount_web_service(peer::Server& server, WebService& service) {
    for (const char* method : {"GET", "POST", "PUT", "PATCH", "DELETE"})
        server.route_prefix(
            method, std::string(kApiPrefix), [&service](const peer::HttpRequest& r) { return service.handle(r); },
            kMaxBody);
}

}  // namespace kestrova::webservice
