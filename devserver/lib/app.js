'use strict';
// The stand-in server's request pipeline: request log, scripted answers, authentication, and the
// Frappe routes /api/method/<cmd> and /api/resource/<doctype>[/<name>].

const crypto = require('crypto');
const path = require('path');
const {
  FrappeError, errorBody, dumpCompact, userCookies, guestCookies, deletionCookies, parseCookies,
} = require('./frappe');
const { parseMultipart } = require('./multipart');
const { hostileOptions, isHostile, sendHostile } = require('./hostile');
const { redactBody, redactQuery } = require('./redact');
const { seed } = require('../fixtures/seed');
const { seedEnquiry } = require('../fixtures/enquiry');
const { seedCrm } = require('../fixtures/crm');
const { seedCustomers } = require('../fixtures/customers');
const { seedQuotes } = require('../fixtures/quotes');
const { seedNotifications } = require('../fixtures/notifications');
const { seedInvoicing } = require('../fixtures/invoicing');
const { seedInstallation } = require('../fixtures/installation');

const MODE_DEFAULTS = {
  unclaimed: false,     // provisioning.status answers claimed: false
  guestLogin: false,    // login answers 200 with only a sid=Guest cookie
  missingSid: false,    // login answers 200 without any sid cookie
  generateKeys: null,   // null: by role; "allowed" | "secretOnly" | "forbidden"; or {user: one of those}
  assistant: true,      // chat.info names the site (false: message null)
  refuseTasksOf: null,  // shop_floor.complete_task refuses the tasks of this assignee (403)
  refuseStageChange: null, // a message: every status change of a CRM Lead or Deal is refused with it
};

const CLAIM_ALPHABET = 'ABCDEFGHJKLMNPQRSTUVWXYZ23456789';

function newClaimCode() {
  const bytes = crypto.randomBytes(16);
  let code = '';
  for (const b of bytes) code += CLAIM_ALPHABET[b % CLAIM_ALPHABET.length];
  return code;
}

function splitTarget(url) {
  const q = url.indexOf('?');
  return q < 0 ? { rawPath: url, rawQuery: '' } : { rawPath: url.slice(0, q), rawQuery: url.slice(q + 1) };
}

function decodeComponent(text) {
  try {
    return decodeURIComponent(text.replace(/\+/g, ' '));
  } catch (e) {
    return text;
  }
}

function parseQuery(rawQuery) {
  const out = {};
  if (!rawQuery) return out;
  for (const piece of rawQuery.split('&')) {
    if (!piece) continue;
    const at = piece.indexOf('=');
    const key = decodeComponent(at < 0 ? piece : piece.slice(0, at));
    const value = at < 0 ? '' : decodeComponent(piece.slice(at + 1));
    if (key in out) out[key] = [].concat(out[key], value);
    else out[key] = value;
  }
  return out;
}

function decodePath(rawPath) {
  try {
    return decodeURIComponent(rawPath);
  } catch (e) {
    return rawPath;
  }
}

class App {
  constructor(options = {}) {
    this.options = options;
    this.log = [];
    this.scripts = [];
    this.droppedRecently = [];
    this.claimCode = options.claimCode || newClaimCode();
    this.methods = new Map();
    this.controls = new Map();  // extra test controls of the route modules: "METHOD /__test/x" -> fn(input)
    this.realtime = null;   // set by the socket module
    this.afterAnswer = null; // set when the state is kept in a file (lib/state_file.js)
    this.reset();
    for (const mod of ['auth', 'resources', 'commands', 'provisioning', 'assistant', 'production_queries', 'staff',
      'enquiry', 'dashboard', 'ai_settings', 'notifications', 'tasks', 'crm', 'events', 'today',
      'memory', 'approvals', 'orders_queries',
      'warehouses', 'items', 'orders', 'invoicing', 'bazis', 'company_details', 'integration_settings', 'capture_stats', 'deliveries', 'channels',
      'materials', 'hardware']) {
      require(path.join(__dirname, '..', 'routes', mod)).register(this);
    }
  }

