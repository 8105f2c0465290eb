'use strict';
// The today view's figures, computed from the seeded documents at the time of the request. Scripted
// answers (another body, with or without `message`) and failures go through the generic
// /__test/script control.

const CLOSED_ORDER = ['Completed', 'Closed', 'Cancelled'];
const CLOSED_TASK = ['Done', 'Canceled', 'Cancelled'];
const INSTALLATION_TITLE = 'Монтаж по заказу';

function localDay(date) {
  const pad = (n) => String(n).padStart(2, '0');
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

function register(app) {
  app.method('tavrin_ai.tavrin_ai.today_api.get_summary', () => {
    const now = new Date();
    const today = localDay(now);
    // The week ends on Sunday; an order due today is also due this week.
    const sunday = new Date(now.getFullYear(), now.getMonth(), now.getDate() + ((7 - now.getDay()) % 7));
    const weekEnd = localDay(sunday);

    const open = (app.docs('Sales Order') || []).filter((o) => o.docstatus === 1
      && !CLOSED_ORDER.includes(o.status) && (o.per_delivered || 0) < 100);
    const dueOn = (o) => String(o.delivery_date || '').slice(0, 10);
    const unpaid = open.reduce((sum, o) => sum + (o.grand_total || 0) * (100 - (o.per_billed || 0)) / 100, 0);
    const shortItems = new Set();
    for (const o of open) {
      for (const m of o.blocking_materials || []) shortItems.add(m.item_code);
    }
    const installations = (app.docs('CRM Task') || []).filter((t) => !CLOSED_TASK.includes(t.status)
      && typeof t.title === 'string' && t.title.startsWith(INSTALLATION_TITLE)
      && String(t.due_date || '').slice(0, 10) === today);

    return {
      message: {
        overdue_orders: open.filter((o) => dueOn(o) && dueOn(o) < today).length,
        due_today_orders: open.filter((o) => dueOn(o) === today).length,
        due_this_week_orders: open.filter((o) => dueOn(o) >= today && dueOn(o) <= weekEnd).length,
        unpaid_amount: Math.round(unpaid * 100) / 100,
        material_deficit_count: shortItems.size,
        installations_today: installations.length,
        pending_approvals: (app.docs('Pending Action') || []).filter((a) => a.status === 'Pending').length,
      },
    };
  }, { methods: ['GET'] });
}

module.exports = { register };
