'use strict';
// The realtime peer: socket.io on its own port, one namespace per site ("/" + site name), checked
// the way Frappe's realtime server checks a connection (site, origin, then the user's credentials),
// with the socket joined to the rooms Frappe uses ("user:<name>", "website", "all" for system users).
// Test controls (see README) script refusals, freeze the server, stop and start it, and read what it
// heard: every handshake request with its headers in order, and every packet a client sent.

const { Server } = require('socket.io');
const { parseCookies } = require('./frappe');

const DEFAULTS = { pingInterval: 25000, pingTimeout: 20000 };

function hostnameOf(value) {
  if (!value) return '';
  try {
    return new URL(value.includes('://') ? value : `http://${value}`).hostname;
  } catch (e) {
    return '';
  }
}

function headerPairs(rawHeaders) {
  const out = [];
  for (let i = 0; i + 1 < rawHeaders.length; i += 2) out.push([rawHeaders[i], rawHeaders[i + 1]]);
  return out;
}

function isLocalHost(host) {
  const name = hostnameOf(host);
  return name === 'localhost' || name.startsWith('127.') || name === '[::1]' || name === '::1';
}

function attachRealtime(app, httpServer) {
  const io = new Server(httpServer, {
    cors: { origin: true, credentials: true }, serveClient: false, ...DEFAULTS,
  });
  const tcpSockets = new Set();
  const held = [];              // handshakes that came in while frozen, never answered
  let state;                    // what the test controls change; see resetState
  let address = null;           // {port, host} once listening
  let listening = false;

  function resetState() {
    state = {
      frozen: false,
      refuse: null,             // {message, remaining (-1: until cleared)}
      handshakes: [],           // every HTTP request and upgrade the realtime port received
      packets: [],              // every Engine.IO packet a client sent, per engine connection
      history: [],              // every namespace connection, also those that ended
    };
    io.engine.opts.pingInterval = DEFAULTS.pingInterval;
    io.engine.opts.pingTimeout = DEFAULTS.pingTimeout;
  }
  resetState();

  httpServer.on('connection', (socket) => {
    tcpSockets.add(socket);
    socket.on('close', () => tcpSockets.delete(socket));
  });
  const logHandshake = (upgrade) => (req) => {
    const query = new URL(req.url, 'http://x').searchParams;
    state.handshakes.push({
      method: req.method, url: req.url, upgrade, transport: query.get('transport'), eio: query.get('EIO'),
      headers: headerPairs(req.rawHeaders), time: Date.now(),
    });
  };
  httpServer.prependListener('request', logHandshake(false));
  httpServer.prependListener('upgrade', logHandshake(true));

  // A frozen server takes the connection but never answers the handshake.
  io.engine.opts.allowRequest = (req, callback) => {
    if (state.frozen) held.push(req);
    else callback(null, true);
  };

  io.engine.on('connection', (conn) => {
    conn.on('packet', (packet) => {
      const data = packet.data === undefined ? null : (typeof packet.data === 'string' ? packet.data : '<binary>');
      state.packets.push({ engineId: conn.id, type: packet.type, data });
    });
  });

  const namespace = io.of(/^\/.*$/);
  namespace.use((socket, next) => {
    const headers = socket.request.headers;
    if (state.refuse) {
      const { message } = state.refuse;
      if (state.refuse.remaining > 0 && --state.refuse.remaining === 0) state.refuse = null;
      return next(new Error(message));
    }
    const site = socket.nsp.name.slice(1);
    const claimedSite = headers['x-frappe-site-name']
      || (isLocalHost(headers.host) ? app.state.site : hostnameOf(headers.origin));
    if (site !== app.state.site || claimedSite !== site) return next(new Error('Invalid namespace'));
    if (!headers.origin || hostnameOf(headers.host) !== hostnameOf(headers.origin)) {
      return next(new Error('Invalid origin'));
    }
    if (!headers.cookie && !headers.authorization) {
      return next(new Error('Missing cookie and authorization header. Either one needed for authentication.'));
    }
    if (!parseCookies(headers.cookie).sid && !headers.authorization) {
      return next(new Error('No authentication method used. Use cookie or authorization header.'));
    }
    const ctx = app.authenticate({ headers: { cookie: headers.cookie, authorization: headers.authorization } });
    if (ctx.authError) return next(new Error('Unauthorized: Error: UNAUTHORIZED'));
    // An unknown or expired session is taken silently as Guest, who hears nothing.
    socket.data.user = ctx.user ? ctx.user.name : 'Guest';
    socket.data.userType = ctx.user ? ctx.user.user_type : 'Website User';
    return next();
  });

  namespace.on('connection', (socket) => {
    const { user, userType } = socket.data;
    if (user !== 'Guest') socket.join(`user:${user}`);
    socket.join('website');
    if (userType === 'System User') socket.join('all');
    const record = {
      id: socket.id, engineId: socket.conn.id, user, namespace: socket.nsp.name,
      headers: { ...socket.request.headers }, rawHeaders: headerPairs(socket.request.rawHeaders),
      rooms: [...socket.rooms].filter((r) => r !== socket.id), connected: true, disconnectReason: null,
    };
    state.history.push(record);
    if (!app.options.quiet) console.log(`socket connected: ${user} on ${socket.nsp.name}`);
    socket.on('disconnect', (reason) => {
      record.connected = false;
      record.disconnectReason = reason;
    });
  });

  function siteSockets(user) {
    const nsp = io._nsps.get(`/${app.state.site}`);
    if (!nsp) return [];
    const target = user ? `user:${user}` : 'all';
    return [...nsp.sockets.values()].filter((s) => s.rooms.has(target));
  }

  function freeze(frozen) {
    if (frozen === state.frozen) return;
    state.frozen = frozen;
    for (const conn of Object.values(io.engine.clients)) {
      if (frozen) {
        // Nothing goes out any more, pings included, and the server no longer times the client out.
        clearTimeout(conn.pingIntervalTimer);
        clearTimeout(conn.pingTimeoutTimer);
        conn.pingTimeoutTimer = null;
        conn.frozenSendPacket = conn.sendPacket;
        conn.sendPacket = () => {};
      } else if (conn.frozenSendPacket) {
        conn.sendPacket = conn.frozenSendPacket;
        delete conn.frozenSendPacket;
        conn.schedulePing();
      }
    }
    if (!frozen) {
      // A hung process that comes back has lost what it was in the middle of.
      for (const req of held.splice(0)) req.socket.destroy();
    }
  }

  function stop() {
    if (!listening) return;
    listening = false;
    httpServer.close();
    // Abruptly: no close frame, no socket.io disconnect, as when the process dies.
    for (const socket of tcpSockets) socket.destroy();
    tcpSockets.clear();
    for (const req of held.splice(0)) req.socket.destroy();
  }

  function listen(port, host) {
    return new Promise((resolve, reject) => {
      const onError = (e) => reject(e);
      httpServer.once('error', onError);
      httpServer.listen(port, host, () => {
        httpServer.removeListener('error', onError);
        listening = true;
        address = { port: httpServer.address().port, host };
        resolve(address.port);
      });
    });
  }

  function status() {
    return {
      listening, frozen: state.frozen, port: address && address.port,
      pingInterval: io.engine.opts.pingInterval, pingTimeout: io.engine.opts.pingTimeout,
      refuse: state.refuse, handshakes: state.handshakes, packets: state.packets, sockets: state.history,
    };
  }

  return {
    listen,

    // input: {event (default "tavrin_ai_chat"), data, user (optional: only that user's sockets)}
    emit(input) {
      const event = input.event || 'tavrin_ai_chat';
      const sockets = siteSockets(input.user);
      for (const socket of sockets) socket.emit(event, input.data);
      return sockets.length;
    },

    connections() {
      return state.history.filter((r) => r.connected);
    },

    // Test controls under /__test/realtime; `answer(status, value)` sends the reply.
    async control(route, input, answer) {
      switch (route) {
        case 'GET /__test/realtime':
          return answer(200, status());
        case 'POST /__test/realtime': {
          for (const key of ['pingInterval', 'pingTimeout']) {
            if (key in input) {
              const value = Number(input[key]);
              if (!Number.isInteger(value) || value <= 0) return answer(400, { error: `${key} must be a positive integer` });
              io.engine.opts[key] = value;
            }
          }
          if ('refuse' in input) {
            const times = input.refuseTimes === undefined ? 0 : Number(input.refuseTimes);
            state.refuse = input.refuse === null ? null : { message: String(input.refuse), remaining: times > 0 ? times : -1 };
          }
          if ('frozen' in input) freeze(!!input.frozen);
          if ('listening' in input) {
            if (!input.listening) stop();
            else if (!listening) {
              try {
                await listen(address.port, address.host);
              } catch (e) {
                return answer(500, { error: `cannot listen again: ${e.message}` });
              }
            }
          }
          return answer(200, status());
        }
        case 'POST /__test/realtime/frames': {
          // Raw WebSocket frames to the user's connections (all system users' without "user"):
          // texts as they stand, {"binary": base64} as binary frames.
          if (!Array.isArray(input.frames)) return answer(400, { error: 'frames must be a list' });
          const sockets = siteSockets(input.user);
          for (const socket of sockets) {
            const ws = socket.conn.transport && socket.conn.transport.socket;
            if (!ws) continue;
            for (const frame of input.frames) {
              if (frame && typeof frame === 'object') ws.send(Buffer.from(String(frame.binary || ''), 'base64'));
              else ws.send(String(frame));
            }
          }
          return answer(200, { ok: true, sent: sockets.length });
        }
        default:
          return answer(404, { error: `no control ${route}` });
      }
    },

    async reset() {
      freeze(false);
      resetState();
      if (!listening && address) await listen(address.port, address.host);
    },

    close() {
      io.close();
    },
  };
}

module.exports = { attachRealtime };
