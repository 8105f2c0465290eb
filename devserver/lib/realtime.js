'use strict';
// The realtime peer: socket.io on its own port, one namespace per site ("/" + site name), checked
// the way Frappe's realtime server checks a connection (site, origin, then the user's credentials).

const { Server } = require('socket.io');
const { parseCookies } = require('./frappe');

function hostnameOf(value) {
  if (!value) return '';
  try {
    return new URL(value.includes('://') ? value : `http://${value}`).hostname;
  } catch (e) {
    return '';
  }
}

function attachRealtime(app, httpServer) {
  const io = new Server(httpServer, { cors: { origin: true, credentials: true }, serveClient: false });
  const sockets = new Map();

  const namespace = io.of(/^\/.*$/);
  namespace.use((socket, next) => {
    const headers = socket.request.headers;
    const site = socket.nsp.name.slice(1);
    const claimedSite = headers['x-frappe-site-name'] || hostnameOf(headers.host);
    if (site !== app.state.site || claimedSite !== site) return next(new Error('Invalid namespace'));
    if (hostnameOf(headers.host) !== hostnameOf(headers.origin)) return next(new Error('Invalid origin'));
    if (!headers.cookie && !headers.authorization) {
      return next(new Error('No authentication method used. Use cookie or authorization header.'));
    }
    const ctx = app.authenticate({ headers: { cookie: headers.cookie, authorization: headers.authorization } });
    if (ctx.authError || !ctx.user) return next(new Error('Unauthorized: Error: UNAUTHORIZED'));
    socket.data.user = ctx.user.name;
    return next();
  });

  namespace.on('connection', (socket) => {
    const user = socket.data.user;
    socket.join(`user:${user}`);
    socket.join('all');
    sockets.set(socket.id, { id: socket.id, user, namespace: socket.nsp.name, headers: { ...socket.request.headers } });
    if (!app.options.quiet) console.log(`socket connected: ${user} on ${socket.nsp.name}`);
    socket.on('disconnect', () => sockets.delete(socket.id));
  });

  return {
    // input: {event (default "tavrin_ai_chat"), data, user (optional: only that user's sockets)}
    emit(input) {
      const event = input.event || 'tavrin_ai_chat';
      const target = input.user ? `user:${input.user}` : 'all';
      let sent = 0;
      for (const [, nsp] of io._nsps) {
        if (nsp.name === '/') continue;
        for (const [, socket] of nsp.sockets) {
          if (socket.rooms.has(target)) {
            socket.emit(event, input.data);
            sent += 1;
          }
        }
      }
      return sent;
    },
    connections() {
      return [...sockets.values()];
    },
    close() {
      io.close();
    },
  };
}

module.exports = { attachRealtime };
