'use strict';
// Document lists the way frappe.get_list reads its arguments: fields, filters, order_by and paging.
// Text comparisons ignore case, as the database's default collation does.

const { FrappeError, cint } = require('./frappe');

const OPERATORS = new Set(['=', '!=', '<', '>', '<=', '>=', 'like', 'not like', 'in', 'not in', 'is', 'between']);

function parseJsonArg(name, value) { // eslint-disable-line no-unused-vars
  if (value === undefined || value === null || value === '') return undefined;
  if (typeof value !== 'string') return value;
  try {
    return JSON.parse(value);
  } catch (e) {
    throw new FrappeError('JSONDecodeError', 'Expecting value: line 1 column 1 (char 0)', { serverMessages: false });
  }
}

// Filters: a list of [field, op, value] or [doctype, field, op, value], or an object
// {field: value} / {field: [op, value]}.
function normaliseFilters(raw) {
  if (raw === undefined || raw === null) return [];
  const out = [];
  if (Array.isArray(raw)) {
    for (const f of raw) {
      if (!Array.isArray(f)) throw new FrappeError('ValidationError', 'Filter must be a list of [field, operator, value]');
      if (f.length === 2) out.push([f[0], '=', f[1]]);
      else if (f.length === 3) out.push([f[0], f[1], f[2]]);
      else if (f.length >= 4) out.push([f[1], f[2], f[3]]);
      else throw new FrappeError('ValidationError', 'Filter must be a list of [field, operator, value]');
    }
  } else if (typeof raw === 'object') {
    for (const [field, v] of Object.entries(raw)) {
      if (Array.isArray(v) && v.length >= 1 && typeof v[0] === 'string' && OPERATORS.has(v[0].toLowerCase())) {
        out.push([field, v[0], v.length > 1 ? v[1] : null]);
      } else out.push([field, '=', v]);
    }
  } else {
    throw new FrappeError('ValidationError', 'Filters must be a list or an object');
  }
  return out.map(([field, op, value]) => {
    const operator = String(op).toLowerCase().trim();
    if (!OPERATORS.has(operator)) {
      throw new FrappeError('ValidationError', `Operator must be one of ${[...OPERATORS].join(', ')}`);
    }
    return [String(field), operator, value];
  });
}

function isNumeric(v) {
  return typeof v === 'number' || (typeof v === 'string' && v.trim() !== '' && Number.isFinite(Number(v)));
}

function compare(a, b) {
  if (a === null || a === undefined) a = '';
  if (b === null || b === undefined) b = '';
  if (isNumeric(a) && isNumeric(b)) return Number(a) - Number(b);
  const x = String(a).toLocaleLowerCase();
  const y = String(b).toLocaleLowerCase();
  return x < y ? -1 : x > y ? 1 : 0;
}

function likeRegex(pattern) {
  const escaped = String(pattern).replace(/[.*+?^${}()|[\]\\]/g, '\\$&').replace(/%/g, '.*').replace(/_/g, '.');
  return new RegExp('^' + escaped + '$', 'is');
}

function listOf(value) {
  if (Array.isArray(value)) return value;
  if (value === null || value === undefined) return [];
  return String(value).split(',').map((s) => s.trim()).filter((s) => s !== '');
}

function matches(row, [field, op, value]) {
  const actual = row[field];
  switch (op) {
    case '=': return compare(actual, value) === 0;
    case '!=': return compare(actual, value) !== 0;
    case '<': return compare(actual, value) < 0;
    case '>': return compare(actual, value) > 0;
    case '<=': return compare(actual, value) <= 0;
    case '>=': return compare(actual, value) >= 0;
    case 'like': return likeRegex(value).test(String(actual ?? ''));
    case 'not like': return !likeRegex(value).test(String(actual ?? ''));
    case 'in': return listOf(value).some((v) => compare(actual, v) === 0);
    case 'not in': return !listOf(value).some((v) => compare(actual, v) === 0);
    case 'is': {
      const set = actual !== null && actual !== undefined && actual !== '';
      return String(value).toLowerCase() === 'set' ? set : !set;
    }
    case 'between': {
      const [lo, hi] = listOf(value);
      return compare(actual, lo) >= 0 && compare(actual, hi) <= 0;
    }
    default: return false;
  }
}

function cleanField(expr) {
  // `tabCRM Lead`.`status` -> status
  const parts = String(expr).trim().replace(/`/g, '').split('.');
  return parts[parts.length - 1].trim();
}

function parseOrderBy(orderBy) {
  if (!orderBy) return [];
  return String(orderBy).split(',').map((piece) => {
    const words = piece.trim().split(/\s+/);
    const dir = (words.length > 1 ? words[words.length - 1] : 'asc').toLowerCase();
    const field = cleanField(words.length > 1 && (dir === 'asc' || dir === 'desc') ? words.slice(0, -1).join(' ') : piece);
    return { field, desc: dir === 'desc' };
  }).filter((o) => o.field);
}

function parseFields(raw) {
  if (raw === undefined) return ['name'];
  const list = Array.isArray(raw) ? raw : String(raw).split(',');
  if (list.length === 0) return ['name'];
  return list.map((f) => String(f).trim()).filter((f) => f);
}

function project(row, fields) {
  const out = fields.includes('*') ? { ...row } : {};
  for (const f of fields) {
    if (f === '*') continue;
    const m = /^(.*?)\s+as\s+(\w+)$/i.exec(f);
    const source = cleanField(m ? m[1] : f);
    const key = m ? m[2] : source;
    out[key] = row[source] === undefined ? null : row[source];
  }
  return out;
}

// args: the request's form values (fields, filters, order_by, limit_start, limit_page_length, limit).
function runList(rows, args, defaultOrder) {
  const fields = parseFields(parseJsonArg('fields', args.fields));
  const filters = normaliseFilters(parseJsonArg('filters', args.filters));
  const orFilters = normaliseFilters(parseJsonArg('or_filters', args.or_filters));
  let result = rows.filter((r) => filters.every((f) => matches(r, f)));
  if (orFilters.length) result = result.filter((r) => orFilters.some((f) => matches(r, f)));
  const order = parseOrderBy(args.order_by || defaultOrder || 'modified desc');
  result = [...result].sort((a, b) => {
    for (const o of order) {
      const c = compare(a[o.field], b[o.field]);
      if (c !== 0) return o.desc ? -c : c;
    }
    return 0;
  });
  const start = Math.max(0, cint(args.limit_start));
  const lengthArg = args.limit_page_length !== undefined ? args.limit_page_length : args.limit;
  const length = lengthArg === undefined ? 20 : cint(lengthArg);
  result = length > 0 ? result.slice(start, start + length) : result.slice(start);
  return result.map((r) => project(r, fields));
}

function count(rows, args) {
  const filters = normaliseFilters(parseJsonArg('filters', args.filters));
  return rows.filter((r) => filters.every((f) => matches(r, f))).length;
}

module.exports = { runList, count, parseJsonArg, normaliseFilters, matches };
