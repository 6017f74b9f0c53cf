/*
 * Works out what the rating question does from plain values; the world stays with the callers, who
 * also pass in the time. rate_overlay_nav turns focus and confirms into action and value pairs,
 * apply_rate_action changes the question and tells the caller what to do next, and question_vote
 * builds the vote from the result. A tag's number is its position in protocol::kLevelTags and also
 * its bit in `tags`, so a column of the tag row must go through map_tag_index to become a tag.
 * After a match, postpones_question decides whether automatic_question is called at all.
 */
#include "client/rate/rules.hpp"

#include <algorithm>
#include <bit>

#include "client/maps_cache.hpp"
#include "protocol/pass.hpp"

namespace kestrova::client::rate {

namespace {

// Steps of a match at 60 a second.
constexpr std::uint32_t kShortCampaignSteps = 30 * 60;
constexpr std::uint32_t kShortRoyaleSteps = 60 * 60;
// From this many dismissals on, the map's automatic question is not raised again.
constexpr std::uint8_t kDismissalsForever = 3;
constexpr std::uint8_t kPlaysBetweenAsks = 3;
// `tags` has 16 bits, so tag numbers run from 0 to 15.
constexpr std::uint8_t kLastTagNumber = 15;

}  // namespace

// The list ascends but may have gaps: if a kind fits only tags 2 and 5, column 1 of its tag row
// means tag 5.
std::vector<std::uint8_t> map_tag_index(std::string_view kind) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < protocol::kLevelTags.size(); ++i)
        if (protocol::level_tag_fits(protocol::kLevelTags[i], kind)) out.push_back(static_cast<std::uint8_t>(i));
    return out;
}

bool accepts_actions(const Question& q, float now) {
    if (q.sending) return false;
    // An automatic question opened at 12.0 refuses actions at 12.9 and takes them from 13.0 on, so
    // a key still being pressed as the match ends does not answer it.
    return !q.is_auto || now - q.opened_at >= kAutoQuietSecs;
}

std::uint8_t chosen_tag_count(std::uint16_t tags) { return static_cast<std::uint8_t>(std::popcount(tags)); }

std::string_view pick_stars_text(Lang lang) {
    switch (lang) {
        case Lang::Pt: return "Escolha as estrelas para enviar.";
        case Lang::Es: return "Elige las estrellas para enviar.";
        case Lang::En: break;
    }
    return "Pick the stars to send.";
}

ActionEffect apply_rate_action(Question& q, std::uint8_t action, std::uint8_t value, Lang lang) {
    switch (static_cast<RateAction>(action)) {
        case RateAction::Stars:
            // The value is clamped to 1 to 5, so once picked the stars can change but never return
            // to 0, the unset state.
            q.stars = std::clamp<std::uint8_t>(value, 1, kMaxStars);
            break;
        case RateAction::Difficulty:
            // Choosing the current difficulty again clears it to 0, meaning none; another value is
            // clamped to 1 to 4.
            q.difficulty = value == q.difficulty ? 0 : std::clamp<std::uint8_t>(value, 1, kMaxDifficulty);
            break;
        case RateAction::ToggleTag: {
            // The number is capped before the shift, which keeps the bit inside the 16-bit mask.
            const auto bit = static_cast<std::uint16_t>(1u << std::min(value, kLastTagNumber));
            // A chosen tag can always be taken off. With three chosen, a fourth is ignored and the
            // effect is still Changed.
            if (q.tags & bit)
                q.tags = static_cast<std::uint16_t>(q.tags & ~bit);
            else if (chosen_tag_count(q.tags) < kMaxChosenTags)
                q.tags = static_cast<std::uint16_t>(q.tags | bit);
            break;
        }
        case RateAction::Send:
            // Without stars the question stays open with a hint, and the effect is Changed, so
            // nothing is submitted.
            if (q.stars == 0) {
                q.message = std::string(pick_stars_text(lang));
                break;
            }
            // Clears the hint or the refusal left by an earlier try; `sending` then blocks further
            // actions until the answer arrives.
            q.message.reset();
            q.sending = true;
            return ActionEffect::Send;
        case RateAction::Dismiss:
            return ActionEffect::Dismiss;
    }
    return ActionEffect::Changed;
}

