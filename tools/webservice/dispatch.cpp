// One request's way through the service: the size limit, the route, the
// token, the handler, the fault knobs and a log line with the method, path,
// status and time (never a header, a body, a code or a token).

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>
#include <string_view>

#include "base/log.hpp"
#include "webservice/answer_write.hpp"
#include "webservice/level_answers.hpp"
#include "webservice/service_impl.hpp"

namespace kestrova::webservice {
namespace {

enum class TokenUse : std::uint8_t { Never, IfPresent, Required };

struct Route {
    const char* method;
    // The path after /api/; a "{}" segment is a parameter.
    std::string_view pattern;
    TokenUse token;
    peer::HttpReply (*handler)(Call&);
};

const Route kRoutes[] = {
    {"POST", "auth/code", TokenUse::Never, send_code},
    {"POST", "auth/verify", TokenUse::Never, verify_code},
    {"POST", "auth/signup", TokenUse::Never, sign_up},
    {"POST", "logout", TokenUse::Required, log_out},
    {"GET", "me", TokenUse::Required, get_me},
    {"PATCH", "me", TokenUse::Required, patch_me},
    {"POST", "me/birth-year", TokenUse::Required, set_birth_year},
    {"POST", "me/email", TokenUse::Required, change_email},
    {"POST", "me/email/verify", TokenUse::Required, confirm_email},
    {"POST", "me/delete", TokenUse::Required, delete_me},
    {"GET", "leaderboard", TokenUse::IfPresent, get_leaderboard},
    {"GET", "profile/{}", TokenUse::Never, get_profile},
    {"GET", "seasons", TokenUse::Never, get_seasons},
    {"GET", "friends", TokenUse::Required, get_friends},
    {"POST", "friends", TokenUse::Required, add_friend},
    {"POST", "friends/{}/accept", TokenUse::Required, accept_friend},
    {"DELETE", "friends/{}", TokenUse::Required, remove_friend},
    {"GET", "crates", TokenUse::Required, get_crates},
    {"POST", "crates/{}/open", TokenUse::Required, open_crate},
    {"GET", "shop", TokenUse::Required, get_shop},
    {"POST", "shop/buy", TokenUse::Required, shop_buy},
    {"POST", "shop/equip", TokenUse::Required, shop_equip},
    {"POST", "shop/exchange", TokenUse::Required, shop_exchange},
    {"POST", "shop/gift", TokenUse::Required, shop_gift},
    {"GET", "clan", TokenUse::Required, get_my_clan},
    {"POST", "clan", TokenUse::Required, create_clan},
    {"PATCH", "clan", TokenUse::Required, set_clan_open},
    {"GET", "clan/search", TokenUse::Required, search_clans},
    {"POST", "clan/leave", TokenUse::Required, leave_my_clan},
    {"POST", "clan/{}/join", TokenUse::Required, join_clan},
    {"DELETE", "clan/requests/{}", TokenUse::Required, cancel_clan_request},
    {"POST", "clan/members/{}/accept", TokenUse::Required, accept_clan_member},
    {"DELETE", "clan/members/{}", TokenUse::Required, remove_clan_member},
    {"GET", "trophy-road", TokenUse::Required, get_trophy_road},
    {"POST", "trophy-road/claim", TokenUse::Required, claim_trophy},
    {"GET", "levels", TokenUse::IfPresent, get_levels},
    {"GET", "levels/{}", TokenUse::IfPresent, get_level},
    {"GET", "me/levels", TokenUse::Required, get_my_levels},
    {"POST", "levels/{}/play", TokenUse::Required, post_level_play},
    {"POST", "levels", TokenUse::Required, post_level},
    {"PUT", "levels/{}", TokenUse::Required, put_level},
    {"DELETE", "levels/{}", TokenUse::Required, delete_level_route},
    {"POST", "levels/{}/report", TokenUse::Required, post_level_report},
    {"POST", "levels/{}/vote", TokenUse::Required, post_level_vote},
    {"GET", "pass", TokenUse::Required, get_pass},
    {"POST", "pass/buy", TokenUse::Required, pass_buy},
    {"GET", "ads", TokenUse::Required, get_ads},
    {"POST", "ads/reward", TokenUse::Required, ads_reward},
    {"POST", "campaign/claim", TokenUse::Required, campaign_claim},
};

std::vector<std::string_view> split_path(std::string_view path) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at <= path.size()) {
        const std::size_t slash = path.find('/', at);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        out.push_back(path.substr(at, end - at));
        if (slash == std::string_view::npos) break;
        at = slash + 1;
    }
    return out;
}

