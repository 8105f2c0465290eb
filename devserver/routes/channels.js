'use strict';
// The assistant module's messenger channels: the Telegram and the WhatsApp bot the company's server
// talks to. Secrets are kept here and never answered: the status carries per field only whether a
// value is stored ("configured") and a hint that is a mask of its last few characters (the request
// log masks the secrets too). A save keeps every value whose key it does not send, the switch
// included. A test answers from the stored credentials: a token that begins with "bad-" is refused by
// the "provider" (code "invalid_credentials" with an error), a missing one fails without a code.
// Only the owner may read or change them. The outside accounts that have written to the bots
// ("identities") are listed, linked to a user of the system (who must exist: a linked account acts as
// that user) and unlinked (switched off, the user kept). Given bodies and failures for the client's
// tests go through /__test/script.

const { FrappeError } = require('../lib/frappe');

const PREFIX = 'tavrin_ai.tavrin_ai.channels_api.';
const SITE = 'https://tavrin.local';

// Per channel: its name as the server spells it, the fields a save takes (secrets first) and which of
// them are secrets.
const CHANNELS = {
  telegram: { name: 'Telegram', fields: ['bot_token', 'webhook_secret', 'webhook_url'], secrets: ['bot_token', 'webhook_secret'] },
  whatsapp: {
    name: 'WhatsApp',
    fields: ['access_token', 'phone_number_id', 'webhook_verify_token'],
    secrets: ['access_token', 'webhook_verify_token'],
  },
};

function seedChannels() {
  return {
    telegram: {
      enabled: true, state: 'connected', webhook_active: true,
      values: {
        bot_token: '7712345678:AAF-demo-token-x9Qe3f9a', webhook_secret: null,
        webhook_url: `${SITE}/api/method/${PREFIX}telegram_webhook`,
      },
      bot_username: 'tavrin_zazi_bot',
      last_error: null, last_checked_on: '2026-12-15 09:41:07.215000',
    },
    whatsapp: {
      enabled: false, state: 'not_configured', webhook_active: false,
      values: { access_token: null, phone_number_id: null, webhook_verify_token: null },
      phone_number: '+7 701 555 01 23',
      last_error: null, last_checked_on: null,
    },
    // In the server's order, the most recently seen first. `enabled` is a number, as Frappe's checks are.
    identities: [
      {
        name: 'TCI-00001', channel: 'Telegram', external_id: '418837201', display_name: 'Асель Жумабаева',
        enabled: 1, user: 'manager@tavrin.kz', customer: 'ТОО «Алатау Интерьер»', role: 'customer',
        last_seen_on: '2026-12-16 18:02:44.501000',
      },
      {
        name: 'TCI-00002', channel: 'Telegram', external_id: '77120045', display_name: 'Ерлан С.',
        enabled: 1, user: 'worker@tavrin.kz', customer: null, role: 'staff',
        last_seen_on: '2026-12-16 09:15:10.000000',
      },
      {
        name: 'TCI-00003', channel: 'WhatsApp', external_id: '77015550123', display_name: null,
        enabled: 0, user: null, customer: 'Кофейня «Жибек Жолы»', role: null,
        last_seen_on: '2026-12-15 13:40:00.000000',
      },
      {
        name: 'TCI-00004', channel: 'Telegram', external_id: '502118846', display_name: 'Sarah M.',
        enabled: 0, user: 'sales@tavrin.kz', customer: null, role: 'staff',
        last_seen_on: '2026-11-30 08:00:00.000000',
      },
    ],
  };
}

function text(value) {
  return typeof value === 'string' ? value : value === undefined || value === null ? '' : String(value);
}

// The last four characters behind dots: enough to tell two tokens apart, never the token.
function mask(value) {
  return `••••${value.slice(-4)}`;
}

function nowText() {
  return new Date().toISOString().replace('T', ' ').replace('Z', '000');
}