  reset() {
    this.state = seed();
    seedEnquiry(this.state);
    seedCrm(this.state);
    seedCustomers(this.state);
    seedQuotes(this.state);
    seedNotifications(this.state);
    seedInvoicing(this.state);
    seedInstallation(this.state);
    this.sessions = new Map();      // sid -> {user, expires}
    this.failedLogins = new Map();  // user -> consecutive failures
    this.idempotent = new Map();    // method + key -> {status, body}
    this.pushTokens = new Map();    // user -> Set of tokens
    this.files = new Map();         // file_url -> {data, contentType, isPrivate}
    this.counters = {};
    this.log = [];
    this.scripts = [];
    this.droppedRecently = [];
    this.modes = { ...MODE_DEFAULTS, unclaimed: !!this.options.unclaimed };
    this.claimed = !this.modes.unclaimed;
  }

  // Registers a server method. options: {guest: allowed for guests, methods: ['GET', 'POST']}
  method(name, handler, options = {}) {
    this.methods.set(name, { handler, ...options });
  }

  // Registers a test control of a route module: `fn(input)` answers the JSON it returns.
  addControl(route, fn) {
    this.controls.set(route, fn);
  }

  nextName(prefix, width = 5) {
    const start = { 'SO-': 40, 'MFG-WO-': 20, 'PUR-ORD-': 20, 'MAT-PRE-': 10, 'MAT-DN-': 10 }[prefix] || 1;
    this.counters[prefix] = (this.counters[prefix] || start) + 1;
    const year = new Date().getFullYear();
    return `${prefix}${year}-${String(this.counters[prefix]).padStart(width, '0')}`;
  }

  docs(doctype) {
    return this.state.docs[doctype];
  }

  doc(doctype, name) {
    const rows = this.docs(doctype);
    return rows ? rows.find((r) => String(r.name) === String(name)) : undefined;
  }

  userByName(name) {
    if (!name) return undefined;
    const key = String(name).trim().toLowerCase();
    return this.state.users.find((u) => u.name.toLowerCase() === key || (u.email || '').toLowerCase() === key);
  }

  hasRole(user, roles) {
    return !!user && (user.roles || []).some((r) => roles.includes(r));
  }

  // --- the HTTP side --------------------------------------------------------

  handle(req, res) {
    const chunks = [];
    req.on('data', (c) => chunks.push(c));
    req.on('end', () => {
      const buffer = Buffer.concat(chunks);
      Promise.resolve(this.dispatch(req, res, buffer)).catch((e) => {
        console.error('stand-in server: unexpected failure', e);
        if (!res.headersSent && !res.destroyed) this.sendRaw(res, 500, { 'Content-Type': 'application/json' }, '{}');
      });
    });
    req.on('error', () => {});
  }

  async dispatch(req, res, buffer) {
    const { rawPath, rawQuery } = splitTarget(req.url || '/');
    const body = buffer.toString('utf8');
    if (rawPath.startsWith('/__test/')) return this.control(req, res, rawPath, body);

    // Secrets a client sends (AI provider keys) are masked in the log and on the console.
    const loggedQuery = redactQuery(rawQuery);
    const entry = {
      method: req.method, path: rawPath, query: parseQuery(loggedQuery), rawQuery: loggedQuery,
      headers: { ...req.headers }, body: redactBody(body), time: new Date().toISOString(),
    };
    this.log.push(entry);
    const started = Date.now();
    // A kept state (`--state`) is written once the answer is out: a sign-in or a new key is then on disk.
    if (this.afterAnswer) res.on('finish', () => this.afterAnswer());
    if (!this.options.quiet) {
      const shown = loggedQuery ? `${rawPath}?${loggedQuery}` : rawPath;
      res.on('finish', () => console.log(`${req.method} ${shown} ${res.statusCode} ${Date.now() - started} ms`));
    }

    const signature = `${req.method} ${req.url}\n${body}`;
    const now = Date.now();
    this.droppedRecently = this.droppedRecently.filter((d) => d.until > now);
    // Qt re-sends an idempotent request at once when the connection closes before any answer; such a
    // re-send belongs to the dropped request. The window is shorter than any retry delay of the client,
    // so a retry of its own still reaches the real answer.
    const resent = this.droppedRecently.find((d) => d.signature === signature);
    if (resent) {
      resent.until = now + 180;
      entry.resentAfterDrop = true;
      req.socket.destroy();
      return;
    }

    const rule = this.takeScript(req.method, rawPath);
    if (rule) {
      entry.scripted = true;
      if (rule.delayMs) await new Promise((r) => setTimeout(r, rule.delayMs));
      if (rule.drop) {
        this.droppedRecently.push({ signature, until: Date.now() + 180 });
        req.socket.destroy();
        return;
      }
      if (isHostile(rule)) return sendHostile(res, rule);
      const onlyDelay = rule.status === undefined && rule.body === undefined && rule.headers === undefined;
      if (!onlyDelay) return this.sendScripted(res, rule);
      // A client that gave up while the answer was delayed still had its request received: the real
      // work runs, as on a real server, and only the answer goes nowhere.
    }
    return this.route(req, res, rawPath, rawQuery, buffer, body);
  }

