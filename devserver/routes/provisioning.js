'use strict';
// First run of a node: the status check and the claim with the launch code printed at start.

const { FrappeError } = require('../lib/frappe');
const { enrolOwner } = require('../fixtures/staff');

function normaliseCode(code) {
  return String(code || '').replace(/[\s-]+/g, '').toUpperCase();
}

function text(value) {
  return typeof value === 'string' ? value.trim() : '';
}

function register(app) {
  app.method('tavrin_manufacturing.api.provisioning.status', () => ({
    message: { claimed: app.claimed, languages: ['ru', 'kk', 'en'] },
  }), { guest: true, methods: ['GET', 'POST'] });

  app.method('tavrin_manufacturing.api.provisioning.claim', (ctx, form) => {
    if (app.claimed) {
      throw new FrappeError('DuplicateEntryError', 'This node already has an owner.', { title: 'Already claimed' });
    }
    if (!normaliseCode(form.code) || normaliseCode(form.code) !== normaliseCode(app.claimCode)) {
      throw new FrappeError('PermissionError', 'Invalid claim code.', { title: 'Claim refused' });
    }
    const company = text(form.company);
    const email = text(form.owner_email).toLowerCase();
    const ownerName = text(form.owner_name);
    const password = typeof form.owner_password === 'string' ? form.owner_password : '';
    const language = ['ru', 'kk', 'en'].includes(form.language) ? form.language : 'ru';
    if (!company) throw new FrappeError('MandatoryError', 'Company name is required.');
    if (!ownerName) throw new FrappeError('MandatoryError', 'Owner name is required.');
    if (!/^[^@\s]+@[^@\s]+$/.test(email)) throw new FrappeError('ValidationError', `${email || 'Owner email'} is not a valid email address.`);
    if (password.length < 6) throw new FrappeError('ValidationError', 'Password must be at least 6 characters.');
    const roles = ['System Manager', 'Sales Manager', 'Manufacturing Manager', 'Stock Manager', 'Purchase Manager'];
    const existing = app.userByName(email);
    const [first, ...rest] = ownerName.split(/\s+/);
    const user = {
      name: email, email, full_name: ownerName, first_name: first, last_name: rest.join(' '), password, language,
      user_type: 'System User', enabled: 1, roles, api_key: null, api_secret: null, mobile_no: '',
    };
    if (existing) Object.assign(existing, { ...user, api_key: existing.api_key, api_secret: existing.api_secret });
    else app.state.users.push(user);
    enrolOwner(app.state.staff, user);
    const companies = app.docs('Company');
    if (!companies.some((c) => c.name === company)) {
      const now = new Date().toISOString().replace('T', ' ').replace('Z', '');
      companies.push({ name: company, company_name: company, country: text(form.country) || 'Kazakhstan',
        default_currency: text(form.currency) || 'KZT', time_zone: text(form.timezone) || 'Asia/Almaty',
        owner: email, creation: now, modified: now });
    }
    app.claimed = true;
    app.modes.unclaimed = false;
    return { message: { status: 'claimed', company, owner: email, roles } };
  }, { guest: true, methods: ['POST'] });
}

module.exports = { register, normaliseCode };
