/*
 * Pins down how the capture tool reads three kinds of text: small numbers from environment
 * switches, map names, and key names. They share one rule for bad input, an empty optional instead
 * of an error, but differ in tolerance. Numbers allow a leading plus or zeros and no spaces, map
 * names ignore case and surrounding blanks, and key names must match exactly.
 */
#include "client/autoshot/helpers.hpp"

#include <gtest/gtest.h>

#include <variant>

#include "support/scoped_switches.hpp"

namespace {

namespace autoshot = kestrova::client::autoshot;
namespace core = kestrova::core;
using kestrova::engine::KeyCode;

TEST(CaptureHelpers, SmallNumberSwitches) {
    struct Row {
        const char* value;
        std::optional<std::uint8_t> want;
    };
    // 256 is refused, not wrapped to 0, and so is a number too long for a wider type.
    const Row rows[] = {{"+7", 7},        {"007", 7},       {"0", 0},          {"255", 255},
                        {"256", {}},      {"-1", {}},       {"+", {}},         {"-", {}},
                        {"", {}},         {" 7", {}},       {"7 ", {}},        {"++7", {}},
                        {"99999999999999999999", {}}};
    kestrova::testing::ScopedSwitches env;
    for (const Row& r : rows) {
        env.set("KELMIT_AUTOSHOT_TEST_U8", r.value);
        EXPECT_EQ(autoshot::env_u8("KELMIT_AUTOSHOT_TEST_U8"), r.want) << '"' << r.value << '"';
    }
    env.unset("KELMIT_AUTOSHOT_TEST_U8");
    env.set("KESTROVA_AUTOSHOT_TEST_U8", "5");
    EXPECT_EQ(autoshot::env_u8("KELMIT_AUTOSHOT_TEST_U8"), std::nullopt) << "read under its own name only";
    // The literal is split because a hex escape takes in the digits after it: written as one,
    // \xff5 would be a single escape and not the byte 0xff followed by the digit 5.
    env.set("KELMIT_AUTOSHOT_TEST_U8", "\xff" "5");
    EXPECT_EQ(autoshot::env_u8("KELMIT_AUTOSHOT_TEST_U8"), std::nullopt) << "not UTF-8 counts as absent";
}

TEST(CaptureHelpers, MapChoices) {
    using core::Trick;
    EXPECT_TRUE(std::holds_alternative<core::map_choice::Random>(*autoshot::parse_map_choice(" RANDOM ")));
    EXPECT_EQ(autoshot::parse_map_choice("Paiol"), core::MapChoice{core::map_choice::Fixed{Trick::Paiol}});
    EXPECT_EQ(autoshot::parse_map_choice("\talagada\n"), core::MapChoice{core::map_choice::Fixed{Trick::Alagada}});
    EXPECT_EQ(autoshot::parse_map_choice("galeria"), core::MapChoice{core::map_choice::Fixed{Trick::Galeria}});
    // The whole trimmed word has to match: a prefix, a digit added, a space inside or an accent is
    // enough to refuse it.
    for (const char* none : {"1", "", "rand", "paiol1", "pa iol", "galería"})
        EXPECT_EQ(autoshot::parse_map_choice(none), std::nullopt) << none;
}

TEST(CaptureHelpers, KeyNamesAreExact) {
    const std::pair<const char*, KeyCode> known[] = {
        {"KeyW", KeyCode::KeyW},       {"KeyA", KeyCode::KeyA},           {"KeyS", KeyCode::KeyS},
        {"KeyD", KeyCode::KeyD},       {"KeyE", KeyCode::KeyE},           {"KeyQ", KeyCode::KeyQ},
        {"KeyB", KeyCode::KeyB},       {"Space", KeyCode::Space},         {"Enter", KeyCode::Enter},
        {"Escape", KeyCode::Escape},   {"Delete", KeyCode::Delete},       {"Digit1", KeyCode::Digit1},
        {"Digit2", KeyCode::Digit2},   {"ArrowUp", KeyCode::ArrowUp},     {"ArrowDown", KeyCode::ArrowDown},
        {"ArrowLeft", KeyCode::ArrowLeft}, {"ArrowRight", KeyCode::ArrowRight}, {"F5", KeyCode::F5}};
    for (const auto& [name, key] : known) EXPECT_EQ(autoshot::key_code_by_name(name), key) << name;
    for (const char* none : {"keyw", "KEYW", "enter", "KeyZ", "Digit3", "F6", "Tab", "", " Enter"})
        EXPECT_EQ(autoshot::key_code_by_name(none), std::nullopt) << none;
}

}  // namespace
