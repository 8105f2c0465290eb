'use strict';
// The invoice of a sales order: `invoicing.draft` has the server draft one. It refuses an order that
// is not submitted or of which nothing has shipped (417), names the live invoice when the order has
// one ("already_drafted"), and otherwise makes a draft Sales Invoice with a line per order line for
// what has shipped, which the resource lists then read. Other answers: /__test/script on the route.

const { FrappeError } = require('../lib/frappe');
const { stamp, day } = require('../fixtures/seed');

function register(app) {
  const liveInvoiceOf = (order) => {
    const parents = new Set((app.docs('Sales Invoice Item') || [])
      .filter((l) => l.sales_order === order && l.parenttype === 'Sales Invoice').map((l) => l.parent));
    return (app.docs('Sales Invoice') || [])
      .filter((i) => parents.has(i.name) && i.docstatus < 2)
      .sort((a, b) => (a.creation < b.creation ? 1 : (a.creation > b.creation ? -1 : 0)))[0];
  };

  const freshName = () => {
    // After the seeded invoices (ACC-SINV-2026-00011 ...).
    if (!app.counters['ACC-SINV-']) app.counters['ACC-SINV-'] = 20;
    let name = app.nextName('ACC-SINV-');
    while (app.doc('Sales Invoice', name)) name = app.nextName('ACC-SINV-');
    return name;
  };

  app.method('tavrin_manufacturing.api.invoicing.draft', (ctx, form) => {
    const name = typeof form.sales_order === 'string' ? form.sales_order.trim() : '';
    if (!name) throw new FrappeError('MandatoryError', 'Sales Order is required');
    const order = app.doc('Sales Order', name);
    if (!order) throw new FrappeError('DoesNotExistError', `Sales Order ${name} not found`);
    if (order.docstatus === 0) {
      throw new FrappeError('ValidationError', `Заказ ${name} ещё не проведён: счёт по черновику не выставляется.`);
    }
    if (order.docstatus === 2) throw new FrappeError('ValidationError', `Заказ ${name} отменён.`);
    const shipped = Number(order.per_delivered) || 0;
    if (shipped <= 0) {
      throw new FrappeError('ValidationError', `По заказу ${name} ещё ничего не отгружено.`);
    }
    const live = liveInvoiceOf(name);
    if (live) return { message: { invoice: live.name, status: 'already_drafted' } };

    const now = new Date();
    const invoiceName = freshName();
    const lines = (order.items || []).map((item, i) => {
      const qty = Math.round(item.qty * shipped) / 100;
      return {
        name: `${invoiceName.toLowerCase()}-${i + 1}`, parent: invoiceName, parenttype: 'Sales Invoice',
        parentfield: 'items', idx: i + 1, item_code: item.item_code, item_name: item.item_name || item.item_code,
        qty, rate: item.rate || 0, amount: qty * (item.rate || 0), sales_order: name, docstatus: 0,
        owner: ctx.user.name, creation: stamp(now), modified: stamp(now),
      };
    });
    const total = lines.reduce((s, l) => s + l.amount, 0);
    app.docs('Sales Invoice').push({
      name: invoiceName, customer: order.customer || null, customer_name: order.customer_name || null,
      company: 'TAVRIN', posting_date: day(now), due_date: day(new Date(now.getTime() + 10 * 86400000)),
      currency: order.currency || 'KZT', grand_total: total, outstanding_amount: total, status: 'Draft',
      docstatus: 0, is_return: 0, owner: ctx.user.name, creation: stamp(now), modified: stamp(now),
      modified_by: ctx.user.name,
    });
    app.docs('Sales Invoice Item').push(...lines);
    return { message: { invoice: invoiceName, status: 'drafted' } };
  }, { methods: ['POST'] });
}

module.exports = { register };
