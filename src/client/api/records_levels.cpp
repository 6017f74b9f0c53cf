/*
 * Reads the level answers through the shared record layer, as complete bodies or at a reader's
 * position. The exception is the card embedded in a larger record, which is rebuilt from members
 * that record has already set aside.
 */
#include "client/api/records_levels.hpp"

#include "client/api/record_read.hpp"

namespace kestrova::client::api {

using protocol::LevelCard;
using protocol::LevelCell;
using protocol::LevelDetail;
using protocol::LevelPage;
using protocol::LevelProblem;
using protocol::MyLevel;
using protocol::MyLevels;
using protocol::Published;

Result<LevelPage, ReadError> level_page_from_body(std::string_view body) { return read_body<LevelPage>(body); }
Result<LevelDetail, ReadError> level_detail_from_body(std::string_view body) {
    return read_body<LevelDetail>(body);
}
Result<Published, ReadError> published_from_body(std::string_view body) { return read_body<Published>(body); }
Result<MyLevels, ReadError> my_levels_from_body(std::string_view body) { return read_body<MyLevels>(body); }

Result<LevelCard, ReadError> level_card_from_json(JsonRead& in) { return read_at<LevelCard>(in); }
Result<LevelDetail, ReadError> level_detail_from_json(JsonRead& in) { return read_at<LevelDetail>(in); }
Result<std::vector<LevelCard>, ReadError> level_card_list_from_json(JsonRead& in) {
    return read_at<std::vector<LevelCard>>(in);
}
Result<std::vector<MyLevel>, ReadError> my_level_list_from_json(JsonRead& in) {
    return read_at<std::vector<MyLevel>>(in);
}
Result<std::vector<LevelProblem>, ReadError> level_problem_list_from_json(JsonRead& in) {
    return read_at<std::vector<LevelProblem>>(in);
}
Result<std::optional<LevelCell>, ReadError> option_cell_from_json(JsonRead& in) {
    return read_at<std::optional<LevelCell>>(in);
}

// Presents the loose members to the record layer as if they were an object of their own.
// begin_object has to succeed before read_members fills the card from the answer field table. If
// either fails, the partly filled card is dropped and the reader's error returned, without a log
// line from here.
Result<LevelCard, ReadError> level_card_fields_from_json(std::span<const json::Member> members, json::Position at) {
    TreeRead in(members, at);
    LevelCard card;
    if (in.begin_object() &&
        read_members(in, protocol::Wire<LevelCard>::name, std::span(kAnswerFields<LevelCard, TreeRead>), card))
        return card;
    return Err(in.error());
}

}  // namespace kestrova::client::api
