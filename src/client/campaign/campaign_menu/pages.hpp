#pragma once
// The builders of the campaign pages, each under the menu root, and what
// each page's keys do; the page table (page_table.cpp) names them.

#include <cstddef>

#include "client/input/input.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::client::campaign_menu {

struct BuildInput;
struct MenuView;

void build_slots_page(engine::ChildSpawner& root, const BuildInput& in);
void build_new_game_page(engine::ChildSpawner& root, const BuildInput& in);
void build_story_page(engine::ChildSpawner& root, const BuildInput& in);
void build_journal_page(engine::ChildSpawner& root, const BuildInput& in);
void build_credits_page(engine::ChildSpawner& root, const BuildInput& in);
void build_map_page(engine::ChildSpawner& root, const BuildInput& in);
void build_credit_slot_page(engine::ChildSpawner& root, const BuildInput& in);

// navigation.cpp: the lists' sizes (the saved games and the challenges row;
// the new game's rows; the journal's stories; a guest's slots), what a step
// of the saved games clears, and every key the lists leave to their page.
std::size_t slots_items(const engine::World& world);
std::size_t new_game_items(const engine::World& world);
std::size_t journal_items(const engine::World& world);
std::size_t credit_slot_items(const engine::World& world);
void slot_stepped(MenuView& view);
void slot_delete_key(engine::World& world);
void slots_keys(engine::World& world, input::NavAction action);
void new_game_keys(engine::World& world, input::NavAction action);
void story_keys(engine::World& world, input::NavAction action);
void journal_keys(engine::World& world, input::NavAction action);
void credits_keys(engine::World& world, input::NavAction action);
void map_keys(engine::World& world, input::NavAction action);
void credit_slot_keys(engine::World& world, input::NavAction action);

}  // namespace kestrova::client::campaign_menu