// The route and its decoded parameters; none when no route matches.
const Route* match(const std::string& method, const std::vector<std::string_view>& segments,
                   std::vector<std::string>& params) {
    for (const Route& r : kRoutes) {
        if (method != r.method) continue;
        const auto pattern = split_path(r.pattern);
        if (segments.size() != pattern.size()) continue;
        std::vector<std::string> found;
        bool ok = true;
        std::size_t i = 0;
        for (std::string_view want : pattern) {
            const std::string_view seg = segments[i++];
            if (want == "{}") {
                auto decoded = percent_decode(seg, false);
                if (!decoded || decoded->empty()) fail(400, Refused::BadRequest);
                found.push_back(std::move(*decoded));
            } else if (seg != want) {
                ok = false;
                break;
            }
        }
        if (!ok) continue;
        params = std::move(found);
        return &r;
    }
    return nullptr;
}

std::map<std::string, std::string> parse_query(std::string_view target) {
    std::map<std::string, std::string> out;
    const auto q = target.find('?');
    if (q == std::string_view::npos) return out;
    std::string_view rest = target.substr(q + 1);
    while (!rest.empty()) {
        const auto amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        rest = amp == std::string_view::npos ? std::string_view{} : rest.substr(amp + 1);
        if (pair.empty()) continue;
        const auto eq = pair.find('=');
        auto key = percent_decode(pair.substr(0, eq), true);
        auto value = percent_decode(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1), true);
        if (!key || !value) fail(400, Refused::BadRequest);
        out.emplace(std::move(*key), std::move(*value));
    }
    return out;
}

// The bearer token of the request, if it carries one; a malformed
// Authorization header counts as a token that signs nobody in.
std::optional<std::string> bearer(const peer::HttpRequest& r) {
    auto h = r.header("Authorization");
    if (!h) return std::nullopt;
    constexpr std::string_view kBearer = "Bearer ";
    if (!h->starts_with(kBearer)) return std::string();
    return h->substr(kBearer.size());
}

void check_token(Call& c, TokenUse use) {
    if (use == TokenUse::Never) return;
    auto token = bearer(c.http);
    if (!token) {
        if (use == TokenUse::Required) fail(401, Refused::Unauthorized);
        return;
    }
    const std::string hash = secret_hash(*token);
    auto account = c.store.token_account(hash, c.now);
    if (!account) fail(401, Refused::Unauthorized);
    auto row = c.store.account(*account);
    if (!row) fail(401, Refused::Unauthorized);
    if (row->banned_until && *row->banned_until > c.now) fail(403, {.error = Refused::Banned, .until = *row->banned_until});
    c.account = account;
    c.token_hash = hash;
}

std::string html_page(std::uint16_t status) {
    return "<!DOCTYPE html>\n<html><head><title>" + std::to_string(status) +
           "</title></head><body><h1>Serviço indisponível</h1><p>Tente mais tarde.</p></body></html>\n";
}

// The faults whose prefix the path starts with, applied to the answer.
peer::HttpReply apply_faults(const std::vector<FaultRule>& faults, const std::string& path, peer::HttpReply reply) {
    for (const FaultRule& rule : faults) {
        if (!path.starts_with(rule.path_prefix)) continue;
        const Fault& f = rule.fault;
        switch (f.kind) {
            case FaultKind::Slow:
                reply.delay += std::chrono::milliseconds(f.value);
                break;
            case FaultKind::Status:
                reply.status = static_cast<std::uint16_t>(f.value ? f.value : 503);
                reply.headers = {{"Content-Type", "text/html; charset=utf-8"}};
                reply.body = html_page(reply.status);
                break;
            case FaultKind::Malformed:
                if (reply.body.size() < 2) reply.body = R"({"error":"internal"})";
                reply.status = 200;
                reply.body.resize(reply.body.size() / 2);
                reply.headers = {{"Content-Type", "application/json"}};
                break;
            case FaultKind::Oversized: {
                const std::size_t bytes = std::size_t{f.value ? f.value : 1} << 20;
                reply.status = 200;
                reply.headers = {{"Content-Type", "application/json"}};
                reply.body = "{\"pad\":\"";
                reply.body.append(bytes > 12 ? bytes - 10 : 0, 'x');
                reply.body += "\"}";
                break;
            }
            case FaultKind::ExpiredToken:
                break;  // applied to the store when set
            case FaultKind::Closed:
                reply.drop = true;
                break;
            case FaultKind::Refuse:
                break;  // before the handler
        }
    }
    return reply;
}

// A refusal a fault asks for, by a code the program reads: the command line
// takes no other, and one set in code that names none is a fault of the test.
[[noreturn]] void fail_by_fault(const Fault& fault) {
    if (const auto code = protocol::api_error_code(fault.code)) fail(409, *code);
    log::warn("serviço web: a falha refuse nomeia um código que não existe: {}", fault.code);
    fail(500, Refused::Internal);
}

// A signed-in account's requests may be refused now and then; refused again
// and again (a client retrying what will never pass, or probing), the
// account waits a time that doubles, up to five minutes.
constexpr peer::GuessRule kRefusalRule{20.0, 1.0 / 3.0, 2.0, 300.0};

