/*
 * Defines the in-memory form of a boss move and the calls that turn TOML text into it. Text enters
 * through read_move_library, which handles one entry at a time with read_move_def; there the tag
 * is looked up in kMoveKindNames, and the index found selects the alternative of MoveDef to fill.
 * The same index serves as MoveKind, so the variant and the enum must keep one order. Bad input
 * comes back as a ContentError inside the Result. A finished MoveLibrary owns its keys and moves,
 * so the document text need not outlive it.
 */
#pragma once
// The move library "golpes.toml": every attack, wait and summon a boss plays,
// by name. A move is one of 42 kinds, each a small record that describes
// itself once, beside its keys: its `name` (as faults name it), its `tipo`
// (the kind's text in the documents), its key `names` in declared order (the
// order of the positional form), the keys a document may leave out
// (`optional_names`, which keep their initial values) and `fields(v)`. The
// reader and the printer walk that description, and the variant index is
// the kind. Only a summon owns text (the enemy id), so a copy of a move
// never shares storage with the library it came from.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>

#include "core/campaign/read/toml_value.hpp"
#include "core/game/record_fields.hpp"

namespace kestrova::core {

namespace move {

// Sets the pattern for the records below: plain data with defaults and static metadata. The static
// members take no space in a move, and the record stays an aggregate, so `Investida{30, 500}` sets
// aviso to 30 and velocidade to 500.
struct Investida {
    // Holds 0 to 65535, as do the other uint16_t members below.
    std::uint16_t aviso = 0;
    // Signed and 32 bits wide, so the type itself admits negative values and values above 65535.
    std::int32_t velocidade = 0;
    // Views a string literal, which lives as long as the program, so the view can be kept without
    // copying the text.
    static constexpr std::string_view name = "Investida";
    static constexpr std::string_view tipo = "investida";
    // Has to match the std::tie below position for position. Swapping two entries in just one of
    // the lists can still compile and would pair a key with the wrong member.
    static constexpr FieldNames<2> names{"aviso", "velocidade"};
    // `auto&` accepts a const or a mutable record: a reader gets references it can assign through,
    // a printer gets const ones. The tuple refers into v, so it must not outlive the record.
    static constexpr auto fields(auto& v) { return std::tie(v.aviso, v.velocidade); }
    // Compares the non-static members in declared order, so a new member joins the comparison
    // without a change here.
    friend bool operator==(const Investida&, const Investida&) = default;
};
// A single member still comes back as a tuple, so code that walks fields needs no special case for
// it. Atordoada, Pausa, Estacao, Caldeira and Transforma all hold just a duracao, yet stay
// separate types so that the variant can tell them apart.
struct Atordoada {
    std::uint16_t duracao = 0;
    static constexpr std::string_view name = "Atordoada";
    static constexpr std::string_view tipo = "atordoada";
    static constexpr FieldNames<1> names{"duracao"};
    static constexpr auto fields(auto& v) { return std::tie(v.duracao); }
    friend bool operator==(const Atordoada&, const Atordoada&) = default;
};
// sombras is declared ahead of aviso, so the positional form `["chuva", 4, 30]` means sombras 4
// and aviso 30.
struct Chuva {
    // One byte, at most 255. A larger number has to be rejected before it is stored, because a
    // plain conversion would wrap: 256 would become 0.
    std::uint8_t sombras = 0;
    std::uint16_t aviso = 0;
    static constexpr std::string_view name = "Chuva";
    static constexpr std::string_view tipo = "chuva";
    static constexpr FieldNames<2> names{"sombras", "aviso"};
    static constexpr auto fields(auto& v) { return std::tie(v.sombras, v.aviso); }
    friend bool operator==(const Chuva&, const Chuva&) = default;
};
// The string member makes MoveDef as a whole non-trivial to copy: a copy may allocate, and so may
// throw, while a move can hand the string's storage over.
struct Invocar {
    // Empty until read. The record does not check that the id names an existing enemy.
    std::string inimigo;
    std::uint8_t limite = 0;
    std::uint16_t aviso = 0;
    static constexpr std::string_view name = "Invocar";
    static constexpr std::string_view tipo = "invocar";
    static constexpr FieldNames<3> names{"inimigo", "limite", "aviso"};
    static constexpr auto fields(auto& v) { return std::tie(v.inimigo, v.limite, v.aviso); }
    friend bool operator==(const Invocar&, const Invocar&) = default;
};
// Has the layout of Atordoada. Two MoveDef values of different kinds never compare equal, whatever
// their numbers, because std::variant compares the index first.
struct Pausa {
    std::uint16_t duracao = 0;
    static constexpr std::string_view name = "Pausa";
    static constexpr std::string_view tipo = "pausa";
    static constexpr FieldNames<1> names{"duracao"};
    static constexpr auto fields(auto& v) { return std::tie(v.duracao); }
    friend bool operator==(const Pausa&, const Pausa&) = default;
};
// A new member has to be added in several places at once: the declaration, the size and text in
// names, and the std::tie. vesko, riso and tonto are neighbours of one type, so an exchange among
// them would not be caught by the compiler.
struct Plantar {
    std::uint16_t intervalo = 0;
    std::uint8_t fogo = 0;
    std::uint16_t vesko = 0;
    std::uint16_t riso = 0;
    std::uint16_t tonto = 0;
    std::int32_t velocidade = 0;
    std::uint8_t perto = 0;
    std::uint8_t longe = 0;
    static constexpr std::string_view name = "Plantar";
    static constexpr std::string_view tipo = "plantar";
    // The keys run on across two lines, and their order is left to right, then down: perto is
    // seventh and longe eighth.
    static constexpr FieldNames<8> names{"intervalo", "fogo",       "vesko", "riso",
                                         "tonto",     "velocidade", "perto", "longe"};
    static constexpr auto fields(auto& v) {
        return std::tie(v.intervalo, v.fogo, v.vesko, v.riso, v.tonto, v.velocidade, v.perto, v.longe);
    }
    friend bool operator==(const Plantar&, const Plantar&) = default;
};
// Shares the keys fogo and vesko with Plantar, but at other positions: fourth and fifth here,
// second and third there. A row of positional numbers therefore cannot be carried over from one
// kind to the other.
struct Sumir {
    std::uint16_t duracao = 0;
    std::uint16_t aviso = 0;
    std::uint8_t dinamites = 0;
    std::uint8_t fogo = 0;
    std::uint16_t vesko = 0;
    std::uint16_t visivel = 0;
    static constexpr std::string_view name = "Sumir";
    static constexpr std::string_view tipo = "sumir";
    static constexpr FieldNames<6> names{"duracao", "aviso", "dinamites", "fogo", "vesko", "visivel"};
    static constexpr auto fields(auto& v) {
        return std::tie(v.duracao, v.aviso, v.dinamites, v.fogo, v.vesko, v.visivel);
    }
    friend bool operator==(const Sumir&, const Sumir&) = default;
};
// Its tipo is also the beginning of `barris_caem`, a different kind. The two stay apart because a
// tag is matched whole, not by prefix.
struct Barris {
    std::uint16_t cada = 0;
    static constexpr std::string_view name = "Barris";
    static constexpr std::string_view tipo = "barris";
    static constexpr FieldNames<1> names{"cada"};
    static constexpr auto fields(auto& v) { return std::tie(v.cada); }
    friend bool operator==(const Barris&, const Barris&) = default;
};
// Same member types as Investida, but the first number is duracao: `["andar", 120, 300]` gives
// duracao 120 and velocidade 300.
struct Andar {
    std::uint16_t duracao = 0;
    std::int32_t velocidade = 0;
    static constexpr std::string_view name = "Andar";
    static constexpr std::string_view tipo = "andar";
    static constexpr FieldNames<2> names{"duracao", "velocidade"};
    static constexpr auto fields(auto& v) { return std::tie(v.duracao, v.velocidade); }
    friend bool operator==(const Andar&, const Andar&) = default;
};
// largura and alcance are adjacent and both one byte wide, so a mix-up between them in names or in
// the std::tie would compile unnoticed.
struct Garra {
    std::uint16_t aviso = 0;
    std::uint8_t largura = 0;
    std::uint8_t alcance = 0;
    std::uint16_t recuperacao = 0;
    static constexpr std::string_view name = "Garra";
    static constexpr std::string_view tipo = "garra";
    static constexpr FieldNames<4> names{"aviso", "largura", "alcance", "recuperacao"};
    static constexpr auto fields(auto& v) { return std::tie(v.aviso, v.largura, v.alcance, v.recuperacao); }
    friend bool operator==(const Garra&, const Garra&) = default;
};
// Bolas, BarrisCaem and Tentaculos have this same layout. They share no base type, so a member
// added here does not reach the other three.
struct Cristais {
    std::uint8_t celulas = 0;
    std::uint16_t aviso = 0;
    static constexpr std::string_view name = "Cristais";
    static constexpr std::string_view tipo = "cristais";
    static constexpr FieldNames<2> names{"celulas", "aviso"};
    static constexpr auto fields(auto& v) { return std::tie(v.celulas, v.aviso); }
    friend bool operator==(const Cristais&, const Cristais&) = default;
};
// Without an optional_names list all three keys have to be given; a zero must be written out.
struct Giro {
    std::uint16_t aviso = 0;
    std::uint16_t duracao = 0;
    std::uint16_t janela = 0;
    static constexpr std::string_view name = "Giro";
    static constexpr std::string_view tipo = "giro";
    static constexpr FieldNames<3> names{"aviso", "duracao", "janela"};
    static constexpr auto fields(auto& v) { return std::tie(v.aviso, v.duracao, v.janela); }
    friend bool operator==(const Giro&, const Giro&) = default;
};
// The two keys that may be left out come last, after the mandatory aviso and duracao.
struct Abrir {
    std::uint16_t aviso = 0;
    std::uint16_t duracao = 0;
    // Stays 0 when its key is left out, so a table that omits it and one that writes 0 give equal
    // moves.
    std::uint16_t inverte_em = 0;
    std::uint16_t morde_em = 0;
    static constexpr std::string_view name = "Abrir";
    static constexpr std::string_view tipo = "abrir";
    static constexpr FieldNames<4> names{"aviso", "duracao", "inverte_em", "morde_em"};
    // Repeats entries of names and must spell them the same way. An initial value alone does not
    // make a key optional: aviso also starts at 0, yet it is mandatory because it is not listed
    // here.
    static constexpr FieldNames<2> optional_names{"inverte_em", "morde_em"};
    static constexpr auto fields(auto& v) { return std::tie(v.aviso, v.duracao, v.inverte_em, v.morde_em); }
    friend bool operator==(const Abrir&, const Abrir&) = default;
};
struct Mordida {
    std::uint8_t celulas = 0;
    std::uint16_t aviso = 0;
    // False both for an omitted key and for a written false; the record keeps no trace of which it
    // was.
    bool esteiras = false;
    static constexpr std::string_view name = "Mordida";
    static constexpr std::string_view tipo = "mordida";
    static constexpr FieldNames<3> names{"celulas", "aviso", "esteiras"};
    static constexpr FieldNames<1> optional_names{"esteiras"};
    static constexpr auto fields(auto& v) { return std::tie(v.celulas, v.aviso, v.esteiras); }
    friend bool operator==(const Mordida&, const Mordida&) = default;
};
// Five numbers in the positional form: `["bote", 30, 10, 45, 3, 600]` gives aviso 30, subida 10,
// esmagado 45, alcance 3 and velocidade 600.
struct Bote {
    std::uint16_t aviso = 0;
    std::uint16_t subida = 0;
    std::uint16_t esmagado = 0;
    std::uint8_t alcance = 0;
    std::int32_t velocidade = 0;
    static constexpr std::string_view name = "Bote";
    static constexpr std::string_view tipo = "bote";
    static constexpr FieldNames<5> names{"aviso", "subida", "esmagado", "alcance", "velocidade"};
    static constexpr auto fields(auto& v) {
        return std::tie(v.aviso, v.subida, v.esmagado, v.alcance, v.velocidade);
    }
    friend bool operator==(const Bote&, const Bote&) = default;
};
// Andar's pair with aviso in front, which shifts duracao to second place and velocidade to third.
struct Comer {
    std::uint16_t aviso = 0;
    std::uint16_t duracao = 0;
    std::int32_t velocidade = 0;
    static constexpr std::string_view name = "Comer";
    static constexpr std::string_view tipo = "comer";
    static constexpr FieldNames<3> names{"aviso", "duracao", "velocidade"};
    static constexpr auto fields(auto& v) { return std::tie(v.aviso, v.duracao, v.velocidade); }
    friend bool operator==(const Comer&, const Comer&) = default;
};
// Its key is also spelled in kEstacaoFields, so a rename has to be made in both places. The same
// holds for the other kinds that have such a table.
struct Estacao {
    std::uint16_t duracao = 0;
    static constexpr std::string_view name = "Estacao";
    static constexpr std::string_view tipo = "estacao";
    static constexpr FieldNames<1> names{"duracao"};
    static constexpr auto fields(auto& v) { return std::tie(v.duracao); }
    friend bool operator==(const Estacao&, const Estacao&) = default;
};
struct Partida {
    std::uint16_t aviso = 0;
    std::int32_t velocidade = 0;
    // A plain flag, not a value of the record type Troca declared further down.
    bool troca = false;
    static constexpr std::string_view name = "Partida";
    static constexpr std::string_view tipo = "partida";
    static constexpr FieldNames<3> names{"aviso", "velocidade", "troca"};
    static constexpr FieldNames<1> optional_names{"troca"};
    static constexpr auto fields(auto& v) { return std::tie(v.aviso, v.velocidade, v.troca); }
    friend bool operator==(const Partida&, const Partida&) = default;
};
// aviso and duracao have the same type, so only their order separates them in the positional form:
// `["vapor", 30, 90]` is aviso 30 and duracao 90.
struct Vapor {
    std::uint16_t aviso = 0;
    std::uint16_t duracao = 0;
    static constexpr std::string_view name = "Vapor";
    static constexpr std::string_view tipo = "vapor";
    static constexpr FieldNames<2> names{"aviso", "duracao"};
    static constexpr auto fields(auto& v) { return std::tie(v.aviso, v.duracao); }
    friend bool operator==(const Vapor&, const Vapor&) = default;
};
// Differs from Estacao only in type, name and tipo, which is enough to give it an index of its own
// in the variant.
struct Caldeira {
    std::uint16_t duracao = 0;
    static constexpr std::string_view name = "Caldeira";
    static constexpr std::string_view tipo = "caldeira";
    static constexpr FieldNames<1> names{"duracao"};
    static constexpr auto fields(auto& v) { return std::tie(v.duracao); }
    friend bool operator==(const Caldeira&, const Caldeira&) = default;
};
struct Olho {
    std::uint16_t aviso = 0;
    std::uint16_t duracao = 0;
    // May be left out and is then 0; code that uses it cannot tell that from a 0 in the document.
    std::uint16_t agarra_em = 0;
    static constexpr std::string_view name = "Olho";
    static constexpr std::string_view tipo = "olho";
    static constexpr FieldNames<3> names{"aviso", "duracao", "agarra_em"};
    static constexpr FieldNames<1> optional_names{"agarra_em"};
    static constexpr auto fields(auto& v) { return std::tie(v.aviso, v.duracao, v.agarra_em); }
    friend bool operator==(const Olho&, const Olho&) = default;
};
// The one-byte maos closes the order, behind three 16-bit members that the compiler would let
// change places.
struct Agarrao {
    std::uint16_t aviso = 0;
    std::uint16_t descanso = 0;
    std::uint16_t recuo = 0;
    std::uint8_t maos = 0;
    static constexpr std::string_view name = "Agarrao";
    static constexpr std::string_view tipo = "agarrao";
    static constexpr FieldNames<4> names{"aviso", "descanso", "recuo", "maos"};
    static constexpr auto fields(auto& v) { return std::tie(v.aviso, v.descanso, v.recuo, v.maos); }
    friend bool operator==(const Agarrao&, const Agarrao&) = default;
};
// The text `troca` is this kind's tag and also a key of Partida. They do not clash, since a tag is
// compared only with the tipo texts.
struct Troca {
    std::uint16_t aviso = 0;
    static constexpr std::string_view name = "Troca";
    static constexpr std::string_view tipo = "troca";
    static constexpr FieldNames<1> names{"aviso"};
    static constexpr auto fields(auto& v) { return std::tie(v.aviso); }
    friend bool operator==(const Troca&, const Troca&) = default;
};
// Investida and Braco have the same two members; the type alone records which of the three was
// read.
struct Varredura {
    std::uint16_t aviso = 0;
    std::int32_t velocidade = 0;
    static constexpr std::string_view name = "Varredura";
    static constexpr std::string_view tipo = "varredura";
    static constexpr FieldNames<2> names{"aviso", "velocidade"};
    static constexpr auto fields(auto& v) { return std::tie(v.aviso, v.velocidade); }
    friend bool operator==(const Varredura&, const Varredura&) = default;
};
// Three members of one type, so the order carries the meaning: `["salto", 30, 20, 15]` is aviso
// 30, voo 20 and pouso 15.
struct Salto {
    std::uint16_t aviso = 0;
    std::uint16_t voo = 0;
    std::uint16_t pouso = 0;
    static constexpr std::string_view name = "Salto";
    static constexpr std::string_view tipo = "salto";
    static constexpr FieldNames<3> names{"aviso", "voo", "pouso"};
    static constexpr auto fields(auto& v) { return std::tie(v.aviso, v.voo, v.pouso); }
    friend bool operator==(const Salto&, const Salto&) = default;
};
struct Sopro {
    std::uint16_t aviso = 0;
    // Differs from the type's name only in case, which C++ keeps apart. The key `sopro` likewise
    // equals this kind's tipo, but one is a key and the other the value of `tipo`.
    std::uint16_t sopro = 0;
    std::uint8_t alcance = 0;
    static constexpr std::string_view name = "Sopro";
    static constexpr std::string_view tipo = "sopro";
    static constexpr FieldNames<3> names{"aviso", "sopro", "alcance"};
    static constexpr auto fields(auto& v) { return std::tie(v.aviso, v.sopro, v.alcance); }
    friend bool operator==(const Sopro&, const Sopro&) = default;
};
// celulas leads, so `["bolas", 5, 40]` gives celulas 5 and aviso 40. With the numbers exchanged
// both would still fit their types, and the mistake would pass unseen.
struct Bolas {
    std::uint8_t celulas = 0;
    std::uint16_t aviso = 0;
    static constexpr std::string_view name = "Bolas";
    static constexpr std::string_view tipo = "bolas";
    static constexpr FieldNames<2> names{"celulas", "aviso"};
    static constexpr auto fields(auto& v) { return std::tie(v.celulas, v.aviso); }
    friend bool operator==(const Bolas&, const Bolas&) = default;
};
// Has no aviso, so code that treats moves in general cannot count on that member being there.
struct Esfria {
    std::uint16_t duracao = 0;
    std::uint16_t erupcao = 0;
    std::uint16_t periodo = 0;
    static constexpr std::string_view name = "Esfria";
    static constexpr std::string_view tipo = "esfria";
    static constexpr FieldNames<3> names{"duracao", "erupcao", "periodo"};
    static constexpr auto fields(auto& v) { return std::tie(v.duracao, v.erupcao, v.periodo); }
    friend bool operator==(const Esfria&, const Esfria&) = default;
};
struct Pulo {
    std::uint16_t aviso = 0;
    std::uint16_t voo = 0;
    std::uint16_t encalhe = 0;
    // Starts at 1, so a table without the key gives 1; a written 0 replaces it and stays 0.
    std::uint8_t seguidos = 1;
    std::int32_t velocidade = 0;
    std::uint16_t surdez = 0;
    static constexpr std::string_view name = "Pulo";
    static constexpr std::string_view tipo = "pulo";
    // The optional seguidos stands in the middle of the order. A table can simply omit it, but in
    // the positional form the later numbers depend on its place: `["pulo", 30, 20, 40, 2, 500,
    // 60]` puts 2 in seguidos, 500 in velocidade and 60 in surdez.
    static constexpr FieldNames<6> names{"aviso", "voo", "encalhe", "seguidos", "velocidade", "surdez"};
    static constexpr FieldNames<1> optional_names{"seguidos"};
    static constexpr auto fields(auto& v) {
        return std::tie(v.aviso, v.voo, v.encalhe, v.seguidos, v.velocidade, v.surdez);
    }
    friend bool operator==(const Pulo&, const Pulo&) = default;
};
// largura is one byte between two 16-bit members, so the middle number is limited to 255 while its
// neighbours reach 65535.
struct Onda {
    std::uint16_t aviso = 0;
    std::uint8_t largura = 0;
    std::uint16_t silencio = 0;
    static constexpr std::string_view name = "Onda";
    static constexpr std::string_view tipo = "onda";
    static constexpr FieldNames<3> names{"aviso", "largura", "silencio"};
    static constexpr auto fields(auto& v) { return std::tie(v.aviso, v.largura, v.silencio); }
    friend bool operator==(const Onda&, const Onda&) = default;
};
struct AguaSobe {
    std::uint16_t aviso = 0;
    static constexpr std::string_view name = "AguaSobe";
    // Written with an underscore, so it is not just the lowercase form of name. The two texts are
    // kept by hand and neither is derived from the other.
    static constexpr std::string_view tipo = "agua_sobe";
    static constexpr FieldNames<1> names{"aviso"};
    static constexpr auto fields(auto& v) { return std::tie(v.aviso); }
    friend bool operator==(const AguaSobe&, const AguaSobe&) = default;
};
// Mixes 8-bit and 16-bit members: passo, in fourth place, can reach 65535, while aneis, espaco,
// brechas and ondas stop at 255.
struct Batida {
    std::uint16_t aviso = 0;
    std::uint8_t aneis = 0;
    std::uint8_t espaco = 0;
    std::uint16_t passo = 0;
    std::uint8_t brechas = 0;
    // The initial value 1 is what a move gets when the key is omitted, so changing it alters each
    // such move in existing documents.
    std::uint8_t ondas = 1;
    static constexpr std::string_view name = "Batida";
    static constexpr std::string_view tipo = "batida";
    static constexpr FieldNames<6> names{"aviso", "aneis", "espaco", "passo", "brechas", "ondas"};
    static constexpr FieldNames<1> optional_names{"ondas"};
    static constexpr auto fields(auto& v) {
        return std::tie(v.aviso, v.aneis, v.espaco, v.passo, v.brechas, v.ondas);
    }
    friend bool operator==(const Batida&, const Batida&) = default;
};
// Vapor's layout under another type: a Vapor of 30 and 90 and a Ventriculo of 30 and 90 are
// unequal as MoveDef values.
struct Ventriculo {
    std::uint16_t aviso = 0;
    std::uint16_t duracao = 0;
    static constexpr std::string_view name = "Ventriculo";
    static constexpr std::string_view tipo = "ventriculo";
    static constexpr FieldNames<2> names{"aviso", "duracao"};
    static constexpr auto fields(auto& v) { return std::tie(v.aviso, v.duracao); }
    friend bool operator==(const Ventriculo&, const Ventriculo&) = default;
};
// Has the same single member as Troca and AguaSobe. Its tag begins with `troca`, which is no match
// for Troca because the whole text is compared.
struct TrocaModulo {
    std::uint16_t aviso = 0;
    static constexpr std::string_view name = "TrocaModulo";
    static constexpr std::string_view tipo = "troca_modulo";
    static constexpr FieldNames<1> names{"aviso"};
    static constexpr auto fields(auto& v) { return std::tie(v.aviso); }
    friend bool operator==(const TrocaModulo&, const TrocaModulo&) = default;
};
struct Transforma {
    std::uint16_t duracao = 0;
    static constexpr std::string_view name = "Transforma";
    static constexpr std::string_view tipo = "transforma";
    static constexpr FieldNames<1> names{"duracao"};
    static constexpr auto fields(auto& v) { return std::tie(v.duracao); }
    friend bool operator==(const Transforma&, const Transforma&) = default;
};
struct Nucleo {
    std::uint16_t aviso = 0;
    std::uint16_t duracao = 0;
    // Optional and 0 by default, like agarra_em in Olho.
    std::uint16_t golpe_em = 0;
    static constexpr std::string_view name = "Nucleo";
    static constexpr std::string_view tipo = "nucleo";
    static constexpr FieldNames<3> names{"aviso", "duracao", "golpe_em"};
    static constexpr FieldNames<1> optional_names{"golpe_em"};
    static constexpr auto fields(auto& v) { return std::tie(v.aviso, v.duracao, v.golpe_em); }
    friend bool operator==(const Nucleo&, const Nucleo&) = default;
};
// A kind of its own, not a variation of Barris: the two records have no member in common.
struct BarrisCaem {
    std::uint8_t celulas = 0;
    std::uint16_t aviso = 0;
    static constexpr std::string_view name = "BarrisCaem";
    static constexpr std::string_view tipo = "barris_caem";
    static constexpr FieldNames<2> names{"celulas", "aviso"};
    static constexpr auto fields(auto& v) { return std::tie(v.celulas, v.aviso); }
    friend bool operator==(const BarrisCaem&, const BarrisCaem&) = default;
};
// The smallest record, with one byte of data; in the variant it still occupies the size of the
// largest alternative.
struct Carrinhos {
    std::uint8_t voltas = 0;
    static constexpr std::string_view name = "Carrinhos";
    static constexpr std::string_view tipo = "carrinhos";
    static constexpr FieldNames<1> names{"voltas"};
    static constexpr auto fields(auto& v) { return std::tie(v.voltas); }
    friend bool operator==(const Carrinhos&, const Carrinhos&) = default;
};
// Tiros has the same types in the same order, but its first key is linhas instead of faixas, so a
// table written for one lacks a mandatory key of the other.
struct Jatos {
    std::uint8_t faixas = 0;
    std::uint16_t aviso = 0;
    static constexpr std::string_view name = "Jatos";
    static constexpr std::string_view tipo = "jatos";
    static constexpr FieldNames<2> names{"faixas", "aviso"};
    static constexpr auto fields(auto& v) { return std::tie(v.faixas, v.aviso); }
    friend bool operator==(const Jatos&, const Jatos&) = default;
};
struct Tentaculos {
    std::uint8_t celulas = 0;
    std::uint16_t aviso = 0;
    static constexpr std::string_view name = "Tentaculos";
    static constexpr std::string_view tipo = "tentaculos";
    static constexpr FieldNames<2> names{"celulas", "aviso"};
    static constexpr auto fields(auto& v) { return std::tie(v.celulas, v.aviso); }
    friend bool operator==(const Tentaculos&, const Tentaculos&) = default;
};
struct Tiros {
    std::uint8_t linhas = 0;
    std::uint16_t aviso = 0;
    static constexpr std::string_view name = "Tiros";
    static constexpr std::string_view tipo = "tiros";
    static constexpr FieldNames<2> names{"linhas", "aviso"};
    static constexpr auto fields(auto& v) { return std::tie(v.linhas, v.aviso); }
    friend bool operator==(const Tiros&, const Tiros&) = default;
};
// Last alternative of the variant, at index 41, so a kind appended after it takes index 42 and
// leaves the existing numbers alone.
struct Braco {
    std::uint16_t aviso = 0;
    std::int32_t velocidade = 0;
    static constexpr std::string_view name = "Braco";
    static constexpr std::string_view tipo = "braco";
    static constexpr FieldNames<2> names{"aviso", "velocidade"};
    static constexpr auto fields(auto& v) { return std::tie(v.aviso, v.velocidade); }
    friend bool operator==(const Braco&, const Braco&) = default;
};
}  // namespace move

using MoveDef =
    std::variant<move::Investida, move::Atordoada, move::Chuva, move::Invocar, move::Pausa, move::Plantar,
                 move::Sumir, move::Barris, move::Andar, move::Garra, move::Cristais, move::Giro, move::Abrir,
                 move::Mordida, move::Bote, move::Comer, move::Estacao, move::Partida, move::Vapor,
                 move::Caldeira, move::Olho, move::Agarrao, move::Troca, move::Varredura, move::Salto,
                 move::Sopro, move::Bolas, move::Esfria, move::Pulo, move::Onda, move::AguaSobe, move::Batida,
                 move::Ventriculo, move::TrocaModulo, move::Transforma, move::Nucleo, move::BarrisCaem,
                 move::Carrinhos, move::Jatos, move::Tentaculos, move::Tiros, move::Braco>;

// Must list the kinds in the order of MoveDef's alternatives, because move_kind casts the variant
// index straight to this type. Estacao, for instance, is at index 16 in both. Documents carry the
// tipo text and not these numbers.
enum class MoveKind : std::uint8_t {
    // Begins at 0 and counts up by one; an explicit value or a gap further down would break the
    // match with the variant index.
    Investida,
    Atordoada,
    Chuva,
    Invocar,
    Pausa,
    Plantar,
    Sumir,
    Barris,
    Andar,
    Garra,
    Cristais,
    Giro,
    Abrir,
    Mordida,
    Bote,
    Comer,
    Estacao,
    Partida,
    Vapor,
    Caldeira,
    Olho,
    Agarrao,
    Troca,
    Varredura,
    Salto,
    Sopro,
    Bolas,
    Esfria,
    Pulo,
    Onda,
    AguaSobe,
    Batida,
    Ventriculo,
    TrocaModulo,
    Transforma,
    Nucleo,
    BarrisCaem,
    Carrinhos,
    Jatos,
    Tentaculos,
    Tiros,
    Braco,
};
// Written as a number so that the assertion below can check it against the variant. Adding a kind
// means raising it by one.
inline constexpr std::size_t kMoveKindCount = 42;

// Checks the number of alternatives, not their order: with two enumerators of MoveKind exchanged
// it would still hold, and move_kind would report the wrong kind for both.
static_assert(std::variant_size_v<MoveDef> == kMoveKindCount);

// The `tipo` text of each kind, in kind order.
extern const std::array<std::string_view, kMoveKindCount> kMoveKindNames;

// Costs one index read and a cast. A variant left valueless by an exception has the index
// variant_npos, which narrows to 255 and matches no enumerator.
inline MoveKind move_kind(const MoveDef& move) { return static_cast<MoveKind>(move.index()); }

// Ordered by the bytes of the names.
using MoveLibrary = std::map<std::string, MoveDef, std::less<>>;

// The kind whose `tipo` is exactly this text.
Result<MoveKind, ContentError> move_kind_from_str(std::string_view text);
// The kind named by a `tipo` value: a text that move_kind_from_str takes.
Result<MoveKind, ContentError> read_move_tag(const TomlValue& value);

// One move from its value (a table with `tipo`, or the positional form).
Result<MoveDef, ContentError> read_move_def(const TomlValue& value);
// The whole document.
Result<MoveLibrary, ContentError> read_move_library(std::string_view text);

// An independent copy: a summon's enemy id is copied, not shared.
MoveDef clone_move_def(const MoveDef& move);

}  // namespace kestrova::core
