// Generated alongside src/core/campaign/moves/move_def.hpp: one line per key of a move.
#include "print_moves.hpp"

#include <fmt/core.h>

#include <variant>

namespace kestrova::tools::campaign {

namespace {
// Formats one field by its exact type. The branches have to be if constexpr: the cast to long long
// wouldn't compile for a std::string if that branch weren't discarded. Bool is tested first
// because it would also pass the cast and print as 1 or 0. Any other type must convert to long
// long, so a list added to a move stops the build here instead of printing something odd.
template <typename T>
std::string show(const T& v) {
    if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
    else if constexpr (std::is_same_v<T, std::string>) return fmt::format("\"{}\"", v);
    else return fmt::format("{}", static_cast<long long>(v));
}
}  // namespace

// Appends the move's lines to out without clearing it, so several moves can share one list. The
// path comes without a trailing dot, as the dot is part of each format string: with the path
// "golpe", a Pausa whose duracao is 60 gives a tipo line and then golpe.duracao = 60.
void print_move(const core::MoveDef& move, const std::string& path, std::vector<std::string>& out) {
    // The kind's name is looked up by the position of the alternative in the variant, so
    // kMoveKindNames has to keep the same order as the variant's types. This line comes first
    // because many kinds share their keys and the rest of the output doesn't tell them apart.
    out.push_back(fmt::format("{}.tipo = \"{}\"", path, core::kMoveKindNames[move.index()]));
    // The lambda is compiled once for each type in the variant. With a plain if, every one of
    // those types would need all the fields named below; if constexpr drops the blocks that don't
    // match M.
    std::visit(
        [&](const auto& m) {
            using M = std::decay_t<decltype(m)>;

            // The blocks are separate tests on distinct types, so at most one is taken for a move.
            // A type with no block here still compiles and prints its tipo line alone, so nothing
            // warns when a new kind of move is left out.
            if constexpr (std::is_same_v<M, core::move::Investida>) {
                // The key is spelled twice, as text and as member. Renaming the member breaks the
                // build, but the text in the quotes has to be changed by hand.
                out.push_back(fmt::format("{}.aviso = {}", path, show(m.aviso)));
                out.push_back(fmt::format("{}.velocidade = {}", path, show(m.velocidade)));
            }
            // One of five kinds whose single key is duracao, with Pausa, Estacao, Caldeira and
            // Transforma. For equal lengths, their output differs in the tipo line alone.
            if constexpr (std::is_same_v<M, core::move::Atordoada>) {
                out.push_back(fmt::format("{}.duracao = {}", path, show(m.duracao)));
            }
            // The order of the push_back calls is the order of the output, here sombras before
            // aviso, while most of the other kinds that have aviso start with it. Text compared
            // with earlier output depends on it.
            if constexpr (std::is_same_v<M, core::move::Chuva>) {
                out.push_back(fmt::format("{}.sombras = {}", path, show(m.sombras)));
                out.push_back(fmt::format("{}.aviso = {}", path, show(m.aviso)));
            }
            if constexpr (std::is_same_v<M, core::move::Invocar>) {
                // How the value looks follows from the member's type in the move's definition:
                // quoted if it is a std::string, digits if it is a number. Changing the type there
                // changes the output with no edit here.
                out.push_back(fmt::format("{}.inimigo = {}", path, show(m.inimigo)));
                out.push_back(fmt::format("{}.limite = {}", path, show(m.limite)));
                out.push_back(fmt::format("{}.aviso = {}", path, show(m.aviso)));
            }
            if constexpr (std::is_same_v<M, core::move::Pausa>) {
                out.push_back(fmt::format("{}.duracao = {}", path, show(m.duracao)));
            }
            // The longest block: eight keys, so nine lines with tipo. Every key is written
            // whatever its value, so a zero or a false shows up rather than being left out.
            if constexpr (std::is_same_v<M, core::move::Plantar>) {
                out.push_back(fmt::format("{}.intervalo = {}", path, show(m.intervalo)));
                out.push_back(fmt::format("{}.fogo = {}", path, show(m.fogo)));
                out.push_back(fmt::format("{}.vesko = {}", path, show(m.vesko)));
                out.push_back(fmt::format("{}.riso = {}", path, show(m.riso)));
                out.push_back(fmt::format("{}.tonto = {}", path, show(m.tonto)));
                out.push_back(fmt::format("{}.velocidade = {}", path, show(m.velocidade)));
                out.push_back(fmt::format("{}.perto = {}", path, show(m.perto)));
                out.push_back(fmt::format("{}.longe = {}", path, show(m.longe)));
            }
            // Shares the keys fogo and vesko with Plantar. They are members of two separate types,
            // so a change to one of them doesn't carry over to the other.
            if constexpr (std::is_same_v<M, core::move::Sumir>) {
                out.push_back(fmt::format("{}.duracao = {}", path, show(m.duracao)));
                out.push_back(fmt::format("{}.aviso = {}", path, show(m.aviso)));
                out.push_back(fmt::format("{}.dinamites = {}", path, show(m.dinamites)));
                out.push_back(fmt::format("{}.fogo = {}", path, show(m.fogo)));
                out.push_back(fmt::format("{}.vesko = {}", path, show(m.vesko)));
                out.push_back(fmt::format("{}.visivel = {}", path, show(m.visivel)));
            }
            // Matches the exact type, so BarrisCaem, despite the shared start of its name, isn't
            // caught here and has its own block further down.
            if constexpr (std::is_same_v<M, core::move::Barris>) {
                out.push_back(fmt::format("{}.cada = {}", path, show(m.cada)));
            }
            if constexpr (std::is_same_v<M, core::move::Andar>) {
                out.push_back(fmt::format("{}.duracao = {}", path, show(m.duracao)));
                out.push_back(fmt::format("{}.velocidade = {}", path, show(m.velocidade)));
            }
            // alcance is also a key of Bote and Sopro, at a different place in each block, so it
            // should be found by its key and not by its line.
            if constexpr (std::is_same_v<M, core::move::Garra>) {
                out.push_back(fmt::format("{}.aviso = {}", path, show(m.aviso)));
                out.push_back(fmt::format("{}.largura = {}", path, show(m.largura)));
                out.push_back(fmt::format("{}.alcance = {}", path, show(m.alcance)));
                out.push_back(fmt::format("{}.recuperacao = {}", path, show(m.recuperacao)));
            }
            // The pair celulas and aviso is also all that Bolas, BarrisCaem and Tentaculos print.
            // Each has its own block because the test names one type.
            if constexpr (std::is_same_v<M, core::move::Cristais>) {
                out.push_back(fmt::format("{}.celulas = {}", path, show(m.celulas)));
                out.push_back(fmt::format("{}.aviso = {}", path, show(m.aviso)));
            }
            // Starts like Comer, Vapor, Ventriculo, Olho and Nucleo, with aviso and then duracao;
            // janela is what this kind adds.
            if constexpr (std::is_same_v<M, core::move::Giro>) {
                out.push_back(fmt::format("{}.aviso = {}", path, show(m.aviso)));
                out.push_back(fmt::format("{}.duracao = {}", path, show(m.duracao)));
                out.push_back(fmt::format("{}.janela = {}", path, show(m.janela)));
            }
            if constexpr (std::is_same_v<M, core::move::Abrir>) {
                out.push_back(fmt::format("{}.aviso = {}", path, show(m.aviso)));
                out.push_back(fmt::format("{}.duracao = {}", path, show(m.duracao)));
                // The underscore belongs to the key, and there is no deeper level:
                // golpe.inverte_em is one key directly under the move, as is morde_em.
                out.push_back(fmt::format("{}.inverte_em = {}", path, show(m.inverte_em)));
                out.push_back(fmt::format("{}.morde_em = {}", path, show(m.morde_em)));
            }
            // The keys of Cristais with esteiras after them.
            if constexpr (std::is_same_v<M, core::move::Mordida>) {
                out.push_back(fmt::format("{}.celulas = {}", path, show(m.celulas)));
                out.push_back(fmt::format("{}.aviso = {}", path, show(m.aviso)));
                out.push_back(fmt::format("{}.esteiras = {}", path, show(m.esteiras)));
            }
            // Five keys, so a Bote takes up six lines of the list. Its velocidade comes last,
            // whereas Investida has it straight after aviso.
            if constexpr (std::is_same_v<M, core::move::Bote>) {
                out.push_back(fmt::format("{}.aviso = {}", path, show(m.aviso)));
                out.push_back(fmt::format("{}.subida = {}", path, show(m.subida)));
                out.push_back(fmt::format("{}.esmagado = {}", path, show(m.esmagado)));
                out.push_back(fmt::format("{}.alcance = {}", path, show(m.alcance)));
                out.push_back(fmt::format("{}.velocidade = {}", path, show(m.velocidade)));
            }
            if constexpr (std::is_same_v<M, core::move::Comer>) {
                out.push_back(fmt::format("{}.aviso = {}", path, show(m.aviso)));
                out.push_back(fmt::format("{}.duracao = {}", path, show(m.duracao)));
                out.push_back(fmt::format("{}.velocidade = {}", path, show(m.velocidade)));
            }
            if constexpr (std::is_same_v<M, core::move::Estacao>) {
                out.push_back(fmt::format("{}.duracao = {}", path, show(m.duracao)));
            }
            if constexpr (std::is_same_v<M, core::move::Partida>) {
                out.push_back(fmt::format("{}.aviso = {}", path, show(m.aviso)));
                out.push_back(fmt::format("{}.velocidade = {}", path, show(m.velocidade)));
                // troca is a field of this kind and has no link to the move type Troca, which is
                // tested on its own below.
                out.push_back(fmt::format("{}.troca = {}", path, show(m.troca)));
            }
            if constexpr (std::is_same_v<M, core::move::Vapor>) {
                out.push_back(fmt::format("{}.aviso = {}", path, show(m.aviso)));
                out.push_back(fmt::format("{}.duracao = {}", path, show(m.duracao)));
            }
            if constexpr (std::is_same_v<M, core::move::Caldeira>) {
                out.push_back(fmt::format("{}.duracao = {}", path, show(m.duracao)));
            }
            // The same opening pair as Vapor, then agarra_em. In a document with several moves,
            // the path tells their equal keys apart.
            if constexpr (std::is_same_v<M, core::move::Olho>) {
                out.push_back(fmt::format("{}.aviso = {}", path, show(m.aviso)));
                out.push_back(fmt::format("{}.duracao = {}", path, show(m.duracao)));
                out.push_back(fmt::format("{}.agarra_em = {}", path, show(m.agarra_em)));
            }
            // Four keys, all directly under the path. maos goes through the same show as the
            // others, so it prints as a number, a word in quotes or true and false, as its type
            // says.
            if constexpr (std::is_same_v<M, core::move::Agarrao>) {
                out.push_back(fmt::format("{}.aviso = {}", path, show(m.aviso)));
                out.push_back(fmt::format("{}.descanso = {}", path, show(m.descanso)));
                out.push_back(fmt::format("{}.recuo = {}", path, show(m.recuo)));
                out.push_back(fmt::format("{}.maos = {}", path, show(m.maos)));
            }
            // Prints aviso alone, as do AguaSobe and TrocaModulo. With aviso at 30 the move gives
            // just two lines, tipo and golpe.aviso = 30.
            if constexpr (std::is_same_v<M, core::move::Troca>) {
                out.push_back(fmt::format("{}.aviso = {}", path, show(m.aviso)));
            }
            // Prints the same keys in the same order as Investida and Braco.
            if constexpr (std::is_same_v<M, core::move::Varredura>) {
                out.push_back(fmt::format("{}.aviso = {}", path, show(m.aviso)));
                out.push_back(fmt::format("{}.velocidade = {}", path, show(m.velocidade)));
            }
            // Shares aviso and voo with Pulo and then parts from it: pouso here, encalhe and three
            // more keys there.
            if constexpr (std::is_same_v<M, core::move::Salto>) {
                out.push_back(fmt::format("{}.aviso = {}", path, show(m.aviso)));
                out.push_back(fmt::format("{}.voo = {}", path, show(m.voo)));
                out.push_back(fmt::format("{}.pouso = {}", path, show(m.pouso)));
            }
            if constexpr (std::is_same_v<M, core::move::Sopro>) {
                out.push_back(fmt::format("{}.aviso = {}", path, show(m.aviso)));
                // The key has the name of the move itself. It is still an ordinary field, printed
                // as golpe.sopro, while the kind stands in golpe.tipo.
                out.push_back(fmt::format("{}.sopro = {}", path, show(m.sopro)));
                out.push_back(fmt::format("{}.alcance = {}", path, show(m.alcance)));
            }
            if constexpr (std::is_same_v<M, core::move::Bolas>) {
                out.push_back(fmt::format("{}.celulas = {}", path, show(m.celulas)));
                out.push_back(fmt::format("{}.aviso = {}", path, show(m.aviso)));
            }
            // No aviso line for this kind, so whoever reads the output can't count on that key
            // being there for every move.
            if constexpr (std::is_same_v<M, core::move::Esfria>) {
                out.push_back(fmt::format("{}.duracao = {}", path, show(m.duracao)));
                out.push_back(fmt::format("{}.erupcao = {}", path, show(m.erupcao)));
                out.push_back(fmt::format("{}.periodo = {}", path, show(m.periodo)));
            }
            // Six keys after tipo. They sit flat under the path, with nothing to mark which of
            // them belong together.
            if constexpr (std::is_same_v<M, core::move::Pulo>) {
                out.push_back(fmt::format("{}.aviso = {}", path, show(m.aviso)));
                out.push_back(fmt::format("{}.voo = {}", path, show(m.voo)));
                out.push_back(fmt::format("{}.encalhe = {}", path, show(m.encalhe)));
                out.push_back(fmt::format("{}.seguidos = {}", path, show(m.seguidos)));
                out.push_back(fmt::format("{}.velocidade = {}", path, show(m.velocidade)));
                out.push_back(fmt::format("{}.surdez = {}", path, show(m.surdez)));
            }
            // Tested by exact type, so the ondas field of Batida has nothing to do with this
            // block.
            if constexpr (std::is_same_v<M, core::move::Onda>) {
                out.push_back(fmt::format("{}.aviso = {}", path, show(m.aviso)));
                out.push_back(fmt::format("{}.largura = {}", path, show(m.largura)));
                out.push_back(fmt::format("{}.silencio = {}", path, show(m.silencio)));
            }
            if constexpr (std::is_same_v<M, core::move::AguaSobe>) {
                out.push_back(fmt::format("{}.aviso = {}", path, show(m.aviso)));
            }
            // Six keys. ondas is shown by the same helper as the rest, so it has to be a single
            // value: a list of waves wouldn't compile.
            if constexpr (std::is_same_v<M, core::move::Batida>) {
                out.push_back(fmt::format("{}.aviso = {}", path, show(m.aviso)));
                out.push_back(fmt::format("{}.aneis = {}", path, show(m.aneis)));
                out.push_back(fmt::format("{}.espaco = {}", path, show(m.espaco)));
                out.push_back(fmt::format("{}.passo = {}", path, show(m.passo)));
                out.push_back(fmt::format("{}.brechas = {}", path, show(m.brechas)));
                out.push_back(fmt::format("{}.ondas = {}", path, show(m.ondas)));
            }
            if constexpr (std::is_same_v<M, core::move::Ventriculo>) {
                out.push_back(fmt::format("{}.aviso = {}", path, show(m.aviso)));
                out.push_back(fmt::format("{}.duracao = {}", path, show(m.duracao)));
            }
            // A type of its own beside Troca, although the two print the same single key. Their
            // tipo lines come from their separate positions in the variant.
            if constexpr (std::is_same_v<M, core::move::TrocaModulo>) {
                out.push_back(fmt::format("{}.aviso = {}", path, show(m.aviso)));
            }
            if constexpr (std::is_same_v<M, core::move::Transforma>) {
                out.push_back(fmt::format("{}.duracao = {}", path, show(m.duracao)));
            }
            // golpe_em is a field's name, and the word golpe in it isn't the path: under the path
            // "golpe" the full key reads golpe.golpe_em.
            if constexpr (std::is_same_v<M, core::move::Nucleo>) {
                out.push_back(fmt::format("{}.aviso = {}", path, show(m.aviso)));
                out.push_back(fmt::format("{}.duracao = {}", path, show(m.duracao)));
                out.push_back(fmt::format("{}.golpe_em = {}", path, show(m.golpe_em)));
            }
            if constexpr (std::is_same_v<M, core::move::BarrisCaem>) {
                out.push_back(fmt::format("{}.celulas = {}", path, show(m.celulas)));
                out.push_back(fmt::format("{}.aviso = {}", path, show(m.aviso)));
            }
            // One key and no aviso, as with Barris, but under a different name, voltas instead of
            // cada.
            if constexpr (std::is_same_v<M, core::move::Carrinhos>) {
                out.push_back(fmt::format("{}.voltas = {}", path, show(m.voltas)));
            }
            // Built like Tentaculos and Tiros, a first key and then aviso, but the first key
            // differs: faixas here, celulas and linhas there.
            if constexpr (std::is_same_v<M, core::move::Jatos>) {
                out.push_back(fmt::format("{}.faixas = {}", path, show(m.faixas)));
                out.push_back(fmt::format("{}.aviso = {}", path, show(m.aviso)));
            }
            if constexpr (std::is_same_v<M, core::move::Tentaculos>) {
                out.push_back(fmt::format("{}.celulas = {}", path, show(m.celulas)));
                out.push_back(fmt::format("{}.aviso = {}", path, show(m.aviso)));
            }
            if constexpr (std::is_same_v<M, core::move::Tiros>) {
                out.push_back(fmt::format("{}.linhas = {}", path, show(m.linhas)));
                out.push_back(fmt::format("{}.aviso = {}", path, show(m.aviso)));
            }
            // The last of the tests. A block for a new kind can go anywhere among them, since no
            // two match the same type and their order has no effect on the output.
            if constexpr (std::is_same_v<M, core::move::Braco>) {
                out.push_back(fmt::format("{}.aviso = {}", path, show(m.aviso)));
                out.push_back(fmt::format("{}.velocidade = {}", path, show(m.velocidade)));
            }
        },
        move);
}

}  // namespace kestrova::tools::campaign
