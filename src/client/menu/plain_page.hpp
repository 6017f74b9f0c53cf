#pragma once
// A page drawn as its title, its list of rows, the player card and the
// hints bar, for the pages whose own builders the hub has not got yet.

namespace kestrova::engine {
class ChildSpawner;
}

namespace kestrova::client::menu {

struct PageBuild;

void build_plain_page(engine::ChildSpawner& root, const PageBuild& build);

}  // namespace kestrova::client::menu