function register(app) {
  // Seeded with the rest of the data: a reset replaces app.state, and with it these channels.
  function channels() {
    if (!app.state.channels) app.state.channels = seedChannels();
    return app.state.channels;
  }

  function requireOwner(ctx) {
    if (!app.hasRole(ctx.user, ['System Manager'])) {
      throw new FrappeError('PermissionError', ctx.t({
        en: 'Only the owner of the company manages the chat channels.',
        ru: 'Управлять каналами чатов может только владелец компании.',
        kk: 'Чат арналарын тек компания иесі басқарады.',
      }));
    }
  }

  // The state as the server reports it: nothing stored is not set up, a stored but switched-off
  // channel is off, else what the last check found.
  function stateOf(key) {
    const entry = channels()[key];
    const first = CHANNELS[key].secrets[0];
    if (!entry.values[first]) return 'not_configured';
    if (!entry.enabled) return 'disabled';
    return entry.state;
  }

  function wire(key) {
    const entry = channels()[key];
    const configured = {};
    const hints = {};
    // Only the secrets: the other fields are answered as they are.
    for (const field of CHANNELS[key].secrets) {
      configured[field] = !!entry.values[field];
      if (entry.values[field]) hints[field] = mask(entry.values[field]);
    }
    const out = {
      channel: CHANNELS[key].name, enabled: entry.enabled, state: stateOf(key), configured, hints,
      last_error: entry.last_error, last_checked_on: entry.last_checked_on,
    };
    if (key === 'telegram') {
      if (entry.values.webhook_url) out.webhook_url = entry.values.webhook_url;
    } else {
      // The address the provider posts to: the server's own, shown to be pasted into its dashboard.
      out.webhook_url = `${SITE}/api/method/${PREFIX}whatsapp_webhook`;
      if (entry.values.phone_number_id) out.phone_number_id = entry.values.phone_number_id;
      out.business_account_id = null;
      out.api_version = 'v20.0';
    }
    return out;
  }

  app.method(`${PREFIX}channel_status`, (ctx) => {
    requireOwner(ctx);
    return { message: { telegram: wire('telegram'), whatsapp: wire('whatsapp') } };
  }, { methods: ['GET'] });

  function save(key, form) {
    const entry = channels()[key];
    let changedCredentials = false;
    for (const field of CHANNELS[key].fields) {
      if (Object.prototype.hasOwnProperty.call(form, field)) {
        entry.values[field] = text(form[field]) || null;
        changedCredentials = true;
      }
    }
    if (form.enabled !== undefined) {
      if (typeof form.enabled !== 'boolean') throw new FrappeError('ValidationError', 'enabled must be true or false');
      entry.enabled = form.enabled;
    }
    // New credentials are untested until the next check.
    if (changedCredentials) {
      entry.state = 'ready';
      entry.last_error = null;
    }
    return { message: wire(key) };
  }

  app.method(`${PREFIX}save_telegram`, (ctx, form) => {
    requireOwner(ctx);
    return save('telegram', form);
  }, { methods: ['POST'] });

  app.method(`${PREFIX}save_whatsapp`, (ctx, form) => {
    requireOwner(ctx);
    return save('whatsapp', form);
  }, { methods: ['POST'] });

  // A check against the "provider": sets the state, the last check and its error.
  function check(key) {
    const entry = channels()[key];
    const first = entry.values[CHANNELS[key].secrets[0]];
    entry.last_checked_on = nowText();
    if (!first) {
      // In words, as the server writes its own errors, not by the field's key.
      entry.last_error = `No ${CHANNELS[key].secrets[0].replace(/_/g, ' ')} is stored.`;
      return { ok: false, error: entry.last_error };
    }
    if (first.startsWith('bad-')) {
      entry.state = 'invalid_credentials';
      entry.last_error = key === 'telegram' ? 'Unauthorized: the bot token was rejected.'
        : 'Invalid OAuth access token.';
      return { ok: false, code: 'invalid_credentials', error: entry.last_error };
    }
    if (key === 'whatsapp' && !entry.values.phone_number_id) {
      entry.state = 'invalid_credentials';
      entry.last_error = 'No phone number ID stored.';
      return { ok: false, code: 'invalid_credentials', error: entry.last_error };
    }
    entry.state = 'connected';
    entry.last_error = null;
    return key === 'telegram' ? { ok: true, bot_username: entry.bot_username } : { ok: true, phone_number: entry.phone_number };
  }

  for (const key of Object.keys(CHANNELS)) {
    app.method(`${PREFIX}test_${key}`, (ctx) => {
      requireOwner(ctx);
      return { message: check(key) };
    }, { methods: ['POST'] });
  }

  app.method(`${PREFIX}configure_telegram_webhook`, (ctx, form) => {
    requireOwner(ctx);
    const entry = channels().telegram;
    const url = text(form.url).trim();
    if (url) entry.values.webhook_url = url;
    const checked = check('telegram');
    if (!checked.ok) return { message: checked };
    if (!entry.values.webhook_url) {
      entry.state = 'webhook_error';
      entry.last_error = 'No webhook URL to register.';
      return { message: { ok: false, code: 'webhook_error', error: entry.last_error } };
    }
    if (!entry.values.webhook_url.startsWith('https://')) {
      entry.state = 'webhook_error';
      entry.last_error = 'Bad Request: bad webhook: An HTTPS URL must be provided for webhook';
      return { message: { ok: false, code: 'webhook_error', error: entry.last_error } };
    }
    entry.webhook_active = true;
    return { message: { ok: true, bot_username: entry.bot_username } };
  }, { methods: ['POST'] });

  app.method(`${PREFIX}remove_telegram_webhook`, (ctx) => {
    requireOwner(ctx);
    const entry = channels().telegram;
    const checked = check('telegram');
    if (!checked.ok) return { message: checked };
    entry.webhook_active = false;
    entry.state = 'ready';
    return { message: { ok: true, bot_username: entry.bot_username } };
  }, { methods: ['POST'] });

  function identities() {
    return channels().identities;
  }

  app.method(`${PREFIX}list_identities`, (ctx) => {
    requireOwner(ctx);
    return { message: { identities: identities().map((identity) => ({ ...identity })) } };
  }, { methods: ['GET'] });

  // Links the account to a user: from then on what it writes counts as that user's. The user must be
  // an active user of the system; a blank one is no user.
  app.method(`${PREFIX}link_identity`, (ctx, form) => {
    requireOwner(ctx);
    const channel = text(form.channel);
    const externalId = text(form.external_id);
    const identity = identities().find((i) => i.channel === channel && i.external_id === externalId);
    if (!identity) {
      throw new FrappeError('DoesNotExistError', ctx.t({
        en: `No account ${externalId} has written to the ${channel} bot.`,
        ru: `Аккаунт ${externalId} не писал боту ${channel}.`,
        kk: `${externalId} аккаунты ${channel} ботына жазбаған.`,
      }));
    }
    const user = app.userByName(text(form.user));
    if (!user || !user.enabled) {
      throw new FrappeError('LinkValidationError', ctx.t({
        en: `Could not find User: ${text(form.user)}`,
        ru: `Не удалось найти пользователя: ${text(form.user)}`,
        kk: `Пайдаланушы табылмады: ${text(form.user)}`,
      }));
    }
    identity.user = user.name;
    identity.enabled = 1;
    return { message: { ok: true, name: identity.name } };
  }, { methods: ['POST'] });

  // Switches the link off; the user stays on record, as on the real server.
  app.method(`${PREFIX}unlink_identity`, (ctx, form) => {
    requireOwner(ctx);
    const identity = identities().find((i) => i.name === text(form.name));
    if (!identity) {
      throw new FrappeError('DoesNotExistError', ctx.t({
        en: `Chat identity ${text(form.name)} not found`,
        ru: `Аккаунт чата ${text(form.name)} не найден`,
        kk: `${text(form.name)} чат аккаунты табылмады`,
      }));
    }
    identity.enabled = 0;
    return { message: { ok: true, name: identity.name } };
  }, { methods: ['POST'] });
}

module.exports = { register };
