'use strict';
// The shop floor's task completion (module tavrin_manufacturing.shop_floor). It marks a CRM Task done.
// The test mode `refuseTasksOf` (a user name, letter case ignored) makes the server refuse the tasks
// of that assignee with 403 and a message, as it does for someone who may not complete them.

const { FrappeError } = require('../lib/frappe');
const { stamp } = require('../fixtures/seed');

function register(app) {
  app.method('tavrin_manufacturing.shop_floor.complete_task', (ctx, form) => {
    const name = form.task;
    const task = (name === undefined || name === null || name === '') ? undefined : app.doc('CRM Task', name);
    if (!task) throw new FrappeError('DoesNotExistError', `CRM Task ${name} not found`);
    const refused = app.modes.refuseTasksOf;
    const assignee = task.assigned_to || '';
    if (refused && assignee.toLowerCase() === String(refused).toLowerCase()) {
      throw new FrappeError('PermissionError', ctx.t({
        en: `Only ${assignee} or the shift supervisor can complete this task.`,
        ru: `Закрыть задачу может только ${assignee} или старший смены.`,
        kk: `Тапсырманы тек ${assignee} немесе ауысым шебері аяқтай алады.`,
      }));
    }
    task.status = 'Done';
    task.modified = stamp(new Date());
    task.modified_by = ctx.user.name;
    return { message: { task: task.name, status: task.status } };
  }, { methods: ['POST'] });
}

module.exports = { register };
