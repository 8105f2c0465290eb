'use strict';
// The order's own methods (module tavrin_manufacturing.api.design). `design.assign` puts a designer
// on a sales order with a drawing due date: it makes the order's design task, "Дизайн по заказу
// <order>", named with the next number as the server's autoincrement does (the tasks list reads
// names as numbers), or moves the open one to the new designer and date. The task is Todo, so it
// also stands in the designer's tasks and counters. Refusals as the server words them: an unknown
// order (404), an unknown or disabled member and a date that is no day (417). Other bodies and
// failures go through /__test/script.

const { FrappeError } = require('../lib/frappe');
const { stamp } = require('../fixtures/seed');

const DESIGN_TITLE = 'Дизайн по заказу';
const FINISHED = ['done', 'completed', 'delivered', 'canceled', 'cancelled'];

function text(value) {
  return typeof value === 'string' ? value.trim() : '';
}

function isDay(value) {
  if (!/^\d{4}-\d{2}-\d{2}$/.test(value)) return false;
  const [y, m, d] = value.split('-').map(Number);
  const date = new Date(Date.UTC(y, m - 1, d));
  return date.getUTCFullYear() === y && date.getUTCMonth() === m - 1 && date.getUTCDate() === d;
}

function register(app) {
  app.method('tavrin_manufacturing.api.design.assign', (ctx, form) => {
    const order = text(form.sales_order);
    if (!order || !app.doc('Sales Order', order)) {
      throw new FrappeError('DoesNotExistError', `Sales Order ${order} not found`);
    }
    const wanted = text(form.designer).toLowerCase();
    const member = wanted ? app.state.staff.find((m) => String(m.email || m.name).toLowerCase() === wanted) : undefined;
    if (!member) {
      throw new FrappeError('ValidationError', ctx.t({
        en: `No employee ${text(form.designer)} found.`,
        ru: `Сотрудник ${text(form.designer)} не найден.`,
        kk: `${text(form.designer)} қызметкері табылмады.`,
      }));
    }
    if (!(member.enabled === 1 || member.enabled === true)) {
      throw new FrappeError('ValidationError', ctx.t({
        en: `${member.email} has no access: a designer must be an active employee.`,
        ru: `У ${member.email} нет доступа: дизайнером может быть только действующий сотрудник.`,
        kk: `${member.email} қолжетімділігі жоқ: дизайнер тек жұмыс істеп жүрген қызметкер бола алады.`,
      }));
    }
    const dueOn = text(form.due_on);
    if (!isDay(dueOn)) {
      throw new FrappeError('ValidationError', ctx.t({
        en: 'Specify the drawing due date as YYYY-MM-DD.',
        ru: 'Укажите срок сдачи чертежа в виде ГГГГ-ММ-ДД.',
        kk: 'Сызбаны тапсыру мерзімін ЖЖЖЖ-АА-КК түрінде көрсетіңіз.',
      }));
    }

    const tasks = app.docs('CRM Task');
    const now = stamp(new Date());
    const email = member.email || member.name;
    let task = tasks.find((t) => t.reference_doctype === 'Sales Order' && t.reference_docname === order
      && typeof t.title === 'string' && t.title.startsWith(DESIGN_TITLE)
      && !FINISHED.includes(String(t.status || '').trim().toLowerCase()));
    if (task) {
      Object.assign(task, { assigned_to: email, due_date: dueOn, modified: now, modified_by: ctx.user.name });
    } else {
      task = {
        name: Math.max(0, ...tasks.map((t) => Number(t.name) || 0)) + 1,
        title: `${DESIGN_TITLE} ${order}`, status: 'Todo', priority: 'Medium', assigned_to: email, due_date: dueOn,
        reference_doctype: 'Sales Order', reference_docname: order,
        description: `Чертёж и спецификация по заказу ${order}`,
        owner: ctx.user.name, creation: now, modified: now, modified_by: ctx.user.name, docstatus: 0,
      };
      tasks.push(task);
    }
    return { message: { task: task.name, status: task.status, designer: email, due_on: dueOn } };
  }, { methods: ['POST'] });

  registerWarranty(app);
}

