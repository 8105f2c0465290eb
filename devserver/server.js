#!/usr/bin/env node
'use strict';
// Stand-in of the company's Frappe server for development and tests.
//   node server.js [--host 127.0.0.1] [--port 8000] [--socket-port N] [--quiet] [--unclaimed] [--state FILE]
// Prints one JSON line {"ready":true,"url":...,"socketPort":...} on stdout once both ports listen.

const http = require('http');
const { App } = require('./lib/app');
const { attachRealtime } = require('./lib/realtime');
const { DEMO_PASSWORD } = require('./fixtures/seed');
const stateFile = require('./lib/state_file');

function parseArgs(argv) {
  const options = { host: '127.0.0.1', port: 8000, socketPort: null, quiet: false, unclaimed: false, state: null };
  for (let i = 0; i < argv.length; i += 1) {
    const arg = argv[i];
    const [flag, inline] = arg.includes('=') ? arg.split(/=(.*)/s) : [arg, undefined];
    const value = () => (inline !== undefined ? inline : argv[++i]);
    switch (flag) {
      case '--host': options.host = value(); break;
      case '--port': options.port = Number(value()); break;
      case '--socket-port': options.socketPort = Number(value()); break;
      case '--quiet': options.quiet = true; break;
      case '--unclaimed': options.unclaimed = true; break;
      case '--state': options.state = value(); break;
      case '--help':
        console.log('node server.js [--host H] [--port P] [--socket-port S] [--quiet] [--unclaimed] [--state FILE]');
        process.exit(0);
        break;
      default:
        console.error(`unknown argument ${arg}`);
        process.exit(2);
    }
  }
  if (!Number.isInteger(options.port) || options.port < 0 || options.port > 65535) {
    console.error('--port must be a port number');
    process.exit(2);
  }
  if (options.socketPort === null) {
    // Frappe's own layout: web on 8000, realtime on 9000; any other port gets a free one.
    options.socketPort = options.port === 8000 ? 9000 : 0;
  }
  return options;
}

function listen(server, port, host) {
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server.address().port));
  });
}

async function main() {
  const options = parseArgs(process.argv.slice(2));
  const app = new App(options);
  if (options.state) stateFile.keep(app, options.state);

  const web = http.createServer((req, res) => app.handle(req, res));
  // Long keep-alive: a connection closed by the server just as the client reuses it fails a POST.
  web.keepAliveTimeout = 600000;
  web.headersTimeout = 610000;
  web.requestTimeout = 0;
  const realtimeServer = http.createServer();
  app.realtime = attachRealtime(app, realtimeServer);

  let port;
  let socketPort;
  try {
    port = await listen(web, options.port, options.host);
    socketPort = await app.realtime.listen(options.socketPort, options.host);
  } catch (e) {
    console.error(`stand-in server: cannot listen: ${e.message}`);
    process.exit(1);
  }
  const host = options.host.includes(':') ? `[${options.host}]` : options.host;
  process.stdout.write(JSON.stringify({ ready: true, url: `http://${host}:${port}`, socketPort }) + '\n');

  const claimLine = `Claim code: ${app.claimCode.match(/.{1,4}/g).join(' ')}`;
  if (options.quiet) {
    process.stderr.write(claimLine + '\n');
  } else {
    console.log(`TAVRIN stand-in server on http://${host}:${port} (realtime on port ${socketPort}, site ${app.state.site})`);
    console.log(`Demo users (password "${DEMO_PASSWORD}"):`);
    for (const u of app.state.users) console.log(`  ${u.name.padEnd(20)} ${u.full_name} — ${u.roles.join(', ')}`);
    console.log(app.claimed ? 'Node is claimed (start with --unclaimed for the first-run claim).' : 'Node is unclaimed.');
    console.log(claimLine);
  }

  const stop = () => {
    app.realtime.close();
    web.close();
    realtimeServer.close();
    process.exit(0);
  };
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
}

main();
