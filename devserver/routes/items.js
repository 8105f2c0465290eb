'use strict';
// The sales catalogue (`tavrin_manufacturing.api.catalogue`): the items, at most `limit` of them,
// matching `query` by code or name without regard to case; the units of measure for new items;
// adding an item and setting an item's sale price, both shown by later reads. Rows are read with
// the alternative members the client knows (fixtures/items.js); a write stores the row in the
// current form. Other bodies and failures go through /__test/script.

const { FrappeError } = require('../lib/frappe');
const { seedItems } = require('../fixtures/items');

const PREFIX = 'tavrin_manufacturing.api.catalogue.';

// The first member of `keys` that is present and not null, in its text form.
function first(row, keys) {
  for (const key of keys) {
    if (row[key] !== undefined && row[key] !== null) return String(row[key]);
  }
  return '';
}
const codeOf = (row) => first(row, ['code', 'item_code', 'name']);
const nameOf = (row) => first(row, ['name', 'item_name', 'code']);

function text(value) {
  return typeof value === 'string' ? value.trim() : '';
}

// A price sent by the client: a finite number, not below 0.
function price(value) {
  if (typeof value !== 'number' || !Number.isFinite(value) || value < 0) {
    throw new FrappeError('ValidationError', 'Price must be a number not below 0');
  }
  return value;
}

function register(app) {
  function catalogue() {
    if (!app.state.items) app.state.items = seedItems();
    return app.state.items;
  }

  app.method(`${PREFIX}items`, (ctx, form) => {
    const query = text(form.query).toLowerCase();
    const limit = Math.max(0, parseInt(form.limit, 10) || 20);
    const rows = catalogue().rows.filter((row) => !query
      || codeOf(row).toLowerCase().includes(query) || nameOf(row).toLowerCase().includes(query));
    return { message: rows.slice(0, limit) };
  }, { methods: ['GET'] });

  app.method(`${PREFIX}units`, () => ({ message: catalogue().units }), { methods: ['GET'] });

  app.method(`${PREFIX}create`, (ctx, form) => {
    const state = catalogue();
    const name = text(form.name);
    if (!name) throw new FrappeError('MandatoryError', 'Error: Value missing for Item: Item Name');
    const unit = text(form.unit);
    if (!state.units.some((u) => u.unit === unit)) {
      throw new FrappeError('LinkValidationError', `Could not find UOM: ${unit}`);
    }
    let code = text(form.code);
    if (!code) {
      do {
        code = `ITEM-${String(state.next++).padStart(4, '0')}`;
      } while (state.rows.some((row) => codeOf(row) === code));
    } else if (state.rows.some((row) => codeOf(row) === code)) {
      throw new FrappeError('DuplicateEntryError', `Item ${code} already exists`);
    }
    const row = { code, name, unit, description: text(form.description) };
    if (form.price !== undefined) row.price = price(form.price);
    // The newest item first, as the catalogue sorts by last change.
    state.rows.unshift(row);
    return { message: row };
  }, { methods: ['POST'] });

  app.method(`${PREFIX}set_price`, (ctx, form) => {
    const state = catalogue();
    const code = text(form.code);
    if (!code) throw new FrappeError('MandatoryError', 'Error: Value missing for Item: Item Code');
    const index = state.rows.findIndex((row) => codeOf(row) === code);
    if (index < 0) throw new FrappeError('DoesNotExistError', `Item ${code} not found`);
    const old = state.rows[index];
    const row = {
      code, name: nameOf(old), unit: first(old, ['unit', 'stock_uom', 'uom']),
      description: first(old, ['description']), price: price(form.price),
    };
    state.rows[index] = row;
    return { message: row };
  }, { methods: ['POST'] });
}

module.exports = { register };
