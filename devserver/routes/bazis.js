'use strict';
// The Bazis import of the company's module: `inspect` reads an uploaded export and answers what it
// holds, `import_specification` makes (or updates) each product's item and bill of materials, tied
// to a sales order when the form names one. The exports are a small form of our own, as XML or as
// text (tests/fixtures/bazis holds one of each); a refusal names the line it stopped at. Other bodies
// for the client's tests go through /__test/script.
//
// XML: <Project><Product name article order qty price><Part block name code kind length width
// thickness qty><Edge>..</Edge></Part><Material sync_id name code owner kind unit qty price/>
// <Operation sync_id name qty price minutes/></Product></Project>
// Text: one record a line, fields split by ";": PRODUCT;name;article;order;qty;price,
// PART;block;name;code;kind;length;width;thickness;qty;edge|edge, MATERIAL;sync_id;name;code;owner;
// kind;unit;qty;price, OPERATION;sync_id;name;qty;price;minutes. Blank lines and "#" lines are skipped.

const { FrappeError } = require('../lib/frappe');

const PREFIX = 'tavrin_manufacturing.api.bazis.';
// Operations a workstation is assigned to; any other goes to the catalogue only.
const ROUTED = new Set(['Раскрой', 'Кромкование', 'Присадка', 'Сборка', 'Упаковка']);

function refuse(line, text) {
  throw new FrappeError('ValidationError', `Строка ${line}: ${text}`);
}

// Decimal commas as a Russian desktop writes them; blank fields stay absent.
function decimal(text) {
  if (text === undefined || text === null) return undefined;
  const t = String(text).trim();
  if (!t) return undefined;
  const n = Number(t.replace(',', '.'));
  return Number.isFinite(n) ? n : t;
}

function blankless(record) {
  const out = {};
  for (const [k, v] of Object.entries(record)) if (v !== undefined && v !== '') out[k] = v;
  return out;
}

function decodeEntities(text) {
  return text.replace(/&(lt|gt|amp|quot|apos|#\d+|#x[0-9a-f]+);/gi, (m, e) => {
    const named = { lt: '<', gt: '>', amp: '&', quot: '"', apos: "'" }[e.toLowerCase()];
    if (named) return named;
    return String.fromCodePoint(e[1].toLowerCase() === 'x' ? parseInt(e.slice(2), 16) : parseInt(e.slice(1), 10));
  });
}

function attributes(text) {
  const out = {};
  const re = /([\w:-]+)\s*=\s*("([^"]*)"|'([^']*)')/g;
  let m;
  while ((m = re.exec(text))) out[m[1]] = decodeEntities(m[3] !== undefined ? m[3] : m[4]);
  return out;
}

function product(a) {
  return { ...blankless({ name: (a.name || '').trim(), article: a.article, order: a.order, qty: decimal(a.qty), price: decimal(a.price) }),
    parts: [], materials: [], operations: [] };
}
function part(a) {
  return { ...blankless({ block: a.block, name: (a.name || '').trim(), code: a.code, kind: a.kind, length: decimal(a.length),
    width: decimal(a.width), thickness: decimal(a.thickness), qty: decimal(a.qty) }), edges: a.edges || [] };
}
function material(a) {
  return blankless({ sync_id: a.sync_id, name: (a.name || '').trim(), code: a.code, owner: a.owner, kind: a.kind,
    unit: a.unit, qty: decimal(a.qty), price: decimal(a.price) });
}
function operation(a) {
  return blankless({ sync_id: a.sync_id, name: (a.name || '').trim(), qty: decimal(a.qty), price: decimal(a.price),
    minutes: decimal(a.minutes) });
}

// The element tags of the XML form, with the line each starts on.
function readXml(text) {
  const products = [];
  let current = null;
  let currentPart = null;
  const re = /<(\/?)([\w:-]+)([^>]*?)(\/?)>|<\?[\s\S]*?\?>|<!--[\s\S]*?-->/g;
  let m;
  let lastIndex = 0;
  let line = 1;
  let edgeStart = -1;
  while ((m = re.exec(text))) {
    line += (text.slice(lastIndex, m.index).match(/\n/g) || []).length;
    lastIndex = m.index;
    if (!m[2]) continue;
    const [, closing, tag, attrs, selfClosing] = m;
    if (closing) {
      if (tag === 'Edge' && currentPart && edgeStart >= 0) {
        const edge = decodeEntities(text.slice(edgeStart, m.index)).trim();
        if (edge) currentPart.edges.push(edge);
        edgeStart = -1;
      }
      if (tag === 'Part') currentPart = null;
      if (tag === 'Product') current = null;
      continue;
    }
    const a = attributes(attrs);
    switch (tag) {
      case 'Project': break;
      case 'Product':
        if (!(a.name || '').trim()) refuse(line, 'у изделия нет названия.');
        current = product(a);
        products.push(current);
        break;
      case 'Part':
        if (!current) refuse(line, 'деталь вне изделия.');
        currentPart = part(a);
        current.parts.push(currentPart);
        if (selfClosing) currentPart = null;
        break;
      case 'Edge':
        if (!currentPart) refuse(line, 'кромка вне детали.');
        edgeStart = selfClosing ? -1 : re.lastIndex;
        break;
      case 'Material':
        if (!current) refuse(line, 'материал вне изделия.');
        current.materials.push(material(a));
        break;
      case 'Operation':
        if (!current) refuse(line, 'операция вне изделия.');
        current.operations.push(operation(a));
        break;
      default:
        refuse(line, `неизвестный элемент <${tag}>.`);
    }
  }
  return products;
}

