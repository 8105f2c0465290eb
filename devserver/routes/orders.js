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
