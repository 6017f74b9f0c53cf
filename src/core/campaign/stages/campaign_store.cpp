// The process-wide current campaign.
#include <mutex>
#include <shared_mutex>

#include "core/campaign/stages/campaign_data.hpp"

namespace kestrova::core {

namespace {

// Every campaign ever loaded stays here until the program ends: references
// handed out before a reload keep reading the content they were taken from.
// A reload therefore costs the memory of one more campaign (its documents
// when read from a directory, and every stage it went on to build).
struct CampaignStore {
    std::shared_mutex mutex;
    const CampaignData* current = nullptr;
    std::vector<std::unique_ptr<const CampaignData>> loaded;
};

CampaignStore& store() {
    static CampaignStore s;
    return s;
}

}  // namespace

const CampaignData& campaign_data() {
    CampaignStore& s = store();
    {
        std::shared_lock read(s.mutex);
        if (s.current) return *s.current;
    }
    std::unique_lock write(s.mutex);
    if (!s.current) {
        s.loaded.push_back(load_campaign());
        s.current = s.loaded.back().get();
    }
    return *s.current;
}

const CampaignData& reload_campaign_data() {
    std::unique_ptr<const CampaignData> fresh = load_campaign();
    CampaignStore& s = store();
    std::unique_lock write(s.mutex);
    s.loaded.push_back(std::move(fresh));
    s.current = s.loaded.back().get();
    return *s.current;
}

}  // namespace kestrova::core
