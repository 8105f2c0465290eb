'use strict';
// Masks the values of secret members in logged request text, leaving every other byte as it came
// (tests compare logged bodies exactly). JSON bodies, form bodies and query strings are covered, and
// so is JSON written as a text inside a JSON body (the integrations' "values"), where every quote
// and backslash of the inner text arrives escaped.

const SECRET_KEYS = ['api_key', 'api_token', 'webhook_secret', 'bot_token', 'access_token', 'webhook_verify_token'];
const MASK = '[redacted]';

function escapeRegExp(text) {
  return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

function redactBody(body) {
  if (!body) return body;
  let out = body;
  for (const key of SECRET_KEYS) {
    if (!out.includes(key)) continue;
    const name = escapeRegExp(key);
    // "api_key": "..." (any JSON string, escapes included) and "api_key": <number, literal>
    out = out.replace(new RegExp(`("${name}"\\s*:\\s*)("(?:[^"\\\\]|\\\\.)*"|[^,}\\]\\s]+)`, 'g'),
      (m, head) => `${head}"${MASK}"`);
    // \"api_key\":\"...\" inside a JSON text that is itself a JSON string: the inner string ends at
    // the first escaped quote that is not part of an escaped backslash or an escaped inner quote.
    out = out.replace(new RegExp(String.raw`(\\"${name}\\"\s*:\s*)(\\"(?:\\\\(?:\\"|\\\\|[^"\\])|\\[^"\\]|[^"\\])*?\\"|[^,}\]\s\\]+)`, 'g'),
      (m, head) => `${head}\\"${MASK}\\"`);
    // api_key=... in a form body
    out = out.replace(new RegExp(`(^|&)(${name}=)[^&]*`, 'g'), (m, lead, head) => `${lead}${head}${MASK}`);
    // a multipart field named api_key: its value up to the next boundary line
    out = out.replace(new RegExp(`(name="${name}"\\r?\\n\\r?\\n)[\\s\\S]*?(\\r?\\n--)`, 'g'),
      (m, head, tail) => `${head}${MASK}${tail}`);
  }
  return out;
}

function redactQuery(rawQuery) {
  if (!rawQuery) return rawQuery;
  let out = rawQuery;
  for (const key of SECRET_KEYS) {
    out = out.replace(new RegExp(`(^|&)(${escapeRegExp(key)}=)[^&]*`, 'g'), (m, lead, head) => `${lead}${head}${MASK}`);
  }
  return out;
}

module.exports = { redactBody, redactQuery, MASK };
