#include "client/menu/row_text.hpp"

#include <fmt/format.h>

#include "client/menu/account_rows.hpp"
#include "client/menu/formatters.hpp"
#include "client/online/online_menu.hpp"
#include "client/menu/rules_store.hpp"
#include "client/menu/sound_names.hpp"
#include "client/menu/truncate.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "core/maps/modes.hpp"

namespace kestrova::client::menu {

namespace {

constexpr std::string_view kEmDash = "—";
constexpr std::string_view kEllipsis = "…";
constexpr std::size_t kFieldChars = 26;

MenuRowText label(std::string_view text) { return MenuRowText{std::string(text), std::nullopt}; }
MenuRowText label(const Tri& tri, Lang lang) { return label(tri.pick(lang)); }
MenuRowText with_value(std::string_view l, std::string v) {
    return MenuRowText{std::string(l), std::move(v)};
}

std::string percent(std::uint8_t level) { return fmt::format("{}%", unsigned(level) * 10); }

std::string_view team_size_text(Lang lang, std::uint8_t size) {
    return hint_text(lang, size <= 1 ? HintText::Solo : size <= 3 ? HintText::Duos : HintText::Squads);
}

core::MapChoice setup_pick(const session::LocalSetup& setup) {
    const auto it = setup.maps.find(setup.mode);
    return it == setup.maps.end() ? core::MapChoice{core::map_choice::Fixed{}} : it->second;
}

const Tri kRestore{"Restaurar padrão", "Restore defaults", "Restaurar valores"};
const Tri kStart{"Começar", "Start", "Empezar"};

}  // namespace

MenuRowText labelled_row_text(Lang lang, MenuText key, std::string_view value) {
    return with_value(menu_text(lang, key), std::string(value));
}
MenuRowText plain_row_text(std::string_view text) { return label(text); }
MenuRowText account_plain_row_text(Lang lang, AccountText key) { return label(account_text(lang, key)); }

std::string field_value_text(const TextEdit* edit, const online_menu::OnlineUi* online,
                             text_input::TextField field, const settings::Settings& settings, MenuPage) {
    if (edit && edit->field == field) return truncate_chars(edit->buffer, kFieldChars, true);
    using F = text_input::TextField;
    std::string_view stored;
    switch (field) {
        case F::PlayerName:
            stored = settings.player_name;
            break;
        case F::RoomCode:
            stored = online ? std::string_view(online->room_code) : std::string_view();
            break;
        case F::ServerAddress:
            stored = settings.server_url;
            break;
        // The other fields keep their text in the online menus' state, which
        // the text-entry module reads for them.
        default:
            break;
    }
    if (stored.empty()) return std::string(kEmDash);
    return truncate_chars(stored, kFieldChars, false);
}

MenuRowText account_field_row_text(Lang lang, AccountText key, text_input::TextField field,
                                   const TextEdit* edit, const online_menu::OnlineUi* online,
                                   const settings::Settings& settings, MenuPage page) {
    return with_value(account_text(lang, key), field_value_text(edit, online, field, settings, page));
}

std::string round_time_text(std::uint16_t secs) { return fmt::format("{}:{:02}", secs / 60, secs % 60); }

MenuRowText menu_row_text(const MenuEntry& e, const settings::Settings& s, const session::LocalSetup& setup,
                          const std::optional<BindCapture>& capture, const PageContext& c, MenuPage page,
                          std::uint64_t) {
    using K = EntryKind;
    using F = text_input::TextField;
    const Lang lang = s.lang;
    const TextEdit* edit = c.edit;
    const auto yn = [&](bool v) { return std::string(yes_no(lang, v)); };
    const auto rules = [&] { return rules_in_view(setup); };
    switch (e.kind) {
        case K::Play:
            return label({"Jogar", "Play", "Jugar"}, lang);
        case K::Campaign:
            return label({"Campanha", "Campaign", "Campaña"}, lang);
        case K::WithFriends:
            return label({"Com amigos", "With friends", "Con amigos"}, lang);
        case K::NameField:
            return with_value(menu_text(lang, MenuText::YourName), field_value_text(edit, c.online, F::PlayerName, s, page));
        case K::SignIn:
            return label({"Entrar", "Sign in", "Entrar"}, lang);
        case K::Ranked: {
            MenuRowText r = label({"Ranqueada", "Ranked", "Clasificatoria"}, lang);
            if (!c.signed_in) r.value = std::string(account_text(lang, AccountText::SignInForRanked));
            return r;
        }
        case K::Leaderboard:
            return label({"Ranking", "Leaderboard", "Ranking"}, lang);
        case K::Friends:
            return label({"Amigos", "Friends", "Amigos"}, lang);
        case K::Account: {
            // The loaded account's nickname, else the one the game server knows.
            const std::string* nick = nullptr;
            if (c.online && c.online->account)
                nick = &c.online->account->nick;
            else if (c.net && c.net->account)
                nick = &c.net->account->nick;
            std::string v = nick ? truncate_chars(*nick, kFieldChars, false) : std::string(kEllipsis);
            return with_value(Tri{"Conta", "Account", "Cuenta"}.pick(lang), std::move(v));
        }
        case K::CreateRoom:
            return label({"Criar sala", "Create room", "Crear sala"}, lang);
        case K::CodeField:
            return with_value(menu_text(lang, MenuText::JoinWithCode), field_value_text(edit, c.online, F::RoomCode, s, page));
        case K::ServerField:
            return with_value(menu_text(lang, MenuText::Server),
                              field_value_text(edit, c.online, F::ServerAddress, s, page));
        // The room rows read what the room view holds; outside a room they
        // show the neutral values.
        case K::RoomMode: {
            const std::uint8_t mode = c.net && c.net->room ? static_cast<std::uint8_t>(c.net->room->settings.mode) : 0;
            return with_value(menu_text(lang, MenuText::Mode), std::string(mode_name(lang, mode)));
        }
        case K::RoomMap:
            return with_value(menu_text(lang, MenuText::Map), std::string(arena_name(lang, setup_pick(setup))));
        case K::RoomBots:
            return with_value(menu_text(lang, MenuText::BotsInEmptySlots), yn(!(c.net && c.net->room) || c.net->room->settings.bots));
        case K::RoomSlots:
            return with_value(menu_text(lang, MenuText::Slots), "32");
        case K::RoomTeams:
            return with_value(hint_text(lang, HintText::Teams), std::string(team_size_text(lang, 1)));
        case K::RoomTeam:
            return with_value(Tri{"Seu time", "Your team", "Tu equipo"}.pick(lang), "1");
        case K::ShareInvite:
            return label(hint_text(lang, HintText::ShareInvitation));
        case K::TeamSearch:
            return label(hint_text(lang, HintText::FindRankedMatch));
        case K::Ready:
            return with_value(menu_text(lang, MenuText::Ready), yn(false));
        case K::StartRoom:
            return label(kStart, lang);
        case K::LeaveRoom:
            return label({"Sair da sala", "Leave room", "Salir de la sala"}, lang);
        case K::InviteFriends:
            return label({"Convidar amigos", "Invite friends", "Invitar amigos"}, lang);
        case K::AccountRow:
            if (auto text = account_rows_text(e, lang, c)) return *text;
            return label("");
        // Clan, friends and shop rows are worded by their own modules.
        case K::ClanRow:
        case K::MemberRow:
        case K::ShopRow:
            return label("");
        case K::Shop:
            return label({"Loja", "Shop", "Tienda"}, lang);
        case K::TrophyRoad:
            return label({"Trilha de Troféus", "Trophy Road", "Senda de Trofeos"}, lang);
        case K::Clan:
            return label({"Clã", "Clan", "Clan"}, lang);
        case K::Race: {
            static constexpr Tri kRaces[] = {{"Mineiro", "Sapper", "Minero"},
                                             {"Goblin", "Goblin", "Goblin"},
                                             {"Anão", "Dwarf", "Enano"},
                                             {"Esqueleto", "Skeleton", "Esqueleto"}};
            const auto r = static_cast<std::size_t>(s.looks.race);
            return label(kRaces[r < 4 ? r : 0], lang);
        }
        case K::Crates:
            return label(fmt::format("Crates ({})", crate_count(c.online)));
        case K::Milestone:
            return label(fmt::format("Milestone #{}", e.number));
        case K::Maps:
            return label({"Mapas", "Maps", "Mapas"}, lang);
        case K::Mode:
            return with_value(menu_text(lang, MenuText::Mode),
                              std::string(mode_name(lang, static_cast<std::uint8_t>(setup.mode))));
        case K::MapChoice: {
            std::string v;
            if (setup.community) {
                v = Tri{"Comunidade...", "Community...", "Comunidad..."}.pick(lang);
            } else if (setup.mode == core::Mode::BattleRoyale) {
                const core::MapChoice pick = setup_pick(setup);
                const core::MapDef* map = core::choice_map(pick);
                v = map && core::map_supports_mode(*map, core::Mode::BattleRoyale)
                        ? std::string(arena_name(lang, pick))
                        : std::string(Tri{"Gerado", "Generated", "Generado"}.pick(lang));
            } else {
                v = arena_name(lang, setup_pick(setup));
            }
            return with_value(menu_text(lang, MenuText::Map), std::move(v));
        }
        case K::Humans:
            return with_value(menu_text(lang, MenuText::Players), std::to_string(setup.humans));
        case K::Bots:
            return with_value(menu_text(lang, MenuText::BotsCpu), std::to_string(setup.bots));
        case K::Slots: {
            const unsigned n =
                setup.mode == core::Mode::BattleRoyale ? session::br_player_count(setup) : rules().slots;
            return with_value(menu_text(lang, MenuText::Slots), std::to_string(n));
        }
        case K::Teams:
            return with_value(hint_text(lang, HintText::Teams), std::string(team_size_text(lang, rules().team_size)));
        case K::Rules:
            return label({"Regras", "Rules", "Reglas"}, lang);
        case K::BotLevel:
            return with_value(
                Tri{"Nível dos bots", "Bot level", "Nivel de los bots"}.pick(lang),
                std::string(hint_text(lang, nth(HintText::BotRookie, static_cast<int>(rules().bot_level) & 3))));
        case K::Start:
            return label(kStart, lang);
        case K::WinsToMatch:
            return with_value(menu_text(lang, MenuText::WinsToMatch), std::to_string(rules().wins_to_match));
        case K::RoundTime:
            return with_value(menu_text(lang, MenuText::Time), round_time_text(rules().time_secs));
        case K::SuddenDeath:
            return with_value(menu_text(lang, MenuText::SuddenDeath), yn(rules().sudden_death));
        case K::Respawn:
            return with_value(menu_text(lang, MenuText::RespawnAfter), fmt::format("{} s", rules().respawn_secs));
        case K::Items: {
            static constexpr Tri kAmounts[] = {{"nenhum", "none", "ninguno"},
                                               {"poucos", "few", "pocos"},
                                               {"normal", "normal", "normal"},
                                               {"muitos", "many", "muchos"}};
            return with_value(menu_text(lang, MenuText::Items),
                              std::string(kAmounts[static_cast<std::size_t>(rules().items) & 3].pick(lang)));
        }
        case K::WhichItems: {
            static constexpr Tri kPresets[] = {{"todos", "all", "todos"},
                                               {"clássicos", "classic", "clásicos"},
                                               {"personalizado", "custom", "personalizado"}};
            const std::uint8_t state = core::rules_items_state(rules(), setup.mode);
            return with_value(menu_text(lang, MenuText::WhichItems), std::string(kPresets[state < 3 ? state : 2].pick(lang)));
        }
        case K::PowerUp: {
            const core::Rules r = rules();
            const bool on = e.index == static_cast<std::uint8_t>(core::Item::Curse)
                                ? r.curses
                                : e.index < 32 && !((r.items_off.bits >> e.index) & 1u);
            return with_value(power_up_name(lang, static_cast<core::Item>(e.index)), yn(on));
        }
        case K::Arsenal:
            return with_value(menu_text(lang, MenuText::Arsenal), yn(rules().arsenal));
        case K::HideScore:
            return with_value(menu_text(lang, MenuText::HideScore), yn(rules().hide_score_at_end));
        case K::RestoreRules:
            return label(kRestore, lang);
        case K::Options:
            return label({"Opções", "Options", "Opciones"}, lang);
        case K::Quit:
            return label({"Sair", "Quit", "Salir"}, lang);
        case K::Section:
            return label(hint_text(lang, nth(HintText::SectionGame, e.index < 7 ? e.index : 0)));
        case K::Language:
            return with_value(menu_text(lang, MenuText::Language),
                              std::string(Tri{"Português", "English", "Español"}.pick(lang)));
        case K::MusicVolume:
            return with_value(menu_text(lang, MenuText::Music), percent(s.music_volume));
        case K::SfxVolume:
            return with_value(menu_text(lang, MenuText::SoundEffects), percent(s.sfx_volume));
        case K::Shake:
            return with_value(menu_text(lang, MenuText::ScreenShake), percent(s.shake));
        case K::Flashes:
            return with_value(menu_text(lang, MenuText::Flashes), yn(s.flashes));
        case K::Effects:
            return with_value(
                menu_text(lang, MenuText::VisualEffects),
                std::string(menu_text(lang, nth(MenuText::EffectsMinimal, static_cast<int>(s.effects) % 3))));
        case K::Taunts:
            return with_value(
                menu_text(lang, MenuText::OthersTaunts),
                std::string(menu_text(lang, nth(MenuText::TauntsAll, static_cast<int>(s.emotes_from) % 3))));
        case K::Resolution: {
            const auto res = s.resolution.value_or(settings::Resolution::High);
            return with_value(menu_text(lang, MenuText::Resolution),
                              std::string(menu_text(lang, nth(MenuText::ResolutionHigh, static_cast<int>(res) % 3))));
        }
        case K::Controls:
            return label({"Controles", "Controls", "Controles"}, lang);
        case K::PhoneControllers:
            return label({"Controles de celular", "Phone controllers", "Mandos móviles"}, lang);
        case K::UseAsController:
            return label({"Usar como controle", "Use as controller", "Usar como mando"}, lang);
        case K::SoundTest:
            return label({"Teste de som", "Sound test", "Prueba de sonido"}, lang);
        case K::PlayerControls:
            return label(
                fmt::format("{} ({})", player_label(lang, e.number + 1), slot_colour(lang, e.number)));
        case K::RestoreControls:
            return label(kRestore, lang);
        case K::PadSlot: {
            const auto& slot = s.players.at(e.number);
            return with_value(menu_text(lang, MenuText::Gamepad),
                              pad_slot_text(slot.gamepad.has_value(), slot.gamepad.value_or(0), lang));
        }
        case K::KeyBinding: {
            const auto& slot = s.players.at(e.number);
            const bool listening =
                capture && capture->device == 0 && capture->slot == e.number && capture->action == e.index;
            return with_value(action_name(lang, e.index), listening
                                                              ? std::string(kEllipsis)
                                                              : binding_label(lang, slot.keys.at(e.index)));
        }
        case K::PadBinding: {
            const auto& slot = s.players.at(e.number);
            const bool listening =
                capture && capture->device == 1 && capture->slot == e.number && capture->action == e.index;
            return with_value(pad_action_label(lang, e.index),
                              listening
                                  ? std::string(kEllipsis)
                                  : std::string(pad_button_name(pad_button_code(slot.pad.at(e.index)))));
        }
        case K::SoundItem:
            return label(sound_name(lang, e.number));
    }
    return label("");
}

}  // namespace kestrova::client::menu