  takeScript(method, rawPath) {
    const decoded = decodePath(rawPath);
    for (const rule of this.scripts) {
      if (rule.remaining === 0) continue;
      if (rule.method && rule.method !== method) continue;
      const target = rule.path;
      const hit = target.endsWith('*')
        ? rawPath.startsWith(target.slice(0, -1)) || decoded.startsWith(target.slice(0, -1))
        : rawPath === target || decoded === target;
      if (!hit) continue;
      // `skip` lets that many matching requests through first: "fail the third upload".
      if (rule.skip > 0) {
        rule.skip -= 1;
        continue;
      }
      if (rule.remaining > 0) rule.remaining -= 1;
      return rule;
    }
    return null;
  }

  sendScripted(res, rule) {
    const headers = {};
    let hasType = false;
    for (const [k, v] of Object.entries(rule.headers || {})) {
      headers[k] = v;
      if (k.toLowerCase() === 'content-type') hasType = true;
    }
    if (!hasType) headers['Content-Type'] = 'application/json';
    let text = '';
    if (typeof rule.body === 'string') text = rule.body;
    else if (rule.body !== undefined) text = JSON.stringify(rule.body);
    this.sendRaw(res, rule.status || 200, headers, text);
  }

  sendRaw(res, status, headers, text) {
    if (res.destroyed || res.headersSent) return;
    const data = Buffer.isBuffer(text) ? text : Buffer.from(text, 'utf8');
    res.writeHead(status, { ...headers, 'Content-Length': data.length });
    res.end(data);
  }

  // --- test controls --------------------------------------------------------

  control(req, res, rawPath, body) {
    let input = {};
    if (body.trim()) {
      try {
        input = JSON.parse(body);
      } catch (e) {
        return this.sendJson(res, 400, { error: 'body is not JSON' });
      }
      if (!input || typeof input !== 'object' || Array.isArray(input)) input = {};
    }
    const route = `${req.method} ${rawPath}`;
    switch (route) {
      case 'GET /__test/requests':
        return this.sendJson(res, 200, this.log);
      case 'POST /__test/reset':
        this.reset();
        return Promise.resolve(this.realtime && this.realtime.reset())
          .then(() => this.sendJson(res, 200, { ok: true }));
      case 'POST /__test/script': {
        if (!input || typeof input.route !== 'string') return this.sendJson(res, 400, { error: 'route is required' });
        const m = /^\s*(?:([A-Z]+)\s+)?(\S+)\s*$/.exec(input.route);
        if (!m) return this.sendJson(res, 400, { error: 'route must be "METHOD /path" or "/path"' });
        const times = input.times === undefined ? 1 : Number(input.times);
        this.scripts.push({
          method: m[1] || null, path: m[2], status: input.status, body: input.body, headers: input.headers,
          delayMs: Number(input.delayMs) || 0, drop: !!input.drop, remaining: times > 0 ? times : -1,
          skip: Math.max(0, Number(input.skip) || 0),
          ...hostileOptions(input),
        });
        return this.sendJson(res, 200, { ok: true, scripts: this.scripts.length });
      }
      case 'POST /__test/script/clear':
        // Scripted answers end here; the data and the sessions stay as they are.
        this.scripts = [];
        return this.sendJson(res, 200, { ok: true, scripts: 0 });
      case 'GET /__test/mode':
      case 'POST /__test/mode': {
        if (req.method === 'POST' && input && typeof input === 'object') {
          for (const [k, v] of Object.entries(input)) {
            if (k === 'claimCode') this.claimCode = String(v);
            else if (k in MODE_DEFAULTS) this.modes[k] = v;
            else return this.sendJson(res, 400, { error: `unknown mode ${k}` });
          }
          if ('unclaimed' in input) this.claimed = !input.unclaimed;
        }
        return this.sendJson(res, 200, { ...this.modes, claimed: this.claimed, claimCode: this.claimCode });
      }
      case 'POST /__test/expire': {
        // {"sessions": true} ends every session; {"keys": true} also revokes every API key.
        if (input.sessions !== false) this.sessions.clear();
        if (input.keys) for (const u of this.state.users) u.api_secret = null;
        return this.sendJson(res, 200, { ok: true });
      }
      case 'POST /__test/emit': {
        const sent = this.realtime ? this.realtime.emit(input) : 0;
        return this.sendJson(res, 200, { ok: true, sent });
      }
      case 'GET /__test/sockets':
        return this.sendJson(res, 200, this.realtime ? this.realtime.connections() : []);
      default: {
        if (this.realtime && rawPath.startsWith('/__test/realtime')) {
          return this.realtime.control(route, input, (status, value) => this.sendJson(res, status, value));
        }
        const extra = this.controls.get(route);
        if (extra) return this.sendJson(res, 200, extra(input));
        return this.sendJson(res, 404, { error: `no control ${route}` });
      }
    }
  }

