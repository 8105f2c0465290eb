'use strict';
// What a person's sign-in rests on, kept in a file across restarts of the stand-in: the open sessions,
// the API keys of the users and the users added since the seed (a registration). The demo data itself is
// seeded afresh on every start, as before. Only `scripts/run` asks for this (`--state FILE`); tests start
// without it and so always begin clean.

const fs = require('fs');
const path = require('path');

function snapshot(app, seededNames) {
  const sessions = [...app.sessions.entries()].filter(([, s]) => s.expires > Date.now());
  const users = [];
  for (const user of app.state.users) {
    if (!seededNames.has(user.name)) users.push({ ...user });
    else if (user.api_key || user.api_secret) users.push({ name: user.name, api_key: user.api_key, api_secret: user.api_secret });
  }
  return JSON.stringify({ version: 1, sessions, users });
}

// Reads the file into the freshly seeded app. A file that is missing starts clean; one that cannot be
// read is set aside (never silently overwritten) and the start goes on clean.
function load(app, file, warn) {
  let text;
  try {
    text = fs.readFileSync(file, 'utf8');
  } catch (e) {
    if (e.code !== 'ENOENT') warn(`stand-in server: state file ${file} not read (${e.code}); starting clean`);
    return;
  }
  let saved;
  try {
    saved = JSON.parse(text);
    if (!saved || saved.version !== 1 || !Array.isArray(saved.sessions) || !Array.isArray(saved.users)) throw new Error('unknown shape');
  } catch (e) {
    const aside = `${file}.unreadable-${Date.now()}`;
    try { fs.renameSync(file, aside); } catch (ignored) { /* the next write replaces it */ }
    warn(`stand-in server: state file ${file} is not readable (${e.message}); moved to ${aside}, starting clean`);
    return;
  }
  for (const entry of saved.sessions) {
    if (!Array.isArray(entry) || typeof entry[0] !== 'string' || !entry[1] || typeof entry[1].user !== 'string') continue;
    const expires = Number(entry[1].expires);
    if (expires > Date.now()) app.sessions.set(entry[0], { user: entry[1].user, expires });
  }
  for (const kept of saved.users) {
    if (!kept || typeof kept.name !== 'string') continue;
    const user = app.state.users.find((u) => u.name === kept.name);
    if (user) {
      user.api_key = typeof kept.api_key === 'string' ? kept.api_key : null;
      user.api_secret = typeof kept.api_secret === 'string' ? kept.api_secret : null;
    } else if (typeof kept.email === 'string') {
      app.state.users.push(kept);
    }
  }
}

// Keeps `file` in step with the app: after every answer the state is written again when it changed.
// The file holds live keys and sessions, so it is private to the user and replaced in one step.
function keep(app, file, warn = (line) => console.error(line)) {
  const seededNames = new Set(app.state.users.map((u) => u.name));
  load(app, file, warn);
  let written = snapshot(app, seededNames);
  const write = () => {
    const now = snapshot(app, seededNames);
    if (now === written) return;
    try {
      fs.mkdirSync(path.dirname(file), { recursive: true, mode: 0o700 });
      const temporary = `${file}.${process.pid}.tmp`;
      fs.writeFileSync(temporary, now, { mode: 0o600 });
      fs.renameSync(temporary, file);
      written = now;
    } catch (e) {
      warn(`stand-in server: state file ${file} not written (${e.message})`);
    }
  };
  app.afterAnswer = write;
  return { write };
}

module.exports = { keep };
