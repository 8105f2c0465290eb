// Hostile answers for tests of the client under a bad server or network: bodies nested very deeply,
// answers that never come, and answers that arrive a byte at a time. Used by scripted answers
// (POST /__test/script with "deep", "stall" or "dribbleMs").
'use strict';

// The options a script may carry, read from the control's input.
function hostileOptions(input) {
  return {
    deep: Math.max(0, Number(input.deep) || 0),
    stall: !!input.stall,
    dribbleMs: Math.max(0, Number(input.dribbleMs) || 0),
  };
}

function isHostile(rule) {
  return rule.deep > 0 || rule.stall || rule.dribbleMs > 0;
}

// The scripted body text: `deep` levels of nested lists, placed where the body says "{deep}" (or
// standing alone when there is no body).
function bodyText(rule) {
  let text = '';
  if (typeof rule.body === 'string') text = rule.body;
  else if (rule.body !== undefined) text = JSON.stringify(rule.body);
  if (rule.deep > 0) {
    const nested = '['.repeat(rule.deep) + ']'.repeat(rule.deep);
    text = text.includes('{deep}') ? text.replace('{deep}', nested) : nested;
  }
  return text;
}

// Answers as the rule says. A stalled answer keeps the connection open and never writes; a
// dribbled one sends its head at once and then one byte every `dribbleMs`.
function sendHostile(res, rule) {
  if (rule.stall) {
    res.socket.setTimeout(0);
    return;
  }
  const headers = { 'Content-Type': 'application/json' };
  for (const [k, v] of Object.entries(rule.headers || {})) headers[k] = v;
  const data = Buffer.from(bodyText(rule), 'utf8');
  res.writeHead(rule.status || 200, { ...headers, 'Content-Length': data.length });
  if (!(rule.dribbleMs > 0)) {
    res.end(data);
    return;
  }
  res.flushHeaders();
  let at = 0;
  const timer = setInterval(() => {
    if (res.destroyed || at >= data.length) {
      clearInterval(timer);
      if (!res.destroyed) res.end();
      return;
    }
    res.write(data.subarray(at, at + 1));
    at += 1;
  }, rule.dribbleMs);
  res.on('close', () => clearInterval(timer));
}

module.exports = { hostileOptions, isHostile, sendHostile };
