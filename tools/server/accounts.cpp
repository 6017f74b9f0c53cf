/*
 * Answers questions about accounts from a copy in memory of a JSON file, and writes ranked results
 * back to that file. Each method of the store takes the mutex, refreshes the copy if the file's
 * time or size moved, and only then answers, handing out values rather than references, so a
 * result outlives the next reload. The free functions judge a single account or add one to the
 * file without a store; a running store picks up the addition on its next call.
 */
#include "server/accounts.hpp"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "base/log.hpp"
#include "protocol/validation.hpp"

namespace kestrova::server {
namespace {

// Only the bytes A to Z are folded: "Ana" equals "aNA", while accented letters in UTF-8 match only
// when their bytes are the same.
bool same_ignoring_ascii_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::optional<std::int32_t> mode_points(const Account& account, core::Mode mode) {
    const auto index = static_cast<std::size_t>(mode);
    // The cast comes first so that one comparison refuses every value past the ranked modes,
    // before it can index the array.
    if (index >= kRankedModes) return std::nullopt;
    return account.points[index];
}

FileAccounts::FileAccounts(std::filesystem::path file) : file_(std::move(file)) {}

// Called with mutex_ held. It may replace accounts_, so no iterator or reference into accounts_
// may be kept across a call.
void FileAccounts::refresh() {
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(file_, ec);
    if (ec) {
        // Gone (or never made): no accounts, until a file appears.
        present_ = false;
        accounts_.clear();
        seen_time_.reset();
        return;
    }
    const auto size = std::filesystem::file_size(file_, ec);
    if (seen_time_ && *seen_time_ == time && seen_size_ == size) return;
    // Noted before the read, so a file that does not read is reported once and left alone until it
    // changes again.
    seen_time_ = time;
    seen_size_ = ec ? 0 : size;
    auto read = read_accounts(file_);
    if (!read) {
        log::warn("as contas de {} não foram lidas ({}); ficam as de antes", file_.string(), read.error());
        return;
    }
    present_ = true;
    accounts_ = std::move(*read);
}

bool FileAccounts::available() {
    std::lock_guard lock(mutex_);
    refresh();
    return present_;
}

std::optional<Account> FileAccounts::by_token(std::string_view token, std::int64_t now) {
    std::lock_guard lock(mutex_);
    refresh();
    const std::string hash = token_hash(token);
    // The expiry second itself no longer signs in: with token_expires at 1000, 999 passes and 1000
    // does not.
    for (const Account& a : accounts_)
        if (a.token_sha256 == hash && now < a.token_expires) return a;
    return std::nullopt;
}

std::optional<Account> FileAccounts::by_id(std::int64_t id) {
    std::lock_guard lock(mutex_);
    refresh();
    for (const Account& a : accounts_)
        if (a.id == id) return a;
    return std::nullopt;
}

bool FileAccounts::nick_taken(std::string_view name) {
    std::lock_guard lock(mutex_);
    refresh();
    return std::any_of(accounts_.begin(), accounts_.end(),
                       [&](const Account& a) { return same_ignoring_ascii_case(a.nick, name); });
}

std::optional<RankedTotals> FileAccounts::record_ranked(const RankedRecord& r) {
    std::lock_guard lock(mutex_);
    refresh();
    auto it = std::find_if(accounts_.begin(), accounts_.end(), [&](const Account& a) { return a.id == r.account; });
    const auto m = static_cast<std::size_t>(r.mode);
    if (it == accounts_.end() || m >= kRankedModes) return std::nullopt;
    // The insertion succeeds once per match and account; a repeat skips the additions and gets the
    // present totals.
    if (recorded_.emplace(r.match, r.account).second) {
        it->points[m] = r.points_after;
        // Added in 64 bits and capped, so 4294967290 coins plus 10 give 4294967295 instead of
        // wrapping round to 4.
        it->coins = static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t{it->coins} + r.coins, UINT32_MAX));
        it->pass_xp =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t{it->pass_xp} + r.pass_xp, UINT32_MAX));
        if (auto written = write_accounts(file_, accounts_); !written)
            log::warn("as contas não foram gravadas: {}", written.error());
        seen_time_.reset();  // read again, as written
    }
    return RankedTotals{it->coins, it->pass_xp};
}

std::optional<protocol::ServerError> queue_block(const Account& account, std::int64_t now) {
    // The ban is looked at first, so an account with both hears of the ban.
    if (account.banned_until > now)
        return protocol::ServerError{.kind = protocol::ServerErrorKind::Banned, .until = account.banned_until};
    if (account.queue_until > now)
        return protocol::ServerError{.kind = protocol::ServerErrorKind::QueueCooldown,
                                     .secs = static_cast<std::uint32_t>(account.queue_until - now)};
    return std::nullopt;
}

std::optional<std::uint32_t> FileAccounts::board_position(core::Mode mode, std::int32_t points) {
    std::lock_guard lock(mutex_);
    refresh();
    if (points < kBoardPoints || static_cast<std::size_t>(mode) >= kRankedModes) return std::nullopt;
    std::uint32_t ahead = 0;
    // The mode was checked above, so mode_points has a value here. Ties share a place: with 2000,
    // 1900 and 1900 on the board, 1900 is second for both.
    for (const Account& a : accounts_)
        if (*mode_points(a, mode) > points) ++ahead;
    return ahead + 1;
}

std::filesystem::path default_accounts_file() {
    std::filesystem::path base;
    // A variable that is set but empty counts as unset.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
        base = data;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        base = ".";
    }
    return base / "kestrova-server" / "accounts.json";
}

Result<DevAccount, std::string> add_dev_account(const std::filesystem::path& file, std::string_view nick,
                                                std::int64_t now) {
    const auto valid = protocol::validate_nick(nick);
    if (!valid) return Err(std::string("apelido recusado: ") + std::string(nick));
    auto accounts = read_accounts(file);
    // Stopping here keeps a file that does not read from being overwritten with a list of one.
    if (!accounts) return Err(accounts.error());
    for (const Account& a : *accounts)
        if (same_ignoring_ascii_case(a.nick, *valid)) return Err("o apelido " + *valid + " já é de uma conta");
    DevAccount made;
    made.account.id = 1;
    // One past the highest id, so gaps are not filled: ids 3 and 7 give 8, and an empty file gives
    // 1.
    for (const Account& a : *accounts) made.account.id = std::max(made.account.id, a.id + 1);
    made.account.nick = *valid;
    made.token = new_token();
    made.account.token_sha256 = token_hash(made.token);
    made.account.token_expires = now + kTokenLifeSecs;
    accounts->push_back(made.account);
    if (auto written = write_accounts(file, *accounts); !written) return Err(written.error());
    return made;
}

}  // namespace kestrova::server
