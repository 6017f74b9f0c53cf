/*
 * Follows the list of cached maps from its JSON text to the menu. Some tests work on values in
 * memory: what the parser accepts, what the writer puts out, and how adding or playing a map
 * reorders the list. The fixture's tests write mapas.json in the data folder first and then load
 * it, directly or through a headless program that must offer the cached arena. The last test
 * checks which map texts are accepted and registered.
 */
#include "client/maps_cache.hpp"

#include <gtest/gtest.h>

#include "client/headless_program.hpp"
#include "client/menu/map_choices.hpp"
#include "client/session/neighbours.hpp"
#include "client/settings_test_support.hpp"
#include "core/campaign/read/custom_read.hpp"
#include "core/maps/map_ids.hpp"
#include "core/maps/registry.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace mc = kestrova::client::maps_cache;

// A full arena of 13 rows by 15 columns. The text holds real line breaks and quotes, so it has to
// be escaped before it can stand inside a JSON string.
const std::string kArena =
    "versao = 1\ntipo = \"arena\"\ncaixotes = 75\nlayout = '''\n"
    "###############\n#1_........._3#\n#_#.#.#.#.#.#_#\n#.............#\n#.#.#.#.#.#.#.#\n"
    "#.............#\n#.#.#.#.#.#.#.#\n#.............#\n#.#.#.#.#.#.#.#\n#.............#\n"
    "#_#.#.#.#.#.#_#\n#4_........._2#\n###############\n'''\n";

mc::Entry entry(std::string code, std::uint64_t played = 0) {
    mc::Entry e;
    e.code = std::move(code);
    e.played = played;
    return e;
}

TEST(MapsCacheFile, ReadFormAndWrittenForm) {
    EXPECT_TRUE(mc::parse_map_cache("{}").value().entries.empty());
    auto extra = mc::parse_map_cache(
        R"( { "versao": 2, "entries": [ {"code": "AB\"c", "played": 5, "cor": [1], "ask": [true, 2]} ] } )");
    ASSERT_TRUE(extra) << extra.error();
    // The writer puts out every field, also those the input lacked, so the empty strings and
    // "mine":false here are defaults.
    EXPECT_EQ(mc::map_cache_to_json(extra.value()),
              R"({"entries":[{"code":"AB\"c","key":"","name":"","author":"","kind":"","body":"","played":5,)"
              R"("mine":false,"ask":{"voted":true,"dismissed":2,"since":0}}]})")
        << "unknown keys dropped, the ask given by place";
    // The outermost array is the cache, its first place is the entries list, and the one entry in
    // it gives its first place, the code.
    EXPECT_EQ(mc::parse_map_cache(R"([[["x"]]])").value().entries.at(0).code, "x") << "records as arrays";
    // Refused in turn: a negative play time, a since value too large for its field, null for a
    // text, a fraction for a whole number, a repeated key, and text after the end.
    for (const char* bad : {R"({"entries":[{"played":-1}]})", R"({"entries":[{"ask":{"since":300}}]})",
                            R"({"entries":[{"name":null}]})", R"({"entries":[{"played":1.0}]})",
                            R"({"entries":[],"entries":[]})", R"({"entries":[]} x)"})
        EXPECT_FALSE(mc::parse_map_cache(bad)) << bad;
}

TEST(MapsCacheOps, UpsertAndTouch) {
    mc::MapCache cache;
    mc::Entry a = entry("A", 50);
    a.ask.dismissed = 3;
    mc::upsert_cached_map(cache, a);
    mc::upsert_cached_map(cache, entry("B"));
    mc::Entry again = entry("A", 10);
    again.name = "new";
    // The second "A" brings a new name but a smaller play time, 10 against 50. The entry is merged
    // and moved in front of "B", not added again.
    mc::upsert_cached_map(cache, again);
    ASSERT_EQ(cache.entries.size(), 2u);
    EXPECT_EQ(cache.entries[0].name, "new");
    EXPECT_EQ(cache.entries[0].played, 50u) << "the larger play time";
    EXPECT_EQ(cache.entries[0].ask.dismissed, 3) << "the rating state stays";
    mc::upsert_cached_map(cache, entry("a"));
    EXPECT_EQ(cache.entries.size(), 3u) << "codes compare exactly";
    // New entries go in at the front. With "a", "A" and "B" already there this makes 103, so the
    // cut to 100 drops those three from the back and leaves "n0" last.
    for (int i = 0; i < 100; ++i) mc::upsert_cached_map(cache, entry("n" + std::to_string(i)));
    ASSERT_EQ(cache.entries.size(), mc::kMaxEntries);
    EXPECT_EQ(cache.entries.back().code, "n0") << "the three oldest went";

    // The upserts above worked on this same cache, so the flag is cleared to show what the touch
    // alone does.
    cache.dirty = false;
    core::MapId id;
    id.bytes[0] = 0xab;
    mc::touch_cached_map(cache, id, 9);
    EXPECT_FALSE(cache.dirty) << "an id not cached changes nothing";
    // A touch finds its entry by the key, the id in hex, and not by the code. Entry 40 gets the
    // key, moves to the front and takes 9 as its play time.
    cache.entries[40].key = core::key_hex(id);
    mc::touch_cached_map(cache, id, 9);
    EXPECT_TRUE(cache.dirty);
    EXPECT_EQ(cache.entries[0].key, core::key_hex(id));
    EXPECT_EQ(cache.entries[0].played, 9u);
}

