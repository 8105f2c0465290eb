'use strict';
// The hardware catalogue (`tavrin_manufacturing.api.materials.hardware`), a GET paged by `limit` and
// `start` (this method names its offset so), narrowed by `query` (model, brand or name, without
// regard to case), `hardware_type` and `overlay`, compared as the client reads them: trimmed, in
// any case, "shelfsupport" as "shelf_support". It answers {"message": {"hardware": rows, "total": n}}.
// Other bodies and failures go through /__test/script.

const { seedHardware } = require('../fixtures/hardware');

const METHOD = 'tavrin_manufacturing.api.materials.hardware';

function clean(value) {
  return value === undefined || value === null ? '' : String(value).trim().toLowerCase();
}

function typeOf(row) {
  const type = clean(row.hardware_type);
  return type === 'shelfsupport' ? 'shelf_support' : type;
}

function count(value, fallback) {
  const n = parseInt(value, 10);
  return Number.isFinite(n) && n >= 0 ? n : fallback;
}

function register(app) {
  function catalogue() {
    if (!app.state.hardware) app.state.hardware = seedHardware();
    return app.state.hardware;
  }

  app.method(METHOD, (ctx, form) => {
    const query = clean(form.query);
    const type = clean(form.hardware_type);
    const overlay = clean(form.overlay);
    const start = count(form.start, 0);
    const limit = count(form.limit, 20);
    const rows = catalogue().filter((row) => {
      if (type && typeOf(row) !== type) return false;
      if (overlay && clean(row.overlay) !== overlay) return false;
      if (!query) return true;
      return ['model', 'brand', 'name', 'hardware_name'].some((key) => clean(row[key]).includes(query));
    });
    return { message: { hardware: rows.slice(start, start + limit), total: rows.length } };
  }, { methods: ['GET'] });
}

module.exports = { register };
