// kestrova_campaign: commands over campaign content.
//   toml-check RECORD FILE   reads FILE as RECORD and prints it key by key,
//                            or prints the reader's message and exits with 1.
//   info [--stages]          the loaded campaign: source, fingerprint, stage
//                            count, the root documents and each stage's build.
//   stage ID [--humans N]    one built stage and the grid it rolls.
//   play ID [--humans N] [--bots N] [--seed S] [--script FILE] [--steps N]
//                            plays the stage headless and prints each step's
//                            events and the outcome.
//   fight ID [--difficulty D] [--route R] [play's options]
//                            plays a boss arena headless (D: facil, normal,
//                            dificil) and tells each phase, hit, summon and
//                            rock of the boss, and the outcome. R, four
//                            letters a or b, names the branches taken at the
//                            depths 2 to 5 ("abab": 2a, 3b, 4a, 5b), which
//                            give the final boss its modules.
//   lint ID ... | --all      both passes of the level checker over the stages,
//                            and what the campaign's own documents are held
//                            to beyond them, one line per finding led by its
//                            document and line; 1 when there was any.
//   sim [--assume-stages] [--difficulty D] [--people N] [--steps N]
//                            walks a run over the graph, winning and losing
//                            nodes, and prints what the map and stories offer.
//   record ID [--humans N] [--seed S] [--difficulty D] [--route R] [--pilot] [--script FILE] [--out FILE]
//                            plays the stage headless (the script's inputs,
//                            then slot 0 played by the campaign's bot) and
//                            writes its tape as a challenge text.
//   replay FILE              replays a challenge text headless and decodes
//                            the replay's result word.
#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/campaign/moves/move_def.hpp"
#include "core/campaign/moves/move_print.hpp"
#include "core/campaign/read/arena_file.hpp"
#include "core/campaign/read/campaign_file.hpp"
#include "core/campaign/read/enemy_file.hpp"
#include "core/campaign/read/level_file.hpp"
#include "core/campaign/run/campaign_graph.hpp"
#include "fight_command.hpp"
#include "lint_command.hpp"
#include "play_command.hpp"
#include "record_command.hpp"
#include "replay_command.hpp"
#include "sim_command.hpp"
#include "store_commands.hpp"

namespace kc = kestrova::core;
using kestrova::core::print_move;

