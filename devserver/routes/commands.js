'use strict';
// The write commands the client queues in its outbox, and the two work lists of purchasing.
// Each command is idempotent per (method, idempotency_key): a repeat gets the first answer back and
// changes nothing. Failures are not remembered (the server rolls back), so a repeat after one runs anew.

const { FrappeError } = require('../lib/frappe');
const { operationsFor, stamp, day } = require('../fixtures/seed');

const MATERIALS = 'Склад материалов - TZ';
const FINISHED = 'Склад готовой продукции - TZ';

function text(value) {
  return typeof value === 'string' ? value.trim() : (typeof value === 'number' ? String(value) : '');
}

function number(value) {
  if (typeof value === 'number') return value;
  if (typeof value === 'string' && value.trim() !== '' && Number.isFinite(Number(value))) return Number(value);
  return NaN;
}

function round(value) {
  return Math.round(value * 1000) / 1000;
}

function register(app) {
  const clone = (v) => JSON.parse(JSON.stringify(v));

  function command(name, handler) {
    app.method(name, (ctx, form) => {
      const key = text(form.idempotency_key);
      const memo = key ? `${name}\n${key}` : null;
      if (memo && app.idempotent.has(memo)) return clone(app.idempotent.get(memo));
      const answer = handler(ctx, form);
      if (memo) app.idempotent.set(memo, clone(answer));
      return answer;
    }, { methods: ['POST'] });
  }

  function required(ctx, form, field, label) {
    const value = text(form[field]);
    if (!value) {
      throw new FrappeError('MandatoryError', ctx.t({
        en: `${label.en} is required.`, ru: `Не указан документ: ${label.ru}.`, kk: `Құжат көрсетілмеген: ${label.kk}.`,
      }));
    }
    return value;
  }

  function existing(ctx, doctype, name) {
    const doc = app.doc(doctype, name);
    if (!doc) throw new FrappeError('DoesNotExistError', `${doctype} ${name} not found`);
    return doc;
  }

  function bin(itemCode, warehouse) {
    const bins = app.docs('Bin');
    let row = bins.find((b) => b.item_code === itemCode && b.warehouse === warehouse);
    if (!row) {
      const item = app.doc('Item', itemCode);
      const now = stamp(new Date());
      row = { name: `${itemCode}-${warehouse}`, item_code: itemCode, warehouse, actual_qty: 0, reserved_qty: 0,
        stock_uom: item ? item.stock_uom : 'шт', owner: 'Administrator', creation: now, modified: now };
      bins.push(row);
    }
    return row;
  }

  function touch(ctx, doc) {
    doc.modified = stamp(new Date());
    doc.modified_by = ctx.user.name;
  }

  function newDoc(ctx, doctype, fields) {
    const now = stamp(new Date());
    const doc = { ...fields, owner: ctx.user.name, creation: now, modified: now, modified_by: ctx.user.name, docstatus: 1 };
    app.docs(doctype).push(doc);
    return doc;
  }

  // --- production ------------------------------------------------------------

  function refuseUnlessOpenForProduction(ctx, order) {
    const n = order.name;
    let texts = null;
    if (order.docstatus === 0) {
      texts = { en: `Sales Order ${n} is not submitted.`, ru: `Заказ ${n} не проведён.`, kk: `${n} тапсырысы расталмаған.` };
    } else if (order.docstatus === 2) {
      texts = { en: `Sales Order ${n} is cancelled.`, ru: `Заказ ${n} отменён.`, kk: `${n} тапсырысынан бас тартылған.` };
    } else if (order.status === 'Closed') {
      texts = { en: `Sales Order ${n} is Closed.`, ru: `Заказ ${n} закрыт.`, kk: `${n} тапсырысы жабылған.` };
    } else if (order.status === 'On Hold') {
      texts = { en: `Sales Order ${n} is On Hold.`, ru: `Заказ ${n} приостановлен.`, kk: `${n} тапсырысы кідіртілген.` };
    }
    if (texts) throw new FrappeError('ValidationError', ctx.t(texts));
  }

  command('tavrin_manufacturing.api.production.start_production', (ctx, form) => {
    const name = required(ctx, form, 'sales_order', { en: 'Sales order', ru: 'заказ', kk: 'тапсырыс' });
    const order = existing(ctx, 'Sales Order', name);
    // As the server's work order does: production starts only for a submitted order that is
    // neither closed nor on hold, so a draft keeps its status and shows no work order.
    refuseUnlessOpenForProduction(ctx, order);
    switch (order.production_status) {
      case 'Blocked': {
        const list = order.blocking_materials.map((m) => `${m.item_code} (${m.physical_shortage_qty} ${m.uom})`).join(', ');
        return { message: { status: 'blocked', blocking_materials: clone(order.blocking_materials),
          message: ctx.t({ en: `Not enough materials: ${list}.`, ru: `Не хватает материалов: ${list}.`, kk: `Материал жетіспейді: ${list}.` }) } };
      }
      case 'In Production':
      case 'Completed':
        return { message: { status: 'already_started', work_order: order.work_order,
          message: ctx.t({ en: `Production has already started: ${order.work_order}.`, ru: `Производство уже запущено: ${order.work_order}.`,
            kk: `Өндіріс бұрын басталған: ${order.work_order}.` }) } };
      case 'Stock':
        return { message: { status: 'nothing_to_start',
          message: ctx.t({ en: 'Everything on this order ships from stock.', ru: 'Всё по этому заказу отгружается со склада.',
            kk: 'Бұл тапсырыстың бәрі қоймадан жөнелтіледі.' }) } };
      default: break;
    }
    const line = order.items.find((l) => { const item = app.doc('Item', l.item_code); return item && item.item_group === 'Product'; })
      || order.items[0];
    const woName = app.nextName('MFG-WO-');
    newDoc(ctx, 'Work Order', {
      name: woName, production_item: line.item_code, item_name: line.item_name, qty: line.qty, produced_qty: 0,
      sales_order: order.name, status: 'In Process', planned_start_date: stamp(new Date()),
      expected_delivery_date: order.delivery_date, operations: operationsFor(woName, line.qty),
    });
    const toppedUp = !!order.needs_transfer;
    order.production_status = 'In Production';
    order.work_order = woName;
    order.needs_transfer = 0;
    touch(ctx, order);
    return { message: { status: 'started', work_order: woName, topped_up: toppedUp, transferred_for_qty: line.qty,
      message: ctx.t({ en: `Production started: ${woName}.`, ru: `Производство запущено: ${woName}.`, kk: `Өндіріс басталды: ${woName}.` }) } };
  });

  command('tavrin_manufacturing.api.production.complete_operation', (ctx, form) => {
    const woName = required(ctx, form, 'work_order', { en: 'Work order', ru: 'наряд', kk: 'наряд' });
    const opName = required(ctx, form, 'operation', { en: 'Operation', ru: 'операция', kk: 'операция' });
    const wo = existing(ctx, 'Work Order', woName);
    const op = wo.operations.find((o) => o.operation === opName || o.name === opName || o.job_card === opName);
    if (!op) {
      throw new FrappeError('ValidationError', ctx.t({ en: `Operation ${opName} is not part of ${woName}.`,
        ru: `Операции ${opName} нет в наряде ${woName}.`, kk: `${woName} нарядында ${opName} операциясы жоқ.` }));
    }
    const qty = form.qty === undefined ? 0 : number(form.qty);
    const scrap = form.scrap_qty === undefined ? 0 : number(form.scrap_qty);
    if (!Number.isFinite(qty) || !Number.isFinite(scrap) || qty < 0 || scrap < 0 || qty + scrap <= 0) {
      throw new FrappeError('ValidationError', ctx.t({ en: 'Quantity must be greater than zero.',
        ru: 'Количество должно быть больше нуля.', kk: 'Саны нөлден көп болуы керек.' }));
    }
    const base = { job_card: op.job_card, operation: op.operation, work_order: wo.name };
    if (op.status === 'Completed') {
      return { message: { status: 'already_complete', ...base,
        message: ctx.t({ en: `${op.operation} is already complete.`, ru: `Операция «${op.operation}» уже завершена.`,
          kk: `«${op.operation}» операциясы аяқталған.` }) } };
    }
    // The floor reports only on a work order it runs: a draft has no job cards yet, and a stopped,
    // completed, closed or cancelled one takes no more.
    if (wo.docstatus === 0) {
      throw new FrappeError('ValidationError', ctx.t({ en: `Submit ${wo.name} before reporting its operations.`,
        ru: `Сначала проведите наряд ${wo.name}, затем отмечайте его операции.`,
        kk: `Операцияларын белгілеу алдында ${wo.name} нарядын өткізіңіз.` }));
    }
    if (wo.docstatus !== 1 || ['Stopped', 'Completed', 'Closed', 'Cancelled'].includes(wo.status)) {
      throw new FrappeError('ValidationError', ctx.t({ en: `${wo.name} is ${wo.status.toLowerCase()}: its operations take no more reports.`,
        ru: `Наряд ${wo.name} остановлен или закрыт: операции по нему больше не отмечаются.`,
        kk: `${wo.name} наряды тоқтатылған немесе жабылған: оның операциялары енді белгіленбейді.` }));
    }
    const remaining = round(op.for_quantity - op.completed_qty - op.process_loss_qty);
    if (qty + scrap > remaining + 1e-9) {
      throw new FrappeError('ValidationError', ctx.t({ en: `Only ${remaining} left to complete in ${op.operation}.`,
        ru: `В операции «${op.operation}» осталось только ${remaining}.`, kk: `«${op.operation}» операциясында тек ${remaining} қалды.` }));
    }
    op.completed_qty = round(op.completed_qty + qty);
    op.process_loss_qty = round(op.process_loss_qty + scrap);
    const done = op.completed_qty + op.process_loss_qty >= op.for_quantity - 1e-9;
    op.status = done ? 'Completed' : 'Work in Progress';
    if (wo.operations.every((o) => o.status === 'Completed')) {
      const produced = Math.min(...wo.operations.map((o) => o.completed_qty));
      wo.status = 'Completed';
      wo.produced_qty = produced;
      bin(wo.production_item, FINISHED).actual_qty += produced;
      const order = wo.sales_order && app.doc('Sales Order', wo.sales_order);
      if (order) {
        order.production_status = 'Completed';
        touch(ctx, order);
      }
    }
    touch(ctx, wo);
    return { message: { status: done ? 'completed' : 'ok', ...base, completed_qty: op.completed_qty,
      message: done
        ? ctx.t({ en: `${op.operation} complete.`, ru: `Операция «${op.operation}» завершена.`, kk: `«${op.operation}» операциясы аяқталды.` })
        : ctx.t({ en: `Recorded ${qty} in ${op.operation}.`, ru: `Учтено ${qty} в операции «${op.operation}».`,
          kk: `«${op.operation}» операциясына ${qty} есепке алынды.` }) } };
  });

  // --- purchasing and receiving ------------------------------------------------

  command('tavrin_manufacturing.api.purchasing.create_purchase_order', (ctx, form) => {
    const mrName = required(ctx, form, 'material_request', { en: 'Material request', ru: 'заявка на материалы', kk: 'материал өтінімі' });
    const request = existing(ctx, 'Material Request', mrName);
    if ((request.ordered_percent || 0) >= 100) {
      return { message: { status: 'already_ordered',
        message: ctx.t({ en: `${mrName} is already fully ordered.`, ru: `Заявка ${mrName} уже полностью заказана.`,
          kk: `${mrName} өтінімі толық тапсырыс берілген.` }) } };
    }
    const supplier = text(form.supplier) || 'ТОО «КазДСП»';
    const share = 1 - (request.ordered_percent || 0) / 100;
    const items = request.items.map((l) => ({ ...l, qty: round(l.qty * share), amount: Math.round(l.rate * l.qty * share), received_qty: 0 }));
    const total = items.reduce((s, l) => s + l.amount, 0);
    const poName = app.nextName('PUR-ORD-');
    const today = new Date();
    newDoc(ctx, 'Purchase Order', {
      name: poName, supplier, transaction_date: day(today), ordered_on: day(today), schedule_date: request.schedule_date,
      expected_on: request.needed_on, received_percent: 0, total, grand_total: total, currency: 'KZT',
      status: 'To Receive and Bill', items, material_request: mrName,
    });
    request.ordered_percent = 100;
    request.status = 'Ordered';
    touch(ctx, request);
    return { message: { status: 'created', purchase_order: poName, supplier, grand_total: total,
      message: ctx.t({ en: `Purchase order ${poName} created.`, ru: `Заказ поставщику ${poName} создан.`,
        kk: `${poName} жеткізушіге тапсырысы жасалды.` }) } };
  });

  command('tavrin_manufacturing.api.purchasing.receive_purchase_order', (ctx, form) => {
    const poName = required(ctx, form, 'purchase_order', { en: 'Purchase order', ru: 'заказ поставщику', kk: 'жеткізушіге тапсырыс' });
    const order = existing(ctx, 'Purchase Order', poName);
    if ((order.received_percent || 0) >= 100) {
      return { message: { status: 'nothing_outstanding',
        message: ctx.t({ en: `Everything on ${poName} has been received.`, ru: `Всё по заказу ${poName} уже получено.`,
          kk: `${poName} тапсырысы бойынша бәрі қабылданған.` }) } };
    }
    const share = 1 - (order.received_percent || 0) / 100;
    const received = order.items.map((l) => ({ item_code: l.item_code, qty: round(l.qty * share), uom: l.uom }));
    for (const r of received) bin(r.item_code, MATERIALS).actual_qty = round(bin(r.item_code, MATERIALS).actual_qty + r.qty);
    const receipt = app.nextName('MAT-PRE-');
    newDoc(ctx, 'Purchase Receipt', { name: receipt, supplier: order.supplier, purchase_order: poName,
      posting_date: day(new Date()), items: received, status: 'To Bill' });
    order.received_percent = 100;
    order.status = 'Completed';
    touch(ctx, order);
    return { message: { status: 'received', purchase_receipt: receipt, received,
      message: ctx.t({ en: `Receipt ${receipt} booked.`, ru: `Поступление ${receipt} проведено.`, kk: `${receipt} кірісі тіркелді.` }) } };
  });

  command('tavrin_manufacturing.api.dispatch.create_delivery', (ctx, form) => {
    const soName = required(ctx, form, 'sales_order', { en: 'Sales order', ru: 'заказ', kk: 'тапсырыс' });
    const order = existing(ctx, 'Sales Order', soName);
    if (order.per_delivered >= 100) {
      return { message: { status: 'already_delivered',
        message: ctx.t({ en: `${soName} has already been delivered.`, ru: `Заказ ${soName} уже отгружен.`, kk: `${soName} тапсырысы жөнелтілген.` }) } };
    }
    if (order.delivery_hold === 'prepayment') {
      return { message: { status: 'blocked',
        message: ctx.t({ en: 'The prepayment has not been received yet.', ru: 'Предоплата ещё не поступила.', kk: 'Алдын ала төлем әлі түскен жоқ.' }) } };
    }
    const shipped = [];
    let adjusted = false;
    for (const l of order.items) {
      const open = round(l.qty - (l.delivered_qty || 0));
      if (open <= 0) continue;
      const stock = bin(l.item_code, FINISHED);
      const qty = Math.min(open, Math.max(0, stock.actual_qty));
      if (qty < open) adjusted = true;
      if (qty <= 0) continue;
      stock.actual_qty = round(stock.actual_qty - qty);
      l.delivered_qty = round((l.delivered_qty || 0) + qty);
      shipped.push({ item_code: l.item_code, qty, uom: l.uom });
    }
    if (shipped.length === 0) {
      return { message: { status: 'nothing_shippable',
        message: ctx.t({ en: 'Nothing on this order is in stock yet.', ru: 'По этому заказу на складе пока ничего нет.',
          kk: 'Бұл тапсырыс бойынша қоймада әзірге ештеңе жоқ.' }) } };
    }
    const note = app.nextName('MAT-DN-');
    newDoc(ctx, 'Delivery Note', { name: note, customer: order.customer, sales_order: soName, posting_date: day(new Date()),
      items: shipped, status: 'To Bill' });
    const ordered = order.items.reduce((s, l) => s + l.qty, 0);
    const delivered = order.items.reduce((s, l) => s + (l.delivered_qty || 0), 0);
    order.per_delivered = Math.round((delivered / ordered) * 100);
    order.status = order.per_delivered >= 100 ? 'To Bill' : 'To Deliver and Bill';
    touch(ctx, order);
    return { message: { status: 'created', delivery_note: note, adjusted, shipped,
      message: adjusted
        ? ctx.t({ en: `Delivery note ${note} covers only the stock available.`, ru: `Накладная ${note} создана только на имеющийся остаток.`,
          kk: `${note} жүкқұжаты тек қолдағы қалдыққа жасалды.` })
        : ctx.t({ en: `Delivery note ${note} created.`, ru: `Накладная ${note} создана.`, kk: `${note} жүкқұжаты жасалды.` }) } };
  });

  // --- work lists ----------------------------------------------------------------

  function page(rows, form) {
    const offset = Math.max(0, parseInt(form.offset, 10) || 0);
    const limit = parseInt(form.limit, 10);
    return rows.slice(offset, Number.isFinite(limit) && limit > 0 ? offset + limit : undefined);
  }

  // Oldest first; rows without a date last, in the order they were made.
  function byDate(key) {
    return (a, b) => {
      if (!a[key] || !b[key]) return (a[key] ? 0 : 1) - (b[key] ? 0 : 1);
      return a[key] < b[key] ? -1 : (a[key] > b[key] ? 1 : 0);
    };
  }

  app.method('tavrin_manufacturing.api.queries.orderable_material_requests', (ctx, form) => {
    const rows = app.docs('Material Request').filter((r) => (r.ordered_percent || 0) < 100)
      .sort(byDate('requested_on'))
      .map((r) => ({ name: r.name, requested_on: r.requested_on, needed_on: r.needed_on, ordered_percent: r.ordered_percent, status: r.status }));
    return { message: { requests: page(rows, form) } };
  });

  app.method('tavrin_manufacturing.api.queries.receivable_purchase_orders', (ctx, form) => {
    const rows = app.docs('Purchase Order').filter((r) => (r.received_percent || 0) < 100)
      .sort(byDate('expected_on'))
      .map((r) => ({ name: r.name, supplier: r.supplier, ordered_on: r.ordered_on, expected_on: r.expected_on,
        received_percent: r.received_percent, total: r.total, status: r.status }));
    return { message: { orders: page(rows, form) } };
  });

  // A material request and a purchase order that carry no more than a name and their lines: no
  // dates, supplier, percentage or total (both still to be ordered or received).
  app.addControl('POST /__test/purchasing/seed', () => {
    const now = new Date().toISOString().replace('T', ' ').slice(0, 19);
    const meta = { owner: 'owner@tavrin.kz', creation: now, modified: now, docstatus: 1 };
    const lines = [{ item_code: 'HINGE-110', item_name: 'Петля 110° с доводчиком', qty: 40, uom: 'шт', rate: 1250,
      amount: 50000 }];
    if (!app.doc('Material Request', 'MAT-MR-2026-00030')) {
      app.docs('Material Request').push({ name: 'MAT-MR-2026-00030', material_request_type: 'Purchase',
        status: 'Pending', items: lines, ...meta });
    }
    if (!app.doc('Purchase Order', 'PUR-ORD-2026-00030')) {
      app.docs('Purchase Order').push({ name: 'PUR-ORD-2026-00030', currency: 'KZT', status: 'To Receive and Bill',
        items: lines.map((l) => ({ ...l, received_qty: 0 })), material_request: null, ...meta });
    }
    return { ok: true };
  });
}

module.exports = { register };
