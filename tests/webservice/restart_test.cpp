// A store on disk: what a restart keeps, what the folder's files may hold,
// and what the log may say.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "base/log.hpp"
#include "client/api/records_account.hpp"
#include "service_fixture.hpp"
#include "webservice/command_line.hpp"
#include "webservice/sql.hpp"

namespace kestrova::webservice::testing {
namespace {

using nlohmann::json;

// Reads the whole file in binary mode, so the bytes compare exactly as they lie on disk. A file
// that cannot be opened gives an empty string, not an error.
std::string bytes_of(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every file of the folder but the mailbox, whose business codes are.
std::string store_bytes(const std::filesystem::path& folder) {
    std::string all;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename() != "mailbox.txt") all += bytes_of(e.path());
    return all;
}

TEST(Restart, TheStoreKeepsAccountsTokensAndStandingsAndNoSecretInTheClear) {
    kestrova::testing::ScratchDir data;
    const auto folder = data.path() / "svc";
    ServiceFixture f(folder);
    // Capture starts before the first request and ends after the last one below, so the code, the
    // ticket and the token all pass through the service while its log is being kept.
    log::begin_capture();
    ASSERT_EQ(f.call("POST", "/api/auth/code", R"({"email":"ana@example.com","lang":"pt"})").status, 204);
    const std::string code = *f.service->last_code("ana@example.com");
    const Answer verified = f.call("POST", "/api/auth/verify", json{{"email", "ana@example.com"}, {"code", code}}.dump());
    // A missing ticket reads as an empty string, and find("") matches at 0, so the searches below
    // would fail on it instead of passing unnoticed.
    const std::string ticket = json::parse(verified.body).value("ticket", "");
    const Answer made = f.call("POST", "/api/auth/signup", json{{"ticket", ticket}, {"nick", "Ana"}, {"birth_year", 1990}}.dump());
    const std::string token = json::parse(made.body).value("token", "");
    ASSERT_EQ(token.size(), 43u) << made.body;
    f.service->record_ranked_result(f.id_of("Ana"), "gold", 77, true);
    const std::string account = f.call("GET", "/api/me", {}, token).body;
    const std::string logged = log::end_capture();

    // The mailbox has the code, for the owner's eyes only; the log only
    // says that one went.
    const auto mailbox = folder / "mailbox.txt";
    struct stat st {};
    ASSERT_EQ(::stat(mailbox.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::string mail = bytes_of(mailbox);
    EXPECT_NE(mail.find("ana@example.com login " + code), std::string::npos) << mail;
    EXPECT_NE(logged.find("a…@example.com (mailbox.txt)"), std::string::npos) << logged;
    // The address is searched for in full: the log may name its owner only in the shortened form
    // checked above.
    for (const std::string& secret : {code, ticket, token, std::string("ana@example.com")})
        EXPECT_EQ(logged.find(secret), std::string::npos) << "the log holds " << secret;
    EXPECT_NE(logged.find("POST /api/auth/verify 200"), std::string::npos) << logged;

    // Closing destroys the server first and then the service, so the files are read after both are
    // gone.
    f.close();
    const std::string stored = store_bytes(folder);
    for (const std::string& secret : {code, ticket, token})
        EXPECT_EQ(stored.find(secret), std::string::npos) << "the store holds " << secret;

    // A new WebService on the same folder has only the files to go by. The fixture's own authority
    // stays, so the client's ca_file still fits the new server.
    f.open(folder);
    const Answer again = f.call("GET", "/api/me", {}, token);
    ASSERT_EQ(again.status, 200) << "the token outlives a restart";
    EXPECT_EQ(again.body, account);
    const Answer board = f.call("GET", "/api/leaderboard?board=gold&page=1");
    EXPECT_EQ(json::parse(board.body)["rows"][0]["nick"], "Ana");
}

// Gives 0 when stat fails, which matches neither 0700 nor 0600, so a missing path fails the
// comparison.
unsigned mode_of(const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 0777 : 0u;
}

// The store's folder and every file in it, SQLite's journal and the test
// authority included, are the owner's alone, and a store from before is
// brought to it.
TEST(Restart, TheStoresFolderAndItsFilesAreTheOwnersAlone) {
    kestrova::testing::ScratchDir data;
    ServiceArgs args;
    args.folder = data.path() / "svc";
    // The folder is looked at while setup is still alive, because SQLite removes the -wal and -shm
    // files when the last connection to a database closes. The request for a code is there to have
    // mailbox.txt written.
    const auto check = [&](const char* when) {
        auto setup = prepare_service(args);
        ASSERT_TRUE(setup) << setup.error();
        peer::HttpRequest r;
        r.method = "POST";
        r.target = r.path = "/api/auth/code";
        r.body = R"({"email":"ana@example.com","lang":"pt"})";
        ASSERT_EQ(setup->service->handle(r).status, 204);
        EXPECT_EQ(mode_of(*args.folder), 0700u) << when;
        // Looking at modes alone would pass over a file that was never made, so the names seen are
        // gathered and compared with the required ones afterwards.
        std::set<std::string> seen;
        for (const auto& e : std::filesystem::directory_iterator(*args.folder)) {
            seen.insert(e.path().filename().string());
            EXPECT_EQ(mode_of(e.path()), 0600u) << when << ": " << e.path().filename();
        }
        for (const char* name : {"webservice.sqlite", "webservice.sqlite-wal", "webservice.sqlite-shm", "mailbox.txt",
                                 "ca.pem", "ca-key.pem"})
            EXPECT_TRUE(seen.count(name)) << when << ": no " << name;
    };
    check("made new");
    // permissions() replaces the mode by default: files go from 0600 to 0644 and the folder from
    // 0700 to 0755, and the second run must find 0600 and 0700 again.
    for (const auto& e : std::filesystem::directory_iterator(*args.folder))
        std::filesystem::permissions(e.path(), std::filesystem::perms(0644));
    std::filesystem::permissions(*args.folder, std::filesystem::perms(0755));
    check("opened again");
}

// The store forgets what has served its time (kept answers and codes a day
// old, tickets past their end) without a request waiting on it, and a
// whole answer kept by an older service is still given to its key.
TEST(Restart, TheStoreForgetsWhatHasServedItsTimeAndAnswersWhatAnOlderServiceKept) {
    kestrova::testing::ScratchDir data;
    const auto folder = data.path() / "svc";
    ServiceFixture f(folder);
    const DevAccount ana = *f.service->add_dev_account("Ana");
    f.service->grant(ana.id, 0, 100);
    const auto exchange = [&](const std::string& key) {
        return f.call("POST", "/api/shop/exchange", json{{"diamonds", 10}}.dump(), ana.token, key);
    };
    // A second connection to the service's own database file, used to plant a row and count rows
    // while the service runs.
    sql::Db store((folder / "webservice.sqlite").string());
    const auto rows = [&store](const char* count) {
        auto q = store.query(count);
        q.step();
        return q.integer(0);
    };

    store.query("INSERT INTO answered (account, key, at, status, body) VALUES (?1, 'older', ?2, 200, '{\"coins\":7}')")
        .bind(1, ana.id)
        .bind(2, kStart)
        .run();
    // The planted body is no shop view, so getting it back word for word shows that the kept
    // answer was given and no exchange ran.
    const Answer older = exchange("older");
    EXPECT_EQ(older.status, 200);
    EXPECT_EQ(older.body, R"({"coins":7})");
    ASSERT_EQ(exchange("first").status, 200);
    ASSERT_EQ(f.call("POST", "/api/auth/code", R"({"email":"bia@example.com","lang":"pt"})").status, 204);
    const Answer ticket = f.call("POST", "/api/auth/verify",
                                 json{{"email", "bia@example.com"}, {"code", *f.service->last_code("bia@example.com")}}.dump());
    ASSERT_EQ(json::parse(ticket.body).value("status", ""), "need_nick") << ticket.body;
    EXPECT_EQ(rows("SELECT COUNT(*) FROM answered"), 2);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM codes"), 1);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tickets"), 1);

    // Ages after both steps: 43200 + 43260 = 86460 seconds for "older" and "first", past the day
    // of 86400; 43260 for "young", still inside it.
    f.service->advance(12 * 3600);
    const Answer young = exchange("young");
    f.service->advance(12 * 3600 + 60);
    EXPECT_EQ(exchange("young").body, young.body) << "half a day old";
    EXPECT_EQ(rows("SELECT COUNT(*) FROM answered"), 1) << "only the answer younger than a day";
    EXPECT_EQ(rows("SELECT COUNT(*) FROM codes"), 0);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tickets"), 0);
    // Of the 100 diamonds, "first" took 10, "young" took 10 and its repeat none; "first" is now a
    // new exchange and takes 10 more, leaving 70.
    EXPECT_EQ(json::parse(exchange("first").body).value("diamonds", -1), 70) << "a day on, the key is new";
}

// The authority a player's game was told to trust stays in the folder from
// one start to the next; one whose key is lost, or that would run out within
// what it signs, is made again.
TEST(Restart, TheAuthorityIsKeptFromOneStartToTheNext) {
    kestrova::testing::ScratchDir data;
    ServiceArgs args;
    args.folder = data.path() / "svc";
    const auto ca_file = *args.folder / "ca.pem", key_file = *args.folder / "ca-key.pem";
    std::string first;
    {
        auto setup = prepare_service(args);
        ASSERT_TRUE(setup) << setup.error();
        first = bytes_of(ca_file);
        EXPECT_EQ(first, setup->ca->cert_pem());
    }
    {
        auto setup = prepare_service(args);
        ASSERT_TRUE(setup) << setup.error();
        EXPECT_EQ(bytes_of(ca_file), first) << "the same authority";
        EXPECT_EQ(setup->ca->cert_pem(), first);
        EXPECT_TRUE(setup->tls);
    }
    // The certificate and key match here; asking for one day more than kAuthorityDays is what
    // makes load refuse them.
    EXPECT_FALSE(peer::TestCa::load(first, bytes_of(key_file), kAuthorityDays + 1))
        << "an authority running out within what it would sign";
    EXPECT_FALSE(peer::TestCa::load(first, peer::TestCa().key_pem(), 1)) << "another's key";

    // The temporary stream closes at the end of this statement, so the spoiled key is on disk
    // before prepare_service reads it.
    std::ofstream(key_file, std::ios::trunc) << "not a key";
    auto setup = prepare_service(args);
    ASSERT_TRUE(setup) << setup.error();
    EXPECT_NE(bytes_of(ca_file), first) << "a new authority";
    EXPECT_EQ(bytes_of(ca_file), setup->ca->cert_pem());
    // The certificate and the key must be replaced together: a new certificate beside the spoiled
    // key would not load as a pair.
    EXPECT_TRUE(peer::TestCa::load(bytes_of(ca_file), bytes_of(key_file), kServerCertDays)) << "written whole";
}

}  // namespace
}  // namespace kestrova::webservice::testing