protocol::LevelVote question_vote(const Question& q) {
    protocol::LevelVote vote;
    vote.estrelas = q.stars;
    if (q.difficulty != 0) vote.dificuldade = q.difficulty;
    // Walking the offered tags rather than the bits leaves out a tag the kind does not offer and
    // gives table order.
    for (const std::uint8_t tag : map_tag_index(q.kind))
        if (q.tags & (1u << tag)) vote.etiquetas.emplace_back(protocol::kLevelTags[tag]);
    return vote;
}

std::uint64_t last_column(std::uint64_t row, std::string_view kind) {
    switch (row) {
        case kStarsRow: return kMaxStars - 1;
        case kDifficultyRow: return kMaxDifficulty - 1;
        case kTagsRow: {
            const std::size_t offered = map_tag_index(kind).size();
            // The empty case is kept apart because 0 - 1 would wrap to a huge unsigned column.
            return offered == 0 ? 0 : offered - 1;
        }
        // The button row has Send in column 0 and dismiss in column 1.
        default: return 1;
    }
}

bool postpones_question(const maps_cache::Ask& ask, core::Mode mode, std::uint32_t steps, bool won) {
    if (ask.voted || ask.dismissed >= kDismissalsForever) return true;
    // Once dismissed, the question waits until three more plays have been counted.
    if (ask.dismissed >= 1 && ask.since < kPlaysBetweenAsks) return true;
    // A lost level of 1799 steps is postponed and one of 1800 is not; a cleared level may ask
    // however short it was.
    if (mode == core::Mode::Campaign && steps < kShortCampaignSteps && !won) return true;
    return mode == core::Mode::BattleRoyale && steps < kShortRoyaleSteps;
}

Question automatic_question(std::string code, std::string name, std::string kind, float now) {
    Question q;
    q.code = std::move(code);
    q.name = std::move(name);
    q.kind = std::move(kind);
    q.opened_at = now;
    q.is_auto = true;
    return q;
}

NavOutcome rate_overlay_nav(Question& q, const std::vector<std::uint8_t>& nav_actions, float now, bool auto_flag) {
    NavOutcome out;
    if (q.is_auto != auto_flag) return out;
    if (auto_flag && now - q.opened_at < kAutoQuietSecs) return out;
    // The values of input::NavAction.
    enum : std::uint8_t { Up, Down, Left, Right, Confirm, Back };
    for (const std::uint8_t a : nav_actions) {
        switch (a) {
            case Up:
            case Down:
                // The row stops at both ends. Rows differ in length, so the column is cut to the
                // new row: from the fifth star (column 4) down to the difficulties it becomes 3.
                q.focus_row = a == Up ? (q.focus_row == 0 ? 0 : q.focus_row - 1) : std::min<std::uint64_t>(q.focus_row + 1, kButtonsRow);
                q.focus_col = std::min(q.focus_col, last_column(q.focus_row, q.kind));
                out.moved = true;
                break;
            case Left:
                // The column is unsigned, so it is tested before being lowered.
                if (q.focus_col > 0) --q.focus_col;
                q.focus_col = std::min(q.focus_col, last_column(q.focus_row, q.kind));
                out.moved = true;
                break;
            case Right:
                q.focus_col = std::min(q.focus_col + 1, last_column(q.focus_row, q.kind));
                out.moved = true;
                break;
            case Confirm: {
                // The cap of 254 lets `col + 1` fit in a byte.
                const auto col = static_cast<std::uint8_t>(std::min<std::uint64_t>(q.focus_col, 254));
                switch (q.focus_row) {
                    // The first number of each pair is a RateAction value. Columns count from 0
                    // and ratings from 1, so a confirm on the third star, column 2, gives {0, 3}.
                    case kStarsRow: out.actions.push_back({0, static_cast<std::uint8_t>(col + 1)}); break;
                    case kDifficultyRow: out.actions.push_back({1, static_cast<std::uint8_t>(col + 1)}); break;
                    case kTagsRow: {
                        const std::vector<std::uint8_t> offered = map_tag_index(q.kind);
                        out.actions.push_back({2, col < offered.size() ? offered[col] : std::uint8_t{0}});
                        break;
                    }
                    default:
                        out.actions.push_back(col == 0 ? QueuedAction{3, 1} : QueuedAction{4, 1});
                        break;
                }
                break;
            }
            case Back:
                out.actions.push_back({4, 1});
                break;
            default:
                break;
        }
    }
    return out;
}

}  // namespace kestrova::client::rate
