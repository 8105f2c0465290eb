'use strict';
// The assistant module's proactive events: what needs someone's attention, derived at every read from
// the seeded documents (so a started production or a restocked item makes its event go away), minus
// what the user dismissed. Test control: POST /__test/events {"failList": bool, "refuseDismiss": bool}
// makes every list read fail or every dismissal be refused until switched off (or a reset).

const { FrappeError } = require('../lib/frappe');

const PREFIX = 'tavrin_ai.tavrin_ai.events_api.';
const SALES_ROLES = ['System Manager', 'Sales Manager', 'Sales User'];
const LOW_STOCK_BELOW = 5;   // materials under this many units free on the shelf
const URGENT_WITHIN_DAYS = 14;

function pad(n) {
  return String(n).padStart(2, '0');
}

function today() {
  const now = new Date();
  return `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`;
}

function daysUntil(date) {
  const [y, m, d] = String(date).slice(0, 10).split('-').map(Number);
  const then = new Date(y, m - 1, d);
  const now = new Date();
  const start = new Date(now.getFullYear(), now.getMonth(), now.getDate());
  return Math.round((then - start) / 86400000);
}

function register(app) {
  // Seeded with the rest of the data: a reset replaces app.state, and with it these switches.
  function events() {
    if (!app.state.events) app.state.events = { dismissed: new Map(), failList: false, refuseDismiss: false };
    return app.state.events;
  }

  function dismissedBy(user) {
    const all = events().dismissed;
    if (!all.has(user)) all.set(user, new Set());
    return all.get(user);
  }

  // Every event the seeded documents raise for this user, most urgent first.
  function derive(ctx) {
    const t = ctx.t;
    const out = [];
    const orderSubject = (so) => ({ doctype: 'Sales Order', name: so.name });
    const openOrder = { id: 'open', label: t({ en: 'Open order', ru: 'Открыть заказ', kk: 'Тапсырысты ашу' }) };
    const startLabel = t({ en: 'Start production', ru: 'Запустить производство', kk: 'Өндірісті бастау' });

    for (const so of app.docs('Sales Order')) {
      if (so.production_status === 'Blocked') {
        const list = (so.blocking_materials || []).map((m) => `${m.item_code} (${m.physical_shortage_qty} ${m.uom})`).join(', ');
        out.push({
          id: `EVT-shortage-${so.name}`, kind: 'material_shortage', severity: 'high',
          title: t({ en: `Materials short for ${so.name}`, ru: `Не хватает материалов для ${so.name}`,
            kk: `${so.name} үшін материал жетіспейді` }),
          detail: list, noticed_at: so.modified, subject: orderSubject(so),
          actions: [{ id: 'start', label: t({ en: 'Try to start', ru: 'Попробовать запустить', kk: 'Іске қосып көру' }) }, openOrder],
        });
      } else if (so.production_status === 'Not Started') {
        const days = daysUntil(so.delivery_date);
        out.push({
          id: `EVT-not-started-${so.name}`, kind: 'production_not_started',
          severity: days <= URGENT_WITHIN_DAYS ? 'high' : 'medium',
          title: t({ en: `Production of ${so.name} has not started`, ru: `Производство по ${so.name} не запущено`,
            kk: `${so.name} бойынша өндіріс басталмаған` }),
          detail: t({ en: `${so.customer_name}, delivery on ${so.delivery_date}`, ru: `${so.customer_name}, отгрузка ${so.delivery_date}`,
            kk: `${so.customer_name}, жөнелту ${so.delivery_date}` }),
          noticed_at: so.modified, subject: orderSubject(so), actions: [{ id: 'start', label: startLabel }, openOrder],
        });
      }
    }

    for (const wo of app.docs('Work Order')) {
      const end = wo.planned_end_date || wo.expected_delivery_date;
      if (wo.status !== 'Stopped' || !end || end >= today()) continue;
      // "start" on a work order opens it: only sales orders are started from an event.
      out.push({
        id: `EVT-stopped-${wo.name}`, kind: 'work_order_stopped', severity: 'high',
        title: t({ en: `${wo.name} is stopped and late`, ru: `${wo.name} остановлен и опаздывает`, kk: `${wo.name} тоқтап, кешігіп жатыр` }),
        detail: wo.item_name, noticed_at: wo.modified, subject: { doctype: 'Work Order', name: wo.name },
        actions: [{ id: 'start', label: t({ en: 'Resume', ru: 'Возобновить', kk: 'Жалғастыру' }) }],
      });
    }

    for (const bin of app.docs('Bin')) {
      const item = app.doc('Item', bin.item_code);
      if (!item || item.item_group === 'Product') continue;
      const free = bin.actual_qty - bin.reserved_qty;
      if (free >= LOW_STOCK_BELOW) continue;
      out.push({
        id: `EVT-low-stock-${bin.item_code}`, kind: 'low_stock', severity: 'medium',
        title: t({ en: `Low stock: ${item.item_name}`, ru: `Заканчивается: ${item.item_name}`, kk: `Аз қалды: ${item.item_name}` }),
        detail: `${free} ${bin.stock_uom}, ${bin.warehouse}`, noticed_at: bin.modified,
        subject: { doctype: 'Item', name: bin.item_code },
        actions: [{ id: 'open', label: t({ en: 'Open stock', ru: 'Открыть остатки', kk: 'Қалдықты ашу' }) }],
      });
    }

    if (app.hasRole(ctx.user, SALES_ROLES)) {
      for (const deal of app.docs('CRM Deal')) {
        if (deal.status !== 'Negotiation' || deal.expected_closing_date >= today()) continue;
        out.push({
          id: `EVT-deal-overdue-${deal.name}`, kind: 'deal_overdue', severity: 'medium',
          title: t({ en: `Deal with ${deal.organization} is past its closing date`,
            ru: `Сделка с ${deal.organization} просрочена`, kk: `${deal.organization} мәмілесінің мерзімі өтті` }),
          detail: null, noticed_at: deal.modified, subject: { doctype: 'CRM Deal', name: deal.name },
          actions: [{ id: 'open', label: t({ en: 'Open deal', ru: 'Открыть сделку', kk: 'Мәмілені ашу' }) }],
        });
      }
    }

    for (const action of app.docs('Pending Action')) {
      if (action.status !== 'Pending') continue;
      let title = action.agent_skill;
      try {
        title = JSON.parse(action.display_data || '{}').title || title;
      } catch (e) {
        // the skill name stands in
      }
      // Approvals have no screen of their own to open from an event: the action does nothing.
      out.push({
        id: `EVT-approval-${action.name}`, kind: 'approval_waiting', severity: 'low',
        title: t({ en: `Waiting for approval: ${title}`, ru: `Ждёт согласования: ${title}`, kk: `Келісуді күтуде: ${title}` }),
        noticed_at: action.modified, subject: { doctype: 'Pending Action', name: action.name },
        actions: [{ id: 'review', label: t({ en: 'Review', ru: 'Рассмотреть', kk: 'Қарау' }) }],
      });
    }

    const rank = { high: 0, medium: 1, low: 2 };
    return out.map((e, i) => ({ e, i })).sort((a, b) => rank[a.e.severity] - rank[b.e.severity] || a.i - b.i)
      .map(({ e }) => e);
  }

  app.method(`${PREFIX}pending`, (ctx) => {
    if (events().failList) throw new FrappeError('Exception', 'Events are unavailable right now.');
    const gone = dismissedBy(ctx.user.name);
    return { message: { events: derive(ctx).filter((e) => !gone.has(e.id)) } };
  }, { methods: ['GET'] });

  app.method(`${PREFIX}dismiss`, (ctx, form) => {
    const id = typeof form.event_id === 'string' ? form.event_id.trim() : '';
    if (!id) throw new FrappeError('MandatoryError', 'event_id is required');
    if (events().refuseDismiss) {
      throw new FrappeError('ValidationError', ctx.t({ en: 'This event can no longer be dismissed.',
        ru: 'Это событие уже нельзя скрыть.', kk: 'Бұл оқиғаны енді жабу мүмкін емес.' }));
    }
    // An event whose cause went away meanwhile (its order started, say) can still be dismissed.
    dismissedBy(ctx.user.name).add(id);
    return { message: { ok: true, event_id: id } };
  }, { methods: ['POST'] });

  app.addControl('POST /__test/events', (input) => {
    const state = events();
    if ('failList' in input) state.failList = !!input.failList;
    if ('refuseDismiss' in input) state.refuseDismiss = !!input.refuseDismiss;
    return { ok: true, failList: state.failList, refuseDismiss: state.refuseDismiss };
  });
}

module.exports = { register };
