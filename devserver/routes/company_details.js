'use strict';
// The company's requisites (module tavrin_manufacturing.api.company_details), which the server puts on
// the contracts, invoices and waybills it generates. Only the company's owner (the member with
// is_owner) reads or saves them; anyone else gets a 403. A save sets the editable fields it is sent
// and clears the others (the client sends only the filled ones); the company and its name are never
// changed here. Both answer with the whole record, every field a text ("" when empty). Other bodies
// and failures for the client's tests go through /__test/script.

const { FrappeError } = require('../lib/frappe');

const PREFIX = 'tavrin_manufacturing.api.company_details.';
const EDITABLE = ['bin', 'phone', 'email', 'website', 'address', 'city', 'bank_name', 'bank_account', 'bik'];

function seedDetails() {
  return {
    company: 'ТОО «Таврин Мебель»', name: 'ТОО «Таврин Мебель»', bin: '180940012345',
    phone: '+7 727 355 12 40', email: 'info@tavrin.kz', website: 'tavrin.kz',
    address: 'ул. Толе би, 101, офис 12', city: 'Алматы', bank_name: 'АО «Kaspi Bank»',
    bank_account: 'KZ86722S000001234567', bik: 'CASPKZKA',
  };
}

function register(app) {
  // Seeded lazily: a reset replaces app.state, and with it the requisites.
  function details() {
    if (!app.state.companyDetails) app.state.companyDetails = seedDetails();
    return app.state.companyDetails;
  }

  function requireOwner(ctx) {
    const me = (app.state.staff || []).find((m) => m.name === ctx.user.name);
    if (!(me && me.is_owner && me.enabled)) {
      throw new FrappeError('PermissionError', ctx.t({
        en: 'Only the owner of the company manages its details.',
        ru: 'Реквизитами компании управляет только владелец.',
        kk: 'Компания деректемелерін тек иесі басқарады.',
      }));
    }
  }

  app.method(`${PREFIX}read`, (ctx) => {
    requireOwner(ctx);
    return { message: { ...details() } };
  }, { methods: ['GET'] });

  app.method(`${PREFIX}save`, (ctx, form) => {
    requireOwner(ctx);
    const next = { ...details() };
    for (const key of EDITABLE) {
      const value = form[key];
      if (value === undefined || value === null) {
        next[key] = '';
      } else if (typeof value === 'string' || typeof value === 'number') {
        next[key] = String(value).trim();
      } else {
        throw new FrappeError('ValidationError', `${key} must be a text`);
      }
    }
    app.state.companyDetails = next;
    return { message: { ...next } };
  }, { methods: ['POST'] });
}

module.exports = { register };
