'use strict';
// The read queries of production and stock: work orders (with status and search) and stock rows
// (one per item and warehouse), both paged by limit and offset and counting every matching row; the
// operations of one work order, the workstations with what waits at each, and one workstation's
// queue. Test controls add work orders whose names begin with another's, and a bare queued step.

const { stamp, day } = require('../fixtures/seed');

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

// Work orders whose operations wait on the shop floor: released, and neither finished nor stopped.
const OPEN_STATUSES = ['Submitted', 'Not Started', 'In Process', 'Stock Reserved', 'Stock Partially Reserved'];
const WAITING = ['Pending', 'Work in Progress'];

function operationRow(op) {
  return {
    name: op.name, operation: op.operation, workstation: op.workstation || null, status: op.status,
    completed_qty: op.completed_qty, scrap_qty: op.process_loss_qty, planned_minutes: op.time_in_mins,
    sequence: op.sequence_id,
  };
}

function register(app) {
  // The operations waiting on the floor, each with its work order, soonest due first.
  function queued() {
    const out = [];
    for (const wo of app.docs('Work Order')) {
      if (wo.docstatus !== 1 || !OPEN_STATUSES.includes(wo.status)) continue;
      for (const op of wo.operations || []) {
        if (WAITING.includes(op.status)) out.push({ wo, op });
      }
    }
    const due = (wo) => wo.planned_end_date || wo.expected_delivery_date || '';
    return out.sort((a, b) => due(a.wo).localeCompare(due(b.wo)) || a.wo.name.localeCompare(b.wo.name)
      || (a.op.idx || 0) - (b.op.idx || 0));
  }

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

  // The routing of one work order in its order; an unknown work order has none.
  app.method('tavrin_manufacturing.api.queries.operations', (ctx, form) => {
    const wo = app.doc('Work Order', text(form.work_order));
    const rows = ((wo && wo.operations) || []).slice().sort((a, b) => (a.idx || 0) - (b.idx || 0)).map(operationRow);
    return { message: { operations: page(rows, form) } };
  }, { methods: ['GET'] });

  app.method('tavrin_manufacturing.api.queries.workstations', (ctx, form) => {
    const waiting = new Map();
    for (const { op } of queued()) waiting.set(op.workstation, (waiting.get(op.workstation) || 0) + 1);
    const rows = (app.docs('Workstation') || []).map((w) => ({ name: w.name, waiting: waiting.get(w.name) || 0 }));
    return { message: { workstations: page(rows, form) } };
  }, { methods: ['GET'] });

  app.method('tavrin_manufacturing.api.queries.station_queue', (ctx, form) => {
    const station = text(form.workstation);
    const rows = queued().filter(({ op }) => op.workstation === station).map(({ wo, op }) => ({
      name: op.name, work_order: wo.name, operation: op.operation, status: op.status, completed_qty: op.completed_qty,
      planned_minutes: op.time_in_mins, sequence: op.sequence_id, item: wo.production_item,
      item_name: wo.item_name || null, order_qty: op.for_quantity === undefined ? wo.qty : op.for_quantity,
      due_on: wo.planned_end_date || wo.expected_delivery_date || null,
    }));
    return { message: { operations: page(rows, form) } };
  }, { methods: ['GET'] });

  // {"name": "MFG-WO-2026-00012", "lookalikes": 25, "exact": true}: that many newer work orders named
  // "<name>-1", "<name>-2", ..., so that a search for the name lists them first and the name itself
  // last; with "exact" (the default) the work order of that very name is added when there is none.
  app.addControl('POST /__test/production/lookalikes', (input) => {
    const name = typeof input.name === 'string' && input.name ? input.name : 'MFG-WO-LOOK';
    const count = Math.max(0, Math.min(200, Number(input.lookalikes) || 0));
    const now = Date.now();
    const stampAt = (ms) => stamp(new Date(ms));
    const add = (docName, createdAt) => app.docs('Work Order').push({
      name: docName, production_item: 'DESK-OFFICE', item_name: `Стол офисный ${docName}`, qty: 2, produced_qty: 0,
      status: 'Not Started', sales_order: null, planned_start_date: stampAt(createdAt),
      expected_delivery_date: day(new Date(now)), operations: [], docstatus: 1, owner: 'owner@tavrin.kz',
      creation: stampAt(createdAt), modified: stampAt(createdAt),
    });
    const exact = input.exact !== false;
    if (exact && !app.doc('Work Order', name)) add(name, now - 3600000);
    for (let i = 1; i <= count; i += 1) add(`${name}-${i}`, now - (count - i) * 1000);
    return { ok: true, name, lookalikes: count, exact };
  });

  // {"count": 45, "prefix": "MFG-WO-LIST"}: that many newer work orders "<prefix>-001", ... for the
  // production list's pages, in all ten statuses in turn, planned to end from three days ago to three
  // days ahead; every fifth has no item name, every seventh neither item name nor production item,
  // and a third serve no deal. They have no operations, so the shop floor's queues stay as seeded.
  app.addControl('POST /__test/production/seed', (input) => {
    const prefix = typeof input.prefix === 'string' && input.prefix ? input.prefix : 'MFG-WO-LIST';
    const count = Math.max(0, Math.min(200, Number(input.count) || 0));
    const statuses = ['Draft', 'Submitted', 'Not Started', 'In Process', 'Stock Reserved',
      'Stock Partially Reserved', 'Completed', 'Stopped', 'Closed', 'Cancelled'];
    const now = Date.now();
    for (let i = 1; i <= count; i += 1) {
      const name = `${prefix}-${String(i).padStart(3, '0')}`;
      const status = statuses[(i - 1) % statuses.length];
      const qty = 1 + (i % 4);
      const ends = new Date(now);
      ends.setDate(ends.getDate() + (i % 7) - 3);
      const created = stamp(new Date(now - i * 1000));
      const noItem = i % 7 === 0;
      app.docs('Work Order').push({
        name, status, qty, produced_qty: { Completed: qty, Draft: 0, Submitted: 0, 'Not Started': 0 }[status] ?? Math.min(qty, i % 3),
        production_item: noItem ? undefined : 'DESK-OFFICE',
        item_name: noItem || i % 5 === 0 ? undefined : `Стол офисный ${i}`,
        sales_order: i % 3 === 1 ? ['SO-2026-00021', 'SO-2026-00022', 'SO-2026-00023'][i % 9 % 3] : null,
        originating_deal: i % 3 === 2 ? 'CRM-DEAL-2026-00001' : null,
        planned_start_date: created, planned_end_date: day(ends), operations: [],
        docstatus: status === 'Draft' ? 0 : (status === 'Cancelled' ? 2 : 1), owner: 'owner@tavrin.kz',
        creation: created, modified: created,
      });
    }
    return { ok: true, prefix, count };
  });

  // {"workstation": "Покрасочная камера"}: a work order whose one step waits there with as little as
  // a queue row can carry: no operation label, no item, no due date and no minutes, 2.6 of 10 done.
  // The workstation then has exactly one operation waiting.
  app.addControl('POST /__test/production/sparse_step', (input) => {
    const workstation = typeof input.workstation === 'string' && input.workstation ? input.workstation : 'Покрасочная камера';
    const name = `MFG-WO-SPARSE-${app.docs('Work Order').length + 1}`;
    const now = stamp(new Date());
    app.docs('Work Order').push({
      name, qty: 10, produced_qty: 0, status: 'Not Started', sales_order: null, planned_start_date: now,
      operations: [{ name: `${name}-OP-1`, workstation, for_quantity: 10, completed_qty: 2.6, process_loss_qty: 0,
        status: 'Pending', idx: 1 }],
      docstatus: 1, owner: 'owner@tavrin.kz', creation: now, modified: now,
    });
    return { ok: true, name, workstation };
  });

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
