'use strict';
// How a Frappe server writes its answers: JSON text, cookies, error bodies and status codes.

// Python's json.dumps with ensure_ascii (the default): every non-ASCII character as \uXXXX.
function asciiEscape(text) {
  return text.replace(/[\u007f-\uffff]/g, (c) => '\\u' + c.charCodeAt(0).toString(16).padStart(4, '0'));
}

// Frappe writes its answers with json.dumps(separators=(",", ":")), so non-ASCII text is escaped.
function dumpCompact(value) {
  return asciiEscape(JSON.stringify(value));
}

// json.dumps with its default separators (", " and ": "), as version 15 writes _server_messages.
function dumpPython(value) {
  if (value === null || value === undefined) return 'null';
  if (typeof value === 'string') return asciiEscape(JSON.stringify(value));
  if (typeof value === 'number' || typeof value === 'boolean') return JSON.stringify(value);
  if (Array.isArray(value)) return '[' + value.map(dumpPython).join(', ') + ']';
  return '{' + Object.keys(value).map((k) => dumpPython(k) + ': ' + dumpPython(value[k])).join(', ') + '}';
}

// Exception classes and the status code Frappe derives from each.
const EXCEPTIONS = {
  ValidationError: 417,
  MandatoryError: 417,
  LinkValidationError: 417,
  TimestampMismatchError: 417,
  DataError: 417,
  AuthenticationError: 401,
  PermissionError: 403,
  DoesNotExistError: 404,
  DuplicateEntryError: 409,
  TooManyRequestsError: 429,
  SecurityException: 500,
  JSONDecodeError: 500,
  CSRFTokenError: 400,
};

class FrappeError extends Error {
  // kind: an exception class name above; message: the text users see (may hold markup);
  // options: {title, status, serverMessages: false (no _server_messages), errorMessage (for _error_message)}
  constructor(kind, message, options = {}) {
    super(message);
    this.kind = kind;
    this.options = options;
  }
  get status() {
    return this.options.status || EXCEPTIONS[this.kind] || 500;
  }
}

function stripTags(text) {
  return String(text).replace(/<[^>]*>/g, '');
}

function exceptionModule(kind) {
  return kind === 'JSONDecodeError' ? 'json.decoder.JSONDecodeError' : 'frappe.exceptions.' + kind;
}

// The JSON body of an error answer as a real server builds it.
function errorBody(error) {
  const body = {};
  const status = error.status;
  const plain = String(error.message);
  if (status !== 404) body.exception = exceptionModule(error.kind) + (plain ? ': ' + plain : '');
  body.exc_type = error.kind;
  if (status !== 404) {
    const trace = 'Traceback (most recent call last):\n  File "apps/frappe/frappe/app.py", line 114, in application\n'
      + '    response = frappe.api.handle(request)\n' + body.exception + '\n';
    body.exc = dumpPython([trace]);
  }
  if (error.options.errorMessage) body._error_message = error.options.errorMessage;
  if (error.options.serverMessages !== false && error.message) {
    const entry = { message: error.message };
    if (error.options.title) entry.title = error.options.title;
    entry.indicator = 'red';
    entry.raise_exception = 1;
    body._server_messages = dumpPython([dumpPython(entry)]);
  }
  return body;
}

// --- cookies -----------------------------------------------------------------

function httpDate(date) {
  return date.toUTCString();
}

const SESSION_SECONDS = 864000;

function sessionCookie(sid, now = new Date()) {
  const expires = new Date(now.getTime() + SESSION_SECONDS * 1000);
  return `sid=${sid}; Expires=${httpDate(expires)}; Max-Age=${SESSION_SECONDS}; HttpOnly; Path=/; SameSite=Lax`;
}

function plainCookie(name, value) {
  return `${name}=${encodeURIComponent(value)}; Path=/; SameSite=Lax`;
}

// The cookies that follow a user's session on every answer (login included).
function userCookies(sid, user) {
  const systemUser = user && user.name !== 'Guest' && user.user_type !== 'Website User';
  return [
    sessionCookie(sid),
    plainCookie('system_user', systemUser ? 'yes' : 'no'),
    plainCookie('full_name', user ? user.full_name : 'Guest'),
    plainCookie('user_id', user ? user.name : 'Guest'),
    plainCookie('user_image', (user && user.user_image) || ''),
  ];
}

function guestCookies() {
  return userCookies('Guest', null);
}

function deletionCookies() {
  const yesterday = httpDate(new Date(Date.now() - 86400000));
  return ['full_name', 'user_id', 'sid', 'user_image', 'system_user'].map((n) => `${n}=; Expires=${yesterday}; Path=/`);
}

function parseCookies(header) {
  const out = {};
  if (!header) return out;
  for (const piece of String(header).split(';')) {
    const at = piece.indexOf('=');
    if (at < 0) continue;
    const name = piece.slice(0, at).trim();
    if (!(name in out)) out[name] = piece.slice(at + 1).trim();
  }
  return out;
}

// Frappe's cint: an integer from a value, 0 when it is none.
function cint(value, fallback = 0) {
  if (value === undefined || value === null || value === '') return fallback;
  const n = parseInt(String(value).trim(), 10);
  return Number.isFinite(n) ? n : 0;
}

module.exports = {
  FrappeError, EXCEPTIONS, errorBody, dumpCompact, dumpPython, stripTags,
  userCookies, guestCookies, deletionCookies, parseCookies, sessionCookie, cint,
};
