'use strict';
// The assistant module's small methods: push tokens, the realtime site and the dashboard counters.

const { FrappeError } = require('../lib/frappe');

function register(app) {
  function token(form) {
    const value = typeof form.token === 'string' ? form.token.trim() : '';
    if (!value) throw new FrappeError('MandatoryError', 'token is required');
    return value;
  }

  app.method('tavrin_ai.tavrin_ai.push_api.register', (ctx, form) => {
    const value = token(form);
    if (!app.pushTokens.has(ctx.user.name)) app.pushTokens.set(ctx.user.name, new Set());
    app.pushTokens.get(ctx.user.name).add(value);
    return { message: { status: 'registered' } };
  }, { methods: ['POST'] });

  app.method('tavrin_ai.tavrin_ai.push_api.forget', (ctx, form) => {
    const value = token(form);
    const tokens = app.pushTokens.get(ctx.user.name);
    const removed = !!tokens && tokens.delete(value);
    return { message: { status: removed ? 'forgotten' : 'unknown' } };
  }, { methods: ['POST'] });

  app.method('tavrin_ai.tavrin_ai.chat.info', () => ({
    message: app.modes.assistant ? { site: app.state.site, event: 'tavrin_ai_chat' } : null,
  }), { methods: ['GET'] });

  app.method('tavrin_ai.tavrin_ai.dashboard.get_summary', (ctx) => {
    const today = new Date().toISOString().slice(0, 10);
    const deals = app.docs('CRM Deal').filter((d) => !['Won', 'Lost'].includes(d.status));
    const pending = app.docs('Pending Action').filter((a) => a.status === 'Pending');
    const inProgress = app.docs('Work Order').filter((w) => ['In Process', 'Not Started'].includes(w.status));
    const overdue = deals.filter((d) => d.expected_closing_date && d.expected_closing_date < today);
    return {
      message: {
        metrics: {
          overdue_tasks: overdue.length,
          pending_actions: pending.length,
          open_deals: deals.length,
          my_open_tasks: deals.filter((d) => d.deal_owner === ctx.user.name).length,
          work_orders_in_progress: inProgress.length,
        },
      },
    };
  }, { methods: ['GET'] });
}

module.exports = { register };
