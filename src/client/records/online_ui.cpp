/*
 * Defaults every special member of OnlineUi memberwise, so a new copyable field needs no edit
 * here.
 */
#include "client/records/online_ui.hpp"

namespace kestrova::client::online_menu {

OnlineUi::OnlineUi() = default;
OnlineUi::OnlineUi(const OnlineUi&) = default;
// Optionals moved from stay engaged, so has_value() remains true in the source.
OnlineUi::OnlineUi(OnlineUi&&) noexcept = default;
OnlineUi& OnlineUi::operator=(const OnlineUi&) = default;
OnlineUi& OnlineUi::operator=(OnlineUi&&) noexcept = default;
OnlineUi::~OnlineUi() = default;

}  // namespace kestrova::client::online_menu
