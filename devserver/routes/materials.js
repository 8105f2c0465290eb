'use strict';
// The board-material catalogue (`tavrin_manufacturing.api.catalogue.materials`, GET): `limit` rows
// from `offset`, narrowed by `query` (decor code, name or manufacturer, without regard to case),
// `thickness` (equal to the row's thickness), `color_family` (equal without regard to case) and
// `kind` (exactly). Rows in fixtures/materials.js. The answer is by default
// `{"message":{"materials":[...],"total":n}}`; `POST /__test/materials` `{"member":"items"}` (or
// "data", or "list" for a plain list, "materials" back) chooses the shape until a reset. Other
// bodies and failures go through /__test/script.

const { seedMaterials } = require('../fixtures/materials');

const METHOD = 'tavrin_manufacturing.api.catalogue.materials';
const MEMBERS = ['materials', 'items', 'data', 'list'];

function text(value) {
  return value === undefined || value === null ? '' : String(value).trim();
}

function register(app) {
  const state = () => {
    if (!app.state.materials) app.state.materials = { rows: seedMaterials(), member: 'materials' };
    return app.state.materials;
  };

  app.method(METHOD, (ctx, form) => {
    const query = text(form.query).toLowerCase();
    const thickness = text(form.thickness);
    const color = text(form.color_family).toLowerCase();
    const kind = text(form.kind);
    const limit = Math.max(0, parseInt(form.limit, 10) || 20);
    const offset = Math.max(0, parseInt(form.offset, 10) || 0);
    const rows = state().rows.filter((row) => (!query
        || [row.decor_code, row.name, row.material_name, row.manufacturer]
          .some((v) => v !== undefined && v !== null && String(v).toLowerCase().includes(query)))
      && (!thickness || Number(row.thickness_mm) === Number(thickness))
      && (!color || text(row.color_family).toLowerCase() === color)
      && (!kind || row.kind === kind));
    const page = rows.slice(offset, offset + limit);
    const member = state().member;
    if (member === 'list') return { message: page };
    return { message: { [member]: page, total: rows.length } };
  }, { methods: ['GET'] });

  app.addControl('GET /__test/materials', () => ({ member: state().member }));
  app.addControl('POST /__test/materials', (input) => {
    const member = input && input.member;
    if (!MEMBERS.includes(member)) return { member: state().member, unknown: member };
    state().member = member;
    return { member };
  });
}

module.exports = { register };
