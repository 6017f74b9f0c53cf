#include "protocol/web_refusal.hpp"

#include <gtest/gtest.h>

#include <string>

#include "protocol/web_json.hpp"
#include "protocol/web_json_support.hpp"

namespace kestrova::protocol {
namespace {

// The service writes a refusal and the program reads it by one record: a
// member that says nothing is left out, not written as null, and each is
// read back to the same bytes.
TEST(WebRefusal, EachMemberIsWrittenOnlyWhenItSaysSomethingAndReadsBack) {
    struct Case {
        ApiError error;
        std::string_view text;
    };
    const Case cases[] = {
        {{ApiErrorCode::NotFound}, R"({"error":"not_found"})"},
        {{.error = ApiErrorCode::RateLimited, .retry_after = 30}, R"({"error":"rate_limited","retry_after":30})"},
        {{.error = ApiErrorCode::CodeInvalid, .attempts_left = 4}, R"({"error":"code_invalid","attempts_left":4})"},
        {{.error = ApiErrorCode::Banned, .until = -5}, R"({"error":"banned","until":-5})"},
        {{ApiErrorCode::AlreadyReported, 1, 2, 3},
         R"({"error":"ja_denunciou","retry_after":1,"attempts_left":2,"until":3})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(json::write_answer(c.error), c.text);
        EXPECT_EQ(answer_test::reread<ApiError>(c.text), c.text);
    }
}

// A code's name finds the code again, and nothing else finds one: the
// service's test knobs take only what the program reads.
TEST(WebRefusal, EveryCodeIsFoundByItsNameAlone) {
    const auto& names = json::JsonEnum<ApiErrorCode>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto code = static_cast<ApiErrorCode>(i);
        EXPECT_EQ(api_error_name(code), names[i]);
        EXPECT_EQ(api_error_code(names[i]), code) << names[i];
    }
    for (std::string_view other : {"", "Not_found", "not_found ", "corpo_invalido"})
        EXPECT_EQ(api_error_code(other), std::nullopt) << other;
}

}  // namespace
}  // namespace kestrova::protocol