function readText(text) {
  const products = [];
  let current = null;
  text.split(/\r?\n/).forEach((raw, index) => {
    const line = index + 1;
    if (!raw.trim() || raw.trim().startsWith('#')) return;
    const f = raw.split(';');
    const kind = f[0].trim().toUpperCase();
    if (kind === 'PRODUCT') {
      if (!(f[1] || '').trim()) refuse(line, 'у изделия нет названия.');
      current = product({ name: f[1], article: f[2], order: f[3], qty: f[4], price: f[5] });
      products.push(current);
      return;
    }
    if (!['PART', 'MATERIAL', 'OPERATION'].includes(kind)) refuse(line, `неизвестная запись «${f[0].trim()}».`);
    if (!current) refuse(line, 'запись вне изделия.');
    if (kind === 'PART') {
      current.parts.push(part({ block: f[1], name: f[2], code: f[3], kind: f[4], length: f[5], width: f[6], thickness: f[7],
        qty: f[8], edges: (f[9] || '').split('|').map((e) => e.trim()).filter(Boolean) }));
    } else if (kind === 'MATERIAL') {
      current.materials.push(material({ sync_id: f[1], name: f[2], code: f[3], owner: f[4], kind: f[5], unit: f[6], qty: f[7], price: f[8] }));
    } else {
      current.operations.push(operation({ sync_id: f[1], name: f[2], qty: f[3], price: f[4], minutes: f[5] }));
    }
  });
  return products;
}

function register(app) {
  function exportOf(ctx) {
    const upload = ctx.files.find((f) => f.field === 'file');
    if (!upload) throw new FrappeError('ValidationError', 'No file attached');
    const name = upload.filename.toLowerCase();
    if (!name.endsWith('.xml') && !name.endsWith('.txt')) {
      throw new FrappeError('ValidationError', 'Поддерживаются только выгрузки БАЗИС в форматах XML и TXT.');
    }
    if (!upload.data.length) throw new FrappeError('ValidationError', 'Пустой файл.');
    const text = upload.data.toString('utf8').replace(/^\uFEFF/, '');
    const products = name.endsWith('.xml') ? readXml(text) : readText(text);
    if (!products.length) throw new FrappeError('ValidationError', 'В выгрузке нет изделий.');
    return products;
  }

  function totals(products) {
    const names = (key) => new Set(products.flatMap((p) => p[key].map((x) => x.sync_id || x.name))).size;
    return { products: products.length, parts: products.reduce((n, p) => n + p.parts.length, 0),
      materials: names('materials'), operations: names('operations') };
  }

  app.method(`${PREFIX}inspect`, (ctx) => {
    const products = exportOf(ctx);
    return { message: { products, totals: totals(products) } };
  }, { methods: ['POST'] });

  app.method(`${PREFIX}import_specification`, (ctx, form) => {
    const products = exportOf(ctx);
    const salesOrder = typeof form.sales_order === 'string' ? form.sales_order.trim() : '';
    if (salesOrder && !(app.docs('Sales Order') || []).some((o) => o.name === salesOrder)) {
      throw new FrappeError('DoesNotExistError', `Sales Order ${salesOrder} not found`);
    }
    if (!app.state.bazisBoms) app.state.bazisBoms = {};
    const made = products.map((p) => {
      const item = p.article || p.name;
      const existing = app.state.bazisBoms[item];
      const bom = existing || `BOM-${item}-001`;
      app.state.bazisBoms[item] = bom;
      return blankless({
        product: p.name, item, bom, bom_status: existing ? 'updated' : 'created',
        materials: p.materials.filter((m) => typeof m.qty === 'number').map((m) => m.name),
        materials_without_quantity: p.materials.filter((m) => typeof m.qty !== 'number').map((m) => m.name),
        operations: p.operations.filter((o) => ROUTED.has(o.name)).map((o) => o.name),
        operations_awaiting_workstation: p.operations.filter((o) => !ROUTED.has(o.name)).map((o) => o.name),
        sales_order: salesOrder || undefined,
      });
    });
    return { message: { company: 'TAVRIN', totals: totals(products), products: made } };
  }, { methods: ['POST'] });
}

module.exports = { register, readXml, readText };
