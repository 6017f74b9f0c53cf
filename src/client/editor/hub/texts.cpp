/*
 * Turns a wording key and a language into text, and puts text on the hub's screens in one shared
 * style. Fixed wording comes from a constant table read by editor_text, while community_text
 * passes the request on to the lookup module. A caller takes such a view, may shorten it with
 * fit_hub_text, and hands it to one of the spawn functions. The spawn functions that take a width
 * meet in boxed, which puts a text node inside a clipping box; the bare label skips the box. Sizes
 * go through hub_text_size on the way, so callers pass the unscaled size both for measuring and
 * for drawing. Nothing here keeps state between calls.
 */
#include "client/editor/hub/texts.hpp"

namespace kestrova::client::editor::hub {

namespace {

// The rows below fill these fields by position, so the order Portuguese, English, Spanish is part
// of the table's format. A row with only two strings would still compile and leave the Spanish
// view empty. The views point at string literals, which live as long as the program. Where a text
// holds "{}" marks, as rows 160 and 167 to 169 do, the three languages carry the same number of
// them with the values in the same order; keep that when rewording.
struct Row {
    std::string_view pt, en, es;
};

// By key.
constexpr Row kRows[] = {
    /* 0 */ {"Mapas", "Maps", "Mapas"},
    /* 1 */ {"Mapas", "Maps", "Mapas"},
    /* 2 */ {"Explorar", "Explore", "Explorar"},
    /* 3 */ {"Meus mapas", "My maps", "Mis mapas"},
    /* 4 */ {"Criar", "Create", "Crear"},
    /* 5 */ {"Em breve", "Coming soon", "Próximamente"},
    /* 6 */ {"Aqui você vai buscar, jogar e avaliar os mapas dos outros.", "Here you will search, play and rate other people's maps.", "Aquí vas a buscar, jugar y valorar los mapas de los demás."},
    /* 7 */ {"Você ainda não tem mapas. Crie o primeiro na aba Criar.", "You have no maps yet. Make the first one in the Create tab.", "Aún no tienes mapas. Crea el primero en la pestaña Crear."},
    /* 8 */ {"Abrir", "Open", "Abrir"},
    /* 9 */ {"Duplicar", "Duplicate", "Duplicar"},
    /* 10 */ {"Apagar", "Delete", "Borrar"},
    /* 11 */ {"Apagar mesmo?", "Really delete?", "¿Borrar de verdad?"},
    /* 12 */ {"Arena", "Arena", "Arena"},
    /* 13 */ {"Desafio", "Challenge", "Desafío"},
    /* 14 */ {"Battle Royale", "Battle Royale", "Battle Royale"},
    /* 15 */ {"Clássico, Mata-mata, Garimpo e Pintura", "Classic, Deathmatch, Gold Rush and Paint", "Clásico, A muerte, Fiebre del oro y Pintura"},
    /* 16 */ {"Uma fase de campanha avulsa, de 1 a 4 juntos", "A standalone campaign level, 1 to 4 in co-op", "Un nivel de campaña suelto, de 1 a 4 juntos"},
    /* 17 */ {"O mapa inteiro, de 31 a 63 de lado", "The whole map, 31 to 63 on a side", "El mapa entero, de 31 a 63 de lado"},
    /* 18 */ {"Tipo de mapa", "Map type", "Tipo de mapa"},
    /* 19 */ {"Começo", "Start", "Inicio"},
    /* 20 */ {"Vazio", "Empty", "Vacío"},
    /* 21 */ {"Grade de pilares", "Pillar grid", "Rejilla de pilares"},
    /* 22 */ {"Copiar um mapa oficial", "Copy an official map", "Copiar un mapa oficial"},
    /* 23 */ {"Tamanho", "Size", "Tamaño"},
    /* 24 */ {"Gerar base", "Generate base", "Generar base"},
    /* 25 */ {"em breve", "coming soon", "próximamente"},
    /* 26 */ {"Criar mapa", "Create map", "Crear mapa"},
    /* 27 */ {"Limite de 30 rascunhos. Apague um para criar outro.", "30 drafts is the limit. Delete one to make another.", "El límite es de 30 borradores. Borra uno para crear otro."},
    /* 28 */ {"Mapa sem nome", "Untitled map", "Mapa sin nombre"},
    /* 29 */ {"cópia", "copy", "copia"},
    /* 30 */ {"Testar", "Test", "Probar"},
    /* 31 */ {"O teste do mapa chega em breve.", "Testing the map is coming soon.", "La prueba del mapa llega pronto."},
    /* 32 */ {"Problemas", "Problems", "Problemas"},
    /* 33 */ {"Nenhum problema: o mapa está pronto.", "No problems: the map is ready.", "Sin problemas: el mapa está listo."},
    /* 34 */ {"aviso", "warning", "aviso"},
    /* 35 */ {"Propriedades", "Properties", "Propiedades"},
    /* 36 */ {"Salvar cópia", "Save a copy", "Guardar copia"},
    /* 37 */ {"Exportar", "Export", "Exportar"},
    /* 38 */ {"Copiar como texto", "Copy as text", "Copiar como texto"},
    /* 39 */ {"Sair", "Leave", "Salir"},
    /* 40 */ {"Copiar seleção", "Copy selection", "Copiar selección"},
    /* 41 */ {"Recortar seleção", "Cut selection", "Recortar selección"},
    /* 42 */ {"Colar", "Paste", "Pegar"},
    /* 43 */ {"Girar seleção", "Rotate selection", "Girar selección"},
    /* 44 */ {"Espelhar na horizontal", "Flip horizontally", "Voltear en horizontal"},
    /* 45 */ {"Espelhar na vertical", "Flip vertically", "Voltear en vertical"},
    /* 46 */ {"Apagar seleção", "Delete selection", "Borrar selección"},
    /* 47 */ {"Fundo da Borracha", "Eraser background", "Fondo de la Goma"},
    /* 48 */ {"Desfazer e refazer", "Undo and redo", "Deshacer y rehacer"},
    /* 49 */ {"Simétrico", "Symmetric", "Simétrico"},
    /* 50 */ {"Texto do mapa", "Map text", "Texto del mapa"},
    /* 51 */ {"Copie o texto abaixo e guarde onde quiser.", "Copy the text below and keep it wherever you like.", "Copia el texto de abajo y guárdalo donde quieras."},
    /* 52 */ {"Lápis", "Pencil", "Lápiz"},
    /* 53 */ {"Borracha", "Eraser", "Goma"},
    /* 54 */ {"Balde", "Bucket", "Cubo"},
    /* 55 */ {"Linha", "Line", "Línea"},
    /* 56 */ {"Retângulo", "Rectangle", "Rectángulo"},
    /* 57 */ {"Selecionar", "Select", "Seleccionar"},
    /* 58 */ {"Conta-gotas", "Dropper", "Cuentagotas"},
    /* 59 */ {"Mão", "Hand", "Mano"},
    /* 60 */ {"sem espelho", "no mirror", "sin espejo"},
    /* 61 */ {"espelho horizontal", "horizontal mirror", "espejo horizontal"},
    /* 62 */ {"espelho vertical", "vertical mirror", "espejo vertical"},
    /* 63 */ {"os dois eixos", "both axes", "los dos ejes"},
    /* 64 */ {"giro de 180°", "180° turn", "giro de 180°"},
    /* 65 */ {"giro de 90°", "90° turn", "giro de 90°"},
    /* 66 */ {"Básico", "Basics", "Básico"},
    /* 67 */ {"Largadas", "Spawns", "Salidas"},
    /* 68 */ {"Objetivo", "Objective", "Objetivo"},
    /* 69 */ {"Poço de largada", "Spawn well", "Pozo de salida"},
    /* 70 */ {"Nome", "Name", "Nombre"},
    /* 71 */ {"Descrição", "Description", "Descripción"},
    /* 72 */ {"(sem descrição)", "(no description)", "(sin descripción)"},
    /* 73 */ {"Tema do cenário", "Scenery theme", "Tema del escenario"},
    /* 74 */ {"Chance de caixote", "Crate chance", "Probabilidad de cajón"},
    /* 75 */ {"Sortear caixotes", "Roll crates", "Sortear cajones"},
    /* 76 */ {"Esconder amostra", "Hide sample", "Ocultar muestra"},
    /* 77 */ {"Tamanho", "Size", "Tamaño"},
    /* 78 */ {"vagas", "slots", "plazas"},
    /* 79 */ {"A amostra mostra os caixotes sorteados por cima da grade.", "The sample shows the rolled crates over the grid.", "La muestra enseña los cajones sorteados sobre la cuadrícula."},
    /* 80 */ {"Nome do mapa", "Map name", "Nombre del mapa"},
    /* 81 */ {"Descrição do mapa", "Map description", "Descripción del mapa"},
    /* 82 */ {"Galeria", "Gallery", "Galería"},
    /* 83 */ {"Coração", "Heart", "Corazón"},
    /* 84 */ {"Com o espelho num eixo só, o mapa não ganha o selo Simétrico.", "With the mirror on one axis only, the map gets no Symmetric badge.", "Con el espejo en un solo eje, el mapa no recibe el sello Simétrico."},
    /* 85 */ {"Essa peça não cabe no eixo do espelho: quebraria a simetria.", "That piece doesn't fit on the mirror axis: it would break the symmetry.", "Esa pieza no cabe en el eje del espejo: rompería la simetría."},
    /* 86 */ {"O mapa já usa 2 truques. Tire um para usar este:", "The map already uses 2 tricks. Remove one to use this:", "El mapa ya usa 2 trucos. Quita uno para usar este:"},
    /* 87 */ {"Copiado.", "Copied.", "Copiado."},
    /* 88 */ {"Recortado.", "Cut.", "Recortado."},
    /* 89 */ {"Selecione uma área antes.", "Select an area first.", "Selecciona un área antes."},
    /* 90 */ {"Nada copiado ainda.", "Nothing copied yet.", "Nada copiado todavía."},
    /* 91 */ {"Cópia salva em Meus mapas.", "Copy saved in My maps.", "Copia guardada en Mis mapas."},
    /* 92 */ {"Arquivo gravado em", "File written to", "Archivo guardado en"},
    /* 93 */ {"Não foi possível gravar o arquivo.", "Could not write the file.", "No se pudo guardar el archivo."},
    /* 94 */ {"No navegador, use Copiar como texto.", "In the browser, use Copy as text.", "En el navegador, usa Copiar como texto."},
    /* 95 */ {"Texto copiado.", "Text copied.", "Texto copiado."},
    /* 96 */ {"Esse rascunho não abriu: o arquivo está inválido.", "That draft would not open: the file is invalid.", "Ese borrador no se abrió: el archivo es inválido."},
    /* 97 */ {"Arquivo inválido", "Invalid file", "Archivo inválido"},
    /* 98 */ {"Versão do formato desconhecida", "Unknown format version", "Versión de formato desconocida"},
    /* 99 */ {"Tipo de mapa desconhecido", "Unknown map type", "Tipo de mapa desconocido"},
    /* 100 */ {"Tamanho não permitido para este tipo", "Size not allowed for this type", "Tamaño no permitido para este tipo"},
    /* 101 */ {"Caractere desconhecido", "Unknown character", "Carácter desconocido"},
    /* 102 */ {"Peça que este tipo de mapa não aceita", "Piece this map type does not accept", "Pieza que este tipo de mapa no acepta"},
    /* 103 */ {"Mapa grande demais", "Map too big", "Mapa demasiado grande"},
    /* 104 */ {"Tema desconhecido", "Unknown theme", "Tema desconocido"},
    /* 105 */ {"Chance de caixote inválida", "Invalid crate chance", "Probabilidad de cajón inválida"},
    /* 106 */ {"A borda precisa ser toda de parede", "The border must be all wall", "El borde debe ser todo pared"},
    /* 107 */ {"Há chão que ninguém alcança", "Some floor is out of reach", "Hay suelo inalcanzable"},
    /* 108 */ {"Chão alcançável de menos", "Too little reachable floor", "Muy poco suelo alcanzable"},
    /* 109 */ {"Gaiola sem par (A e B vêm aos pares)", "Cage without a pair (A and B come in pairs)", "Jaula sin pareja (A y B van en pares)"},
    /* 110 */ {"Trilho com ligações demais ou de menos", "Rail with too many or too few links", "Riel con demasiados o muy pocos enlaces"},
    /* 111 */ {"Esteira com mais de uma entrada", "Belt with more than one feeder", "Cinta con más de una entrada"},
    /* 112 */ {"Trilho sem estação", "Rail without a station", "Riel sin estación"},
    /* 113 */ {"Alavanca sem esteira", "Lever without a belt", "Palanca sin cinta"},
    /* 114 */ {"Mais de 2 truques no mapa", "More than 2 tricks on the map", "Más de 2 trucos en el mapa"},
    /* 115 */ {"Esses dois truques não combinam", "Those two tricks do not go together", "Esos dos trucos no combinan"},
    /* 116 */ {"É cópia exata de um mapa que já existe", "It is an exact copy of an existing map", "Es una copia exacta de un mapa existente"},
    /* 117 */ {"Falta uma largada (1 a 4)", "A spawn is missing (1 to 4)", "Falta una salida (1 a 4)"},
    /* 118 */ {"Largada repetida", "Repeated spawn", "Salida repetida"},
    /* 119 */ {"A largada precisa do L de saída em chão livre", "The spawn needs its L of free floor", "La salida necesita su L de suelo libre"},
    /* 120 */ {"As largadas 1 e 2 estão perto demais", "Spawns 1 and 2 are too close", "Las salidas 1 y 2 están demasiado cerca"},
    /* 121 */ {"Sem o centro livre, o mapa não vale no Garimpo", "Without a free centre, the map is out of Gold Rush", "Sin el centro libre, el mapa no vale en la Fiebre del oro"},
    /* 122 */ {"Sem lugar para os veios, o mapa não vale no Garimpo", "With no room for veins, the map is out of Gold Rush", "Sin sitio para las vetas, el mapa no vale en la Fiebre del oro"},
    /* 123 */ {"Falta vencer o Desafio para publicar", "You must win the Challenge to publish", "Falta ganar el Desafío para publicar"},
    /* 124 */ {"A fita de vitória não vale", "The win tape is not valid", "La cinta de victoria no vale"},
    /* 125 */ {"Poços de largada de menos", "Too few spawn wells", "Muy pocos pozos de salida"},
    /* 126 */ {"Poço sem espaço livre em volta", "Well without free room around it", "Pozo sin espacio libre alrededor"},
    /* 127 */ {"O gás não tem onde fechar", "The gas has nowhere to close", "El gas no tiene dónde cerrarse"},
    /* 128 */ {"O teste com bots travou", "The bot test got stuck", "La prueba con bots se atascó"},
    /* 129 */ {"O teste com bots demorou demais", "The bot test took too long", "La prueba con bots tardó demasiado"},
    /* 130 */ {"Cenário", "Scenery", "Escenario"},
    /* 131 */ {"Atores", "Actors", "Actores"},
    /* 132 */ {"Camada (Tab)", "Layer (Tab)", "Capa (Tab)"},
    /* 133 */ {"Inimigos", "Enemies", "Enemigos"},
    /* 134 */ {"A partir de (pessoas)", "From (people)", "Desde (personas)"},
    /* 135 */ {"Só no difícil", "Hard only", "Solo en difícil"},
    /* 136 */ {"Toque numa célula . para pôr:", "Tap a . cell to place:", "Toca una celda . para poner:"},
    /* 137 */ {"Cancelar", "Cancel", "Cancelar"},
    /* 138 */ {"Painel da fase", "Level panel", "Panel del nivel"},
    /* 139 */ {"Objetivo", "Objective", "Objetivo"},
    /* 140 */ {"Caçada", "Hunt", "Caza"},
    /* 141 */ {"Chaves", "Keys", "Llaves"},
    /* 142 */ {"Interruptores", "Switches", "Interruptores"},
    /* 143 */ {"Resgate", "Rescue", "Rescate"},
    /* 144 */ {"Sobreviver", "Survive", "Sobrevivir"},
    /* 145 */ {"Demolição", "Demolition", "Demolición"},
    /* 146 */ {"Ouro", "Gold", "Oro"},
    /* 147 */ {"Fuga", "Escape", "Fuga"},
    /* 148 */ {"Tempo (s)", "Time (s)", "Tiempo (s)"},
    /* 149 */ {"Alvo da medalha (s)", "Medal target (s)", "Meta de la medalla (s)"},
    /* 150 */ {"O alvo precisa caber no tempo (de 10 s até o tempo; no Sobreviver, até 30 s a mais).", "The target must fit in the time (10 s up to the time; in Survive, up to 30 s more).", "La meta debe caber en el tiempo (de 10 s hasta el tiempo; en Sobrevivir, hasta 30 s más)."},
    /* 151 */ {"Interruptores que voltam", "Switches that revert", "Interruptores que vuelven"},
    /* 152 */ {"Ponha interruptores (S) no cenário.", "Place switches (S) in the scenery.", "Pon interruptores (S) en el escenario."},
    /* 153 */ {"Voltam depois de (s)", "Revert after (s)", "Vuelven tras (s)"},
    /* 154 */ {"Meta de pepitas", "Nugget goal", "Meta de pepitas"},
    /* 155 */ {"De que lado vem o gás", "Side the gas comes from", "De qué lado viene el gas"},
    /* 156 */ {"Esquerda", "Left", "Izquierda"},
    /* 157 */ {"Direita", "Right", "Derecha"},
    /* 158 */ {"Atraso do gás (s)", "Gas delay (s)", "Retraso del gas (s)"},
    /* 159 */ {"Passos por coluna", "Steps per column", "Pasos por columna"},
    /* 160 */ {"Gás: no mínimo {} passos por coluna e {} s de atraso.", "Gas: at least {} steps per column and {} s of delay.", "Gas: mínimo {} pasos por columna y {} s de retraso."},
    /* 161 */ {"Ondas", "Waves", "Oleadas"},
    /* 162 */ {"Onda", "Wave", "Oleada"},
    /* 163 */ {"entra em (s)", "starts at (s)", "entra en (s)"},
    /* 164 */ {"Pôr", "Add", "Poner"},
    /* 165 */ {"Nova onda", "New wave", "Nueva oleada"},
    /* 166 */ {"Inimigo que o botão Pôr acrescenta", "Enemy the Add button adds", "Enemigo que añade el botón Poner"},
    /* 167 */ {"Até {} inimigos por onda; a primeira sai depois de {} s e a última {} s antes do fim.", "Up to {} enemies per wave; the first starts after {} s and the last {} s before the end.", "Hasta {} enemigos por oleada; la primera sale tras {} s y la última {} s antes del final."},
    /* 168 */ {"Até {} inimigos na fase, a {} células ou mais da largada.", "Up to {} enemies in the level, {} or more cells from the spawn.", "Hasta {} enemigos en el nivel, a {} celdas o más de la salida."},
    /* 169 */ {"Até {} mineiros presos (R).", "Up to {} trapped miners (R).", "Hasta {} mineros atrapados (R)."},
    /* 170 */ {"Todos começam com (piso)", "Everyone starts with (floor)", "Todos empiezan con (piso)"},
    /* 171 */ {"Dinamites", "Dynamites", "Dinamitas"},
    /* 172 */ {"Fogo", "Fire", "Fuego"},
    /* 173 */ {"Velocidade", "Speed", "Velocidad"},
    /* 174 */ {"Sai dos caixotes (sorteio)", "From the crates (draw)", "Sale de los cajones (sorteo)"},
    /* 175 */ {"Itens fixos", "Fixed items", "Objetos fijos"},
    /* 176 */ {"Escolha o item e toque numa célula . (caixote sorteado) do mapa.", "Pick the item and tap a . cell (random crate) on the map.", "Elige el objeto y toca una celda . (cajón al azar) del mapa."},
    /* 177 */ {"Nenhum item fixo.", "No fixed items.", "Ningún objeto fijo."},
    /* 178 */ {"Ir", "Go", "Ir"},
    /* 179 */ {"Música", "Music", "Música"},
    /* 180 */ {"Padrão", "Default", "Predeterminada"},
    /* 181 */ {"Chefe", "Boss", "Jefe"},
    /* 182 */ {"Mapa", "Map", "Mapa"},
    /* 183 */ {"Chefe (fundo)", "Boss (deep)", "Jefe (hondo)"},
    /* 184 */ {"Mãe-Kelmita", "Kelmit Mother", "Madre Kelmita"},
    /* 185 */ {"Cada semente dá os mesmos caixotes para todo mundo.", "Each seed gives the same crates to everyone.", "Cada semilla da los mismos cajones a todos."},
    /* 186 */ {"Outra", "Another", "Otra"},
    /* 187 */ {"A base vem do gerador do jogo; edite à vontade.", "The base comes from the game's generator; edit freely.", "La base viene del generador del juego; edítala a tu gusto."},
};
// Stops the build when a row is added or dropped without the key count following, for example 187
// rows against a count of 188. It compares totals only: two swapped rows, or a row inserted in one
// place and another removed elsewhere, pass it and give keys the wrong wording. The numbers in the
// row comments are what to check against the enum's values. A row put in the middle shifts the
// later ones, so their keys must be renumbered with it.
static_assert(sizeof(kRows) / sizeof(kRows[0]) == kEditorTextCount);

}  // namespace

// The key's numeric value is the row index, so the lookup is one array read with no search. "{}"
// marks come back as they stand in the table. The range check covers the whole table, not a group:
// with editor_text_after, ToolPencil (52) plus 7 is the Hand tool at row 59, but plus 8 is row 60,
// which gives "no mirror" instead of an empty text. Whoever adds the index must keep it inside its
// group.
std::string_view editor_text(Lang lang, EditorText key) {
    const auto i = static_cast<std::size_t>(key);
    // An enum value may come from a cast and hold a number with no enumerator, so this check has
    // to come before the array is read. Key 187 is the last one let through; 188 to 255 return a
    // view of length zero.
    if (i >= kEditorTextCount) return {};
    // A reference into the constant table, not a copy. The views returned from it stay valid for
    // the whole run, so callers may keep them without owning the text.
    const Row& row = kRows[i];
    switch (lang) {
        case Lang::Pt:
            return row.pt;
        case Lang::En:
            return row.en;
        // Spanish doubles as the fallback: a Lang value other than Pt or En lands here, so a valid
        // key gives wording whatever the language value is. A language added to Lang would show
        // Spanish in the hub until it gets its own column in Row and its own case here.
        default: return row.es;
    }
}

}  // namespace kestrova::client::editor::hub

