'use strict';
// The company's staff list (module tavrin_manufacturing.api.staff), read by the team screen and by
// the staff pickers of the sales and order screens.

function text(value) {
  return typeof value === 'string' ? value.trim() : '';
}

function register(app) {
  app.method('tavrin_manufacturing.api.staff.members', (ctx, form) => {
    const search = text(form.search).toLowerCase();
    let rows = app.state.staff.filter((m) => !search
      || [m.email, m.full_name, m.first_name, m.position].some((v) => typeof v === 'string' && v.toLowerCase().includes(search)));
    const offset = Math.max(0, parseInt(form.offset, 10) || 0);
    const limit = parseInt(form.limit, 10);
    rows = rows.slice(offset, Number.isFinite(limit) && limit > 0 ? offset + limit : undefined);
    return { message: JSON.parse(JSON.stringify(rows)) };
  }, { methods: ['GET'] });
}

module.exports = { register };
