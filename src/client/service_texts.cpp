#include "client/service_texts.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <variant>

#include "client/text_rules.hpp"
#include "core/game/rules.hpp"

namespace kestrova::client {
namespace {

// By ApiErrorCode, in its order; the codes whose texts carry a value are
// worded below and keep an empty row here.
constexpr std::array<Tri, 43> kCodeTexts{{
    {"Esse apelido já está em uso", "That nickname is already taken", "Ese apodo ya está en uso"},
    {"Apelido inválido: de 3 a 16 letras ou números", "Invalid nickname: 3 to 16 letters or numbers",
     "Apodo no válido: de 3 a 16 letras o números"},
    {},  // nick_cooldown
    {"E-mail inválido", "Invalid email", "Correo no válido"},
    {"Esse e-mail já é de outra conta", "That email belongs to another account", "Ese correo ya es de otra cuenta"},
    {"Código incorreto", "Wrong code", "Código incorrecto"},
    {"Código vencido ou esgotado: peça outro", "Code expired or used up: ask for a new one",
     "Código vencido o agotado: pide otro"},
    {"O cadastro venceu: entre de novo", "The sign-up expired: sign in again", "El registro venció: entra de nuevo"},
    {},  // rate_limited
    {},  // banned
    {"Sua sessão expirou: entre de novo", "Your session expired: sign in again", "Tu sesión expiró: entra de nuevo"},
    {"Não encontrado", "Not found", "No encontrado"},
    {"Pedido inválido", "Invalid request", "Solicitud no válida"},
    {"Este servidor está sem contas", "This server has no accounts", "Este servidor no tiene cuentas"},
    {"Erro no servidor: tente de novo", "Server error: try again", "Error del servidor: inténtalo de nuevo"},
    {"Limite de amigos ou de pedidos atingido (o seu ou o da outra pessoa)",
     "Friend or request limit reached (yours or theirs)",
     "Límite de amigos o de solicitudes alcanzado (el tuyo o el de la otra persona)"},
    {"Vocês já são amigos", "You are already friends", "Ya son amigos"},
    {"Esse é o seu próprio apelido", "That is your own nickname", "Ese es tu propio apodo"},
    {"Moedas insuficientes", "Not enough coins", "Monedas insuficientes"},
    {"Esse visual não está à venda", "That look isn't for sale", "Ese aspecto no está a la venta"},
    {"Você ainda não tem esse visual", "You don't own that look yet", "Aún no tienes ese aspecto"},
    {"Diamantes insuficientes", "Not enough diamonds", "Diamantes insuficientes"},
    {"O preço mudou: confira de novo", "The price changed: check it again", "El precio cambió: revísalo de nuevo"},
    {"Esta temporada não tem passe", "This season has no pass", "Esta temporada no tiene pase"},
    {"Presentes ficam liberados 14 dias depois da sua primeira compra de diamantes",
     "Gifts unlock 14 days after your first diamond purchase",
     "Los regalos se habilitan 14 días después de tu primera compra de diamantes"},
    {"Você já deu os 5 presentes desta semana", "You already gave this week's 5 gifts",
     "Ya diste los 5 regalos de esta semana"},
    {"A amizade precisa ter 7 dias para receber presente", "The friendship must be 7 days old to receive a gift",
     "La amistad debe tener 7 días para recibir un regalo"},
    {"Seu amigo já tem esse item", "Your friend already has that item", "Tu amigo ya tiene ese objeto"},
    {"Ano de nascimento inválido", "Invalid birth year", "Año de nacimiento no válido"},
    {"Informe seu ano de nascimento na conta", "Enter your birth year on the account page",
     "Indica tu año de nacimiento en la cuenta"},
    {"Esse nome de clã já existe", "That clan name is taken", "Ese nombre de clan ya existe"},
    {"Nome de clã inválido: de 3 a 20 letras ou números", "Invalid clan name: 3 to 20 letters or numbers",
     "Nombre de clan no válido: de 3 a 20 letras o números"},
    {"Você já está num clã", "You're already in a clan", "Ya estás en un clan"},
    {"Espere 24 horas depois de sair de um clã (ou de criar um)", "Wait 24 hours after leaving a clan (or creating one)",
     "Espera 24 horas después de salir de un clan (o de crear uno)"},
    {"O clã está cheio", "The clan is full", "El clan está lleno"},
    {"Pedidos demais em aberto: espere uma resposta", "Too many open requests: wait for an answer",
     "Demasiados pedidos abiertos: espera una respuesta"},
    {"Só o dono do clã faz isso", "Only the clan owner can do that", "Solo el dueño del clan puede hacerlo"},
    {"Você ainda não alcançou este marco de troféus", "You haven't reached this trophy milestone yet",
     "Aún no alcanzaste este hito de trofeos"},
    {"Esta raça ainda está bloqueada (desbloqueie na Trilha ou Campanha)",
     "This race is still locked (unlock on Trophy Road or Campaign)",
     "Esta raza aún está bloqueada (desbloquéala en la Senda o Campaña)"},
    // A level's refusals, worded as the level screens word them.
    {"Este mapa não é seu.", "This map isn't yours.", "Este mapa no es tuyo."},
    {"Este mapa está em revisão: não dá para despublicar agora.",
     "This map is under review: it can't be unpublished right now.",
     "Este mapa está en revisión: no se puede despublicar ahora."},
    {"Motivo inválido.", "Invalid reason.", "Motivo inválido."},
    {"Você já denunciou este mapa.", "You already reported this map.", "Ya denunciaste este mapa."},
}};
static_assert(static_cast<std::size_t>(api::ApiErrorCode::AlreadyReported) + 1 == kCodeTexts.size());

std::string with(Lang lang, Tri form, const std::string& value) {
    return fmt::format(fmt::runtime(form.pick(lang)), value);
}

std::string service_text(Lang lang, const api::ApiError& e) {
    using C = api::ApiErrorCode;
    switch (e.error) {
        case C::NickCooldown:
            return with(lang,
                        {"Você só pode trocar o apelido de novo em {}", "You can only change your nickname again in {}",
                         "Solo puedes cambiar el apodo de nuevo en {}"},
                        duration_text(lang, e.retry_after.value_or(0)));
        case C::RateLimited:
            return with(lang,
                        {"Muitas tentativas. Tente de novo em {}", "Too many attempts. Try again in {}",
                         "Demasiados intentos. Prueba de nuevo en {}"},
                        duration_text(lang, e.retry_after.value_or(60)));
        case C::CodeInvalid:
            if (e.attempts_left)
                return with(lang,
                            {"Código incorreto. Tentativas restantes: {}", "Wrong code. Attempts left: {}",
                             "Código incorrecto. Intentos restantes: {}"},
                            std::to_string(*e.attempts_left));
            break;
        case C::Banned:
            return account_suspended_text(lang, e.until);
        default:
            break;
    }
    return std::string(kCodeTexts[static_cast<std::size_t>(e.error)].pick(lang));
}

std::string unexpected_text(Lang lang, std::uint16_t status) {
    return with(lang,
                {"Resposta inesperada do servidor ({})", "Unexpected server response ({})",
                 "Respuesta inesperada del servidor ({})"},
                std::to_string(status));
}

}  // namespace

std::string api_error_text(Lang lang, const api::ApiFailure& failure) {
    namespace f = api::failure;
    if (std::holds_alternative<f::Network>(failure))
        return std::string(
            Tri{"Sem conexão com o servidor", "Cannot reach the server", "Sin conexión con el servidor"}.pick(lang));
    if (const auto* http = std::get_if<f::Http>(&failure)) return unexpected_text(lang, http->status);
    if (const auto* problems = std::get_if<f::Problems>(&failure)) return unexpected_text(lang, problems->status);
    return service_text(lang, std::get<f::Service>(failure).error);
}

std::string duration_text(Lang lang, std::uint32_t secs) {
    const auto up = [secs](std::uint32_t unit) { return (std::uint64_t{secs} + unit - 1) / unit; };
    if (secs < 60) return fmt::format("{} s", secs);
    if (secs < 3600) return fmt::format("{} min", up(60));
    if (secs < 86400) return fmt::format("{} h", up(3600));
    const std::uint64_t days = up(86400);
    const Tri word = days == 1 ? Tri{"dia", "day", "día"} : Tri{"dias", "days", "días"};
    return fmt::format("{} {}", days, word.pick(lang));
}

std::string account_suspended_text(Lang lang, std::optional<std::int64_t> until) {
    if (!until) return std::string(Tri{"Conta suspensa", "Account suspended", "Cuenta suspendida"}.pick(lang));
    return with(lang, {"Conta suspensa até {}", "Account suspended until {}", "Cuenta suspendida hasta {}"},
                format_date(lang == Lang::En, *until));
}

LeaguePlace league_of_points(std::int32_t points) {
    const std::int32_t p = std::max(points, 0);
    const auto league = static_cast<std::uint8_t>(std::min<std::int32_t>(p / kLeaguePoints, kTopLeague));
    if (league == kTopLeague) return {league, 0};
    return {league, static_cast<std::uint8_t>((p - kLeaguePoints * league) / kDivisionPoints + 1)};
}

std::string league_label(Lang lang, std::int32_t points) {
    const LeaguePlace place = league_of_points(points);
    return league_tier_label(lang, place.league, place.division);
}

std::string league_tier_label(Lang lang, std::uint8_t tier, std::uint8_t division) {
    constexpr std::array<Tri, 7> names{{
        {"Cascalho", "Gravel", "Grava"},
        {"Cobre", "Copper", "Cobre"},
        {"Ferro", "Iron", "Hierro"},
        {"Prata", "Silver", "Plata"},
        {"Ouro", "Gold", "Oro"},
        {"Diamante", "Diamond", "Diamante"},
        {"Diamante Negro", "Black Diamond", "Diamante Negro"},
    }};
    constexpr std::array<const char*, 3> numerals{"I", "II", "III"};
    std::string label(names[std::min<std::size_t>(tier, names.size() - 1)].pick(lang));
    if (division >= 1 && division <= 3) {
        label += ' ';
        label += numerals[division - 1];
    }
    return label;
}

std::string rules_summary_text(Lang lang, core::Mode mode, const core::Rules& rules) {
    using core::Mode;
    std::string out;
    const auto part = [&out](std::string_view text) {
        if (!out.empty()) out += " · ";
        out += text;
    };
    if (mode == Mode::Classic) {
        const Tri word = rules.wins_to_match == 1 ? Tri{"vitória", "win", "victoria"}
                                                  : Tri{"vitórias", "wins", "victorias"};
        part(fmt::format("{} {}", rules.wins_to_match, word.pick(lang)));
    }
    if (mode != Mode::BattleRoyale) part(fmt::format("{}:{:02}", rules.time_secs / 60, rules.time_secs % 60));
    if (mode != Mode::Classic && mode != Mode::BattleRoyale)
        part(with(lang, {"volta em {} s", "back in {} s", "vuelve en {} s"}, std::to_string(rules.respawn_secs)));
    constexpr std::array<Tri, 4> levels{{
        {"nenhum", "none", "ninguno"},
        {"poucos", "few", "pocos"},
        {"normal", "normal", "normal"},
        {"muitos", "many", "muchos"},
    }};
    const auto level = std::min<std::size_t>(static_cast<std::size_t>(rules.items), levels.size() - 1);
    part(fmt::format("{} {}", Tri{"Itens", "Items", "Objetos"}.pick(lang), levels[level].pick(lang)));
    if (rules.arsenal) part("arsenal");
    return out;
}

}  // namespace kestrova::client
