/*
 * Turns a row number of the sound test into its name in the player's language. The names stand in
 * one constant table, music tracks first and sound effects after them, and the row number is the
 * position in it, so the order of the rows is what ties a name to its sound. sound_names_row
 * limits the number to the table and hands out the row with its three languages; sound_name goes
 * through it and picks one. Nothing here changes at run time, so the calls need no set-up and no
 * order.
 */
#include "client/menu/sound_names.hpp"

#include <array>

namespace kestrova::client::menu {

namespace {

// Each row holds Portuguese, English and Spanish, in that order. No id stands beside a row, so two
// swapped rows still compile and each sound shows the other's name. Dynamite, effect 0, is row 27,
// so effect 3 is row 30, Item, and effect 132 is row 159. A row put in the middle moves each later
// name down by one. A new track therefore belongs at the end of the music block, together with a
// higher track count, because the sound test begins its second section at that count. More rows
// than the two audio counts add up to do not compile.
constexpr std::array<Tri, kSoundNameCount> kSoundNames{{
    {"Música: menu", "Music: menu", "Música: menú"},
    {"Música: Galeria", "Music: Gallery", "Música: Galería"},
    {"Música: Trilho", "Music: Rails", "Música: Rieles"},
    {"Música: Estopim Curto", "Music: Short Fuse", "Música: Mecha Corta"},
    {"Música: Veio de Ouro", "Music: Gold Vein", "Música: Veta de Oro"},
    {"Música: Tinta Fresca", "Music: Wet Paint", "Música: Pintura Fresca"},
    {"Música: Fundo do Poço", "Music: Rock Bottom", "Música: Fondo del Pozo"},
    {"Música: Reta Final", "Music: Final Stretch", "Música: Recta Final"},
    {"Música: resultados", "Music: results", "Música: resultados"},
    {"Música: vitória", "Music: victory", "Música: victoria"},
    {"Música: Boca da Mina", "Music: Mine Mouth", "Música: Boca de la Mina"},  // 10
    {"Música: chefe", "Music: boss", "Música: jefe"},
    {"Música: mapa da mina", "Music: mine map", "Música: mapa de la mina"},
    {"Música: chefe do fundo", "Music: deep boss", "Música: jefe del fondo"},
    {"Música: Coração da Mina", "Music: Heart of the Mine", "Música: Corazón de la Mina"},
    {"Música: Mãe-Kelmita", "Music: Kelmit Mother", "Música: Madre Kelmita"},
    {"Música: final do ouro", "Music: fool's gold ending", "Música: final del oro de tontos"},
    {"Música: final verdadeiro", "Music: true ending", "Música: final verdadero"},
    {"Música: Paiol", "Music: Powder Magazine", "Música: Polvorín"},
    {"Música: Gruta de Cristal", "Music: Crystal Grotto", "Música: Gruta de Cristal"},
    {"Música: Britagem", "Music: Crushing Plant", "Música: Trituradora"},  // 20
    {"Música: Mina Escorada", "Music: Shored Mine", "Música: Mina Apuntalada"},
    {"Música: Ramal", "Music: Rail Spur", "Música: Ramal"},
    {"Música: Poço das Gaiolas", "Music: Cage Shaft", "Música: Pozo de las Jaulas"},
    {"Música: Fonte Termal", "Music: Hot Spring", "Música: Fuente Termal"},
    {"Música: Gruta Alagada", "Music: Flooded Grotto", "Música: Gruta Anegada"},
    {"Música: fim de fase", "Music: stage clear", "Música: fase completada"},
    // The sound effects, clip 0 first.
    {"Dinamite", "Dynamite", "Dinamita"},
    {"Explosão", "Explosion", "Explosión"},
    {"Caixote quebrando", "Crate breaking", "Caja rompiéndose"},
    {"Item", "Item", "Objeto"},  // 30
    {"Maldição", "Curse", "Maldición"},
    {"Derrota", "Knocked out", "Derrota"},
    {"Tontura", "Dizzy", "Mareo"},
    {"Chute", "Kick", "Patada"},
    {"Levantar", "Lift", "Levantar"},
    {"Arremesso", "Throw", "Lanzamiento"},
    {"Pouso", "Landing", "Aterrizaje"},
    {"Parede caindo", "Falling wall", "Pared cayendo"},
    {"Contagem", "Countdown", "Cuenta atrás"},
    {"Vai!", "Go!", "¡Ya!"},  // 40
    {"Alarme", "Alarm", "Alarma"},
    {"Vitória da rodada", "Round win", "Victoria de ronda"},
    {"Empate", "Draw", "Empate"},
    {"Menu: mover", "Menu: move", "Menú: mover"},
    {"Menu: confirmar", "Menu: confirm", "Menú: confirmar"},
    {"Menu: voltar", "Menu: back", "Menú: volver"},
    {"Renascer", "Respawn", "Reaparecer"},
    {"Ponto", "Point", "Punto"},
    {"Autoabate", "Self-KO", "Autobaja"},
    {"Abate duplo", "Double KO", "Baja doble"},  // 50
    {"Respingo de tinta", "Paint splash", "Salpicón de pintura"},
    {"Pepita", "Nugget", "Pepita"},
    {"Ouro guardado", "Bank gold", "Oro guardado"},
    {"Ouro derrubado", "Gold spilled", "Oro derramado"},
    {"Desabamento", "Cave-in", "Derrumbe"},
    {"Bolsa cheia", "Full bag", "Bolsa llena"},
    {"Tosse", "Cough", "Tos"},
    {"Radar", "Radar", "Radar"},
    {"Explosão 2", "Explosion 2", "Explosión 2"},
    {"Explosão 3", "Explosion 3", "Explosión 3"},  // 60
    {"Reação em cadeia", "Chain reaction", "Reacción en cadena"},
    {"Picareta", "Pickaxe", "Pico"},
    {"Capacete quebrando", "Helmet breaking", "Casco rompiéndose"},
    {"Alavanca", "Lever", "Palanca"},
    {"Estopim do barril", "Barrel fuse", "Mecha del barril"},
    {"Cristal", "Crystal", "Cristal"},
    {"Escora rangendo", "Creaking prop", "Puntal crujiendo"},
    {"Escora refeita", "Prop rebuilt", "Puntal rehecho"},
    {"Sino do vagonete", "Cart bell", "Campana de la vagoneta"},
    {"Dinamite no vagonete", "Dynamite in the cart", "Dinamita en la vagoneta"},  // 70
    {"Porta da gaiola", "Cage door", "Puerta de la jaula"},
    {"Sino da gaiola", "Cage bell", "Campana de la jaula"},
    {"Vapor: aviso", "Steam: warning", "Vapor: aviso"},
    {"Jato de vapor", "Steam burst", "Chorro de vapor"},
    {"Estopim molhado", "Wet fuse", "Mecha mojada"},
    {"Andando na água", "Wading", "Vadeando"},
    {"Vagonete rolando", "Rolling cart", "Vagoneta rodando"},
    {"Inimigo morrendo", "Enemy dying", "Enemigo muriendo"},
    {"Inimigo ferido", "Enemy hurt", "Enemigo herido"},
    {"Saída abrindo", "Exit opening", "Salida abriéndose"},  // 80
    {"Contagem da saída", "Exit countdown", "Cuenta atrás de la salida"},
    {"Interruptor ligado", "Switch on", "Interruptor encendido"},
    {"Interruptor desligado", "Switch off", "Interruptor apagado"},
    {"Porta abrindo", "Door opening", "Puerta abriéndose"},
    {"Reanimar", "Revive", "Reanimar"},
    {"Chave", "Key", "Llave"},
    {"Amostra de kelmita", "Kelmit sample", "Muestra de kelmita"},
    {"Vida", "Life", "Vida"},
    {"Fase concluída", "Level cleared", "Fase superada"},
    {"Sem vidas", "Out of lives", "Sin vidas"},  // 90
    {"Aviso do chefe", "Boss warning", "Aviso del jefe"},
    {"Chefe investindo", "Boss charging", "Jefe embistiendo"},
    {"Chefe batendo na parede", "Boss hitting the wall", "Jefe chocando con la pared"},
    {"Escotilha abrindo", "Hatch opening", "Escotilla abriéndose"},
    {"Chefe atingido", "Boss hit", "Jefe golpeado"},
    {"Tinido inofensivo", "Harmless clang", "Golpe inofensivo"},
    {"Chefe derrotado", "Boss down", "Jefe derrotado"},
    {"Pedra caindo", "Falling rock", "Roca cayendo"},
    {"Mineiro encontrado", "Miner found", "Minero encontrado"},
    {"Mineiro salvo", "Miner saved", "Minero rescatado"},  // 100
    {"Onda chegando", "Wave arriving", "Oleada llegando"},
    {"Elevador chegando", "Elevator arriving", "Ascensor llegando"},
    {"Alvo derrubado", "Target down", "Blanco derribado"},
    {"Pepita (fase)", "Nugget (level)", "Pepita (fase)"},
    {"Vagonete (fase)", "Cart (level)", "Vagoneta (fase)"},
    {"Gás avançando", "Gas advancing", "Gas avanzando"},
    {"Objetivo perdido", "Objective lost", "Objetivo perdido"},
    {"Vaga-lume acende", "Firefly lights", "Luciérnaga se enciende"},
    {"Sapador planta", "Sapper plants", "Zapador planta"},
    {"Estilhaço se divide", "Shard splits", "Esquirla se divide"},  // 110
    {"Olho carrega", "Eye charges", "Ojo carga"},
    {"Raio do olho", "Eye ray", "Rayo del ojo"},
    {"Engrenagem gira", "Cogwheel spins", "Engranaje gira"},
    {"Gosma da lesma", "Slug goo", "Baba de babosa"},
    {"Cupim rói", "Termite gnaws", "Termita roe"},
    {"Aranha desce", "Spider drops", "Araña baja"},
    {"Guarda-freio apita", "Brakeman whistles", "Guardafrenos silba"},
    {"Clandestino pula", "Stowaway jumps", "Polizón salta"},
    {"Alma some", "Soul vanishes", "Alma desaparece"},
    {"Cabo estala", "Cable cracks", "Cable cruje"},  // 120
    {"Salamandra esquenta", "Salamander heats", "Salamandra se calienta"},
    {"Nuvem chia", "Cloud hisses", "Nube sisea"},
    {"Enguia morde", "Eel bites", "Anguila muerde"},
    {"Sapo salta", "Toad leaps", "Sapo salta"},
    {"Sapo espirra água", "Toad splashes", "Sapo salpica"},
    {"Caixote falso acorda", "Fake crate wakes", "Caja falsa despierta"},
    {"Passo de eco", "Echo step", "Paso de eco"},
    {"Cão rosna", "Hound growls", "Sabueso gruñe"},
    {"Ninho eclode", "Nest spawns", "Nido eclosiona"},
    {"Ninho racha", "Nest cracks", "Nido se agrieta"},  // 130
    {"Água subindo", "Water rising", "Agua subiendo"},
    {"Alavanca sozinha", "Lever on its own", "Palanca sola"},
    {"Bagre emerge", "Catfish surfaces", "Bagre emerge"},
    {"Bagre mergulha", "Catfish dives", "Bagre se sumerge"},
    {"Coração bate", "Heart beats", "Corazón late"},
    {"Coração racha", "Heart cracks", "Corazón se agrieta"},
    {"Cupim cava", "Termite digs", "Termita cava"},
    {"Cupim emerge", "Termite surfaces", "Termita emerge"},
    {"Desvio do trilho", "Rail switch", "Cambio de vía"},
    {"Drusa gira", "Drusa spins", "Drusa gira"},  // 140
    {"Drusa racha", "Drusa cracks", "Drusa se agrieta"},
    {"Estopim ri", "Fuse laughs", "Mecha ríe"},
    {"Estopim some", "Fuse vanishes", "Mecha desaparece"},
    {"Gaiolas trocam", "Cages swap", "Jaulas se cambian"},
    {"Mãe-Kelmita muda", "Kelmit Mother shifts", "Madre Kelmita cambia"},
    {"Mãe-Kelmita grita", "Kelmit Mother screams", "Madre Kelmita grita"},
    {"Mãe-Kelmita morre", "Kelmit Mother dies", "Madre Kelmita muere"},
    {"Mandíbula engole", "Jaw swallows", "Mandíbula traga"},
    {"Mandíbula morde", "Jaw bites", "Mandíbula muerde"},
    {"Mão agarra", "Hand grabs", "Mano agarra"},  // 150
    {"Mão sobe", "Hand rises", "Mano sube"},
    {"Salamandra esfria", "Salamander cools", "Salamandra se enfría"},
    {"Salamandra salta", "Salamander leaps", "Salamandra salta"},
    {"Teto desaba", "Ceiling falls", "Techo se derrumba"},
    {"Apito do trem", "Train whistle", "Silbato del tren"},
    {"Engate do trem", "Train coupling", "Enganche del tren"},
    {"Vagão explode", "Wagon blows up", "Vagón explota"},
    {"História avança", "Story advances", "La historia avanza"},
    {"Final: acorde", "Ending: chord", "Final: acorde"},
}};

}  // namespace

// Returns the whole row, so a caller can keep it and pick the language later, for example again
// after the player changes it. The reference points into the constant table, which lives as long
// as the program, so storing it is fine. The number counts through the whole list and does not
// start again at the effects: row 0 is the menu music, and a caller that holds effect n passes 27
// + n, so the first effect is asked for as row 27.
const Tri& sound_names_row(std::uint64_t row) {
    // The [] of std::array does no range check, so the number is limited before it is used. Row
    // 159 is below 160 and reads itself; row 160 gives 160 - 1 = 159 and reads the same last name,
    // Ending: chord. The parameter is unsigned, so a negative value converted on the way in
    // becomes a huge number and ends on that row too. A number out of range thus looks like an
    // ordinary name, and the caller cannot tell the difference from the result.
    return kSoundNames[row < kSoundNameCount ? row : kSoundNameCount - 1];
}

// Fetches the row through sound_names_row, so the same limit holds without a second check: in
// English row 28 gives Explosion and row 500 gives Ending: chord. The language is read from the
// argument at each call and nothing is kept in between, so a name fetched earlier stays in the old
// language after a switch until it is asked for again.
std::string_view sound_name(Lang lang, std::uint64_t row) { return sound_names_row(row).pick(lang); }

}  // namespace kestrova::client::menu
