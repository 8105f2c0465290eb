'use strict';
// The home dashboard's summary, computed from the seeded documents for the signed-in user. Scripted
// answers and failures go through the generic /__test/script control.

const OPEN_TASK = ['Backlog', 'Todo', 'In Progress'];
const CLOSED_DEAL = ['Won', 'Lost'];
const CLOSED_LEAD = ['Qualified', 'Unqualified', 'Junk'];

function titleOf(action) {
  try {
    const data = JSON.parse(action.display_data || '{}');
    if (data && typeof data.title === 'string' && data.title.trim()) return data.title;
  } catch (e) {
    // fall through to the skill name
  }
  return action.agent_skill || action.name;
}

function register(app) {
  app.method('tavrin_ai.tavrin_ai.dashboard.get_summary', (ctx) => {
    const user = ctx.user.name;
    const now = new Date();
    const pad = (n) => String(n).padStart(2, '0');
    const nowText = `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())} `
      + `${pad(now.getHours())}:${pad(now.getMinutes())}:${pad(now.getSeconds())}`;

    const myTasks = (app.docs('CRM Task') || [])
      .filter((t) => OPEN_TASK.includes(t.status) && t.assigned_to === user);
    const overdue = myTasks.filter((t) => t.due_date && t.due_date < nowText)
      .sort((a, b) => a.due_date.localeCompare(b.due_date));
    const pending = app.docs('Pending Action').filter((a) => a.status === 'Pending');

    // Members in this order on every answer: clients show them in the order sent.
    const metrics = {
      my_open_tasks: myTasks.length,
      overdue_tasks: overdue.length,
      open_deals: app.docs('CRM Deal').filter((d) => !CLOSED_DEAL.includes(d.status)).length,
      open_leads: app.docs('CRM Lead').filter((l) => !CLOSED_LEAD.includes(l.status)).length,
      work_orders_in_progress: app.docs('Work Order').filter((w) => w.status === 'In Process').length,
      pending_actions: pending.length,
    };
    // `due` is left out where there is none (a pending action that never expires).
    const withDue = (item, due) => (due ? { ...item, due } : item);
    const attention = [
      ...pending.map((a) => withDue({
        kind: 'pending_action', name: a.name, title: titleOf(a),
        subtitle: (app.userByName(a.requested_by) || {}).full_name || a.requested_by || null,
      }, a.expires_at)),
      ...overdue.map((t) => withDue({
        kind: 'overdue_task', name: t.name, title: t.title, subtitle: t.reference_docname || null,
      }, t.due_date)),
    ];
    return { message: { metrics, attention, user } };
  }, { methods: ['GET'] });
}

module.exports = { register };
