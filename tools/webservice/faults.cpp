/*
 * Turns a fault's text, a name and a path prefix with an optional value, parted by colons, into
 * the rule the dispatcher applies to requests whose path starts with that prefix. The refuse fault
 * is read on its own because its value is an error code; the other names go through a table that
 * says which of them take a number. Text that does not parse gives an error message and no rule.
 */
#include <algorithm>
#include <charconv>

#include "protocol/web_refusal.hpp"
#include "webservice/web_service.hpp"

namespace kestrova::webservice {

Result<FaultRule, std::string> parse_fault(std::string_view text) {
    struct Kind {
        std::string_view name;
        FaultKind kind;
        bool valued;
    };
    static constexpr Kind kKinds[] = {
        {"slow", FaultKind::Slow, true},           {"status", FaultKind::Status, true},
        {"malformed", FaultKind::Malformed, false}, {"oversized", FaultKind::Oversized, true},
        {"expired-token", FaultKind::ExpiredToken, false}, {"closed", FaultKind::Closed, false},
    };
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return Err("falha sem caminho: " + std::string(text));
    const std::string_view name = text.substr(0, colon);
    std::string_view rest = text.substr(colon + 1);
    std::optional<std::string_view> value;
    // A second colon ends the path, so the path cannot hold one: "slow:/api/shop:250" gives the
    // path "/api/shop" and the value "250". A third colon stays inside the value.
    if (const auto second = rest.find(':'); second != std::string_view::npos) {
        value = rest.substr(second + 1);
        rest = rest.substr(0, second);
    }
    if (!rest.starts_with("/")) return Err("o caminho da falha começa com /: " + std::string(text));
    if (name == "refuse") {
        if (!value || !protocol::api_error_code(*value)) return Err("a falha refuse pede um código de erro (not_enough_coins, …)");
        return FaultRule{std::string(rest), {FaultKind::Refuse, 0, std::string(*value)}};
    }
    for (const Kind& k : kKinds) {
        if (k.name != name) continue;
        FaultRule rule{std::string(rest), {k.kind, 0}};
        // What a rule without a value gets: "status:/api" answers 503 and "oversized:/api" pads to
        // 1 MiB. A value that passes the checks below replaces it.
        if (k.kind == FaultKind::Status) rule.fault.value = 503;
        if (k.kind == FaultKind::Oversized) rule.fault.value = 1;
        if (value) {
            if (!k.valued) return Err("a falha " + std::string(name) + " não leva valor");
            std::uint32_t v = 0;
            const auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), v);
            // from_chars stops at the first character that is no digit and reports no error, so
            // "50x" would pass as 50 unless the end is compared too.
            if (ec != std::errc() || end != value->data() + value->size() || value->empty())
                return Err("valor inválido: " + std::string(*value));
            if (k.kind == FaultKind::Status && (v < 500 || v > 599)) return Err("a falha status pede um 5xx");
            if (k.kind == FaultKind::Oversized && (v == 0 || v > 256)) return Err("oversized pede de 1 a 256 MiB");
            rule.fault.value = v;
        } else if (k.kind == FaultKind::Slow) {
            return Err("a falha slow pede os milissegundos");
        }
        return rule;
    }
    return Err("falha desconhecida: " + std::string(name) +
               " (slow, status, malformed, oversized, expired-token, closed, refuse)");
}

}  // namespace kestrova::webservice
