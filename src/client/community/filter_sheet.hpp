#pragma once
// The filter sheet over the Explore tab: a chip per value of each filter of
// the browser, marked when it is in force, each carrying the community code
// that changes it, so the list behind refills while the sheet stays open.
// Like the rest of the hub it keeps nothing and is rebuilt from the browser.

#include <cstdint>
#include <string>

#include "client/texts.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::client::settings {
struct MapsView;
}
namespace kestrova::client::editor::hub {
struct HubLayout;
}
namespace kestrova::client::editor::panels {
struct PanelContext;
}

namespace kestrova::client::community {

struct LevelBrowser;

struct FilterSheetSize {
    float width = 0;    // the panel
    float padding = 9;  // around the panel's content
    float gap = 5;      // between its rows
    float inner = 0;    // the content's width
    float column = 0;   // one column (the whole inner width when narrow)
    float body_max = 0;
    float button_width = 90;
    bool one_column = false;
};
FilterSheetSize filter_sheet_size(const editor::hub::HubLayout& layout);

// Whether Clear has anything to clear (order and period are not filters).
bool any_filter_set(const settings::MapsView& filters);

// "Carregando..." while the page is on its way, else "12 mapas".
std::string filter_count_line(Lang lang, bool loading, std::uint64_t total);

void build_filter_sheet(engine::ChildSpawner& root, const editor::panels::PanelContext& context,
                        const LevelBrowser& browser, float scroll);

}  // namespace kestrova::client::community