namespace {

using Lines = std::vector<std::string>;

// Quotes go round the text as it is, with no escaping. Being no template, this overload wins an
// exact match on std::string.
std::string show(const std::string& s) { return fmt::format("\"{}\"", s); }
// Wins over the integral template below for bool, which would otherwise print 1 or 0.
std::string show(bool b) { return b ? "true" : "false"; }
// Widening to long long makes narrow types print as numbers: a char holding 'A' comes out as 65,
// not as the letter.
template <typename T>
requires std::is_integral_v<T> std::string show(T v) { return fmt::format("{}", static_cast<long long>(v)); }
// Has its own overload because the cast to long long above would turn values from 2^63 up into
// negative numbers.
std::string show(std::uint64_t v) { return fmt::format("{}", v); }
// The order of these container overloads matters. Elements of std types bring no lookup into this
// namespace, so the inner show finds just the overloads declared up to this point: an array may
// hold numbers, strings or arrays, but not the vectors or optionals declared further down. An
// array of 1, 2, 3 prints as [1, 2, 3].
template <typename T, std::size_t N>
std::string show(const std::array<T, N>& a) {
    std::string out = "[";
    for (std::size_t i = 0; i < N; ++i) out += (i ? ", " : "") + show(a[i]);
    return out + "]";
}
// Written as a list of two, so a pair of 4 and 7 reads [4, 7], the same text an array of those two
// numbers gives.
template <typename A, typename B>
std::string show(const std::pair<A, B>& p) {
    return "[" + show(p.first) + ", " + show(p.second) + "]";
}
// An empty list still prints, as [], so its key stays visible in the output. Lists of pairs work
// because the pair overload stands above.
template <typename T>
std::string show(const std::vector<T>& list) {
    std::string out = "[";
    for (std::size_t i = 0; i < list.size(); ++i) out += (i ? ", " : "") + show(list[i]);
    return out + "]";
}
// The marker for an absent value has no quotes, which keeps it apart from a string holding the
// same word. Standing last, this overload can wrap any of the kinds above, such as an optional
// list.
template <typename T>
std::string show(const std::optional<T>& v) {
    return v ? show(*v) : "(nenhum)";
}

// The enum's number is the index into the table, with no bounds check: the table must follow the
// enum's order and the value must be below N. The result is a std::string, since show has no
// overload that takes a string_view.
template <std::size_t N, typename E>
std::string name(const std::array<std::string_view, N>& names, E value) {
    return std::string(names[static_cast<std::size_t>(value)]);
}

// Carries the output list and the prefix put before each key. The prefix is either empty or ends
// in a dot, so a key can be appended directly. The list is held by reference, so it must outlive
// every Printer made from it, and all nested Printers append to that one list in call order.
struct Printer {
    Lines& out;
    std::string path;
    // Can be const although it adds a line, because out is a reference to a list kept elsewhere.
    // The type of value picks the show overload at compile time, so a field of a type with no
    // overload fails the build here.
    template <typename T>
    void operator()(std::string_view key, const T& value) const {
        out.push_back(fmt::format("{}{} = {}", path, key, show(value)));
    }
    // Returns a new Printer with a longer prefix and leaves this one as it was, so a record can go
    // on with its own keys after printing a nested one.
    Printer at(std::string_view key) const { return {out, path + std::string(key) + "."}; }
    // Indices count from zero. From an empty path, at("no", 2) gives the prefix no[2]. with its
    // dot, a further at("nome") gives no[2].nome. and the key pt then prints as no[2].nome.pt.
    Printer at(std::string_view key, std::size_t i) const {
        return {out, fmt::format("{}{}[{}].", path, key, i)};
    }
};

// The print overloads from here to ArenaFile are picked by the record's type. None of them prints
// a heading: the caller passes p.at(...) for a nested record, and the prefix alone shows where its
// keys belong. A field added to a record stays out of the output until it gets a line here.
void print(const Printer& p, const kc::Names& n) {
    p("pt", n.pt);
    p("en", n.en);
    p("es", n.es);
}
void print(const Printer& p, const kc::FloorFile& f) {
    // The commas are comma operators, not arguments: each call finishes before the next starts, so
    // the lines come out in the order written.
    p("bombas", f.bombas), p("fogo", f.fogo), p("velocidade", f.velocidade), p("chute", f.chute);
    p("luva", f.luva), p("detonador", f.detonador), p("broca", f.broca), p("polvora", f.polvora);
    p("picareta", f.picareta), p("capacete", f.capacete), p("canario", f.canario), p("botas", f.botas);
}
void print(const Printer& p, const kc::ActorFile& a) {
    p("tipo", a.tipo), p("a_partir_de", a.a_partir_de), p("so_dificil", a.so_dificil);
}
void print(const Printer& p, const kc::FixedItemFile& f) { p("item", f.item), p("em", f.em); }
void print(const Printer& p, const kc::WaveFile& w) { p("em", w.em), p("inimigos", w.inimigos); }
// Every key is printed whatever the tipo, so the ones an objective doesn't use show up too, with
// the value the reader left in them.
void print(const Printer& p, const kc::ObjectiveFile& o) {
    p("tipo", o.tipo), p("voltam", o.voltam), p("segundos", o.segundos);
    // Each wave gets an indexed prefix, as in ondas[0].em. With no waves the loop adds nothing, so
    // no ondas line appears at all, unlike an empty list passed to p, which prints [].
    for (std::size_t i = 0; i < o.ondas.size(); ++i) print(p.at("ondas", i), o.ondas[i]);
    p("meta", o.meta), p("lado", o.lado), p("atraso", o.atraso), p("passos_por_coluna", o.passos_por_coluna);
}
// Nested records are printed in the middle of the plain keys. That works because at() makes a
// separate Printer, so p still has the level's own prefix afterwards.
void print(const Printer& p, const kc::LevelFile& l) {
    p("id", l.id), print(p.at("nome"), l.nome), p("base", l.base), p("truques", l.truques), p("tema", l.tema);
    print(p.at("objetivo"), l.objetivo);
    p("tempo", l.tempo), p("alvo", l.alvo), p("semente", l.semente), p("caixotes", l.caixotes);
    print(p.at("piso"), l.piso);
    for (std::size_t i = 0; i < l.itens_fixos.size(); ++i) print(p.at("itens_fixos", i), l.itens_fixos[i]);
    p("sorteio", l.sorteio), p("amostra", l.amostra), p("musica", l.musica);
    p("saida_alternativa", l.saida_alternativa), p("layout", l.layout), p("atores", l.atores);
    // The map's key becomes a part of the path: an entry under X prints as legenda.X.tipo and so
    // on.
    for (const auto& [key, actor] : l.legenda) print(p.at("legenda").at(key), actor);
}
// The three lists are walked in the order they are stored, and the indices in the output are
// positions in those lists. To find an entry by its name, look at the id line that opens its
// group.
void print(const Printer& p, const kc::CampaignFile& c) {
    p("inicio", c.inicio);
    for (std::size_t i = 0; i < c.profundidade.size(); ++i) {
        const auto& d = c.profundidade[i];
        const Printer q = p.at("profundidade", i);
        q("id", d.id), print(q.at("nome"), d.nome), q("regiao", d.regiao);
    }
    for (std::size_t i = 0; i < c.no.size(); ++i) {
        const auto& n = c.no[i];
        const Printer q = p.at("no", i);
        q("id", n.id), q("fase", n.fase), q("chefe", n.chefe), q("profundidade", n.profundidade),
            q("em", n.em);
        // saidas.a and saidas.b are single keys with the dot written into the text. The output
        // looks the same as that of a nested Printer, but there is no print overload for the
        // exits.
        q("saidas.a", n.saidas.a), q("saidas.b", n.saidas.b), q("ameaca", n.ameaca), q("ensina", n.ensina);
        q("amostras", n.amostras), q("exige", n.exige), q("fim", n.fim);
    }
    for (std::size_t i = 0; i < c.historia.size(); ++i) {
        const auto& s = c.historia[i];
        const Printer q = p.at("historia", i);
        q("id", s.id), q("quando", s.quando), q("sempre", s.sempre);
        // Second level of indexing: the frames take their prefix from q, not p, so a path reads
        // historia[0].quadro[1].texto.pt.
        for (std::size_t j = 0; j < s.quadro.size(); ++j) {
            const auto& f = s.quadro[j];
            const Printer r = q.at("quadro", j);
            r("tela", f.tela), r("retrato", f.retrato), r("chefe", f.chefe), print(r.at("quem"), f.quem);
            print(r.at("texto"), f.texto), r("se", f.se), r("voz", f.voz), r("impacto", f.impacto);
        }
    }
}
// cerebro is an enum, which the integral show overload doesn't accept, so it goes through name and
// prints as a quoted word. An enum added to this record needs a name table in the same way.
void print(const Printer& p, const kc::EnemyDef& e) {
    p("id", e.id), print(p.at("nome"), e.nome), p("cerebro", name(kc::kEnemyBrainNames, e.cerebro)),
        p("vida", e.vida);
    p("velocidade", e.velocidade), p("velocidade_ferido", e.velocidade_ferido);
    p("velocidade_ataque", e.velocidade_ataque), p("aviso", e.aviso), p("alcance", e.alcance),
        p("pausa", e.pausa);
    p("pausa_passos", e.pausa_passos), p("ameaca", e.ameaca), p("disparo", e.disparo),
        p("recarga", e.recarga);
    p("fogo", e.fogo), p("come", e.come), p("rastro", e.rastro), p("rastro_max", e.rastro_max);
    p("acende", e.acende), p("dinamite_segura", e.dinamite_segura), p("ao_morrer", e.ao_morrer);
    p("ao_morrer_n", e.ao_morrer_n), p("persegue", e.persegue), p("carona", e.carona),
        p("ausencia", e.ausencia);
    p("reto", e.reto), p("quente", e.quente), p("escalda", e.escalda), p("salto", e.salto),
        p("atraso", e.atraso);
    p("velocidade_max", e.velocidade_max), p("rampa", e.rampa), p("recalcula", e.recalcula),
        p("gera", e.gera);
    p("max_gerados", e.max_gerados);
}
// Used for each entry of etapa in an arena. There is no record name for it in check, so its keys
// are seen just through chefe.
void print(const Printer& p, const kc::StageDef& s) {
    p("vida_ate", s.vida_ate), p("ciclo", s.ciclo), p("golpes_modulo", s.golpes_modulo);
}
void print(const Printer& p, const kc::ModuleFile& m) {
    p("truque", m.truque), p("variante", m.variante), p("ciclo", m.ciclo), p("nucleo", m.nucleo);
}
// Two fields here are enums and go through their own name tables, ponto_fraco and cerebro. The
// second uses the bosses' table, not the enemies' one used above, although the key is the same.
void print(const Printer& p, const kc::ArenaFile& a) {
    p("id", a.id), print(p.at("nome"), a.nome), p("vida", a.vida), p("corpo", a.corpo);
    p("ponto_fraco", name(kc::kWeakPointNames, a.ponto_fraco)), p("inicio", a.inicio),
        print(p.at("piso"), a.piso);
    p("musica", a.musica), p("semente", a.semente), p("caixotes", a.caixotes), p("truques", a.truques);
    p("cerebro", name(kc::kBossBrainNames, a.cerebro)), p("postos", a.postos), p("tema", a.tema),
        p("layout", a.layout);
    p("variantes", a.variantes);
    // Stages and modules come last, each under its index, so an arena with none of them simply
    // ends at variantes.
    for (std::size_t i = 0; i < a.etapa.size(); ++i) print(p.at("etapa", i), a.etapa[i]);
    for (std::size_t i = 0; i < a.modulo.size(); ++i) print(p.at("modulo", i), a.modulo[i]);
}

// Turns a read record into one text, with a newline after each line, the last included. T can't be
// deduced from a lambda passed as emit, so callers have to name it, as check does with report<R>.
template <typename T>
std::string report(const kestrova::Result<T, kc::ContentError>& result,
                   const std::function<void(Lines&, const T&)>& emit) {
    // The error isn't reported from here. check has already looked at it and calls this just with
    // a value, and the test keeps the *result below valid for other callers.
    if (!result) return "";
    Lines lines;
    emit(lines, *result);
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

// A record read from the root table of a document, for the records that
// sit inside a document (piso, objetivo ...).
template <typename T>
kestrova::Result<T, kc::ContentError> from_root(
    const std::string& text, kestrova::Result<T, kc::ContentError> (*reader)(const kc::TomlValue&)) {
    // A syntax error and an error from the reader both leave as a ContentError, so check treats
    // fragments and whole documents alike. The parse error needs rewrapping because the Result of
    // the parser holds another value type than the one returned here.
    auto doc = kc::parse_toml(text);
    if (!doc) return kestrova::Err{std::move(doc).error()};
    return reader(*doc);
}

// Chooses reader and printer by the record's name. Exits with 0 when the text was read, 1 when the
// reader refused it and 2 when the name is unknown. The output is gathered first and written at
// the end, so stdout stays empty on failure.
int check(const std::string& record, const std::string& text) {
    std::string out;
    std::optional<kc::ContentError> error;
    // Lets each branch below stay one line although every reader returns a different Result type.
    // The result is taken by value, R is worked out from what it holds, and either error or out is
    // filled in, never both.
    auto run = [&](auto result, auto emit) {
        using R = std::decay_t<decltype(*result)>;
        // The error is copied out because result ends with this call, while the message is printed
        // after the chain of names.
        if (!result)
            error = result.error();
        else
            out = report<R>(result, emit);
    };
    // Generic in the value, so one lambda serves every record that has a print overload. The empty
    // path means the root's keys print bare, as in id rather than fase.id.
    auto simple = [](auto& lines, const auto& value) { print(Printer{lines, ""}, value); };
    if (record == "campanha")
        run(kc::read_campaign_file(text), simple);
    else if (record == "fase")
        run(kc::read_level_file(text), simple);
    else if (record == "chefe")
        run(kc::read_arena_file(text), simple);
    else if (record == "inimigos")
        run(kc::read_enemy_defs(text), [](Lines& lines, const std::vector<kc::EnemyDef>& defs) {
            // Enemy documents hold a list, so each entry gets an index: inimigo[0].id,
            // inimigo[1].id and so on.
            for (std::size_t i = 0; i < defs.size(); ++i) print(Printer{lines, ""}.at("inimigo", i), defs[i]);
        });
    else if (record == "golpes")
        run(kc::read_move_library(text), [](Lines& lines, const kc::MoveLibrary& library) {
            // The move's name in the library serves as its path. It is passed bare, since
            // print_move takes a path and not a Printer prefix ending in a dot.
            for (const auto& [name, move] : library) print_move(move, name, lines);
        });
    else if (record == "piso")
        run(from_root(text, kc::read_floor_file), simple);
    else if (record == "ator")
        run(from_root(text, kc::read_actor_file), simple);
    else if (record == "item_fixo")
        run(from_root(text, kc::read_fixed_item_file), simple);
    else if (record == "onda")
        run(from_root(text, kc::read_wave_file), simple);
    else if (record == "objetivo")
        run(from_root(text, kc::read_objective_file), simple);
    else if (record == "modulo")
        run(from_root(text, kc::read_module_file), simple);
    else if (record == "nomes")
        run(from_root(text, kc::read_names), simple);
    else if (record == "inimigo")
        run(from_root(text, kc::read_enemy_def), simple);
    else if (record == "golpe")
        run(from_root(text, kc::read_move_def),
            [](Lines& lines, const kc::MoveDef& move) { print_move(move, "golpe", lines); });
    else {
        // Returns 2, the code main also uses for a malformed command line, so a wrong record name
        // can be told from a document with an error in it, which gives 1.
        std::fprintf(stderr, "registro desconhecido: %s\n", record.c_str());
        return 2;
    }
    if (error) {
        std::fprintf(stderr, "%s\n", error->text().c_str());
        return 1;
    }
    std::fputs(out.c_str(), stdout);
    return 0;
}

// Takes the Portuguese word or its number, 0 to 2. The match is exact: "Normal" with a capital or
// "3" gives nullopt, which the option loops in main turn into the usage text.
std::optional<kc::Difficulty> difficulty(const std::string& text) {
    if (text == "facil" || text == "0") return kc::Difficulty::Easy;
    if (text == "normal" || text == "1") return kc::Difficulty::Normal;
    if (text == "dificil" || text == "2") return kc::Difficulty::Hard;
    return std::nullopt;
}

// The stream is the caller's choice: stdout when help was asked for, stderr when the command line
// didn't fit. The text is kept by hand, so a change to the options main accepts has to be made
// here too.
void usage(std::FILE* to) {
    std::fputs(
        "uso: kestrova_campaign toml-check REGISTRO ARQUIVO\n"
        "  REGISTRO: campanha, fase, chefe, inimigos, golpes (documentos inteiros);\n"
        "            piso, ator, item_fixo, onda, objetivo, modulo, nomes, inimigo, golpe\n"
        "            (o registro lido da tabela raiz do arquivo)\n"
        "       kestrova_campaign info [--stages]\n"
        "       kestrova_campaign stage ID [--humans N]\n"
        "       kestrova_campaign play ID [--humans N] [--bots N] [--seed S] [--script FILE] [--steps N]\n"
        "       kestrova_campaign fight ID [--difficulty facil|normal|dificil] [--route abab] [--humans N] [--bots N]\n"
        "                               [--seed S] [--script FILE] [--steps N]\n"
        "       kestrova_campaign lint ID... | --all\n"
        "       kestrova_campaign sim [--assume-stages] [--difficulty facil|normal|dificil] [--people N] [--steps N]\n"
        "       kestrova_campaign record ID [--humans N] [--seed S] [--difficulty facil|normal|dificil] [--route abab]\n"
        "                                [--pilot] [--script FILE] [--out FILE]\n"
        "       kestrova_campaign replay ARQUIVO\n"
        "       kestrova_campaign --help\n",
        to);
}

}  // namespace

// Each branch returns only when the whole command line fits its command. Whatever doesn't fit
// falls past the remaining branches to the usage text and exit code 2, so a branch needs no error
// message for bad arguments. For example, "stage X --humans 7" matches by its shape, fails the
// digit test and ends there.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        usage(stdout);
        return 0;
    }
    if (args.size() == 3 && args[0] == "toml-check") {
        // Binary mode hands the reader the file's bytes with no newline translation, on platforms
        // that would do one.
        std::ifstream in(args[2], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "não consegui abrir %s\n", args[2].c_str());
            return 1;
        }
        std::ostringstream text;
        // For an empty file this sets the failbit of text, but str() still gives an empty string,
        // so the reader gets to judge the empty document.
        text << in.rdbuf();
        return check(args[1], text.str());
    }
    // The size test comes before args[1] is read, so "info" alone never indexes past the end. Its
    // length then doubles as the flag: two words mean --stages was given.
    if (!args.empty() && args[0] == "info" && args.size() <= 2 && (args.size() == 1 || args[1] == "--stages"))
        return kestrova::tools::campaign::info_command(args.size() == 2);
    if (args.size() == 2 && args[0] == "stage") return kestrova::tools::campaign::stage_command(args[1], 1);
    if (args.size() == 4 && args[0] == "stage" && args[2] == "--humans") {
        // One digit from 0 to 4 is accepted. The length check also refuses "04" and an empty
        // argument before n[0] is read.
        const std::string& n = args[3];
        if (n.size() == 1 && n[0] >= '0' && n[0] <= '4')
            return kestrova::tools::campaign::stage_command(args[1], static_cast<std::uint8_t>(n[0] - '0'));
    }
    // play and fight share their parsing, and differ in the two options that just fight accepts
    // and in the command called at the end.
    if (args.size() >= 2 && (args[0] == "play" || args[0] == "fight")) {
        kestrova::tools::campaign::PlayOptions play;
        play.id = args[1];
        bool ok = true;
        // Reads a whole number and reports failure through ok, which it captures by reference. The
        // value returned after a failure is of no use; it is stored, but ok keeps it from reaching
        // a command.
        const auto number = [&](const std::string& text, std::uint64_t max) -> std::uint64_t {
            std::uint64_t v = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // All of the text has to be used up: "12x" stops at the x, so end falls short. Empty
            // text and a minus sign are errors too. The limit is tested on 64 bits, before the
            // caller narrows the value: 260 humans would otherwise become 4 in a uint8_t.
            if (ec != std::errc{} || end != text.data() + text.size() || v > max) ok = false;
            return v;
        };
        // Every option here takes a value, so the loop moves in pairs, and it stops at the first
        // bad one. An option given twice keeps its last value.
        for (std::size_t i = 2; ok && i < args.size(); i += 2) {
            // A key with nothing after it. Without this test, args[i + 1] would read past the end.
            if (i + 1 == args.size()) {
                ok = false;
                break;
            }
            const std::string& key = args[i];
            const std::string& value = args[i + 1];
            // The chain ends in ok = false for any key it doesn't take. --difficulty and --route
            // also test the command and the value in their conditions, so both "play X --route
            // abab" and a route that can't be parsed end in the usage text.
            if (key == "--humans") play.humans = static_cast<std::uint8_t>(number(value, 4));
            else if (key == "--bots") play.bots = static_cast<std::uint8_t>(number(value, 3));
            else if (key == "--seed") play.seed = number(value, UINT64_MAX);
            else if (key == "--steps") play.steps = static_cast<std::uint32_t>(number(value, UINT32_MAX));
            else if (key == "--script") play.script = value;
            else if (key == "--difficulty" && args[0] == "fight" && difficulty(value)) play.difficulty = *difficulty(value);
            else if (key == "--route" && args[0] == "fight" && kc::route_branches(value)) play.route = *kc::route_branches(value);
            else ok = false;
        }
        if (ok && args[0] == "fight") return kestrova::tools::campaign::fight_command(play);
        if (ok) return kestrova::tools::campaign::play_command(play);
    }
    if (args.size() >= 2 && args[0] == "record") {
        // The parser gets all the words, the command's own included. When it returns nothing,
        // control falls through to the usage text.
        if (const auto options = kestrova::tools::campaign::record_options(args))
            return kestrova::tools::campaign::record_command(*options);
    }
    if (args.size() == 2 && args[0] == "replay") return kestrova::tools::campaign::replay_command(args[1]);
    if (args.size() >= 2 && args[0] == "lint") {
        const std::vector<std::string> ids(args.begin() + 1, args.end());
        // The empty list stands for every stage. A bare "lint" doesn't satisfy the size test
        // above, so a forgotten ID isn't taken as a request for the whole campaign.
        if (ids.size() == 1 && ids[0] == "--all") return kestrova::tools::campaign::lint_command({});
        // Mixing --all with IDs is refused, and so the flag is never looked up as the ID of a
        // stage.
        if (std::find(ids.begin(), ids.end(), "--all") == ids.end()) return kestrova::tools::campaign::lint_command(ids);
    }
    if (!args.empty() && args[0] == "sim") {
        kestrova::tools::campaign::SimOptions sim;
        bool ok = true;
        // Steps by one, unlike the loop for play, because --assume-stages stands alone. Options
        // with a value move i forward themselves.
        for (std::size_t i = 1; ok && i < args.size(); ++i) {
            const std::string& key = args[i];
            if (key == "--assume-stages") {
                sim.assume_stages = true;
                continue;
            }
            if (i + 1 == args.size()) {
                ok = false;
                break;
            }
            // The increment skips the value, so the next round of the loop starts at a key. The
            // test above makes sure there is one.
            const std::string& value = args[++i];
            if (key == "--difficulty") {
                const auto d = difficulty(value);
                ok = d.has_value();
                if (d) sim.difficulty = *d;
            } else if (key == "--people" && value.size() == 1 && value[0] >= '1' && value[0] <= '4') {
                sim.people = static_cast<std::uint8_t>(value[0] - '0');
            } else if (key == "--steps") {
                std::uint32_t v = 0;
                const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
                // No separate limit is needed: from_chars reads into 32 bits and reports anything
                // above 4294967295 as an error itself.
                ok = ec == std::errc{} && end == value.data() + value.size();
                sim.steps = v;
            } else {
                ok = false;
            }
        }
        if (ok) return kestrova::tools::campaign::sim_command(sim);
    }
    // Reached by an empty command line, an unknown command or options that failed their checks.
    usage(stderr);
    return 2;
}
