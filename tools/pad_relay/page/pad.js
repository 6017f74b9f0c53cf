// The phone's pad: joins the room by the code in its address, sends the
// held buttons and the menu events, follows the host's published screen,
// and buzzes on the host's cues. Speaks to our relay only.
'use strict';
(function () {
  const ALPHABET = 'ABCDEFGHJKLMNPQRSTUVWXYZ23456789';
  const lang = (navigator.language || 'en').toLowerCase();
  const L = lang.startsWith('pt') ? 0 : lang.startsWith('es') ? 2 : 1;
  const T = {
    prompt: ['Digite o código de 4 letras da tela:', 'Type the 4-letter code on screen:', 'Escribe el código de 4 letras:'],
    error: ['Erro', 'Error', 'Error'],
    back: ['Voltar', 'Back', 'Volver'],
    connecting: ['Conectando em', 'Connecting to', 'Conectando a'],
    cancel: ['Cancelar', 'Cancel', 'Cancelar'],
    reconnecting: ['Reconectando…', 'Reconnecting…', 'Reconectando…'],
    hostAway: ['Host reconectando…', 'Host reconnecting…', 'Host reconectando…'],
    waiting: ['Aguardando partida local', 'Waiting for local match', 'Esperando partida local'],
    match: ['Partida ativa', 'Match active', 'Partida activa'],
    paused: ['Pausado', 'Paused', 'Pausado'],
    menu: ['Menu', 'Menu', 'Menú'],
    disconnect: ['Desconectar', 'Disconnect', 'Desconectar'],
    title: ['MODO CONTROLE', 'CONTROLLER MODE', 'MODO MANDO'],
    detonate: ['Detonar', 'Detonate', 'Detonar'],
    extra: ['Ação', 'Action', 'Acción'],
    pause: ['Pausa', 'Pause', 'Pausa'],
  };
  const t = (k) => T[k][L];

  const BIT = { up: 1, down: 2, left: 4, right: 8, bomb: 16, detonate: 32, extra: 64 };
  const SEAT_COLOURS = ['#d64040', '#3d78db', '#45ab4f', '#a854c7'];

  function normalize(text) {
    let out = '';
    for (const ch of String(text).toUpperCase()) if (ALPHABET.includes(ch)) out += ch;
    return out.length === 4 ? out : null;
  }
  const fromPath = location.pathname.match(/\/c\/([^/]*)$/);
  const s = {
    screen: 'entry', code: fromPath ? normalize(decodeURIComponent(fromPath[1])) : null, typed: '', error: null,
    slot: 0, view: { ui: '', br: false, slots: [] }, online: true, rtt: null, ws: null, seq: 1,
    held: 0, stickBits: 0, retry: null, ping: null, reconnecting: false,
  };
  if (s.code) s.screen = 'connecting';

  const tokenKey = () => 'kestrova-pad-' + s.code;
  function send(obj) { if (s.ws && s.ws.readyState === 1) s.ws.send(JSON.stringify(obj)); }
  // Members in ascending order of their keys, as the relay's writers do.
  function sendInput() { send({ b: s.held | s.stickBits, s: s.seq++, t: 'in' }); }
  function sendEvent(ev, arg) { send(arg === undefined ? { ev: ev, t: 'ev' } : { arg: arg, ev: ev, t: 'ev' }); }

  function connect() {
    clearTimeout(s.retry);
    const url = (location.protocol === 'https:' ? 'wss://' : 'ws://') + location.host + '/ws/pad';
    const ws = new WebSocket(url);
    s.ws = ws;
    ws.onopen = () => {
      const token = sessionStorage.getItem(tokenKey());
      send({ code: s.code, t: 'pad_join', token: token });
    };
    ws.onmessage = (e) => {
      let m;
      try { m = JSON.parse(e.data); } catch (_) { return; }
      if (!m || typeof m.t !== 'string') return;
      if (m.t === 'joined') {
        sessionStorage.setItem(tokenKey(), m.token);
        s.slot = m.slot; s.view = m.state || s.view; s.screen = 'seated'; s.reconnecting = false; s.online = true;
        clearInterval(s.ping);
        s.ping = setInterval(() => send({ n: Date.now(), t: 'ping' }), 2000);
        send({ n: Date.now(), t: 'ping' });
        if (s.held | s.stickBits) sendInput();
        render();
      } else if (m.t === 'state') {
        s.view = m.view || m; render();
      } else if (m.t === 'host_status') {
        s.online = !!m.online; render();
      } else if (m.t === 'pong') {
        if (typeof m.n === 'number') s.rtt = Math.max(0, Date.now() - m.n);
        renderStatus();
      } else if (m.t === 'haptic') {
        buzz(m.kind);
      } else if (m.t === 'err') {
        stop();
        if (m.code === 'not_found') s.code = null;
        s.error = m.code; s.screen = 'entry'; render();
      }
    };
    ws.onclose = () => {
      if (s.ws !== ws) return;
      s.ws = null;
      clearInterval(s.ping);
      if (s.screen === 'seated' || s.screen === 'connecting') {
        s.reconnecting = true; render();
        s.retry = setTimeout(connect, 1000);
      }
    };
  }
  function stop() {
    clearTimeout(s.retry); clearInterval(s.ping);
    const ws = s.ws; s.ws = null;
    if (ws) ws.close();
    s.held = 0; s.stickBits = 0; s.reconnecting = false;
  }
  function leave() {
    send({ t: 'leave' });
    sessionStorage.removeItem(tokenKey());
    stop();
    s.code = null; s.typed = ''; s.error = null; s.screen = 'entry';
    history.replaceState(null, '', '/c');
    render();
  }
  function buzz(kind) {
    if (!navigator.vibrate) return;
    if (kind === 'bomb') navigator.vibrate(40);
    else if (kind === 'death') navigator.vibrate(200);
    else if (kind === 'win') navigator.vibrate([60, 60, 60, 60, 60]);
  }

  // The stick as the game's touch stick reads it.
  function stickDirections(x, y, held, a, b, c) {
    const m = Math.hypot(x, y);
    if (!(m > 0)) return 0;
    const share = [-y / m, y / m, -x / m, x / m];
    let out = 0;
    if (held === 0) {
      if (m < a) return 0;
      for (let i = 0; i < 4; i++) if (share[i] > 0.643) out |= 1 << i;
      return out;
    }
    if (m < b) return 0;
    for (let i = 0; i < 4; i++) {
      const bit = 1 << i;
      if ((held & bit) && share[i] > 0.53) out |= bit;
      else if (m >= c && share[i] > 0.643) out |= bit;
    }
    return out;
  }

  // ---- screens ----
  const root = document.getElementById('screen');
  function el(tag, cls, text) {
    const e = document.createElement(tag);
    if (cls) e.className = cls;
    if (text !== undefined) e.textContent = text;
    return e;
  }
  function button(label, onPress, cls) {
    const b = el('div', 'button' + (cls ? ' ' + cls : ''), label);
    b.addEventListener('pointerdown', (e) => { e.preventDefault(); onPress(); });
    return b;
  }
  function seatView() { return (s.view.slots || [])[s.slot] || { active: false }; }
  function statusText() {
    const v = seatView();
    const what = !s.online ? t('hostAway') : !v.active ? t('waiting') : s.view.ui === 'match' ? t('match')
      : s.view.ui === 'pause' ? t('paused') : t('menu');
    return what + ' · ' + (s.rtt === null ? '--' : s.rtt) + ' ms';
  }
  function renderStatus() {
    const line = document.getElementById('status');
    if (line) line.textContent = s.reconnecting ? t('reconnecting') : statusText();
  }

  function entryScreen(panel) {
    panel.appendChild(el('div', 'prompt', t('prompt')));
    const boxes = el('div', 'boxes');
    for (let i = 0; i < 4; i++) boxes.appendChild(el('div', 'box' + (i === s.typed.length ? ' next' : ''), s.typed[i] || ' '));
    panel.appendChild(boxes);
    const input = el('input');
    input.id = 'code';
    input.autocapitalize = 'characters';
    input.autocomplete = 'off';
    input.maxLength = 8;
    input.style.cssText = 'position:absolute;opacity:0;left:-1000px';
    input.value = s.typed;
    input.addEventListener('input', () => {
      let typed = '';
      for (const ch of input.value.toUpperCase()) if (ALPHABET.includes(ch) && typed.length < 4) typed += ch;
      s.typed = typed;
      if (typed.length === 4) { s.code = typed; s.error = null; s.screen = 'connecting'; connect(); }
      render();
    });
    boxes.addEventListener('pointerdown', () => input.focus());
    panel.appendChild(input);
    if (s.error) panel.appendChild(el('div', 'error', t('error') + ': ' + s.error));
    setTimeout(() => input.focus(), 0);
  }

  function holdButton(cls, label, bit) {
    const b = el('div', 'act ' + cls, label);
    b.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      s.held |= bit; sendInput();
      b.classList.add('pressed');
      const up = (u) => {
        if (u.pointerId !== e.pointerId) return;
        document.removeEventListener('pointerup', up); document.removeEventListener('pointercancel', up);
        s.held &= ~bit; sendInput();
        b.classList.remove('pressed');
      };
      document.addEventListener('pointerup', up); document.addEventListener('pointercancel', up);
    });
    return b;
  }
  function stick() {
    const base = el('div', 'stick');
    const knob = el('div', 'knob');
    base.appendChild(knob);
    base.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      const r = base.getBoundingClientRect();
      const cx = r.left + r.width / 2, cy = r.top + r.height / 2, reach = r.width / 2;
      const move = (m) => {
        if (m.pointerId !== e.pointerId) return;
        let x = (m.clientX - cx) / reach, y = (m.clientY - cy) / reach;
        const len = Math.hypot(x, y);
        if (len > 1) { x /= len; y /= len; }
        knob.style.transform = 'translate(' + x * 40 + 'px,' + y * 40 + 'px)';
        const bits = stickDirections(x, y, s.stickBits, 0.35, 0.25, 0.55);
        if (bits !== s.stickBits) { s.stickBits = bits; sendInput(); }
      };
      const up = (u) => {
        if (u.pointerId !== e.pointerId) return;
        document.removeEventListener('pointermove', move);
        document.removeEventListener('pointerup', up); document.removeEventListener('pointercancel', up);
        knob.style.transform = '';
        if (s.stickBits) { s.stickBits = 0; sendInput(); }
      };
      document.addEventListener('pointermove', move);
      document.addEventListener('pointerup', up); document.addEventListener('pointercancel', up);
      move(e);
    });
    return base;
  }

  function matchControls(parent, v) {
    const pad = el('div', 'pad' + (v.alive === false ? ' dead' : ''));
    pad.appendChild(stick());
    const acts = el('div', 'actions');
    acts.appendChild(holdButton('bomb' + (v.holding ? ' held' : ''), '●', BIT.bomb));
    if (v.detonator) acts.appendChild(holdButton('detonate', t('detonate'), BIT.detonate));
    acts.appendChild(holdButton('extra', t('extra'), BIT.extra));
    const p = el('div', 'act pause', t('pause'));
    p.addEventListener('pointerdown', (e) => { e.preventDefault(); sendEvent('pause'); });
    acts.appendChild(p);
    pad.appendChild(acts);
    parent.appendChild(pad);
    if (v.can_emote && v.emotes && v.emotes.length) {
      const row = el('div', 'row');
      v.emotes.slice(0, 4).forEach((name, i) => {
        // The game's icon where the relay carries it, else the emote's name.
        const b = el('div', 'emote');
        const icon = el('img');
        icon.alt = '';
        icon.src = '/c/emote/' + encodeURIComponent(name) + '.png';
        b.appendChild(icon);
        b.appendChild(el('span', 'name', name));
        b.addEventListener('pointerdown', (e) => { e.preventDefault(); sendEvent('emote', i); });
        row.appendChild(b);
      });
      parent.appendChild(row);
    }
  }
  function menuControls(parent) {
    const grid = el('div', 'menu');
    const cells = [['tab_prev', '«'], ['up', '▲'], ['tab_next', '»'], ['left', '◀'], ['confirm', 'OK'], ['right', '▶'],
      ['back', '↩'], ['down', '▼'], null];
    for (const c of cells) {
      if (!c) { grid.appendChild(el('div')); continue; }
      grid.appendChild(button(c[1], () => sendEvent(c[0])));
    }
    parent.appendChild(grid);
  }

  function render() {
    root.textContent = '';
    const panel = el('div', 'panel');
    root.appendChild(panel);
    if (s.screen === 'entry') {
      panel.appendChild(el('div', 'title', t('title')));
      entryScreen(panel);
      return;
    }
    if (s.screen === 'connecting') {
      panel.appendChild(el('div', 'title', t('title')));
      panel.appendChild(el('div', 'status', s.reconnecting ? t('reconnecting') : t('connecting') + ' ' + s.code + '…'));
      panel.appendChild(button(t('cancel'), leave));
      return;
    }
    const v = seatView();
    const badge = el('div', 'badge', 'J' + (s.slot + 1) + ' · ' + s.code);
    const colour = v.color || SEAT_COLOURS[Math.min(s.slot, 3)];
    badge.style.borderColor = colour;
    badge.style.background = colour + '40';
    panel.appendChild(badge);
    const line = el('div', 'status');
    line.id = 'status';
    panel.appendChild(line);
    renderStatus();
    if (!s.reconnecting && s.online && v.active) {
      if (s.view.ui === 'match') matchControls(root, v);
      else menuControls(root);
    }
    root.appendChild(button(t('disconnect'), leave));
  }

  render();
  if (s.code) connect();
})();
