/*
 * Each special member is defaulted out of line and works memberwise, so a new field needs no edit
 * here.
 */
#include "client/records/shop_state.hpp"

namespace kestrova::client::shop {

ShopUi::ShopUi() = default;
ShopUi::ShopUi(const ShopUi&) = default;
ShopUi::ShopUi(ShopUi&&) noexcept = default;
ShopUi& ShopUi::operator=(const ShopUi&) = default;
ShopUi& ShopUi::operator=(ShopUi&&) noexcept = default;
ShopUi::~ShopUi() = default;

}  // namespace kestrova::client::shop
