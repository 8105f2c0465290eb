'use strict';
// Stage changes of CRM leads and deals. frappe.client.set_value (routes/resources.js) writes any field;
// for a lead's or deal's status it first checks, as the server's link validation does, that the stage
// exists in the status catalogue, and the test mode `refuseStageChange` (a message) refuses every
// stage change with that message as a ValidationError.

const { FrappeError } = require('../lib/frappe');

const STATUS_DOCTYPE = { 'CRM Lead': 'CRM Lead Status', 'CRM Deal': 'CRM Deal Status' };

function register(app) {
  const generic = app.methods.get('frappe.client.set_value');
  if (!generic) throw new Error('routes/crm.js needs frappe.client.set_value (routes/resources.js) first');

  app.method('frappe.client.set_value', (ctx, form, cmd) => {
    const doctype = String(form.doctype || '');
    const catalogue = STATUS_DOCTYPE[doctype];
    if (catalogue && ctx.user && String(form.fieldname || '').trim() === 'status') {
      const refusal = app.modes.refuseStageChange;
      if (typeof refusal === 'string' && refusal) throw new FrappeError('ValidationError', refusal);
      const value = form.value === undefined || form.value === null ? '' : String(form.value);
      if (value && !(app.docs(catalogue) || []).some((s) => s.name === value)) {
        throw new FrappeError('LinkValidationError', `Could not find Status: ${value}`, { title: 'Link Validation Error' });
      }
    }
    return generic.handler(ctx, form, cmd);
  }, { methods: generic.methods });
}

module.exports = { register };
