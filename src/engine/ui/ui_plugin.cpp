#include "engine/ui/ui.hpp"
#include "engine/ui/ui_internal.hpp"

namespace kestrova::engine::ui {

void plugin(App& app) {
    app.init_resource<UiScale>();
    app.init_resource<text::Fonts>();
    app.init_resource<detail::UiFrame>();
    // After the input pump (registered earlier by the window plugin): the
    // pointers are picked against what the last frame showed.
    app.add_systems(PreUpdate, ui_pointers);
    app.add_systems(PostUpdate, chain(ui_layout, ui_draw));
}

}  // namespace kestrova::engine::ui
