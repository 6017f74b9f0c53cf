/*
 * Defaults the special members of Account and ShopView out of line, member by member, so their
 * bodies are compiled here.
 */
#include "protocol/web_records.hpp"

namespace kestrova::protocol {

Account::Account() = default;
Account::Account(const Account&) = default;
Account::Account(Account&&) noexcept = default;
Account& Account::operator=(const Account&) = default;
Account& Account::operator=(Account&&) noexcept = default;
Account::~Account() = default;

ShopView::ShopView() = default;
ShopView::ShopView(const ShopView&) = default;
// With noexcept a growing std::vector moves its elements instead of copying them.
ShopView::ShopView(ShopView&&) noexcept = default;
ShopView& ShopView::operator=(const ShopView&) = default;
ShopView& ShopView::operator=(ShopView&&) noexcept = default;
ShopView::~ShopView() = default;

}  // namespace kestrova::protocol
