// The process-wide current campaign.
#include <atomic>
#include <mutex>

#include "core/campaign/stages/campaign_data.hpp"

namespace kestrova::core {

namespace {

// Every campaign ever loaded stays here until the program ends: references
// handed out before a reload keep reading the content they were taken from.
// A reload therefore costs the memory of one more campaign (its documents
// when read from a directory, and every stage it went on to build). Readers
// take the current one without a lock (the boss of a fight looks its brain
// up through it on every cell test), so only loads and reloads lock, and the
// store is made before the program starts rather than on first use.
struct CampaignStore {
    std::mutex mutex;
    std::atomic<const CampaignData*> current{nullptr};
    std::vector<std::unique_ptr<const CampaignData>> loaded;
};

constinit CampaignStore g_store;

CampaignStore& store() { return g_store; }

const CampaignData& make_current(CampaignStore& s, std::unique_ptr<const CampaignData> data) {
    std::lock_guard write(s.mutex);
    s.loaded.push_back(std::move(data));
    s.current.store(s.loaded.back().get(), std::memory_order_release);
    return *s.loaded.back();
}

}  // namespace

const CampaignData& campaign_data() {
    CampaignStore& s = store();
    if (const CampaignData* current = s.current.load(std::memory_order_acquire)) return *current;
    std::lock_guard write(s.mutex);
    if (!s.current.load(std::memory_order_relaxed)) {
        s.loaded.push_back(load_campaign());
        s.current.store(s.loaded.back().get(), std::memory_order_release);
    }
    return *s.current.load(std::memory_order_relaxed);
}

const CampaignData& reload_campaign_data() { return make_current(store(), load_campaign()); }

const CampaignData& use_campaign_data(std::unique_ptr<CampaignData> data) {
    return make_current(store(), std::move(data));
}

}  // namespace kestrova::core