// The text builders.

#include "client/text_lookup.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/text.hpp"
#include "client/ui/text_fit.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::editor::hub {

namespace eui = engine::ui;

// The one place where a hub size is scaled. The style, the height limit of a box and the ellipsis
// fitting each call it with the caller's raw size, which keeps measured and drawn text in step.
// Passing a size that has already been through it to those functions would apply the scaling
// twice.
float hub_text_size(float size) { return ui::text_size(size); }

std::string_view community_text(Lang lang, text_lookup::CommunityText key) {
    // The language goes over as its bare number, whereas editor_text picks by enumerator name.
    // Reordering or renumbering Lang would therefore leave the hub's own table right but change
    // which language is asked for here, unless the lookup module follows the same numbering. The
    // key is passed on without a range check.
    return text_lookup::text_lookup(static_cast<std::uint8_t>(lang), key);
}

namespace {

// The hub's shadow is the screens' standard one.
ui::TextLook hub_look(float size, engine::render::Color color, bool wrap) {
    // Only size, colour and wrapping are set; the other fields keep TextLook's defaults, and the
    // shadow is one of them. A change to those defaults thus reaches the hub too.
    ui::TextLook look;
    // Scaled here, so callers of this helper hand over the raw size.
    look.size = hub_text_size(size);
    look.color = color;
    look.wrap = wrap;
    return look;
}

// Builds two nodes: an outer box that fixes the width and cuts, and a text node inside it. The
// lines pointer selects the mode. Null means one unwrapped line with no height limit; otherwise
// the text wraps at the width and the box is limited to that many lines. The pointer is read only
// during the call, so the address of a caller's parameter is enough.
engine::EntityCommands boxed(engine::ChildSpawner& parent, std::string text, float size,
                             engine::render::Color color, float width, const float* lines,
                             engine::text::Justify justify = engine::text::Justify::Left) {
    eui::Node box;
    box.width = eui::px(width);
    // Keeps the box at its full width when a flex row runs short of room. If it could shrink, text
    // already fitted to this width would be cut earlier than measured.
    box.flex_shrink = 0;
    // The text node can be wider or taller than the box, and this is what hides the excess.
    // Without it a long line would be drawn over its neighbours.
    box.overflow = eui::Overflow::clip();
    // Allows 1.3 times the scaled size for each line: if a size of 10 stays 10, two lines give 2 ×
    // 10 × 1.3 = 26 px, and if the touch layout made it 12 they would give 31.2 px. It is a
    // maximum, so a shorter text leaves a lower box instead of an empty gap. Fractions of a line
    // are accepted. The factor has to match the height lines are really drawn at, or the cut falls
    // through a line instead of between two.
    if (lines) box.max_height = eui::px(*lines * hub_text_size(size) * 1.3f);
    // The box is left out of picking, so laying it over a card or button does not make the box
    // itself the pointer's target.
    engine::EntityCommands out = parent.spawn(box, eui::Pickable::ignore());
    // The callback captures by reference and moves the text out, so it relies on running once,
    // before this function returns.
    out.with_children([&](engine::ChildSpawner& b) {
        eui::Node node;
        // A wrapped text needs a width of its own, both to know where to break and to have room to
        // be centred in. A one-line text is left to take its natural width, run past the box and
        // be cut at the edge.
        if (lines) node.width = eui::px(width);
        ui::TextLook look = hub_look(size, color, lines != nullptr);
        // Justification shows only where the node is wider than a line, which is the wrapping
        // mode. The one-line caller leaves it at Left.
        look.justify = justify;
        ui::spawn_text(b, std::move(text), look, node);
    });
    // The handle is the outer box's, not the text node's. Components or children a caller adds
    // through it go to the box, and changing the text itself means reaching its child.
    return out;
}

}  // namespace

