/*
 * Pins the wire format byte for byte in both directions. Accepted values go through
 * expect_round_trip, which encodes, compares and decodes; malformed bytes go through
 * expect_refused, which also demands that the input stays where it was. Encoding has one form per
 * value, while decoding is looser and takes padded integers and unsorted collections, so those
 * cases use decoded_value and are checked in one direction only. The last tests cover memory
 * reserved for claimed counts and bytes left after a value.
 */
#include "protocol/encoding.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "protocol/hex.hpp"

namespace kestrova::protocol {
namespace {

using test::hex;
using test::to_hex;

// Encodes, compares with the pinned bytes, decodes back to an equal value and
// checks that decoding took exactly those bytes.
template <typename T>
void expect_round_trip(const T& value, std::string_view bytes) {
    const auto encoded = encode(value);
    // The pinned text passes through hex and to_hex as well, so its spacing does not affect the
    // comparison.
    EXPECT_EQ(to_hex(encoded), to_hex(hex(bytes)));
    // decode moves this span past what it read, which is why an empty span at the end proves that
    // every byte was used.
    std::span<const std::uint8_t> input(encoded);
    auto decoded = decode<T>(input);
    ASSERT_TRUE(decoded) << bytes << ": " << decode_error_text(decoded.error());
    EXPECT_EQ(*decoded, value) << bytes;
    EXPECT_TRUE(input.empty()) << bytes;
}

template <typename T>
void expect_refused(std::string_view bytes, DecodeError error) {
    const auto input = hex(bytes);
    std::span<const std::uint8_t> view(input);
    auto decoded = decode<T>(view);
    ASSERT_FALSE(decoded) << bytes;
    EXPECT_EQ(decoded.error(), error) << bytes;
    EXPECT_EQ(view.size(), input.size()) << "a refused value must not advance the input";
}

template <typename T>
T decoded_value(std::string_view bytes) {
    const auto input = hex(bytes);
    auto decoded = decode_front<T>(input);
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value; the empty T lets the test go on after a failure.
    EXPECT_TRUE(decoded) << bytes;
    return decoded ? *decoded : T{};
}

TEST(Encoding, VarintsTakeTheShortestForm) {
    struct Case {
        std::uint64_t value;
        std::string_view bytes;
    };
    // Seven bits per byte, lowest first, with the top bit set while more follow. 300 is 2 * 128 +
    // 44, so it becomes 2C with the top bit set, AC, and then 02.
    const Case cases[] = {
        {0, "00"},
        {127, "7F"},
        {128, "80 01"},
        {300, "AC 02"},
        {16383, "FF 7F"},
        {16384, "80 80 01"},
        {2097151, "FF FF 7F"},
        {268435455, "FF FF FF 7F"},
        {std::numeric_limits<std::uint64_t>::max(), "FF FF FF FF FF FF FF FF FF 01"},
        {std::uint64_t{1} << 63, "80 80 80 80 80 80 80 80 80 01"},
    };
    for (const auto& c : cases) expect_round_trip<std::uint64_t>(c.value, c.bytes);
    expect_round_trip<std::uint16_t>(65535, "FF FF 03");
    expect_round_trip<std::uint32_t>(std::numeric_limits<std::uint32_t>::max(), "FF FF FF FF 0F");
    // A single byte is written raw; as a varint 200 would take two bytes, C8 01.
    expect_round_trip<std::uint8_t>(200, "C8");
}

TEST(Encoding, SignedIntegersAreZigZagged) {
    struct Case {
        std::int64_t value;
        std::string_view bytes;
    };
    // Zigzag maps n to 2n, and a negative n to -2n - 1, so small magnitudes stay short. 12345
    // becomes 24690, which is F2 C0 01 as a varint.
    const Case cases[] = {
        {0, "00"},
        {-1, "01"},
        {1, "02"},
        {-2, "03"},
        {12345, "F2 C0 01"},
        {std::numeric_limits<std::int64_t>::min(), "FF FF FF FF FF FF FF FF FF 01"},
        {std::numeric_limits<std::int64_t>::max(), "FE FF FF FF FF FF FF FF FF 01"},
    };
    for (const auto& c : cases) expect_round_trip<std::int64_t>(c.value, c.bytes);
    expect_round_trip<std::int32_t>(-1, "01");
    expect_round_trip<std::int32_t>(15, "1E");
    expect_round_trip<std::int32_t>(std::numeric_limits<std::int32_t>::min(), "FF FF FF FF 0F");
    expect_round_trip<std::int16_t>(std::numeric_limits<std::int16_t>::min(), "FF FF 03");
    expect_round_trip<std::int16_t>(-300, "D7 04");
    // Signed bytes are raw two's complement too: zigzag would have given 01.
    expect_round_trip<std::int8_t>(-1, "FF");
}

TEST(Encoding, TextsOptionsArraysAndCollections) {
    expect_round_trip<std::string>("", "00");
    expect_round_trip<std::string>("ABCD", "04 41 42 43 44");
    // The length counts bytes, not characters: the accented letter takes two, which makes three in
    // all.
    expect_round_trip<std::string>("Zé", "03 5A C3 A9");
    expect_round_trip<std::optional<std::string>>(std::nullopt, "00");
    // A present but empty text keeps its own length byte after the 01 and so stays distinct from
    // an absent one.
    expect_round_trip<std::optional<std::string>>(std::string(), "01 00");
    expect_round_trip<bool>(true, "01");
    std::array<std::uint8_t, 16> key{};
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = std::uint8_t(0xF0 + i);
    // A fixed array carries no count, unlike the vectors below, since both ends know its size from
    // the type.
    expect_round_trip(key, "F0 F1 F2 F3 F4 F5 F6 F7 F8 F9 FA FB FC FD FE FF");
    expect_round_trip(std::vector<std::uint8_t>{1, 2, 3}, "03 01 02 03");
    expect_round_trip(std::vector<std::uint16_t>{300, 1}, "02 AC 02 01");

    std::set<std::string> letters;
    // Inserted out of order on purpose: the bytes must come out sorted, so equal sets always
    // encode alike.
    letters.insert("b");
    letters.insert("a");
    expect_round_trip(letters, "02 01 61 01 62");
    expect_round_trip(std::map<std::string, std::uint8_t>{{"z", 200}, {"a", 1}}, "02 01 61 01 01 7A C8");
    // The alternative's index comes first, counted from zero, and then its value.
    expect_round_trip(std::variant<std::uint8_t, std::string>{std::string("x")}, "01 01 78");
}

TEST(Encoding, DecodingAcceptsLongerFormsWithinTheLimits) {
    EXPECT_EQ(decoded_value<std::uint64_t>("80 00"), 0u);
    EXPECT_EQ(decoded_value<std::uint16_t>("FF FF 03"), 65535);
    EXPECT_EQ(decoded_value<std::uint16_t>("80 80 00"), 0);
    // 0F in the fifth byte is 15 shifted left by 28 bits, the most that still fits in 32 bits.
    EXPECT_EQ(decoded_value<std::uint32_t>("80 80 80 80 0F"), 0xF0000000u);
    // Sets and maps arrive in any order; a repeated map key keeps the last value.
    EXPECT_EQ(decoded_value<std::set<std::string>>("03 01 62 01 61 01 62"),
              (std::set<std::string>{"a", "b"}));
    EXPECT_EQ((decoded_value<std::map<std::string, std::uint8_t>>("02 01 61 01 01 61 02")),
              (std::map<std::string, std::uint8_t>{{"a", 2}}));
}

TEST(Encoding, DecodingRefusesMalformedInput) {
    using E = DecodeError;
    // The third byte adds 4 shifted left by 14 bits, which is 65536, one more than the type holds.
    expect_refused<std::uint16_t>("80 80 04", E::BadInteger);
    expect_refused<std::uint16_t>("FF FF 04", E::BadInteger);
    // The value would be zero, but a 16-bit integer may take at most three bytes, so the length
    // alone refuses it.
    expect_refused<std::uint16_t>("80 80 80 00", E::BadInteger);
    expect_refused<std::uint32_t>("FF FF FF FF 10", E::BadInteger);
    expect_refused<std::uint32_t>("80 80 80 80 80 00", E::BadInteger);
    // The tenth byte has room for bit 63 only; 02 would be bit 64.
    expect_refused<std::uint64_t>("FF FF FF FF FF FF FF FF FF 02", E::BadInteger);
    expect_refused<std::uint64_t>("FF FF FF FF FF FF FF FF FF FF 00", E::BadInteger);
    expect_refused<std::uint64_t>("", E::UnexpectedEnd);
    // The last byte still announces another, so this is a cut input and not a bad integer.
    expect_refused<std::uint32_t>("80 80", E::UnexpectedEnd);
    expect_refused<bool>("02", E::BadBool);
    expect_refused<std::optional<std::uint8_t>>("02 00", E::BadOption);
    expect_refused<std::string>("04 41 42", E::UnexpectedEnd);
    expect_refused<std::string>("02 C3 28", E::BadText);        // broken sequence
    expect_refused<std::string>("02 C0 80", E::BadText);        // overlong form
    expect_refused<std::string>("03 ED A0 80", E::BadText);     // surrogate
    expect_refused<std::string>("04 F4 90 80 80", E::BadText);  // above U+10FFFF
    expect_refused<std::array<std::uint8_t, 16>>("01 02 03", E::UnexpectedEnd);
    // With two alternatives the valid indexes are 0 and 1.
    expect_refused<std::variant<bool, std::uint8_t>>("02 00", E::UnknownVariant);
    // The first fault is the one reported, even when the input also runs out.
    expect_refused<std::vector<bool>>("05 01 02", E::BadBool);
    // A whole list fails when one element does.
    expect_refused<std::vector<std::string>>("02 01 61 03 62", E::UnexpectedEnd);
}

TEST(Encoding, ForgedCountsReserveNothing) {
    // A count of 2^40 with ten bytes behind it: the list fails at the end of
    // the input, and never reserves for the count.
    const auto input = hex("80 80 80 80 80 20 01 02 03 04 05 06 07 08 09 0A");
    std::span<const std::uint8_t> view(input);
    auto decoded = decode<std::vector<std::uint64_t>>(view);
    ASSERT_FALSE(decoded);
    EXPECT_EQ(decoded.error(), DecodeError::UnexpectedEnd);

    const std::vector<std::uint8_t> ten(10);
    Reader r(ten);
    // A count above the number of bytes left cannot be honest, as each element needs at least one
    // byte, so nothing is reserved.
    EXPECT_EQ(r.reserve_for(std::uint64_t{1} << 40, 8), 0u);
    EXPECT_EQ(r.reserve_for(11, 1), 0u);
    // The count is compared with the bytes left, not with the memory needed: ten elements of 8
    // bytes pass with ten bytes of input.
    EXPECT_EQ(r.reserve_for(10, 8), 10u);
    const std::vector<std::uint8_t> big(4 << 20);
    Reader large(big);
    // Here the count fits the input, but 4 Mi elements of 32 bytes would need 128 MiB, so the byte
    // limit decides.
    EXPECT_EQ(large.reserve_for(big.size(), 32), kReserveLimitBytes / 32);
}

TEST(Encoding, DecodeLeavesTrailingBytesForTheCaller) {
    const auto input = hex("AC 02 FF");
    std::span<const std::uint8_t> view(input);
    auto decoded = decode<std::uint16_t>(view);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, 300);
    // Only AC 02 is consumed; refusing or reading the leftover FF is up to the caller.
    ASSERT_EQ(view.size(), 1u);
    EXPECT_EQ(view[0], 0xFF);
}

}  // namespace
}  // namespace kestrova::protocol
