'use strict';
// The company's staff (module tavrin_manufacturing.api.staff and .invitations): the list read by the
// team screen and by the staff pickers of the sales and order screens, whether the user may manage
// staff, the positions on offer, and the four writes: invite, move to another position, revoke and
// restore access. Only the company's owner (the member with is_owner) may manage staff; anyone else
// gets a 403. No answer carries a password. Other bodies and failures go through /__test/script.

const { FrappeError } = require('../lib/frappe');

// In the order the invite dialog lists them; the last one is a position this client does not know.
const POSITIONS = [
  { position: 'manager', roles: ['Sales Manager', 'Sales User'] },
  { position: 'measurer', roles: ['Sales User'] },
  { position: 'designer', roles: ['Sales User', 'Manufacturing User'] },
  { position: 'shop_manager', roles: ['Manufacturing Manager'] },
  { position: 'cutter', roles: ['Manufacturing User'] },
  { position: 'edge_banding', roles: ['Manufacturing User'] },
  { position: 'cnc', roles: ['Manufacturing User'] },
  { position: 'painter', roles: ['Manufacturing User'] },
  { position: 'assembler', roles: ['Manufacturing User'] },
  { position: 'warehouse', roles: ['Stock User', 'Stock Manager'] },
  { position: 'installer', roles: ['Stock User'] },
  { position: 'accountant', roles: ['Accounts User'] },
  { position: 'shop_floor', roles: ['Manufacturing User', 'Stock User'] },
  { position: 'owner', roles: ['System Manager'] },
  { position: 'quality_inspector', roles: ['Quality Manager', 'Manufacturing User'] },
];

const ADDRESS = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

function text(value) {
  return typeof value === 'string' ? value.trim() : '';
}