// Measures at the scaled size, the same one the spawn functions draw at, so it must be given the
// same raw size and width as the spawn call that follows. For a box 120 px wide the text is fitted
// into 119. The spawn functions do not call this themselves: text that skips it is simply cut at
// the box's edge, with no ellipsis. Null fonts are allowed and turn the fitting off.
std::string fit_hub_text(engine::text::Fonts* fonts, std::string text, float size, float width) {
    // A pixel spare: the box's edge is snapped to whole pixels.
    return fonts ? ui::fit_with_ellipsis(*fonts, std::move(text), hub_text_size(size), width - 1) : text;
}

// The null line count selects the one-line mode of boxed. A text too long for the width is sliced
// at the right edge, possibly through a letter.
engine::EntityCommands spawn_hub_text(engine::ChildSpawner& parent, std::string text, float size,
                                      engine::render::Color color, float width) {
    return boxed(parent, std::move(text), size, color, width, nullptr);
}

// Always wraps, even when lines is 1, and so differs from spawn_hub_text: a long text breaks at
// the width and its remaining lines are hidden below the box, instead of one line being sliced at
// the right edge. The line count is a by-value parameter whose address is passed down, which is
// fine because boxed does not keep it.
engine::EntityCommands spawn_hub_text_marked(engine::ChildSpawner& parent, std::string text, float size,
                                             engine::render::Color color, float width, float lines) {
    return boxed(parent, std::move(text), size, color, width, &lines);
}

