'use strict';
// Sign-in, sessions, API keys and company registration, answered as Frappe answers them.

const crypto = require('crypto');
const { FrappeError, userCookies, guestCookies, deletionCookies } = require('../lib/frappe');
const { enrolOwner } = require('../fixtures/staff');

const MAX_FAILED_LOGINS = 10;

function text(value) {
  return typeof value === 'string' ? value.trim() : (value === undefined || value === null ? '' : String(value).trim());
}

function register(app) {
  app.method('login', (ctx, form) => {
    ctx.sessionExpired = false;
    const name = text(form.usr);
    const password = form.pwd === undefined || form.pwd === null ? '' : String(form.pwd);
    const user = app.userByName(name);
    const failures = app.failedLogins.get(name.toLowerCase()) || 0;
    if (failures >= MAX_FAILED_LOGINS) {
      ctx.noCookies = true;
      throw new FrappeError('SecurityException', 'Your account has been locked and will resume after 60 seconds');
    }
    if (!name || !password || !user || !user.enabled || user.password !== password) {
      app.failedLogins.set(name.toLowerCase(), failures + 1);
      ctx.noCookies = true;
      ctx.status = 401;
      return {
        message: 'Invalid login credentials',
        exception: 'frappe.exceptions.AuthenticationError',
        exc_type: 'AuthenticationError',
      };
    }
    app.failedLogins.delete(name.toLowerCase());
    if (app.modes.guestLogin) {
      ctx.cookies = guestCookies();
    } else {
      const sid = crypto.randomBytes(28).toString('hex');
      const cookies = userCookies(sid, user);
      if (app.modes.missingSid) {
        ctx.cookies = cookies.slice(1);
      } else {
        app.sessions.set(sid, { user: user.name, expires: Date.now() + 864000 * 1000 });
        ctx.cookies = cookies;
      }
    }
    return { message: 'Logged In', home_page: '/app', full_name: user.full_name };
  }, { guest: true, methods: ['GET', 'POST'] });

  app.method('logout', (ctx) => {
    if (ctx.authKind === 'session') app.sessions.delete(ctx.sid);
    ctx.cookies = [...guestCookies(), ...deletionCookies()];
    ctx.sessionExpired = false;
    return { message: 'No App', home_page: '/', full_name: 'Guest' };
  }, { guest: true });

  app.method('frappe.auth.get_logged_user', (ctx) => ({ message: ctx.user.name }));

  app.method('frappe.realtime.get_user_info', (ctx) => ({
    message: { user: ctx.user ? ctx.user.name : 'Guest', user_type: ctx.user ? ctx.user.user_type : 'Website User' },
  }), { guest: true });

  app.method('frappe.core.doctype.user.user.generate_keys', (ctx, form) => {
    const caller = ctx.user;
    const modes = app.modes.generateKeys;
    let rule = modes && typeof modes === 'object' ? modes[caller.name] : modes;
    if (!rule) rule = app.hasRole(caller, ['System Manager']) ? 'allowed' : 'forbidden';
    if (rule === 'forbidden') {
      throw new FrappeError('PermissionError', 'You are not permitted to access this resource.', { serverMessages: false });
    }
    const target = app.userByName(text(form.user) || caller.name);
    if (!target) throw new FrappeError('DoesNotExistError', `User ${text(form.user)} not found`);
    if (!target.api_key) target.api_key = crypto.randomBytes(8).toString('hex').slice(0, 15);
    target.api_secret = crypto.randomBytes(8).toString('hex').slice(0, 15);
    const message = { api_secret: target.api_secret };
    if (rule !== 'secretOnly') message.api_key = target.api_key;
    return { message };
  }, { methods: ['POST'] });

  app.method('tavrin_manufacturing.api.registration.register', (ctx, form) => {
    const company = text(form.company_name);
    const owner = text(form.owner_name);
    const email = text(form.email).toLowerCase();
    const password = form.password === undefined || form.password === null ? '' : String(form.password);
    const refuse = (message) => ({ message: { status: 'error', message } });
    if (!company) return refuse('Company name is required.');
    if (!owner) return refuse('Owner name is required.');
    if (!email || !/^[^@\s]+@[^@\s]+\.[^@\s]+$/.test(email)) return refuse('Enter a valid email address.');
    if (password.trim().length === 0 || password.length < 6) return refuse('Password must be at least 6 characters.');
    if (app.userByName(email)) return refuse('A user with this email already exists.');
    if (app.docs('Company').some((c) => c.name.toLowerCase() === company.toLowerCase())) {
      return refuse('A company with this name already exists.');
    }
    const [first, ...rest] = owner.split(/\s+/);
    const user = {
      name: email, email, full_name: owner, first_name: first, last_name: rest.join(' '), password,
      language: 'ru', user_type: 'System User', enabled: 1, mobile_no: text(form.phone),
      roles: ['System Manager', 'Sales Manager', 'Manufacturing Manager', 'Stock Manager', 'Purchase Manager'],
      api_key: null, api_secret: null,
    };
    app.state.users.push(user);
    enrolOwner(app.state.staff, user);
    const now = new Date().toISOString().replace('T', ' ').replace('Z', '');
    app.docs('Company').push({ name: company, company_name: company, country: 'Kazakhstan', default_currency: 'KZT',
      owner: email, creation: now, modified: now });
    return { message: { status: 'ok', message: 'Your workspace is ready.', company, user: email } };
  }, { guest: true, methods: ['POST'] });
}

module.exports = { register };
