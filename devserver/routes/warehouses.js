'use strict';
// The warehouse administration of the company's module: the list with each warehouse's item
// positions (its Bin rows), creating a warehouse, disabling or enabling one and choosing the
// warehouse finished goods ship from. Every answer names a warehouse as
// {"warehouse": <document name>, "name": <warehouse name>, "disabled", "positions",
// "is_shipping_default"}. Everyone signed in reads the list; the writes change Warehouse documents,
// which ERPNext lets only its item managers create and change, and the company gives that right to its
// stock managers (the warehouse keeper's position) and its owner (System Manager). Anyone else is
// refused as a document insert or save without the right is: a 403 whose text is the "Insufficient
// Permission" message, without _server_messages. Other refusals and bodies
// for the client's tests go through /__test/script.

const { FrappeError } = require('../lib/frappe');
const { seedWarehouses, ABBR } = require('../fixtures/warehouses');

const PREFIX = 'tavrin_manufacturing.api.warehouses.';
const WRITE_ROLES = ['System Manager', 'Stock Manager', 'Item Manager'];

function register(app) {
  // Seeded lazily: a reset replaces app.state, and with it the warehouses.
  function warehouses() {
    if (!app.state.warehouses) app.state.warehouses = seedWarehouses();
    return app.state.warehouses;
  }

  function wire(w) {
    const positions = new Set((app.docs('Bin') || []).filter((b) => b.warehouse === w.name).map((b) => b.item_code)).size;
    return {
      warehouse: w.name, name: w.warehouse_name, disabled: w.disabled, positions,
      is_shipping_default: w.is_shipping_default,
    };
  }

  function requireWarehouseManager(ctx) {
    if (!app.hasRole(ctx.user, WRITE_ROLES)) {
      const text = ctx.t({
        en: 'Insufficient Permission for <strong>Warehouse</strong>',
        ru: 'Недостаточно прав для <strong>Warehouse</strong>',
      });
      throw new FrappeError('PermissionError', text, { serverMessages: false, errorMessage: text });
    }
  }

  function find(form) {
    const name = typeof form.warehouse === 'string' ? form.warehouse.trim() : '';
    if (!name) throw new FrappeError('MandatoryError', 'Warehouse is required');
    const w = warehouses().find((x) => x.name === name);
    if (!w) throw new FrappeError('DoesNotExistError', `Warehouse ${name} not found`);
    return w;
  }

  app.method(`${PREFIX}listing`, () => ({ message: warehouses().map(wire) }), { methods: ['GET'] });

  app.method(`${PREFIX}create`, (ctx, form) => {
    requireWarehouseManager(ctx);
    // Blanks inside the name are folded as the server stores it, so the answer may differ from what
    // was typed.
    const warehouseName = typeof form.name === 'string' ? form.name.trim().replace(/\s+/g, ' ') : '';
    if (!warehouseName) throw new FrappeError('MandatoryError', 'Warehouse Name is required');
    const name = warehouseName + ABBR;
    if (warehouses().some((w) => w.name.toLowerCase() === name.toLowerCase())) {
      throw new FrappeError('DuplicateEntryError', `Склад «${warehouseName}» уже существует`);
    }
    const w = { name, warehouse_name: warehouseName, disabled: 0, is_shipping_default: 0 };
    warehouses().push(w);
    return { message: wire(w) };
  }, { methods: ['POST'] });

  app.method(`${PREFIX}set_disabled`, (ctx, form) => {
    requireWarehouseManager(ctx);
    const w = find(form);
    const wanted = form.disabled;
    if (![true, false, 0, 1].includes(wanted)) throw new FrappeError('ValidationError', 'disabled must be true or false');
    const disabled = wanted === true || wanted === 1 ? 1 : 0;
    if (disabled && w.is_shipping_default) {
      throw new FrappeError('ValidationError',
        `Склад «${w.warehouse_name}» — склад отгрузки: сначала назначьте складом отгрузки другой склад.`);
    }
    w.disabled = disabled;
    return { message: wire(w) };
  }, { methods: ['POST'] });

  app.method(`${PREFIX}set_shipping_default`, (ctx, form) => {
    requireWarehouseManager(ctx);
    const w = find(form);
    if (w.disabled) {
      throw new FrappeError('ValidationError', `Склад «${w.warehouse_name}» отключён: его нельзя назначить складом отгрузки.`);
    }
    for (const other of warehouses()) other.is_shipping_default = other === w ? 1 : 0;
    return { message: wire(w) };
  }, { methods: ['POST'] });
}

module.exports = { register };
