'use strict';
// Masks the values of secret members in logged request text, leaving every other byte as it came
// (tests compare logged bodies exactly). JSON bodies, form bodies and query strings are covered.

const SECRET_KEYS = ['api_key'];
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
