'use strict';
// The assistant module's small methods: push tokens and the realtime site.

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
}

module.exports = { register };