// Gives the same nodes as spawn_hub_text_marked but starts from a view. The characters are copied
// into a string before anything is spawned, so the view has to stay valid only for the length of
// this call. That suits table wording as well as a piece of a longer string.
engine::EntityCommands spawn_hub_text_owned(engine::ChildSpawner& parent, std::string_view text, float size,
                                            engine::render::Color color, float width, float lines) {
    return boxed(parent, std::string(text), size, color, width, &lines);
}

// Centring works on each wrapped line within the inner node's full width, which is why this goes
// through the wrapping mode even for a single line. The copy of the view is made as in
// spawn_hub_text_owned.
engine::EntityCommands spawn_hub_text_centred(engine::ChildSpawner& parent, std::string_view text, float size,
                                              engine::render::Color color, float width, float lines) {
    return boxed(parent, std::string(text), size, color, width, &lines, engine::text::Justify::Center);
}

// Has no box around it: no fixed width, no wrapping and no cutting, so a long text can run past
// its parent unless the parent clips it. The returned handle comes straight from ui::spawn_text
// and not from an enclosing box, unlike the functions above. Use it for short wording whose room
// is known, or shorten the text first.
engine::EntityCommands spawn_hub_label(engine::ChildSpawner& parent, std::string_view text, float size,
                                       engine::render::Color color) {
    return ui::spawn_text(parent, std::string(text), hub_look(size, color, false));
}

}  // namespace kestrova::client::editor::hub
