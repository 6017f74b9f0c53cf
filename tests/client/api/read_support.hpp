#pragma once
// What the readers' tests share: the check of a refusal by its kind and the
// member or record it names (never by its sentence), and a JSON object made
// of (key, value) texts, so a row says only what differs from a fixture.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result.hpp"
#include "client/api/json.hpp"

namespace kestrova::client::api::test {

struct Refusal {
    ReadErrorKind kind;
    std::string_view name = {};  // the key or the record the error names
    std::uint32_t wanted = 0;    // array length: the values the record takes
};

inline const char* kind_text(ReadErrorKind kind) {
    static const char* const names[] = {"MissingMember", "RepeatedMember", "ArrayLength", "WrongType",
                                        "OutOfRange",    "UnlistedValue",  "TrailingText", "EndsEarly",
                                        "TooDeep",       "Malformed"};
    return names[static_cast<int>(kind)];
}

template <class T>
void expect_refused(const Result<T, ReadError>& r, const Refusal& want, std::string_view row) {
    ASSERT_FALSE(r) << row;
    const ReadError& e = r.error();
    EXPECT_STREQ(kind_text(e.kind), kind_text(want.kind)) << row << "\n  " << describe(e);
    if (!want.name.empty()) {
        EXPECT_TRUE(e.key == want.name || e.record == want.name) << row << "\n  " << describe(e);
    }
    if (want.wanted != 0) {
        EXPECT_EQ(e.wanted, want.wanted) << row << "\n  " << describe(e);
    }
}

using Members = std::vector<std::pair<std::string, std::string>>;

// `base` with the members of `set` replaced or added (in place, else at the
// end) and the keys of `drop` left out.
inline std::string object(const Members& base, const Members& set = {}, std::initializer_list<std::string_view> drop = {}) {
    Members members = base;
    for (const auto& [key, value] : set) {
        bool replaced = false;
        for (auto& m : members) {
            if (m.first == key) {
                m.second = value;
                replaced = true;
            }
        }
        if (!replaced) members.emplace_back(key, value);
    }
    std::string out = "{";
    for (const auto& [key, value] : members) {
        bool dropped = false;
        for (auto d : drop) dropped = dropped || d == key;
        if (dropped) continue;
        if (out.size() > 1) out += ',';
        out += '"' + key + "\":" + value;
    }
    return out + "}";
}

}  // namespace kestrova::client::api::test
