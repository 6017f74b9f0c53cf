#pragma once
// The builders of the campaign pages, each under the menu root; the page
// table of build.cpp names them.

#include "engine/app/commands.hpp"

namespace kestrova::client::campaign_menu {

struct BuildInput;

void build_slots_page(engine::ChildSpawner& root, const BuildInput& in);
void build_new_game_page(engine::ChildSpawner& root, const BuildInput& in);
void build_story_page(engine::ChildSpawner& root, const BuildInput& in);
void build_journal_page(engine::ChildSpawner& root, const BuildInput& in);
void build_credits_page(engine::ChildSpawner& root, const BuildInput& in);
void build_map_page(engine::ChildSpawner& root, const BuildInput& in);
void build_credit_slot_page(engine::ChildSpawner& root, const BuildInput& in);

}  // namespace kestrova::client::campaign_menu
