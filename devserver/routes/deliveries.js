'use strict';
// The assistant module's delivery log and work instructions (`tavrin_ai.tavrin_ai.channels_api`):
// the log filtered by an exact status with a count per status over the whole log, cancelling one
// delivery, retrying one and retrying every failed one, and the instructions with their answers.
// Commands change the log. Like the module's channel methods, every one of them is the company
// administrator's (System Manager): the log holds what was sent to every member of staff, so anyone
// else is refused with a 403 before anything is read or resent. Other bodies, refusals and delays go
// through /__test/script.

const { FrappeError } = require('../lib/frappe');
const { seedDeliveries } = require('../fixtures/deliveries');

const PREFIX = 'tavrin_ai.tavrin_ai.channels_api.';
const RETRYABLE = ['Retrying', 'Failed', 'Dead Letter'];
const FINAL = ['Sent', 'Cancelled'];

function register(app) {
  // Seeded lazily: a reset replaces app.state, and with it the log.
  function log() {
    if (!app.state.deliveryLog) app.state.deliveryLog = seedDeliveries();
    return app.state.deliveryLog;
  }

  function requireAdministrator(ctx) {
    if (!app.hasRole(ctx.user, ['System Manager'])) {
      throw new FrappeError('PermissionError', ctx.t({
        en: 'Only the administrator of the company sees what was sent to people.',
        ru: 'Журнал отправленных сообщений доступен только администратору компании.',
        kk: 'Жіберілген хабарламалар журналын тек компания әкімшісі көреді.',
      }));
    }
  }

  // A delivery the server stores without a status has not gone out yet.
  const statusOf = (d) => (d.status === undefined ? 'Pending' : d.status);

  function find(form) {
    const name = typeof form.name === 'string' ? form.name : '';
    if (!name) throw new FrappeError('MandatoryError', 'name is required');
    const delivery = log().deliveries.find((d) => d.name === name);
    if (!delivery) throw new FrappeError('DoesNotExistError', `Notification Delivery ${name} not found`);
    return delivery;
  }

  function resend(delivery) {
    delivery.status = 'Sent';
    delivery.attempt_count += 1;
    delete delivery.error;
    delete delivery.next_attempt_at;
  }

  app.method(`${PREFIX}list_deliveries`, (ctx, form) => {
    requireAdministrator(ctx);
    const all = log().deliveries;
    const status = typeof form.status === 'string' && form.status !== '' ? form.status : null;
    const summary = {};
    for (const d of all) summary[statusOf(d)] = (summary[statusOf(d)] || 0) + 1;
    return {
      message: {
        deliveries: status === null ? all : all.filter((d) => statusOf(d) === status),
        summary,
      },
    };
  }, { methods: ['GET'] });

  app.method(`${PREFIX}cancel_delivery`, (ctx, form) => {
    requireAdministrator(ctx);
    const delivery = find(form);
    if (FINAL.includes(statusOf(delivery))) return { message: { ok: false } };
    delivery.status = 'Cancelled';
    delete delivery.next_attempt_at;
    return { message: { ok: true } };
  }, { methods: ['POST'] });

  app.method(`${PREFIX}retry_delivery`, (ctx, form) => {
    requireAdministrator(ctx);
    const delivery = find(form);
    if (!RETRYABLE.includes(statusOf(delivery))) return { message: { ok: false } };
    resend(delivery);
    return { message: { ok: true } };
  }, { methods: ['POST'] });

  app.method(`${PREFIX}retry_all_deliveries`, (ctx) => {
    requireAdministrator(ctx);
    const due = log().deliveries.filter((d) => RETRYABLE.includes(statusOf(d)));
    due.forEach(resend);
    return { message: { sent: due.length } };
  }, { methods: ['POST'] });

  app.method(`${PREFIX}list_work_instructions`, (ctx) => {
    requireAdministrator(ctx);
    return { message: { instructions: log().instructions } };
  }, { methods: ['GET'] });
}

module.exports = { register };
