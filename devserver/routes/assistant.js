'use strict';
// The assistant module's small methods (push tokens, the realtime site) and its turns: chat.send and
// chat.confirm answer with a turn id and deliver the turn's events to the user's room over the
// realtime service; chat.reject takes a refusal. Tests script what the server does for a message
// with POST /__test/assistant (see README).

const { FrappeError } = require('../lib/frappe');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function register(app) {
  function token(form) {
    const value = typeof form.token === 'string' ? form.token.trim() : '';
    if (!value) throw new FrappeError('MandatoryError', 'token is required');
    return value;
  }

  // Kept in app.state, so a reset starts afresh; work scheduled before a reset sees another state
  // and stops.
  function turns() {
    if (!app.state.assistantTurns) app.state.assistantTurns = { scripts: [], counter: 0 };
    return app.state.assistantTurns;
  }

  function takeScript(kind, message) {
    const { scripts } = turns();
    const at = scripts.findIndex((s) => (!s.method || s.method === kind)
      && (s.message === undefined || s.message === message));
    return at < 0 ? null : scripts.splice(at, 1)[0];
  }

  function defaultScript(kind, message) {
    const reply = kind === 'send' ? `You wrote: ${message}` : 'Done.';
    return { events: [{ data: { type: 'delta', text: reply } }, { data: { type: 'done', text: reply } }] };
  }

  // The event object as sent: the turn's id unless the entry names another turn ("turnId": "x")
  // or none ("turnId": null), or the data carries its own.
  function eventData(entry, turnId) {
    const data = { ...(entry.data || {}) };
    if ('turnId' in entry) {
      if (entry.turnId === null) delete data.turn_id;
      else data.turn_id = entry.turnId;
    } else if (!('turn_id' in data)) {
      data.turn_id = turnId;
    }
    return data;
  }

  async function emitAll(entries, user, turnId, state) {
    for (const entry of entries) {
      if (entry.delayMs) await sleep(Number(entry.delayMs));
      if (app.state !== state) return;
      if (app.realtime) app.realtime.emit({ user, event: entry.event, data: eventData(entry, turnId) });
    }
  }

  async function runTurn(ctx, kind, message) {
    const state = app.state;
    const script = takeScript(kind, message) || defaultScript(kind, message);
    const book = turns();
    const turnId = script.turnId || `turn-${++book.counter}`;
    const user = ctx.user.name;
    const events = Array.isArray(script.events) ? script.events : [];
    await emitAll(events.filter((e) => e.before), user, turnId, state);
    const answer = script.answer || {};
    if (answer.delayMs) await sleep(Number(answer.delayMs));
    const after = events.filter((e) => !e.before);
    // Emitted once the answer is on its way.
    setImmediate(() => emitAll(after, user, turnId, state).catch(() => {}));
    if (answer.never) return new Promise(() => {});
    if (answer.status) {
      const body = answer.body === undefined ? { exc_type: 'Exception' } : answer.body;
      ctx.rawAnswer = {
        status: Number(answer.status), headers: { 'Content-Type': 'application/json' },
        text: typeof body === 'string' ? body : JSON.stringify(body),
      };
      return undefined;
    }
    if (answer.body !== undefined) return answer.body;
    return { message: { turn_id: turnId } };
  }

  app.method('tavrin_ai.tavrin_ai.push_api.register', (ctx, form) => {
    const value = token(form);
    if (!app.pushTokens.has(ctx.user.name)) app.pushTokens.set(ctx.user.name, new Set());
    app.pushTokens.get(ctx.user.name).add(value);
    return { message: { status: 'registered' } };
  }, { methods: ['POST'] });

  app.method('tavrin_ai.tavrin_ai.push_api.forget', (ctx, form) => {
    const value = token(form);
    const tokens = app.pushTokens.get(ctx.user.name);
    const removed = !!tokens && tokens.delete(value);
    return { message: { status: removed ? 'forgotten' : 'unknown' } };
  }, { methods: ['POST'] });

  app.method('tavrin_ai.tavrin_ai.chat.info', () => ({
    message: app.modes.assistant ? { site: app.state.site, event: 'tavrin_ai_chat' } : null,
  }), { methods: ['GET'] });

  app.method('tavrin_ai.tavrin_ai.chat.send', (ctx, form) => {
    if (typeof form.message !== 'string') throw new FrappeError('ValidationError', 'message is required');
    return runTurn(ctx, 'send', form.message);
  }, { methods: ['POST'] });

  app.method('tavrin_ai.tavrin_ai.chat.confirm', (ctx, form) => {
    if (!Array.isArray(form.call_ids)) throw new FrappeError('ValidationError', 'call_ids is required');
    return runTurn(ctx, 'confirm', typeof form.message === 'string' ? form.message : '');
  }, { methods: ['POST'] });

  app.method('tavrin_ai.tavrin_ai.chat.reject', (ctx, form) => {
    if (!Array.isArray(form.call_ids)) throw new FrappeError('ValidationError', 'call_ids is required');
    return { message: { rejected: form.call_ids.length } };
  }, { methods: ['POST'] });

  // {"turns": [...]} adds scripted turns, each taken once by the first send or confirm it matches;
  // {"clear": true} drops those not yet taken.
  app.addControl('POST /__test/assistant', (input) => {
    const book = turns();
    if (input.clear) book.scripts = [];
    if (Array.isArray(input.turns)) book.scripts.push(...input.turns.filter((t) => t && typeof t === 'object'));
    return { ok: true, scripts: book.scripts.length };
  });
}

module.exports = { register };
