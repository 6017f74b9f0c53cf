/*
 * Turns one game event into one coloured sentence for the feed. feed_line picks the handler by the
 * event's type; died, downed and rescued then work out who acted on whom and choose between deed,
 * for one player acting on another, and about, for a player alone. Those two hold the grammar of
 * the three languages, with the second-person forms for the local player. Nothing is kept between
 * calls except the constant verb tables.
 */
#include "client/hud/br_feed.hpp"

#include "client/hud/hud.hpp"
#include "client/records/match.hpp"
#include "client/session/player_names.hpp"

namespace kestrova::client::br_hud {
namespace {

using core::DeathCauseKind;

// The object of a sentence about someone else's deed: the local player is
// "você" or "you" rather than their name.
std::string object_name(const session::Match& match, Lang lang, std::size_t slot) {
    // Spanish has no branch here because deed deals with a local object itself, with "te", before
    // it would call this.
    if (is_local_slot(match, slot)) {
        if (lang == Lang::Pt) return "você";
        if (lang == Lang::En) return "you";
    }
    return session::player_display_name(match, lang, slot);
}

// "{actor} <pt> {object}" and its English form, and the Spanish one that
// turns into "{actor} te ..." for the local player.
std::string deed(const session::Match& match, Lang lang, std::size_t actor, std::size_t object,
                 const Names& verb, const std::string& es_to_you) {
    const std::string who = session::player_display_name(match, lang, actor);
    // The Spanish verbs in the tables end in the "a" that goes before a person's name and cannot
    // follow "te". So es_to_you is a separate form: "voló a" before a name, but "te voló".
    if (lang == Lang::Es && is_local_slot(match, object)) return who + " te " + es_to_you;
    return who + " " + pick(verb, lang) + " " + object_name(match, lang, object);
}

// A sentence about the player alone: Portuguese always names them; English
// and Spanish have a fixed form for the local player.
std::string about(const session::Match& match, Lang lang, std::size_t slot, const std::string& pt,
                  const std::string& en, const std::string& en_you, const std::string& es,
                  const std::string& es_you) {
    const bool local = is_local_slot(match, slot);
    const std::string name = session::player_display_name(match, lang, slot);
    switch (lang) {
        case Lang::Pt:
            return name + " " + pt;
        case Lang::En:
            // An empty en_you or es_you means there is no fixed form, and the sentence falls back
            // to the name with the third-person words. died relies on this for gas and quitting in
            // English.
            return local && !en_you.empty() ? en_you : name + " " + en;
        case Lang::Es:
            return local && !es_you.empty() ? es_you : name + " " + es;
    }
    return name;
}

FeedLine died(const session::Match& match, const core::ev::PlayerDied& e, Lang lang) {
    const std::size_t victim = e.player;
    const bool blast = e.cause.kind == DeathCauseKind::Flame || e.cause.kind == DeathCauseKind::Collapse;
    // The owner is looked at only for a blast, so a death by gas, quitting or crushing is gold
    // only for a local victim.
    const bool gold = is_local_slot(match, victim) || (blast && is_local_slot(match, e.cause.owner));
    std::string text;
    // An owner equal to the victim is the player's own blast and goes to the next branch; here it
    // would name the same player twice.
    if (blast && e.cause.owner != victim) {
        static const Names kBlewUp{"explodiu", "blew up", "voló a"};
        text = deed(match, lang, e.cause.owner, victim, kBlewUp, "voló");
    } else if (blast) {
        text = about(match, lang, victim, "se explodiu", "blew themself up", "You blew yourself up", "se voló",
                     "Te volaste");
    } else if (e.cause.kind == DeathCauseKind::Gas) {
        text = about(match, lang, victim, "sufocou no gás", "choked on the gas", "", "se asfixió en el gas",
                     "Te asfixiaste en el gas");
    } else if (e.cause.kind == DeathCauseKind::Quit) {
        text = about(match, lang, victim, "abandonou", "quit", "", "abandonó", "Abandonaste");
    } else {
        // Every cause not tested above ends here, so a new DeathCauseKind reads as crushed until
        // it gets a branch.
        text = about(match, lang, victim, "foi esmagado", "was crushed", "You were crushed", "fue aplastado",
                     "Fuiste aplastado");
    }
    return {std::move(text), gold ? kHighlightGold : kWhiteRow};
}

FeedLine downed(const session::Match& match, const core::ev::PlayerDowned& e, Lang lang) {
    const std::size_t who = e.player;
    // e.by may be empty, so it is tested before it is read, here and in the branches below.
    const bool gold = is_local_slot(match, who) || (e.by && is_local_slot(match, *e.by));
    std::string text;
    if (e.by && *e.by != who) {
        static const Names kDowned{"derrubou", "downed", "derribó a"};
        text = deed(match, lang, *e.by, who, kDowned, "derribó");
    } else if (e.by) {
        text = about(match, lang, who, "caiu com a própria dinamite", "went down from their own dynamite",
                     "You went down from your own dynamite", "cayó con su propia dinamita",
                     "Caíste con tu propia dinamita");
    } else {
        text = about(match, lang, who, "caiu no gás", "went down in the gas", "You went down in the gas",
                     "cayó en el gas", "Caíste en el gas");
    }
    return {std::move(text), gold ? kHighlightGold : kWhiteRow};
}

FeedLine rescued(const session::Match& match, const core::ev::PlayerRescued& e, Lang lang) {
    static const Names kRescued{"resgatou", "rescued", "rescató a"};
    const bool local = is_local_slot(match, e.player) || is_local_slot(match, e.by);
    // A rescue is green either way; the stronger green marks one where the local player is the
    // rescuer or the rescued.
    return {deed(match, lang, e.by, e.player, kRescued, "rescató"), local ? kRescueGreen : kPaleRescueGreen};
}

}  // namespace

std::optional<FeedLine> feed_line(const session::Match& match, const core::GameEvent& event, Lang lang) {
    if (const auto* e = std::get_if<core::ev::PlayerDied>(&event)) return died(match, *e, lang);
    if (const auto* e = std::get_if<core::ev::PlayerDowned>(&event)) return downed(match, *e, lang);
    if (const auto* e = std::get_if<core::ev::PlayerRescued>(&event)) return rescued(match, *e, lang);
    // update_death_feed skips an event that gives no line. A new kind of row needs its own get_if
    // above.
    return std::nullopt;
}

}  // namespace kestrova::client::br_hud