module.exports = { register };

// `design.deliver` accepts an order's design: the order's design task (its newest task that is not
// the installation's, as the design card reads it) is finished, Done. The server refuses (417) while
// no File is attached to the order, and while the order has no design task; an unknown order is 404.
// Accepting an accepted design changes nothing.
const INSTALLATION_TITLE = 'Монтаж по заказу';
const registerAssignment = module.exports.register;
module.exports.register = (app) => {
  registerAssignment(app);
  app.method('tavrin_manufacturing.api.design.deliver', (ctx, form) => {
    const order = text(form.sales_order);
    if (!order || !app.doc('Sales Order', order)) {
      throw new FrappeError('DoesNotExistError', `Sales Order ${order} not found`);
    }
    const task = app.docs('CRM Task')
      .filter((t) => t.reference_doctype === 'Sales Order' && t.reference_docname === order
        && !(typeof t.title === 'string' && t.title.startsWith(INSTALLATION_TITLE)))
      .sort((a, b) => String(b.creation || '').localeCompare(String(a.creation || '')))[0];
    if (!task) {
      throw new FrappeError('ValidationError', ctx.t({
        en: `No designer is assigned to ${order} yet.`,
        ru: `По заказу ${order} ещё не назначен дизайнер.`,
        kk: `${order} тапсырысына әлі дизайнер тағайындалмаған.`,
      }));
    }
    const files = app.docs('File').filter((f) => f.attached_to_doctype === 'Sales Order' && f.attached_to_name === order);
    if (files.length === 0) {
      throw new FrappeError('ValidationError', ctx.t({
        en: `Attach a drawing to ${order} before accepting the design.`,
        ru: `Приложите чертёж к заказу ${order}, прежде чем принять дизайн.`,
        kk: `Дизайнды қабылдамас бұрын ${order} тапсырысына сызбаны қосыңыз.`,
      }));
    }
    if (String(task.status || '').trim().toLowerCase() !== 'done') {
      Object.assign(task, { status: 'Done', modified: stamp(new Date()), modified_by: ctx.user.name });
    }
    return { message: { task: task.name, status: task.status, files: files.length } };
  }, { methods: ['POST'] });
};

// --- warranty (module tavrin_manufacturing.api.warranty) ------------------------------------------
// `warranty.status` works the warranty out from the order's submitted delivery notes: `shipped_on` is
// the first note's date (null before any); each shipped item, once, in the order first shipped, runs
// for its days (`WARRANTY_DAYS` in fixtures/orders.js; none for the rest) from the date it first
// shipped, and is active up to and including its end date. A line without an item code is left out.
// `warranty.claim` (`sales_order`, `item_code`, `complaint`) registers a "Warranty Claim" named
// SER-WRN-<year>-<n> and answers {"claim": name}; it refuses an unknown order (404), a blank complaint,
// an item the order has not shipped and one whose warranty is none or over (417). Odd answers,
// answers without `claim`, other refusals and late answers go through /__test/script.

