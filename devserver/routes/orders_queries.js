'use strict';
// The read queries of sales orders: pages of orders of every status, drafts too (with status and
// search, newest first) and the delivery notes of one order. Failures and delays of any of them go
// through /__test/script; the control below adds look-alike orders and work orders, so that a
// search finds more than a page.

function text(value) {
  return typeof value === 'string' ? value.trim() : '';
}

function matches(row, keys, search) {
  if (!search) return true;
  const needle = search.toLowerCase();
  return keys.some((k) => row[k] !== null && row[k] !== undefined && String(row[k]).toLowerCase().includes(needle));
}

function page(rows, form, defaultLimit) {
  const offset = Math.max(0, parseInt(form.offset, 10) || 0);
  const parsed = parseInt(form.limit, 10);
  const limit = Number.isFinite(parsed) && parsed > 0 ? parsed : defaultLimit;
  return rows.slice(offset, offset + limit);
}

function stampOf(date) {
  const pad = (n) => String(n).padStart(2, '0');
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())} `
    + `${pad(date.getHours())}:${pad(date.getMinutes())}:${pad(date.getSeconds())}.000000`;
}

function register(app) {
  app.method('tavrin_manufacturing.api.queries.sales_orders', (ctx, form) => {
    const status = text(form.status);
    const search = text(form.search);
    const rows = (app.docs('Sales Order') || [])
      .filter((o) => (!status || o.status === status)
        && matches(o, ['name', 'customer', 'customer_name'], search))
      .sort((a, b) => (a.creation < b.creation ? 1 : (a.creation > b.creation ? -1 : 0)))
      .map((o) => ({
        name: o.name, customer: o.customer, customer_name: o.customer_name || o.customer, status: o.status,
        transaction_date: o.transaction_date || null, delivery_date: o.delivery_date || null,
        grand_total: o.grand_total || 0, per_delivered: o.per_delivered || 0,
        tavrin_state: o.production_status || null, advance_paid: o.advance_paid || 0, currency: o.currency || 'KZT',
      }));
    return { message: { orders: page(rows, form, 20), total: rows.length } };
  }, { methods: ['GET'] });

  app.method('tavrin_manufacturing.api.queries.deliveries', (ctx, form) => {
    const order = text(form.sales_order);
    const rows = (app.docs('Delivery Note') || [])
      .filter((d) => d.sales_order === order)
      .sort((a, b) => (a.name < b.name ? 1 : (a.name > b.name ? -1 : 0)))
      .map((d) => ({
        name: d.name, posting_date: d.posting_date || null, status: d.status || null, grand_total: d.grand_total || 0,
        items: (d.items || []).map((i) => ({ item_code: i.item_code, item_name: i.item_name || null, qty: i.qty, uom: i.uom || null })),
      }));
    return { message: { deliveries: page(rows, form, 50) } };
  }, { methods: ['GET'] });

  // {"word": "Zebra", "orders": 12, "workOrders": 12}: that many submitted orders whose customer,
  // and work orders whose item name, carry the word. When the word is an order's name, the orders
  // are its look-alikes: named after it ("SO-2026-00033-1", as amendments are), newer than it, so
  // that a search for its name lists them first.
  app.addControl('POST /__test/orders/seed', (input) => {
    const word = typeof input.word === 'string' && input.word ? input.word : 'Zebra';
    const orders = Math.max(0, Math.min(200, Number(input.orders) || 0));
    const workOrders = Math.max(0, Math.min(200, Number(input.workOrders) || 0));
    const now = new Date();
    const day = now.toISOString().slice(0, 10);
    const original = app.doc('Sales Order', word);
    for (let i = 1; i <= orders; i += 1) {
      const created = original
        ? stampOf(new Date(now.getTime() + (orders - i + 1) * 1000))
        : stampOf(new Date(now.getTime() - i * 60000));
      const customer = original ? original.customer : `${word} ${i}`;
      let suffix = i;
      while (original && app.doc('Sales Order', `${word}-${suffix}`)) suffix += orders;
      app.docs('Sales Order').push({
        name: original ? `${word}-${suffix}` : app.nextName('SO-'), customer, customer_name: customer, transaction_date: day,
        delivery_date: day, status: 'To Deliver and Bill', currency: 'KZT', grand_total: 1000 * i, per_delivered: 0,
        per_billed: 0, items: [], docstatus: 1, owner: 'owner@tavrin.kz', creation: created, modified: created,
      });
    }
    for (let i = 1; i <= workOrders; i += 1) {
      const created = stampOf(new Date(now.getTime() - i * 60000));
      app.docs('Work Order').push({
        name: app.nextName('MFG-WO-'), production_item: 'DESK-OFFICE', item_name: `${word} desk ${i}`, qty: 10,
        produced_qty: 3, status: 'In Process', sales_order: null, planned_start_date: created,
        expected_delivery_date: day, operations: [], docstatus: 1, owner: 'owner@tavrin.kz', creation: created,
        modified: created,
      });
    }
    return { ok: true, orders, workOrders };
  });
}

module.exports = { register };
