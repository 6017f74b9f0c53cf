#pragma once
// The accounts the server recognises by their tokens. A token is shown once,
// when it is made, and never kept: the server holds only its SHA-256, so
// neither a stolen accounts file nor a log line signs anyone in.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "core/game/mode.hpp"
#include "protocol/looks.hpp"
#include "protocol/room_records.hpp"
#include "protocol/server_msg.hpp"

namespace kestrova::server {

// The five modes with a ranked board, in Mode order.
inline constexpr std::size_t kRankedModes = 5;
// A board position is given from this many points on (the top league).
inline constexpr std::int32_t kBoardPoints = 1800;
// How long a token made here signs in.
inline constexpr std::int64_t kTokenLifeSecs = 90LL * 24 * 3600;

struct Account {
    std::int64_t id = 0;
    std::string nick;
    std::array<std::int32_t, kRankedModes> points{};  // by ranked mode
    std::vector<std::int64_t> friends;                // account ids
    protocol::Looks looks;
    std::string token_sha256;        // 64 lower-case hex digits
    std::int64_t token_expires = 0;  // Unix seconds
    // Unix seconds, 0 for none: the ranked queue is closed to the account
    // until then (after abandons), or the account is banned.
    std::int64_t queue_until = 0;
    std::int64_t banned_until = 0;
    std::uint32_t coins = 0;
    std::uint32_t pass_xp = 0;  // this season's
    friend bool operator==(const Account&, const Account&) = default;
};

// What one ranked match gives one account.
struct RankedRecord {
    std::string match;  // the match's key, shared by its people
    std::int64_t account = 0;
    core::Mode mode = core::Mode::Classic;
    std::int32_t points_after = 0;
    bool won = false;
    std::uint32_t coins = 0;    // gained
    std::uint32_t pass_xp = 0;  // gained
    friend bool operator==(const RankedRecord&, const RankedRecord&) = default;
};

struct RankedTotals {
    std::uint32_t coins = 0;
    std::uint32_t pass_xp = 0;
    friend bool operator==(const RankedTotals&, const RankedTotals&) = default;
};

// The points an account has on the board of a mode; none for a mode without
// a board.
std::optional<std::int32_t> mode_points(const Account& account, core::Mode mode);

// Why the account may not queue for ranked at `now` (Unix seconds): a ban,
// or a cooldown after abandons; none when it may.
std::optional<protocol::ServerError> queue_block(const Account& account, std::int64_t now);

class AccountStore {
public:
    virtual ~AccountStore() = default;
    // Whether this server offers accounts at all.
    virtual bool available() = 0;
    // The account this token signs in to, while the token is valid at `now`
    // (Unix seconds).
    virtual std::optional<Account> by_token(std::string_view token, std::int64_t now) = 0;
    virtual std::optional<Account> by_id(std::int64_t id) = 0;
    // Whether the name is an account's nickname, ignoring the case of ASCII
    // letters.
    virtual bool nick_taken(std::string_view name) = 0;
    // The place on a mode's board of an account with these points: 1 plus
    // the accounts with more; none below the board's points.
    virtual std::optional<std::uint32_t> board_position(core::Mode mode, std::int32_t points) = 0;
    // Where an account's player is now, for its friends' lists: online from
    // its welcome, in a room's lobby or its match while a member, offline
    // when its link goes.
    virtual void presence_changed(std::int64_t /*account*/, const protocol::Presence& /*presence*/) {}
    // A ranked match's figures go back to the account, once per match: a
    // second call with the same `match` key changes nothing. The account's
    // balance and pass XP as the store then holds them; none when the store
    // keeps neither. A store that cannot write throws; the server tries the
    // record again later.
    virtual std::optional<RankedTotals> record_ranked(const RankedRecord& /*record*/) { return std::nullopt; }
    // What another player did to an account outside the game (a friend
    // request, an accepted one, a gift) is handed to `sink` as it happens,
    // on the store's thread, until it is stopped with an empty sink. A store
    // that hears of none leaves it.
    using NoticeSink = std::function<void(std::int64_t account, const protocol::SocialPayload& notice)>;
    virtual void watch_notices(NoticeSink /*sink*/) {}
};

// Accounts kept in a JSON file. The file is read again whenever it changed
// on disk, so an account added while the server runs signs in at once; a
// change that cannot be read keeps the accounts read before. No file: no
// accounts.
class FileAccounts final : public AccountStore {
public:
    explicit FileAccounts(std::filesystem::path file);
    bool available() override;
    std::optional<Account> by_token(std::string_view token, std::int64_t now) override;
    std::optional<Account> by_id(std::int64_t id) override;
    bool nick_taken(std::string_view name) override;
    std::optional<std::uint32_t> board_position(core::Mode mode, std::int32_t points) override;
    std::optional<RankedTotals> record_ranked(const RankedRecord& record) override;

private:
    void refresh();

    std::mutex mutex_;
    std::filesystem::path file_;
    bool present_ = false;
    std::optional<std::filesystem::file_time_type> seen_time_;
    std::uintmax_t seen_size_ = 0;
    std::vector<Account> accounts_;
    // The (match, account) pairs written since the server started.
    std::set<std::pair<std::string, std::int64_t>> recorded_;
};

// Where the server and `dev-account` keep accounts unless told otherwise:
// accounts.json under $XDG_DATA_HOME/kestrova-server (~/.local/share when
// unset).
std::filesystem::path default_accounts_file();

// The file's accounts; an absent file holds none. A file that does not read
// is an error naming what is wrong.
Result<std::vector<Account>, std::string> read_accounts(const std::filesystem::path& file);
// Written to a temporary file beside it and renamed into place, readable by
// the user alone.
Result<void, std::string> write_accounts(const std::filesystem::path& file, const std::vector<Account>& accounts);

// A new token: 32 bytes from the system's random source as 43 base64url
// characters.
std::string new_token();
// The hex SHA-256 under which a token is kept.
std::string token_hash(std::string_view token);

struct DevAccount {
    Account account;
    std::string token;  // the only copy: shown once, never stored
};
// Adds an account for development to the file: the next id, the nickname
// (which the nickname rule must accept and no account may hold, ignoring
// case), no points, friends or cosmetics, and a new token valid from `now`.
Result<DevAccount, std::string> add_dev_account(const std::filesystem::path& file, std::string_view nick,
                                                std::int64_t now);

}  // namespace kestrova::server
