'use strict';
// The approvals inbox's side of the stand-in: its rows are read through the generic resource list
// and decided by run_doc_method (routes/resources.js). This module adds the test controls:
//   POST /__test/approvals/add    {count} more pending rows (fixtures/approvals.js), or {rows: [...]}
//                                 as given (status "Pending" and a creation after every other row
//                                 unless they say otherwise); answers the names added
//   POST /__test/approvals/refuse {message, method?} every approve / reject (or only `method`) of a
//                                 Pending Action is refused with that message (a ValidationError);
//                                 {message: null} ends it. A reset ends it too.

const { FrappeError } = require('../lib/frappe');
const { stamp } = require('../fixtures/seed');
const { pendingActionRows } = require('../fixtures/approvals');

function register(app) {
  const base = app.methods.get('run_doc_method');
  if (!base) throw new Error('the approvals routes need run_doc_method of the resource routes');
  const { handler: decide, ...options } = base;

  app.method('run_doc_method', (ctx, form, ...rest) => {
    const refusal = app.state.approvalRefusal;
    if (refusal && String(form.dt || '') === 'Pending Action'
        && (!refusal.method || refusal.method === String(form.method || ''))) {
      throw new FrappeError('ValidationError', refusal.message);
    }
    return decide(ctx, form, ...rest);
  }, options);

  const latestCreation = () => (app.docs('Pending Action') || [])
    .reduce((latest, row) => (row.creation && row.creation > latest ? row.creation : latest), '');

  app.addControl('POST /__test/approvals/add', (input) => {
    const docs = app.docs('Pending Action');
    const latest = latestCreation();
    const since = latest ? new Date(latest.replace(' ', 'T')) : new Date();
    let rows;
    if (Array.isArray(input.rows)) {
      rows = input.rows.map((row, k) => {
        const created = stamp(new Date(since.getTime() + (k + 1) * 1000));
        return { status: 'Pending', creation: created, modified: created, owner: 'owner@tavrin.kz', docstatus: 0, ...row };
      });
    } else {
      const taken = docs.filter((d) => String(d.name).startsWith('PA-2027-')).length;
      rows = pendingActionRows(Math.max(0, Number(input.count) || 0), taken + 1, since);
    }
    docs.push(...rows);
    return { ok: true, names: rows.map((r) => r.name) };
  });

  app.addControl('POST /__test/approvals/refuse', (input) => {
    const message = input.message === undefined || input.message === null ? null : String(input.message);
    app.state.approvalRefusal = message ? { message, method: input.method ? String(input.method) : null } : null;
    return { ok: true, refusal: app.state.approvalRefusal };
  });
}

module.exports = { register };
