'use strict';
// The company module's TrustMe and Kaspi Pay settings. Secrets are kept here and never answered:
// the status carries only whether each one is stored (the request log masks them too). A save reads
// "values", a JSON text as Frappe's whitelisted methods take it (an object is accepted as well), always
// sets the identifier and keeps a secret whose key it does not name. Only the owner may read or
// change them. Given bodies and failures for the client's tests go through /__test/script; the last
// check through POST /__test/integrations.

const { FrappeError } = require('../lib/frappe');

const PREFIX = 'tavrin_manufacturing.api.integration_settings.';

// Per service: the identifier's key and the secrets it keeps.
const SERVICES = {
  trustme: { identifier: 'organization_bin', secrets: ['api_token', 'webhook_secret'] },
  kaspi: { identifier: 'merchant_id', secrets: ['api_key', 'webhook_secret'] },
};

function seedIntegrations() {
  return {
    trustme: {
      enabled: 1, organization_bin: '180540012345', secrets: { api_token: 'tm-demo-7f3k29', webhook_secret: null },
      last_status: 'Connected', last_checked_on: '2026-12-15 09:30:12.418000', last_error: null,
    },
    kaspi: {
      enabled: 0, merchant_id: '', secrets: { api_key: null, webhook_secret: null },
      last_status: null, last_checked_on: null, last_error: null,
    },
  };
}

function text(value) {
  return typeof value === 'string' ? value : value === undefined || value === null ? '' : String(value);
}

function register(app) {
  // Seeded with the rest of the data: a reset replaces app.state, and with it these settings.
  function integrations() {
    if (!app.state.integrations) app.state.integrations = seedIntegrations();
    return app.state.integrations;
  }

  function requireOwner(ctx) {
    if (!app.hasRole(ctx.user, ['System Manager'])) {
      throw new FrappeError('PermissionError', ctx.t({
        en: 'Only the owner of the company manages integrations.',
        ru: 'Управлять интеграциями может только владелец компании.',
        kk: 'Интеграцияларды тек компания иесі басқарады.',
      }));
    }
  }

  function serviceOf(form) {
    const provider = text(form.provider).trim();
    if (!SERVICES[provider]) throw new FrappeError('ValidationError', `Unknown integration provider: ${provider || '(none)'}`);
    return provider;
  }

  function wire(provider) {
    const entry = integrations()[provider];
    const { identifier, secrets } = SERVICES[provider];
    const configured = {};
    for (const key of secrets) configured[key] = !!entry.secrets[key];
    return {
      enabled: entry.enabled, [identifier]: entry[identifier], configured,
      last_status: entry.last_status, last_checked_on: entry.last_checked_on, last_error: entry.last_error,
    };
  }

  app.method(`${PREFIX}status`, (ctx) => {
    requireOwner(ctx);
    return { message: { trustme: wire('trustme'), kaspi: wire('kaspi') } };
  }, { methods: ['GET'] });

  app.method(`${PREFIX}save`, (ctx, form) => {
    requireOwner(ctx);
    const provider = serviceOf(form);
    let values = form.values;
    if (typeof values === 'string') {
      try {
        values = JSON.parse(values);
      } catch (e) {
        throw new FrappeError('ValidationError', 'values must be valid JSON');
      }
    }
    if (!values || typeof values !== 'object' || Array.isArray(values)) {
      throw new FrappeError('ValidationError', 'values must be an object');
    }
    const entry = integrations()[provider];
    const { identifier, secrets } = SERVICES[provider];
    if (values.enabled !== undefined) entry.enabled = values.enabled === 1 || values.enabled === true ? 1 : 0;
    entry[identifier] = text(values[identifier]).trim();
    // A key not named keeps its secret; a named one replaces it, even with a blank.
    for (const key of secrets) {
      if (Object.prototype.hasOwnProperty.call(values, key)) entry.secrets[key] = text(values[key]) || null;
    }
    return { message: wire(provider) };
  }, { methods: ['POST'] });

  app.method(`${PREFIX}clear_secret`, (ctx, form) => {
    requireOwner(ctx);
    const provider = serviceOf(form);
    const field = text(form.field).trim();
    if (!SERVICES[provider].secrets.includes(field)) {
      throw new FrappeError('ValidationError', `Unknown secret field for ${provider}: ${field || '(none)'}`);
    }
    integrations()[provider].secrets[field] = null;
    return { message: { provider, field, cleared: true } };
  }, { methods: ['POST'] });

  // The server's last check of a service, and which secrets it holds: {provider, last_status,
  // last_checked_on, last_error (each a value or null), stored: {field: bool}}; members not given stay.
  app.addControl('POST /__test/integrations', (input) => {
    const provider = text(input.provider);
    if (!SERVICES[provider]) return { ok: false, error: 'unknown provider' };
    const entry = integrations()[provider];
    for (const key of ['enabled', SERVICES[provider].identifier, 'last_status', 'last_checked_on', 'last_error']) {
      if (input[key] !== undefined) entry[key] = input[key];
    }
    if (input.stored && typeof input.stored === 'object') {
      for (const key of SERVICES[provider].secrets) {
        if (input.stored[key] !== undefined) entry.secrets[key] = input.stored[key] ? `seeded-${key}` : null;
      }
    }
    return { ok: true, [provider]: wire(provider) };
  });
}

module.exports = { register };
