'use strict';
// The notification log ("Notification Log" documents) as a Frappe server serves it: every read of
// the doctype sees only the session user's entries, as the doctype's permission query does;
// mark_as_read and mark_all_as_read change only that user's entries and answer without a message.
// Test controls: POST /__test/notifications (see the README).

const { FrappeError } = require('../lib/frappe');
const { runList, count } = require('../lib/query');

const DOCTYPE = 'Notification Log';
const MODULE = 'frappe.desk.doctype.notification_log.notification_log';
const CONTROL_DEFAULTS = { refuseMark: false, refuseMarkAll: false, failCount: false, markDelayMs: 0 };

function register(app) {
  // Kept in the seeded state, so a reset ends them.
  const controls = () => {
    if (!app.state.notificationControls) app.state.notificationControls = { ...CONTROL_DEFAULTS };
    return app.state.notificationControls;
  };

  function own(ctx) {
    if (!ctx.user) {
      const text = `Insufficient Permission for <strong>${DOCTYPE}</strong>`;
      throw new FrappeError('PermissionError', text, { serverMessages: false, errorMessage: text });
    }
    return (app.docs(DOCTYPE) || []).filter((n) => n.for_user === ctx.user.name);
  }

  const late = () => {
    const ms = Number(controls().markDelayMs) || 0;
    return ms > 0 ? new Promise((resolve) => setTimeout(resolve, ms)) : Promise.resolve();
  };

  const baseList = app.resourceList;
  app.resourceList = (ctx, doctype) => {
    if (doctype !== DOCTYPE || ctx.req.method !== 'GET') return baseList(ctx, doctype);
    return app.send(ctx.res, ctx, 200, { data: runList(own(ctx), ctx.form, 'creation desc') });
  };

  const baseDoc = app.resourceDoc;
  app.resourceDoc = (ctx, doctype, name) => {
    if (doctype !== DOCTYPE || ctx.req.method !== 'GET') return baseDoc(ctx, doctype, name);
    const doc = own(ctx).find((n) => String(n.name) === String(name));
    if (!doc) {
      const exists = (app.docs(DOCTYPE) || []).some((n) => String(n.name) === String(name));
      if (exists) throw new FrappeError('PermissionError', `No permission for ${DOCTYPE}`);
      throw new FrappeError('DoesNotExistError', `${DOCTYPE} ${name} not found`);
    }
    return app.send(ctx.res, ctx, 200, { data: { name: doc.name, doctype: DOCTYPE, ...doc } });
  };

  // The generic reads keep serving every other doctype.
  for (const method of ['frappe.client.get_count', 'frappe.client.get_list']) {
    const base = app.methods.get(method);
    const { handler, ...options } = base;
    app.method(method, (ctx, form, cmd) => {
      if (String(form.doctype || '') !== DOCTYPE) return handler(ctx, form, cmd);
      const rows = own(ctx);
      if (method === 'frappe.client.get_list') return { message: runList(rows, form, 'creation desc') };
      if (controls().failCount) throw new FrappeError('Exception', 'Lost connection to the database');
      return { message: count(rows, form) };
    }, options);
  }

  const refused = (setting, name) => setting === true || (typeof setting === 'string' && setting === String(name));

  app.method(`${MODULE}.mark_as_read`, async (ctx, form) => {
    await late();
    const docname = form.docname === undefined || form.docname === null ? '' : String(form.docname);
    if (!docname) {
      throw new FrappeError('Exception', "mark_as_read() missing 1 required positional argument: 'docname'");
    }
    if (refused(controls().refuseMark, docname)) {
      throw new FrappeError('ValidationError', ctx.t({
        en: 'The notification could not be marked as read.',
        ru: 'Не удалось отметить уведомление как прочитанное.',
        kk: 'Хабарламаны оқылды деп белгілеу мүмкін болмады.',
      }));
    }
    // Another user's entry, or a name that does not exist, changes nothing.
    const doc = own(ctx).find((n) => String(n.name) === docname);
    if (doc) doc.read = 1;
    return {};
  });

  app.method(`${MODULE}.mark_all_as_read`, async (ctx) => {
    await late();
    if (controls().refuseMarkAll) {
      throw new FrappeError('ValidationError', ctx.t({
        en: 'The notifications could not be marked as read.',
        ru: 'Не удалось отметить уведомления как прочитанные.',
        kk: 'Хабарламаларды оқылды деп белгілеу мүмкін болмады.',
      }));
    }
    for (const doc of own(ctx)) doc.read = 1;
    return {};
  });

  app.addControl('GET /__test/notifications', () => controls());
  app.addControl('POST /__test/notifications', (input) => {
    const unknown = Object.keys(input || {}).filter((key) => !(key in CONTROL_DEFAULTS));
    for (const [key, value] of Object.entries(input || {})) {
      if (key in CONTROL_DEFAULTS) controls()[key] = value;
    }
    return unknown.length ? { ...controls(), unknown } : controls();
  });
}

module.exports = { register };
