'use strict';
// The assistant module's memory: the facts it remembers about the company (everyone sees them) and
// about each user (only that user sees theirs), and confirming, rewriting or deleting one by name.
// A fact of another user is not found. Test control: POST /__test/memory {"shape": "grouped" | "list"
// | "items"} picks how the list answers (see README); other bodies and failures go through
// /__test/script.

const { FrappeError } = require('../lib/frappe');
const { seedMemory } = require('../fixtures/memory');
const { stamp } = require('../fixtures/seed');

const PREFIX = 'tavrin_ai.tavrin_ai.memory_api.';
const SHAPES = ['grouped', 'list', 'items'];

function register(app) {
  // Seeded lazily: a reset replaces app.state, and with it the facts and the shape.
  function memory() {
    if (!app.state.memory) app.state.memory = { facts: seedMemory(), shape: 'grouped' };
    return app.state.memory;
  }

  function visibleTo(user) {
    return memory().facts.filter((f) => f.scope === 'company' || f.user === user);
  }

  // As the server writes a fact: without the owner, which the client has no use for.
  function wire(fact, withScope = true) {
    const { user, scope, ...rest } = fact;
    return withScope ? { name: rest.name, scope, ...rest } : rest;
  }

  function find(ctx, form) {
    const name = typeof form.name === 'string' ? form.name : '';
    if (!name) throw new FrappeError('MandatoryError', 'name is required');
    const fact = visibleTo(ctx.user.name).find((f) => f.name === name);
    if (!fact) throw new FrappeError('DoesNotExistError', `Memory Fact ${name} not found`);
    return fact;
  }

  app.method(`${PREFIX}list`, (ctx) => {
    const facts = visibleTo(ctx.user.name);
    const shape = memory().shape;
    if (shape === 'list') return { message: facts.map((f) => wire(f)) };
    if (shape === 'items') return { message: { items: facts.map((f) => wire(f)) } };
    return {
      message: {
        company: facts.filter((f) => f.scope === 'company').map((f) => wire(f, false)),
        user: facts.filter((f) => f.scope === 'user').map((f) => wire(f, false)),
      },
    };
  }, { methods: ['GET'] });

  app.method(`${PREFIX}confirm`, (ctx, form) => {
    const fact = find(ctx, form);
    if (!fact.confirmed) {
      fact.confirmed = true;
      fact.confirmed_at = stamp(new Date());
    }
    return { message: wire(fact) };
  }, { methods: ['POST'] });

  app.method(`${PREFIX}update`, (ctx, form) => {
    const fact = find(ctx, form);
    const value = form.value !== undefined && form.value !== null ? form.value : form.text;
    if (typeof value !== 'string') throw new FrappeError('MandatoryError', 'value is required');
    fact.text = value.trim();
    return { message: wire(fact) };
  }, { methods: ['POST'] });

  app.method(`${PREFIX}delete`, (ctx, form) => {
    const fact = find(ctx, form);
    const state = memory();
    state.facts = state.facts.filter((f) => f !== fact);
    return { message: { ok: true, name: fact.name } };
  }, { methods: ['POST'] });

  app.addControl('POST /__test/memory', (input) => {
    const state = memory();
    if ('shape' in input) {
      if (!SHAPES.includes(input.shape)) return { error: `shape is one of ${SHAPES.join(', ')}` };
      state.shape = input.shape;
    }
    return { ok: true, shape: state.shape };
  });
}

module.exports = { register };
