'use strict';
// The assistant module's provider settings, token figures and quality check. Keys are stored here
// and never answered: the list carries a masked form only (the request log masks them too).

const { FrappeError } = require('../lib/frappe');
const { seedAi } = require('../fixtures/ai_settings');

const PREFIX = 'tavrin_ai.tavrin_ai.';

function pad(n, width = 2) {
  return String(n).padStart(width, '0');
}

// Frappe's datetime text in the server's local time: date, a blank, time with microseconds.
function stamp(date) {
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())} `
    + `${pad(date.getHours())}:${pad(date.getMinutes())}:${pad(date.getSeconds())}.${pad(date.getMilliseconds(), 3)}000`;
}

function masked(key) {
  return key ? `••••${key.slice(-4)}` : null;
}

function text(value) {
  return typeof value === 'string' ? value : value === undefined || value === null ? '' : String(value);
}

function register(app) {
  // Seeded with the rest of the data: a reset replaces app.state, and with it these settings.
  function ai() {
    if (!app.state.ai) app.state.ai = seedAi();
    return app.state.ai;
  }

  function providerNamed(form) {
    const name = text(form.provider).trim();
    if (!name) throw new FrappeError('MandatoryError', 'provider is required');
    const entry = ai().providers.find((p) => p.provider === name);
    if (!entry) throw new FrappeError('DoesNotExistError', `AI Provider ${name} not found`);
    return entry;
  }

  function describe(p) {
    return {
      provider: p.provider, enabled: p.enabled, configured: p.configured, is_default: p.is_default,
      has_key: !!p.key, needs_key: p.needs_key, needs_base_url: p.needs_base_url, model: p.model,
      base_url: p.base_url, masked_key: masked(p.key), last_test_ok: p.last_test_ok,
      last_test_error: p.last_test_error, capabilities: p.capabilities,
    };
  }

  function usable(p) {
    return p.enabled && (!p.needs_key || !!p.key) && (!p.needs_base_url || !!p.base_url);
  }

  app.method(`${PREFIX}settings_api.list_providers`, () => {
    const list = ai().providers;
    const chosen = list.find((p) => p.is_default);
    return { message: { default_provider: chosen ? chosen.provider : '', providers: list.map(describe) } };
  }, { methods: ['GET'] });

  app.method(`${PREFIX}settings_api.save_provider`, (ctx, form) => {
    const p = providerNamed(form);
    if (form.api_key !== undefined && typeof form.api_key !== 'string') {
      throw new FrappeError('ValidationError', 'api_key must be a text');
    }
    if (form.enabled !== undefined) p.enabled = form.enabled === true || form.enabled === 1 || form.enabled === '1';
    if (form.model !== undefined) p.model = text(form.model).trim() || null;
    if (form.base_url !== undefined) p.base_url = text(form.base_url).trim() || null;
    if (typeof form.api_key === 'string' && form.api_key !== '') {
      p.key = form.api_key;
      p.last_test_ok = false;
      p.last_test_error = null;
    }
    p.configured = usable(p);
    return { message: { ok: true, provider: p.provider, configured: p.configured } };
  }, { methods: ['POST'] });

  app.method(`${PREFIX}settings_api.test_provider`, (ctx, form) => {
    const p = providerNamed(form);
    let code = 'ok';
    if (!p.configured) code = 'not_configured';
    else if (p.key && /invalid|wrong|bad/i.test(p.key)) code = 'invalid_key';
    p.last_test_ok = code === 'ok';
    p.last_test_error = code === 'ok' ? null : code;
    return { message: { ok: p.last_test_ok, code } };
  }, { methods: ['POST'] });

  app.method(`${PREFIX}settings_api.set_default_provider`, (ctx, form) => {
    const p = providerNamed(form);
    if (!p.configured) {
      throw new FrappeError('ValidationError', ctx.t({
        en: `Provider ${p.provider} is not set up.`, ru: `Провайдер ${p.provider} не настроен.`,
        kk: `${p.provider} провайдері бапталмаған.` }));
    }
    const model = text(form.model).trim();
    if (model) p.model = model;
    for (const other of ai().providers) other.is_default = other === p;
    return { message: { ok: true, default_provider: p.provider } };
  }, { methods: ['POST'] });

  app.method(`${PREFIX}settings_api.cascade`, () => ({ message: ai().cascade }), { methods: ['GET'] });

  app.method(`${PREFIX}usage_api.get_prompt_breakdown`, () => ({ message: ai().usage }), { methods: ['GET'] });

  // --- the quality check ------------------------------------------------------------------------

  function finishIfDue(state) {
    const run = state.check;
    if (!run || run.status !== 'running' || Date.now() - run.startedAt < state.checkDurationMs) return;
    run.status = state.checkOutcome === 'failed' ? 'failed' : 'completed';
    run.finishedAt = new Date();
    run.outcome = run.status;
  }

  function report(ctx, state) {
    const run = state.check;
    if (!run) return { status: 'not_run', scenarios: [] };
    const body = { status: run.status };
    const finished = run.status === 'running' ? run.previous : run;
    if (finished && finished.finishedAt) body.last_run_at = stamp(finished.finishedAt);
    if (finished && finished.status === 'completed') {
      body.scenarios = state.scenarios.map((s) => (s.fails
        ? { id: s.id, name: ctx.t(s.name), passed: false, failure_reason: ctx.t(s.fails) }
        : { id: s.id, name: ctx.t(s.name), passed: true, duration_seconds: s.seconds }));
    } else {
      body.scenarios = [];
    }
    if (run.status === 'failed') body.failure_reason = state.checkFailureReason;
    return body;
  }

  app.method(`${PREFIX}assistant_check_api.get_last_run`, (ctx) => {
    const state = ai();
    finishIfDue(state);
    return { message: report(ctx, state) };
  }, { methods: ['GET'] });

  app.method(`${PREFIX}assistant_check_api.run_check`, (ctx) => {
    const state = ai();
    finishIfDue(state);
    if (!state.check || state.check.status !== 'running') {
      const previous = state.check && state.check.status !== 'running' ? { ...state.check, previous: null } : null;
      state.check = { status: 'running', startedAt: Date.now(), previous };
      finishIfDue(state);
    }
    return { message: report(ctx, state) };
  }, { methods: ['POST'] });

  // POST /__test/ai {"checkDurationMs": 2500, "checkOutcome": "failed", "checkFailureReason": "..."}
  app.addControl('POST /__test/ai', (input) => {
    const state = ai();
    for (const key of ['checkDurationMs', 'checkOutcome', 'checkFailureReason']) {
      if (input[key] !== undefined) state[key] = input[key];
    }
    return { ok: true, checkDurationMs: state.checkDurationMs, checkOutcome: state.checkOutcome };
  });
}

module.exports = { register };
