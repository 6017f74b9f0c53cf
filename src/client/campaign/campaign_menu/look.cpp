/*
 * Gives the campaign pages their shared colours, text sizes and words in the page's language.
 * page_text picks its size through sized and hands the text to ui::spawn_text, while the colour,
 * word and name look-ups return references.
 */
#include "client/campaign/campaign_menu/look.hpp"

#include "client/campaign/campaign_menu/build.hpp"
#include "client/campaign/campaign_texts.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/text.hpp"
#include "core/campaign/read/names.hpp"

namespace kestrova::client::campaign_menu {

using engine::render::Color;
using engine::render::srgb;

const Color& gold() {
    static const Color c = srgb(1.0f, 0.839f, 0.322f);
    return c;
}
const Color& lavender() {
    static const Color c = srgb(0.769f, 0.729f, 0.824f);
    return c;
}
const Color& white() {
    static const Color c{1, 1, 1, 1};
    return c;
}

const std::string& word(const BuildInput& in, campaign::CampaignText key) {
    return campaign::campaign_text(in.lang, key);
}

const std::string& name_in(const core::Names& names, Lang lang) {
    // A language other than Pt or Es reads the English name.
    return lang == Lang::Pt ? names.pt : lang == Lang::Es ? names.es : names.en;
}

// ui::touch_or takes the normal size before the touch one, so the two arguments swap places here.
float sized(const BuildInput& in, float touch, float normal) { return ui::touch_or(in.touch, normal, touch); }

engine::EntityCommands page_text(engine::ChildSpawner& parent, const BuildInput& in, std::string value,
                                 float touch_size, float size, const Color& color) {
    return ui::spawn_text(parent, std::move(value), {sized(in, touch_size, size), color});
}

}  // namespace kestrova::client::campaign_menu