function registerWarranty(app) {
  const { WARRANTY_DAYS } = require('../fixtures/orders');
  const { day } = require('../fixtures/seed');
  // A day of a note, `days` on (whole calendar days, whatever the clock changes in between).
  const parseDay = (value, days = 0) => {
    const [y, m, d] = String(value).slice(0, 10).split('-').map(Number);
    return new Date(y, m - 1, d + days);
  };
  const today = () => {
    const now = new Date();
    return new Date(now.getFullYear(), now.getMonth(), now.getDate());
  };

  const existingOrder = (ctx, form) => {
    const name = text(form.sales_order);
    const order = name ? app.doc('Sales Order', name) : undefined;
    if (!order) throw new FrappeError('DoesNotExistError', `Sales Order ${name} not found`);
    return order;
  };

  const warrantyOf = (order) => {
    const notes = (app.docs('Delivery Note') || [])
      .filter((n) => n.sales_order === order.name && n.docstatus === 1 && n.posting_date)
      .sort((a, b) => (a.posting_date < b.posting_date ? -1 : (a.posting_date > b.posting_date ? 1 : 0)));
    const items = [];
    for (const note of notes) {
      for (const line of note.items || []) {
        const code = text(line.item_code);
        if (!code || items.some((i) => i.item_code === code)) continue;
        const item = app.doc('Item', code);
        const days = WARRANTY_DAYS[code] || 0;
        const until = days > 0 ? parseDay(note.posting_date, days) : null;
        items.push({
          item_code: code, item_name: text(line.item_name) || (item && item.item_name) || null, days,
          until: until ? day(until) : null, active: !!until && until >= today(),
        });
      }
    }
    return {
      sales_order: order.name, customer: order.customer || null,
      shipped_on: notes.length ? day(parseDay(notes[0].posting_date)) : null, items,
    };
  };

  app.method('tavrin_manufacturing.api.warranty.status', (ctx, form) => ({ message: warrantyOf(existingOrder(ctx, form)) }));

  app.method('tavrin_manufacturing.api.warranty.claim', (ctx, form) => {
    const order = existingOrder(ctx, form);
    const code = text(form.item_code);
    const complaint = text(form.complaint);
    if (!complaint) {
      throw new FrappeError('MandatoryError', ctx.t({
        en: 'Describe what happened.', ru: 'Опишите, что случилось.', kk: 'Не болғанын сипаттаңыз.',
      }));
    }
    const item = warrantyOf(order).items.find((i) => i.item_code === code);
    if (!item) {
      throw new FrappeError('ValidationError', ctx.t({
        en: `${code || 'This item'} was not shipped on ${order.name}.`,
        ru: `Позиция ${code} не отгружалась по заказу ${order.name}.`,
        kk: `${code} позициясы ${order.name} тапсырысы бойынша жөнелтілмеген.`,
      }));
    }
    if (!item.active) {
      throw new FrappeError('ValidationError', item.until
        ? ctx.t({
          en: `The warranty of ${code} ended on ${item.until}.`,
          ru: `Гарантия на ${code} закончилась ${item.until}.`,
          kk: `${code} кепілдігі ${item.until} аяқталды.`,
        })
        : ctx.t({
          en: `${code} carries no warranty.`, ru: `На ${code} гарантия не предоставляется.`, kk: `${code} үшін кепілдік берілмейді.`,
        }));
    }
    if (!app.state.docs['Warranty Claim']) app.state.docs['Warranty Claim'] = [];
    const claims = app.docs('Warranty Claim');
    const now = new Date();
    const name = `SER-WRN-${now.getFullYear()}-${String(claims.length + 1).padStart(5, '0')}`;
    claims.push({
      name, status: 'Open', complaint_date: day(now), customer: order.customer || null, sales_order: order.name,
      item_code: code, item_name: item.item_name, complaint, warranty_amc_status: 'Under Warranty',
      warranty_expiry_date: item.until, owner: ctx.user.name, creation: stamp(now), modified: stamp(now),
      modified_by: ctx.user.name, docstatus: 0,
    });
    return { message: { claim: name } };
  }, { methods: ['POST'] });
}

// The order's installation (module tavrin_manufacturing.api.installation). `installation.schedule`
// sends an installer or crew to the customer on a day: it makes the order's installation task,
// "Монтаж по заказу <order>", Todo and named with the next number, or moves the open one to the new
// installer and day; the today view counts it when it falls due today. `installation.complete`
// marks the open task Done and records the crew's notes as the order's comment "TAVRIN: монтаж —
// <notes>" ("TAVRIN: монтаж" without notes), which the order page reads back. Refusals as the server
// words them: an unknown order (404), an unknown or disabled member, a date that is no day and
// nothing to complete (417). Other bodies and failures go through /__test/script.
// INSTALLATION_TITLE: defined with the design's acceptance above.

