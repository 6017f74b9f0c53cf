#include "client/service_texts.hpp"

#include <fmt/format.h>

#include "client/menu/formatters.hpp"

namespace kestrova::client {

std::string duration_text(Lang lang, std::uint32_t secs) {
    const auto up = [&](std::uint32_t unit) { return (std::uint64_t(secs) + unit - 1) / unit; };
    if (secs < 60) return fmt::format("{} s", secs);
    if (secs < 3600) return fmt::format("{} min", up(60));
    if (secs < 86400) return fmt::format("{} h", up(3600));
    const std::uint64_t days = up(86400);
    const bool one = days == 1;
    const char* word = lang == Lang::Pt ? (one ? "dia" : "dias")
                       : lang == Lang::En ? (one ? "day" : "days")
                                          : (one ? "día" : "días");
    return fmt::format("{} {}", days, word);
}

std::string account_suspended_text(Lang lang, std::optional<std::int64_t> until) {
    const char* bare = lang == Lang::Pt ? "Conta suspensa" : lang == Lang::En ? "Account suspended" : "Cuenta suspendida";
    if (!until) return bare;
    const char* with = lang == Lang::Pt ? "Conta suspensa até {}"
                       : lang == Lang::En ? "Account suspended until {}"
                                          : "Cuenta suspendida hasta {}";
    return fmt::format(fmt::runtime(with), menu::format_date(lang == Lang::En, *until));
}

}  // namespace kestrova::client
