#pragma once
// What the maps need of the campaign content: its stages, their layouts,
// looks and enemy placements. The campaign, built on the maps, answers
// through this: campaign_link() is defined in core/campaign/levels/campaign_link.cpp
// and reads the process-wide campaign store; the defaults here are those of a
// campaign without content, which tests replace piece by piece.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/map_id.hpp"
#include "core/game/tile.hpp"
#include "core/maps/custom.hpp"
#include "core/maps/layout.hpp"
#include "core/maps/stage_objective.hpp"

namespace kestrova::core {

struct Stage;  // a built campaign stage, defined by the campaign model
struct Game;
struct BossState;

// A stage's boss as the level state is made from it.
struct StageBoss {
    std::uint8_t kind = 0;    // the boss kind
    std::uint8_t health = 0;  // base health
    std::int32_t column = 0;  // the boss rectangle, in cells
    std::int32_t row = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

class CampaignLink {
  public:
    virtual ~CampaignLink() = default;

    // Why the campaign content (its enemies and items) could not be loaded;
    // none when it is there.
    virtual std::optional<std::string> content_error() const {
        return std::string("conteúdo da campanha ausente");
    }

    // The index of an enemy definition by its id, in the content's order.
    virtual std::optional<std::uint16_t> enemy_index(std::string_view /*id*/) const { return std::nullopt; }

    // The stage of a player-made challenge map, from its built layout, its
    // tricks (ascending, at most two) and its map id.
    virtual std::shared_ptr<const Stage> custom_stage(const CustomMap& /*map*/, const MapLayout& /*layout*/,
                                                      std::span<const std::uint8_t> /*tricks*/,
                                                      const MapId& /*id*/) const {
        return nullptr;
    }

    // The stages in the campaign's order; a stage whose build fails is null.
    virtual std::uint16_t stage_count() const { return 0; }
    virtual const Stage* stage(std::uint16_t /*index*/) const { return nullptr; }

    // The stage's own layout, and its variant layouts counting from 1.
    virtual const MapLayout* stage_layout(const Stage& /*stage*/) const { return nullptr; }
    virtual std::size_t stage_variant_count(const Stage& /*stage*/) const { return 0; }
    virtual const MapLayout* stage_variant(const Stage& /*stage*/, std::size_t /*n*/) const {
        return nullptr;
    }

    // Its theme byte (255 none), listed tricks (in the stage's order) and own
    // trick (its base map, 255 none).
    virtual std::uint8_t stage_theme(const Stage& /*stage*/) const { return kNoTheme; }
    virtual std::vector<std::uint8_t> stage_tricks(const Stage& /*stage*/) const { return {}; }
    virtual std::uint8_t stage_own_trick(const Stage& /*stage*/) const { return 255; }

    // Its enemy placements with the enemies' ids; placements of an enemy the
    // campaign does not define are left out.
    virtual std::vector<PlacedActor> stage_actors(const Stage& /*stage*/) const { return {}; }

    // Its floor kit (what every player starts the level with), when it has one.
    virtual std::optional<FloorKit> stage_floor(const Stage& /*stage*/) const { return std::nullopt; }

    // Its objective, and its boss when it has one.
    virtual std::optional<StageObjective> stage_objective(const Stage& /*stage*/) const {
        return std::nullopt;
    }
    virtual std::optional<StageBoss> stage_boss(const Stage& /*stage*/) const { return std::nullopt; }

    // The live grid of a stage for a party size, rolled from the stage's own
    // seed (the match's generator is not touched); empty when the stage
    // cannot lay one.
    virtual std::vector<Tile> roll_stage_cells(const Stage& /*stage*/, std::uint8_t /*party*/) const {
        return {};
    }

    // The round's enemies: the stage's actors for the party and difficulty,
    // then its nests, each facing a direction drawn from the match.
    virtual void spawn_round_enemies(Game& /*game*/, const Stage& /*stage*/) const {}

    // The boss brain's one look at its arena before the first round (its
    // `setup`); it may change the new boss record.
    virtual void setup_boss(BossState& /*boss*/, const MapLayout& /*stage_layout*/) const {}
};

// The campaign content the maps read. Safe from any thread.
const CampaignLink& campaign_link();

}  // namespace kestrova::core