class MapsCacheProgram : public kestrova::testing::DataFolderTest {
  protected:
    std::filesystem::path cache_file() const { return file("kestrova", "mapas.json"); }
};

TEST_F(MapsCacheProgram, KeepsAnUnreadableFileAndTheFirstHundred) {
    write(cache_file(), R"({"entries":[{"played":-1}]})");
    // A file that cannot be parsed gives an empty list, and its bytes are kept under a second
    // name, so a later save does not destroy them.
    EXPECT_TRUE(mc::load_map_cache().entries.empty());
    EXPECT_EQ(read(file("kestrova", "mapas.json.bad")), R"({"entries":[{"played":-1}]})");

    std::string many = R"({"entries":[)";
    for (int i = 0; i < 150; ++i)
        many += (i ? "," : "") + std::string(R"({"code":"c)") + std::to_string(i) + "\"}";
    write(cache_file(), many + "]}");
    const mc::MapCache cache = mc::load_map_cache();
    ASSERT_EQ(cache.entries.size(), 100u);
    EXPECT_EQ(cache.entries.back().code, "c99");
}

TEST_F(MapsCacheProgram, ACachedArenaIsOfferedOnceItWasPlayed) {
    const auto map = core::read_custom_map(kArena);
    ASSERT_TRUE(map) << map.error().message;
    // The id is worked out from the same text that goes into the body, so that key and body of the
    // cached entry agree.
    const core::MapId id = core::custom_map_id(map.value()).value();
    std::string body;
    // Line breaks and quotes are the only characters in this text that JSON needs escaped.
    for (char c : kArena)
        body += c == '\n' ? std::string("\\n") : c == '"' ? std::string("\\\"") : std::string(1, c);
    // The file must be in place before the program is built and run, or the first frame would have
    // no cached map to offer.
    write(cache_file(), R"({"entries":[{"code":"X1","key":")" + core::key_hex(id) +
                            R"(","name":"Grota","body":")" + body + R"(","played":7}]})");
    kestrova::engine::App app;
    client::app::build(app, {.headless = true, .before_plugin = {}});
    app.update();
    const auto choices = client::menu::current_map_choices(app.world());
    ASSERT_EQ(choices.size(), 12u) << "the nine arenas, Random, the cached map, the community item";
    // Arenas take places 0 to 8 and Random 9, so the cached map is at 10 and the community item at
    // 11.
    EXPECT_EQ(choices[10], core::MapChoice(core::map_choice::Custom{id}));

    // A match on it counts as played and rewrites the file in that frame.
    const auto* hooks = app.world().get_resource<client::session::Hooks>();
    // The hook is a callable that may be empty, so both the resource and the hook are checked
    // before the call.
    ASSERT_TRUE(hooks && hooks->touch_cached_map);
    hooks->touch_cached_map(app.world(), id, 1000);
    app.update();
    EXPECT_NE(read(cache_file()).find("\"played\":1000"), std::string::npos);
}

TEST(MapBodies, AValidMapTextIsRegisteredUnderOneId) {
    const std::string arena =
        "versao = 1\ntipo = \"arena\"\ncaixotes = 60\nlayout = '''\n"
        "###############\n#1_........._3#\n#_#.#.#.#.#.#_#\n#.............#\n#.#.#.#.#.#.#.#\n"
        "#......#......#\n#.#.#.#.#.#.#.#\n#.............#\n#.#.#.#.#.#.#.#\n#.............#\n"
        "#_#.#.#.#.#.#_#\n#4_........._2#\n###############\n'''\n";
    const auto first = mc::map_body_is_valid(arena);
    ASSERT_TRUE(first);
    // Validating the same text again gives the same id, so a repeat is no error.
    EXPECT_EQ(mc::map_body_is_valid(arena), first);
    const core::MapDef* def = core::find_map(*first);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->id, *first);

    // An arena two rows short, and texts that are no map at all.
    std::string short_arena = arena;
    const std::string two_rows = "#.#.#.#.#.#.#.#\n#.............#\n";
    // The first match is the pair of rows after the one with the extra wall, and removing it
    // leaves 11 rows. If the rows were not found, erase would throw on the npos position.
    short_arena.erase(short_arena.find(two_rows), two_rows.size());
    for (const std::string& bad : {short_arena, std::string("versao = 1\n"), std::string("not a map")})
        EXPECT_EQ(mc::map_body_is_valid(bad), std::nullopt) << bad;
}

}  // namespace
