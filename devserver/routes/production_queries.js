'use strict';
// The read queries of production and stock: work orders (with status and search) and stock rows
// (one per item and warehouse). Both page by limit and offset and count every matching row.

const { stockShapes } = require('../fixtures/stock');

function text(value) {
  return typeof value === 'string' ? value.trim() : '';
}

function matches(row, keys, search) {
  if (!search) return true;
  const needle = search.toLowerCase();
  return keys.some((k) => row[k] !== null && row[k] !== undefined && String(row[k]).toLowerCase().includes(needle));
}

function page(rows, form) {
  const offset = Math.max(0, parseInt(form.offset, 10) || 0);
  const limit = parseInt(form.limit, 10);
  return rows.slice(offset, Number.isFinite(limit) && limit > 0 ? offset + limit : undefined);
}

function register(app) {
  app.method('tavrin_manufacturing.api.queries.work_orders', (ctx, form) => {
    const status = text(form.status);
    const search = text(form.search);
    const rows = app.docs('Work Order')
      .filter((w) => (!status || w.status === status)
        && matches(w, ['name', 'production_item', 'item_name', 'sales_order', 'originating_deal'], search))
      .sort((a, b) => (a.creation < b.creation ? 1 : (a.creation > b.creation ? -1 : 0)))
      .map((w) => ({
        name: w.name, status: w.status, qty: w.qty, produced_qty: w.produced_qty, production_item: w.production_item,
        item_name: w.item_name, sales_order: w.sales_order || null, originating_deal: w.originating_deal || null,
        planned_start_date: w.planned_start_date, planned_end_date: w.planned_end_date || w.expected_delivery_date || null,
        actual_end_date: w.actual_end_date || null, wip_warehouse: w.wip_warehouse || null,
        fg_warehouse: w.fg_warehouse || null, bom_no: w.bom_no || null,
      }));
    return { message: { orders: page(rows, form), total: rows.length } };
  }, { methods: ['GET'] });

  app.method('tavrin_manufacturing.api.queries.stock', (ctx, form) => {
    const search = text(form.search);
    const rows = app.docs('Bin')
      .map((b) => {
        const item = app.doc('Item', b.item_code);
        const reserved = b.reserved_qty || 0;
        return {
          item_code: b.item_code, item_name: item ? item.item_name : null, warehouse: b.warehouse,
          actual_qty: b.actual_qty, reserved_qty: reserved, projected_qty: Math.round((b.actual_qty - reserved) * 1000) / 1000,
          stock_uom: b.stock_uom || (item ? item.stock_uom : null),
        };
      })
      .filter((r) => matches(r, ['item_code', 'item_name', 'warehouse'], search))
      .sort((a, b) => (a.item_code === b.item_code ? a.warehouse.localeCompare(b.warehouse) : a.item_code.localeCompare(b.item_code)));
    return { message: { items: page(rows, form), total: rows.length } };
  }, { methods: ['GET'] });

  // Adds the items of fixtures/stock.js ("ZW-..."), in one to three warehouses each; a second call
  // adds nothing more.
  app.addControl('POST /__test/stock/seed', () => {
    const now = new Date().toISOString().replace('T', ' ').slice(0, 19);
    const { items, bins } = stockShapes({ owner: 'owner@tavrin.kz', creation: now, modified: now, docstatus: 0 });
    let added = 0;
    for (const item of items) {
      if (!app.doc('Item', item.name)) app.docs('Item').push(item);
    }
    for (const bin of bins) {
      if (app.doc('Bin', bin.name)) continue;
      app.docs('Bin').push(bin);
      added += 1;
    }
    return { ok: true, items: items.length, bins: added };
  });
}

module.exports = { register };
