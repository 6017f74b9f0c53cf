// The mine map's page over the map: the header, and the footer of its keys.

#include "client/campaign/campaign_menu/build.hpp"
#include "client/campaign/campaign_menu/campaign_menu.hpp"
#include "client/campaign/campaign_menu/commands.hpp"
#include "client/campaign/campaign_menu/pages.hpp"
#include "client/campaign/campaign_run.hpp"
#include "client/campaign/campaign_texts.hpp"

namespace kestrova::client::campaign_menu {

using campaign::CampaignText;

void build_map_page(engine::ChildSpawner& root, const BuildInput& in) {
    if (!campaign::active_run(*in.campaign)) return;
    spawn_campaign_header(root, in, campaign::campaign_text(in.lang, CampaignText::MineMap),
                          [](engine::World& w) { map_back_cmd(w); });
    spawn_key_hints(root, in,
                    {key_hint(in.confirm_label, campaign::campaign_text(in.lang, CampaignText::GoDown)),
                     key_hint(in.back_label, campaign::campaign_text(in.lang, CampaignText::Back))});
}

}  // namespace kestrova::client::campaign_menu
