// The profile's past seasons: one row per ended season (four at most), one
// column per ranked board, the league each board finished in.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "client/account_pages/palette.hpp"
#include "client/account_pages/player_panel.hpp"
#include "client/account_pages/profile_page.hpp"
#include "client/assets/assets.hpp"
#include "client/menu/truncate.hpp"
#include "client/ui/boxes.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/heading.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::account_pages {

namespace eui = engine::ui;
using engine::ChildSpawner;
namespace colors = ui::colors;

namespace {

// The rows are taken from the front of the span, so the caller's order decides which seasons are
// shown when there are more.
constexpr std::size_t kShownSeasons = 4;

}  // namespace

// The text and league of one board in one season. A board the season does not list gives no place
// and a dash, and the builder relies on the missing place to leave out the emblem.
PastCell past_cell(Lang lang, const protocol::PastSeason& season, std::string_view board, bool narrow) {
    const auto it = std::ranges::find(season.boards, board, &protocol::PastBoard::board);
    if (it == season.boards.end()) return {std::nullopt, "\u2014"};
    const LeaguePlace place = league_of_points(it->points);
    static constexpr std::string_view kNumerals[] = {"", "I", "II", "III"};
    // The top league shows the final position on the board instead of a division.
    if (place.league == kTopLeague) return {place, fmt::format("#{}", it->position)};
    // A narrow page has room only for the numeral, so division 2 reads "II"; division 0 gives an
    // empty text, and the cap at 3 keeps the index inside the table.
    return {place, narrow ? std::string(kNumerals[std::min<std::uint8_t>(place.division, 3)])
                          : league_tier_label(lang, place)};
}

// The caller's `node` is kept except for its width and shrink, which are overwritten here.
// `c.assets` must be set once there is a season to draw, as it is dereferenced for the icons.
void build_past_seasons(ChildSpawner& parent, const PageContext& c, std::span<const protocol::PastSeason> past,
                        float width, eui::Node node) {
    const float inner = width - 10;
    // A narrow page's 44 px cut "Temporada 2" at the touch layout's size;
    // the wide page's 70 px are kept while the five board columns still get
    // 30 px each (an emblem and a numeral).
    const float name_width = !c.narrow || inner - 70 >= 5 * 30 ? 70.0f : 44.0f;
    // A narrow width of 240 leaves 230 inside: 160 for the boards is enough, so names keep 70 and
    // columns get 32. At 220 only 140 would remain, so names drop to 44 and columns get 33.
    // Rounding down keeps the row within `inner`.
    const float column = std::floor((inner - name_width) / 5);
    node.width = eui::px(width);
    node.flex_shrink = 0;
    ui::spawn_bordered_box(parent, node, false).with_children([&](ChildSpawner& box) {
        ui::spawn_labeled_row(box, nullptr, 0,
                              pick(Names{"Temporadas passadas", "Past seasons", "Temporadas pasadas"}, c.lang), inner);
        // This leaves only the box's lambda, so the title and the note stay and no header row of
        // icons is drawn.
        if (past.empty()) {
            ui::spawn_text(box,
                           pick(Names{"Nenhuma temporada encerrada ainda", "No finished seasons yet",
                                      "Ninguna temporada terminada todavía"},
                                c.lang),
                           {large_text(6.5f), note_grey()});
            return;
        }
        const auto modes = league_modes();
        // Each cell has a fixed width, does not shrink and clips its content, so a long name or
        // label is cut off instead of pushing the later columns out of line with their icons.
        const auto cell = [&](float w) {
            eui::Node n;
            n.width = eui::px(w);
            n.flex_shrink = 0;
            n.column_gap = eui::px(2);
            n.align_items = eui::AlignItems::Center;
            n.overflow = eui::Overflow::clip();
            return n;
        };
        eui::Node line;
        line.width = eui::px(inner);
        line.flex_shrink = 0;
        line.align_items = eui::AlignItems::Center;
        box.spawn(line, eui::Pickable::ignore()).with_children([&](ChildSpawner& h) {
            // An empty cell as wide as the names, so that the icons start above the first board
            // column.
            h.spawn(cell(name_width), eui::Pickable::ignore());
            for (std::size_t m = 0; m < 5 && m < modes.size(); ++m)
                h.spawn(cell(column), eui::Pickable::ignore()).with_children([&](ChildSpawner& k) {
                    ui::spawn_picture(k, *c.assets, modes[m].icon, 10, 10);
                });
        });
        // Set only after the icon row was spawned from the same node, so the fixed height applies
        // to the season rows alone.
        line.height = eui::px(c.touch ? 18 : 15);
        for (std::size_t s = 0; s < past.size() && s < kShownSeasons; ++s) {
            box.spawn(line, eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
                r.spawn(cell(name_width), eui::Pickable::ignore()).with_children([&](ChildSpawner& k) {
                    ui::spawn_text(k, menu::truncate_chars(past[s].season.name, 14, false), {large_text(6.0f), light()});
                });
                for (std::size_t m = 0; m < 5 && m < modes.size(); ++m) {
                    // Boards are looked up by the mode's key, so the columns follow the order of
                    // `league_modes` and the icons above, whatever order the season lists them in.
                    const PastCell got = past_cell(c.lang, past[s], modes[m].key, c.narrow);
                    r.spawn(cell(column), eui::Pickable::ignore()).with_children([&](ChildSpawner& k) {
                        // The return ends this cell only; the loop goes on to the next board.
                        if (!got.place) {
                            ui::spawn_text(k, got.text, {large_text(6.0f), grey_blue()});
                            return;
                        }
                        ui::spawn_picture(k, *c.assets, league_info(got.place->league).emblem, 12, 12);
                        // Mixing in some white lightens the league's colour for this small text.
                        ui::spawn_text(k, got.text,
                                       {ui::touch_layout() ? 7.0f : 5.0f,
                                        ui::mix_srgb(to_color(league_info(got.place->league).colour), colors::kWhite, 0.3f)});
                    });
                }
            });
        }
    });
}

}  // namespace kestrova::client::account_pages