function register(app) {
  const staff = () => app.state.staff;

  function mayManage(ctx) {
    const me = staff().find((m) => m.name === ctx.user.name);
    return !!(me && me.is_owner && me.enabled);
  }

  function requireManager(ctx) {
    if (!mayManage(ctx)) {
      throw new FrappeError('PermissionError', ctx.t({
        en: 'Only the owner of the company manages staff.',
        ru: 'Управлять сотрудниками может только владелец компании.',
        kk: 'Қызметкерлерді тек компания иесі басқарады.',
      }));
    }
  }

  function offered(id) {
    return POSITIONS.find((p) => p.position === id);
  }

  // The member a write names; the address compared without regard to case.
  function memberOf(form) {
    const email = text(form.email).toLowerCase();
    if (!email) throw new FrappeError('MandatoryError', 'Email is required');
    const member = staff().find((m) => String(m.email || m.name).toLowerCase() === email);
    if (!member) throw new FrappeError('DoesNotExistError', `User ${email} not found`);
    return member;
  }

  // Nobody revokes or moves themselves, nor the last owner with access.
  function mayChange(ctx, member, what) {
    if (member.name === ctx.user.name) {
      throw new FrappeError('ValidationError', ctx.t({
        en: `You cannot ${what} yourself.`,
        ru: 'Нельзя изменить собственный доступ или должность.',
        kk: 'Өз қолжетімділігіңізді немесе лауазымыңызды өзгерту мүмкін емес.',
      }));
    }
    const owners = staff().filter((m) => m.enabled && m.position === 'owner');
    if (member.position === 'owner' && member.enabled && owners.length <= 1) {
      throw new FrappeError('ValidationError', ctx.t({
        en: 'The company must keep at least one owner.',
        ru: 'В компании должен остаться хотя бы один владелец.',
        kk: 'Компанияда кемінде бір иесі қалуы керек.',
      }));
    }
  }

  // A member who is a demo user signs in with that account; its access follows the member's.
  function setEnabled(member, enabled) {
    member.enabled = enabled;
    const user = app.userByName(member.name);
    if (user) user.enabled = enabled;
  }

  app.method('tavrin_manufacturing.api.staff.members', (ctx, form) => {
    const search = text(form.search).toLowerCase();
    let rows = staff().filter((m) => !search
      || [m.email, m.full_name, m.first_name, m.position].some((v) => typeof v === 'string' && v.toLowerCase().includes(search)));
    const offset = Math.max(0, parseInt(form.offset, 10) || 0);
    const limit = parseInt(form.limit, 10);
    rows = rows.slice(offset, Number.isFinite(limit) && limit > 0 ? offset + limit : undefined);
    return { message: JSON.parse(JSON.stringify(rows)) };
  }, { methods: ['GET'] });

  app.method('tavrin_manufacturing.api.staff.can_invite', (ctx) => ({ message: mayManage(ctx) }),
    { methods: ['GET'] });

  app.method('tavrin_manufacturing.api.invitations.positions', () => ({ message: JSON.parse(JSON.stringify(POSITIONS)) }),
    { methods: ['GET'] });

  app.method('tavrin_manufacturing.api.invitations.invite', (ctx, form) => {
    requireManager(ctx);
    const email = text(form.email).toLowerCase();
    if (!ADDRESS.test(email)) {
      throw new FrappeError('ValidationError', ctx.t({
        en: `${email || 'An empty text'} is not a valid email address.`,
        ru: `«${email}» — неверный адрес электронной почты.`,
        kk: `«${email}» — электрондық поштаның қате мекенжайы.`,
      }));
    }
    const option = offered(text(form.position));
    if (!option) throw new FrappeError('ValidationError', `Unknown position: ${text(form.position) || '(none)'}`);
    if (staff().some((m) => String(m.email || m.name).toLowerCase() === email)) {
      throw new FrappeError('DuplicateEntryError', `User ${email} already exists`);
    }
    const firstName = text(form.first_name) || email.split('@')[0];
    staff().push({
      name: email, email, full_name: firstName, first_name: firstName, position: option.position, enabled: 1,
      is_owner: 0, roles: option.roles.map((role) => ({ role })),
    });
    return {
      message: {
        user: email, position: option.position, password_set: false,
        next_step: ctx.t({
          en: 'The user will get an e-mail with a link to set a password.',
          ru: 'Пользователь получит письмо со ссылкой, по которой задаст пароль.',
          kk: 'Пайдаланушы құпия сөзді орнататын сілтемесі бар хат алады.',
        }),
      },
    };
  }, { methods: ['POST'] });

  app.method('tavrin_manufacturing.api.staff.change_position', (ctx, form) => {
    requireManager(ctx);
    const member = memberOf(form);
    const option = offered(text(form.position));
    if (!option) throw new FrappeError('ValidationError', `Unknown position: ${text(form.position) || '(none)'}`);
    mayChange(ctx, member, 'move');
    member.position = option.position;
    member.roles = option.roles.map((role) => ({ role }));
    return {
      message: { user: member.name, position: member.position, roles: [...option.roles], enabled: member.enabled ? 1 : 0 },
    };
  }, { methods: ['POST'] });

  app.method('tavrin_manufacturing.api.staff.deactivate', (ctx, form) => {
    requireManager(ctx);
    const member = memberOf(form);
    mayChange(ctx, member, 'revoke access of');
    setEnabled(member, 0);
    let closed = 0;
    for (const [sid, session] of app.sessions) {
      if (String(session.user).toLowerCase() === String(member.name).toLowerCase()) {
        app.sessions.delete(sid);
        closed += 1;
      }
    }
    return { message: { user: member.name, enabled: 0, sessions_closed: closed, status: 'disabled' } };
  }, { methods: ['POST'] });

  app.method('tavrin_manufacturing.api.staff.reactivate', (ctx, form) => {
    requireManager(ctx);
    const member = memberOf(form);
    setEnabled(member, 1);
    return { message: { user: member.name, enabled: 1, status: 'active' } };
  }, { methods: ['POST'] });
}

module.exports = { register };