function registerInstallation(app) {
  const orderOf = (ctx, form) => {
    const order = text(form.sales_order);
    if (!order || !app.doc('Sales Order', order)) {
      throw new FrappeError('DoesNotExistError', `Sales Order ${order} not found`);
    }
    return order;
  };
  const openTaskOf = (order) => app.docs('CRM Task').filter((t) => t.reference_doctype === 'Sales Order'
    && t.reference_docname === order && typeof t.title === 'string' && t.title.startsWith(INSTALLATION_TITLE)
    && !FINISHED.includes(String(t.status || '').trim().toLowerCase()))
    .sort((a, b) => String(b.creation).localeCompare(String(a.creation)))[0];

  app.method('tavrin_manufacturing.api.installation.schedule', (ctx, form) => {
    const order = orderOf(ctx, form);
    const wanted = text(form.installer).toLowerCase();
    const member = wanted ? app.state.staff.find((m) => String(m.email || m.name).toLowerCase() === wanted) : undefined;
    if (!member) {
      throw new FrappeError('ValidationError', ctx.t({
        en: `No employee ${text(form.installer)} found.`,
        ru: `Сотрудник ${text(form.installer)} не найден.`,
        kk: `${text(form.installer)} қызметкері табылмады.`,
      }));
    }
    if (!(member.enabled === 1 || member.enabled === true)) {
      throw new FrappeError('ValidationError', ctx.t({
        en: `${member.email} has no access: an installer must be an active employee.`,
        ru: `У ${member.email} нет доступа: монтажником может быть только действующий сотрудник.`,
        kk: `${member.email} қолжетімділігі жоқ: орнатушы тек жұмыс істеп жүрген қызметкер бола алады.`,
      }));
    }
    const installOn = text(form.install_on);
    if (!isDay(installOn)) {
      throw new FrappeError('ValidationError', ctx.t({
        en: 'Specify the installation date as YYYY-MM-DD.',
        ru: 'Укажите дату монтажа в виде ГГГГ-ММ-ДД.',
        kk: 'Орнату күнін ЖЖЖЖ-АА-КК түрінде көрсетіңіз.',
      }));
    }

    const tasks = app.docs('CRM Task');
    const now = stamp(new Date());
    const email = member.email || member.name;
    let task = openTaskOf(order);
    if (task) {
      Object.assign(task, { assigned_to: email, due_date: installOn, modified: now, modified_by: ctx.user.name });
    } else {
      task = {
        name: Math.max(0, ...tasks.map((t) => Number(t.name) || 0)) + 1,
        title: `${INSTALLATION_TITLE} ${order}`, status: 'Todo', priority: 'Medium', assigned_to: email,
        due_date: installOn, reference_doctype: 'Sales Order', reference_docname: order,
        description: `Выезд монтажной бригады по заказу ${order}`,
        owner: ctx.user.name, creation: now, modified: now, modified_by: ctx.user.name, docstatus: 0,
      };
      tasks.push(task);
    }
    return { message: { task: task.name, status: task.status, installer: email, install_on: installOn } };
  }, { methods: ['POST'] });

  app.method('tavrin_manufacturing.api.installation.complete', (ctx, form) => {
    const order = orderOf(ctx, form);
    const task = openTaskOf(order);
    if (!task) {
      throw new FrappeError('ValidationError', ctx.t({
        en: `No installation is scheduled for ${order}.`,
        ru: `Монтаж по заказу ${order} не назначен.`,
        kk: `${order} тапсырысы бойынша орнату тағайындалмаған.`,
      }));
    }
    const now = new Date();
    const notes = text(form.notes);
    task.status = 'Done';
    task.modified = stamp(now);
    task.modified_by = ctx.user.name;
    const comments = app.docs('Comment') || (app.state.docs.Comment = []);
    const comment = {
      name: `inst${now.getTime().toString(16)}${comments.length}`, comment_type: 'Comment',
      reference_doctype: 'Sales Order', reference_name: order,
      content: notes ? `TAVRIN: монтаж — ${notes}` : 'TAVRIN: монтаж',
      comment_email: ctx.user.name, owner: ctx.user.name, creation: stamp(now), modified: stamp(now),
      modified_by: ctx.user.name, docstatus: 0,
    };
    comments.push(comment);
    return { message: { task: task.name, status: task.status, comment: comment.name } };
  }, { methods: ['POST'] });
}

module.exports.register = ((registerBefore) => (app) => {
  registerBefore(app);
  registerInstallation(app);
})(module.exports.register);