// Refusals are the client's own doing: 4xx, but not a token that signs
// nobody in (no account to count them against). A refused publication
// counts as any other: a player mending a form is refused often too.
void count_refusal(WebService::Impl& s, std::int64_t account, std::uint16_t status, std::int64_t now) {
    const auto it = s.refusals.find(account);
    if (status < 400 || status >= 500 || status == 401) {
        // A budget whole again has nothing to remember.
        if (it != s.refusals.end() && peer::guess_forgiven(it->second, double(now), kRefusalRule))
            s.refusals.erase(it);
        return;
    }
    peer::GuessBudget& b = it != s.refusals.end() ? it->second : s.refusals[account] = {kRefusalRule.burst};
    if (peer::guess_failed(b, double(now), kRefusalRule))
        log::warn("serviço web: conta {} com pedidos recusados demais; esperando {:.0f} s", account,
                  b.held_until - double(now));
}

}  // namespace

peer::HttpReply error_reply(const ApiFail& f) {
    if (!f.written.empty()) return body_reply(f.status, f.written);
    return answer(f.error, f.status);
}

peer::HttpReply body_reply(std::uint16_t status, std::string body) {
    peer::HttpReply r;
    r.status = status;
    r.headers = {{"Content-Type", "application/json"}};
    r.body = std::move(body);
    return r;
}

peer::HttpReply no_content() {
    peer::HttpReply r;
    r.status = 204;
    return r;
}

peer::HttpReply WebService::handle(const peer::HttpRequest& request) {
    const auto started = std::chrono::steady_clock::now();
    std::unique_lock lock(impl_->mutex);
    Call call(*impl_, request, lock);
    call.now = impl_->now();
    peer::HttpReply reply;
    bool held_back = false;
    impl_->sweep(call.now);
    try {
        if (request.body_too_large || request.body.size() > kMaxBody) {
            // A level's body is most of its request: say which limit it broke.
            if (std::string_view(request.path).starts_with("/api/levels"))
                refuse_with_problem(413, "corpo_grande");
            fail(413, Refused::BadRequest);
        }
        std::string_view path = request.path;
        if (!path.starts_with(kApiPrefix)) fail(404, Refused::NotFound);
        const auto segments = split_path(path.substr(kApiPrefix.size()));
        const Route* route = match(request.method, segments, call.params);
        if (!route) fail(404, Refused::NotFound);
        call.query = parse_query(request.target);
        check_token(call, route->token);
        if (auto it = call.account ? impl_->refusals.find(*call.account) : impl_->refusals.end();
            it != impl_->refusals.end() && !peer::guess_allowed(it->second, double(call.now), kRefusalRule)) {
            held_back = true;
            const auto wait = std::int64_t(std::ceil(it->second.held_until)) - call.now;
            fail(429, {.error = Refused::RateLimited, .retry_after = wait_secs(wait)});
        }
        for (const FaultRule& rule : impl_->faults)
            if (rule.fault.kind == FaultKind::Refuse && request.path.starts_with(rule.path_prefix))
                fail_by_fault(rule.fault);
        reply = route->handler(call);
    } catch (const ApiFail& f) {
        reply = error_reply(f);
    } catch (const std::exception& e) {
        // The store's message names the statement, never a bound value.
        log::error("serviço web: {} {}: {}", request.method, request.path, e.what());
        reply = error_reply(ApiFail{500, {Refused::Internal}});
    }
    if (call.account && !held_back) count_refusal(*impl_, *call.account, reply.status, call.now);
    reply = apply_faults(impl_->faults, request.path, std::move(reply));
    if (impl_->options.log_requests) {
        const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        log::info("{} {} {} {:.1f} ms{}", request.method, request.path, reply.drop ? 0 : reply.status, ms,
                  reply.drop ? " (cortado)" : "");
    }
    // Outside the lock: a game server asks the service about accounts under
    // a lock of its own, and a sink that is called may call the service back.
    // What the request did stands even when its answer is lost on the way.
    const std::vector<std::int64_t> signed_out = std::move(call.signed_out);
    const auto hook = impl_->on_signed_out;
    lock.unlock();
    if (hook)
        for (std::int64_t account : signed_out) hook(account);
    if (!call.notices.empty() && reply.status < 300) {
        std::lock_guard notice_lock(impl_->notice_mutex);
        for (const auto& [id, sink] : impl_->notice_sinks)
            for (const auto& [to, notice] : call.notices) sink(to, notice);
    }
    return reply;
}

void WebService::on_signed_out_everywhere(std::function<void(std::int64_t)> hook) {
    std::lock_guard lock(impl_->mutex);
    impl_->on_signed_out = std::move(hook);
}

}  // namespace kestrova::webservice
