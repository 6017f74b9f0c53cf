/*
 * Stores the pages and row kinds that modules add, and resolves an id to its description whether
 * it belongs to the built-in tables or was added. Ids continue from the table counts, so an added
 * id minus the first added one is its position in the ExtraPages deque. Registration needs that
 * resource to exist in the app's world already.
 */
#include "client/menu/extra_pages.hpp"

#include <cstddef>
#include <utility>

#include "base/check.hpp"
#include "engine/app/app.hpp"

namespace kestrova::client::menu {

namespace {

constexpr auto kFirstAddedPage = static_cast<std::size_t>(kMenuPageCount);
constexpr auto kFirstAddedKind = static_cast<std::size_t>(kEntryKindCount);

ExtraPages& extra_of(engine::App& app) {
    KESTROVA_CHECK(app.world().has_resource<ExtraPages>(), "menu pages are added after the menu's plugin");
    return *app.world().resource_mut<ExtraPages>();
}

}  // namespace

// The ids are one byte wide.
MenuPage add_menu_page(engine::App& app, PageDesc page) {
    ExtraPages& extra = extra_of(app);
    const std::size_t id = kFirstAddedPage + extra.pages.size();
    // The cast below would wrap 256 round to 0, the id of a page in the table.
    KESTROVA_CHECK(id <= 0xff, "too many menu pages");
    page.page = static_cast<MenuPage>(id);
    extra.pages.push_back(std::move(page));
    return extra.pages.back().page;
}

EntryKind add_row_kind(engine::App& app, RowDesc row) {
    ExtraPages& extra = extra_of(app);
    const std::size_t id = kFirstAddedKind + extra.rows.size();
    // Added kinds run from 75 to 255, which leaves room for 181 of them.
    KESTROVA_CHECK(id <= 0xff, "too many menu row kinds");
    KESTROVA_CHECK(!row.act || !row.hooked, "an added row acts itself or through a hook, not both");
    row.kind = static_cast<EntryKind>(id);
    extra.rows.push_back(std::move(row));
    // `row` has been moved from, so the id is read back from the stored copy.
    return extra.rows.back().kind;
}

std::optional<EntryKind> added_row_kind(const ExtraPages& extra, std::string_view name) {
    // Names are not checked for duplicates when added; the earliest one wins.
    for (const RowDesc& row : extra.rows)
        if (row.name == name) return row.kind;
    return std::nullopt;
}

bool added_page(MenuPage page) { return static_cast<std::size_t>(page) >= kFirstAddedPage; }
bool added_kind(EntryKind kind) { return static_cast<std::size_t>(kind) >= kFirstAddedKind; }

const PageDesc& page_desc(MenuPage page, const ExtraPages* extra) {
    if (!added_page(page)) return page_desc(page);
    // Cannot underflow, since ids below the first added page returned above.
    const std::size_t i = static_cast<std::size_t>(page) - kFirstAddedPage;
    KESTROVA_CHECK(extra && i < extra->pages.size(), "menu page out of range");
    return extra->pages[i];
}

const RowDesc& row_desc(EntryKind kind, const ExtraPages* extra) {
    if (!added_kind(kind)) return row_desc(kind);
    const std::size_t i = static_cast<std::size_t>(kind) - kFirstAddedKind;
    KESTROVA_CHECK(extra && i < extra->rows.size(), "menu row kind out of range");
    return extra->rows[i];
}

}  // namespace kestrova::client::menu
