/*
 * Hands callers one shared CampaignLink that answers with the empty defaults.
 */
#include "core/maps/campaign_link.hpp"

namespace kestrova::core {

const CampaignLink& campaign_link() {
    static const CampaignLink no_campaign_content;
    return no_campaign_content;
}

}  // namespace kestrova::core