  sendJson(res, status, value) {
    this.sendRaw(res, status, { 'Content-Type': 'application/json; charset=utf-8' }, JSON.stringify(value));
  }

  // --- Frappe routes -------------------------------------------------------

  authenticate(req) {
    const ctx = { user: null, sid: null, authKind: 'guest', sessionExpired: false };
    const cookies = parseCookies(req.headers.cookie);
    const sid = cookies.sid;
    if (sid && sid !== 'Guest') {
      const session = this.sessions.get(sid);
      if (session && session.expires > Date.now() && this.userByName(session.user)) {
        ctx.user = this.userByName(session.user);
        ctx.sid = sid;
        ctx.authKind = 'session';
      } else {
        ctx.sessionExpired = true;
      }
    }
    const authorization = req.headers.authorization;
    if (authorization) {
      const m = /^\s*(token|basic)\s+(.+)$/i.exec(authorization);
      let key = null;
      let secret = null;
      if (m && m[1].toLowerCase() === 'token') {
        const at = m[2].indexOf(':');
        if (at > 0) {
          key = m[2].slice(0, at).trim();
          secret = m[2].slice(at + 1).trim();
        }
      } else if (m) {
        const decoded = Buffer.from(m[2].trim(), 'base64').toString('utf8');
        const at = decoded.indexOf(':');
        if (at > 0) {
          key = decoded.slice(0, at);
          secret = decoded.slice(at + 1);
        }
      }
      if (m) {
        const user = key && this.state.users.find((u) => u.api_key && u.api_key === key);
        if (!user || !secret || user.api_secret !== secret || !user.enabled) {
          ctx.authError = new FrappeError('AuthenticationError', 'Invalid API key or secret', { serverMessages: false });
        } else {
          ctx.user = user;
          ctx.authKind = 'token';
          ctx.sid = null;
        }
      }
    }
    return ctx;
  }

  cookiesFor(ctx) {
    if (ctx.cookies) return ctx.cookies;
    const list = ctx.authKind === 'session' ? userCookies(ctx.sid, ctx.user) : guestCookies();
    if (ctx.sessionExpired) list.push(...deletionCookies());
    return list;
  }

  send(res, ctx, status, body) {
    const headers = { 'Content-Type': 'application/json' };
    const cookies = ctx.noCookies ? [] : this.cookiesFor(ctx);
    if (cookies.length) headers['Set-Cookie'] = cookies;
    if (ctx.sessionExpired && body && typeof body === 'object' && !Array.isArray(body)) {
      body = { ...body, session_expired: 1 };
    }
    this.sendRaw(res, status, headers, dumpCompact(body));
  }

  sendError(res, ctx, error) {
    if (!(error instanceof FrappeError)) {
      console.error('stand-in server: handler failed', error);
      error = new FrappeError('Exception', String(error && error.message ? error.message : error));
    }
    const accept = String(ctx.req.headers.accept || '');
    if (accept.startsWith('text')) {
      // Frappe answers a browser (Accept: text/html...) with an error page, not JSON.
      const escape = (t) => String(t).replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' }[c]));
      const page = `<!doctype html><title>Error</title><h1>${escape(error.kind)}</h1><p>${escape(error.message)}</p>`;
      const headers = { 'Content-Type': 'text/html; charset=utf-8' };
      const cookies = ctx.noCookies ? [] : this.cookiesFor(ctx);
      if (cookies.length) headers['Set-Cookie'] = cookies;
      return this.sendRaw(res, error.status, headers, page);
    }
    this.send(res, ctx, error.status, errorBody(error));
  }

