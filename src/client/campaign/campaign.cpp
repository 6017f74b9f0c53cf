#include "client/campaign/campaign.hpp"

#include "engine/app/app.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::campaign {

Campaign load_campaign() {
    Campaign campaign;
    campaign.saves = load_saves();
    return campaign;
}

void plugin(engine::App& app) { app.insert_resource(load_campaign()); }

}  // namespace kestrova::client::campaign
