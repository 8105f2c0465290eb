'use strict';
// The assistant's capture counters for the last `days` days (module tavrin_manufacturing.api.capture),
// counted from the seeded Capture documents: captured in the period; handed over to a person (an
// enquiry or a task was made of it); converted (its enquiry led to a sales order); dismissed; stale
// (recorded, nobody took it, older than 24 hours). The answer echoes the period. The report is the
// company administrator's (System Manager); anyone else gets a 403. Other bodies and failures for the
// client's tests go through /__test/script.

const { FrappeError } = require('../lib/frappe');

const HOUR = 3600 * 1000;

function parseStamp(text) {
  // Stamps are the server's local "YYYY-MM-DD HH:MM:SS[.ffffff]".
  return new Date(String(text).replace(' ', 'T')).getTime();
}

function register(app) {
  app.method('tavrin_manufacturing.api.capture.stats', (ctx, form) => {
    if (!app.hasRole(ctx.user, ['System Manager'])) {
      throw new FrappeError('PermissionError', ctx.t({
        en: 'Only the administrator of the company reads the capture statistics.',
        ru: 'Статистику обращений видит только администратор компании.',
        kk: 'Өтініштер статистикасын тек компания әкімшісі көреді.',
      }));
    }
    const days = Number(form.days);
    if (!Number.isInteger(days) || days <= 0) {
      throw new FrappeError('ValidationError', ctx.t({
        en: 'The period must be a whole number of days.',
        ru: 'Период должен быть целым числом дней.',
        kk: 'Кезең күндердің бүтін саны болуы керек.',
      }));
    }
    const now = Date.now();
    const since = now - days * 24 * HOUR;
    const captures = app.docs('Capture').filter((c) => parseStamp(c.creation) >= since);
    const quotations = app.docs('Quotation');
    const orders = app.docs('Sales Order');
    const ordered = (enquiry) => quotations.some((q) => q.opportunity === enquiry
      && orders.some((o) => o.quotation === q.name && o.docstatus !== 2));
    const handedOver = (c) => Boolean(c.enquiry || c.task);
    return {
      message: {
        days,
        caught: captures.length,
        handed_over: captures.filter(handedOver).length,
        converted: captures.filter((c) => c.enquiry && ordered(c.enquiry)).length,
        dismissed: captures.filter((c) => c.status === 'Dismissed').length,
        stale: captures.filter((c) => c.status === 'Recorded' && !handedOver(c)
          && now - parseStamp(c.creation) > 24 * HOUR).length,
      },
    };
  }, { methods: ['GET'] });
}

module.exports = { register };