  formOf(req, query, buffer, body) {
    const form = { ...query };
    const type = (req.headers['content-type'] || '').toLowerCase();
    let files = [];
    if (type.includes('application/json') && body.trim()) {
      let parsed;
      try {
        parsed = JSON.parse(body);
      } catch (e) {
        throw new FrappeError('JSONDecodeError', 'Expecting value: line 1 column 1 (char 0)', { serverMessages: false });
      }
      if (parsed && typeof parsed === 'object' && !Array.isArray(parsed)) Object.assign(form, parsed);
    } else if (type.includes('application/x-www-form-urlencoded')) {
      Object.assign(form, parseQuery(body));
    } else if (type.includes('multipart/form-data')) {
      const parts = parseMultipart(buffer, req.headers['content-type']);
      Object.assign(form, parts.fields);
      files = parts.files;
    }
    return { form, files };
  }

  route(req, res, rawPath, rawQuery, buffer, body) {
    const ctx = this.authenticate(req);
    ctx.req = req;
    ctx.res = res;
    ctx.t = (texts) => texts[(ctx.user && ctx.user.language) || 'en'] || texts.en;
    try {
      if (ctx.authError) throw ctx.authError;
      const { form, files } = this.formOf(req, parseQuery(rawQuery), buffer, body);
      ctx.form = form;
      ctx.files = files;
      const decoded = decodePath(rawPath);
      let m;
      if ((m = /^\/api\/method\/([^/]+)\/?$/.exec(decoded))) return this.callMethod(ctx, m[1]);
      if ((m = /^\/api\/resource\/([^/]+)\/?$/.exec(decoded))) return this.resourceList(ctx, m[1]);
      if ((m = /^\/api\/resource\/([^/]+)\/(.+)$/.exec(decoded))) return this.resourceDoc(ctx, m[1], m[2]);
      if (req.method === 'GET' && (decoded.startsWith('/files/') || decoded.startsWith('/private/files/'))) {
        return this.serveFile(ctx, decoded);
      }
      if (req.method === 'GET' && (decoded === '/' || decoded === '/app' || decoded === '/login')) {
        return this.sendRaw(res, 200, { 'Content-Type': 'text/html; charset=utf-8' },
          '<!doctype html><title>TAVRIN</title><p>TAVRIN stand-in server</p>');
      }
      throw new FrappeError('DoesNotExistError', 'Page not found');
    } catch (e) {
      return this.sendError(res, ctx, e);
    }
  }

  callMethod(ctx, cmd) {
    const entry = this.methods.get(cmd);
    if (!entry) {
      const known = ['frappe', 'tavrin_manufacturing', 'tavrin_ai'];
      const parts = cmd.split('.');
      const reason = parts.length > 1 && known.includes(parts[0])
        ? `module '${parts.slice(0, -1).join('.')}' has no attribute '${parts[parts.length - 1]}'`
        : `No module named '${parts[0]}'`;
      throw new FrappeError('ValidationError', `Failed to get method for command ${cmd} with ${reason}`);
    }
    const allowed = entry.methods || ['GET', 'POST', 'PUT', 'DELETE'];
    if (!allowed.includes(ctx.req.method)) {
      throw new FrappeError('PermissionError', 'Not permitted', { title: 'Method Not Allowed' });
    }
    if (!ctx.user && !entry.guest) {
      throw new FrappeError('PermissionError',
        '<details><summary>You are not permitted to access this resource.</summary>'
        + `Function <strong>${cmd}</strong> is not whitelisted.</details>`, { title: 'Method Not Allowed' });
    }
    const result = entry.handler(ctx, ctx.form, cmd);
    return Promise.resolve(result).then((answer) => {
      if (ctx.rawAnswer) return this.sendRaw(ctx.res, ctx.rawAnswer.status, ctx.rawAnswer.headers, ctx.rawAnswer.text);
      if (answer === undefined) answer = { message: null };
      this.send(ctx.res, ctx, ctx.status || 200, answer);
    }, (e) => this.sendError(ctx.res, ctx, e));
  }

  serveFile(ctx, decoded) {
    const file = this.files.get(decoded);
    if (!file) throw new FrappeError('DoesNotExistError', 'File not found');
    if (file.isPrivate && !ctx.user) throw new FrappeError('PermissionError', 'You don\'t have permission to access this file');
    this.sendRaw(ctx.res, 200, { 'Content-Type': file.contentType || 'application/octet-stream' }, file.data);
  }
}

module.exports = { App, parseQuery, newClaimCode };
