'use strict';
// Document lists and documents under /api/resource/, file uploads, and the generic frappe.client
// and run_doc_method calls.

const crypto = require('crypto');
const { FrappeError } = require('../lib/frappe');
const { runList, count, parseJsonArg } = require('../lib/query');
const { SORT, READ_ROLES, stamp } = require('../fixtures/seed');

function register(app) {
  function rowsOf(ctx, doctype) {
    const rows = app.docs(doctype);
    if (!rows) {
      if (!ctx.user) throw new FrappeError('PermissionError', 'Insufficient Permission for <strong>DocType</strong>', { serverMessages: false, errorMessage: 'Insufficient Permission for <strong>DocType</strong>' });
      throw new FrappeError('DoesNotExistError', `DocType ${doctype} not found`);
    }
    const roles = READ_ROLES[doctype];
    if (!ctx.user || (roles && !app.hasRole(ctx.user, roles))) {
      const text = `Insufficient Permission for <strong>${doctype}</strong>`;
      throw new FrappeError('PermissionError', text, { serverMessages: false, errorMessage: text });
    }
    return rows;
  }

  function docOf(ctx, doctype, name) {
    const rows = rowsOf(ctx, doctype);
    const doc = rows.find((r) => String(r.name) === String(name));
    if (!doc) throw new FrappeError('DoesNotExistError', `${doctype} ${name} not found`);
    return doc;
  }

  function withType(doctype, doc) {
    return { name: doc.name, doctype, ...doc };
  }

  function touch(ctx, doc) {
    doc.modified = stamp(new Date());
    doc.modified_by = ctx.user.name;
  }

  function makeFile(ctx, form, upload) {
    const isPrivate = String(form.is_private || '0') === '1' || form.is_private === true;
    const name = crypto.randomBytes(5).toString('hex');
    const fileName = String((upload && upload.filename) || form.file_name || name).replace(/[\\/]/g, '_');
    let data = upload ? upload.data : Buffer.alloc(0);
    if (!upload && typeof form.content === 'string') {
      data = String(form.decode || '') === '1' || form.decode === true ? Buffer.from(form.content, 'base64') : Buffer.from(form.content, 'utf8');
    }
    const fileUrl = form.file_url && !upload && !form.content ? String(form.file_url)
      : `${isPrivate ? '/private' : ''}/files/${name}-${encodeURIComponent(fileName)}`;
    app.files.set(decodeURIComponent(fileUrl), { data, contentType: upload ? upload.contentType : '', isPrivate });
    const now = stamp(new Date());
    const doc = {
      name, file_name: fileName, file_url: fileUrl, is_private: isPrivate ? 1 : 0, file_size: data.length,
      content_hash: crypto.createHash('md5').update(data).digest('hex'), folder: form.folder || 'Home',
      attached_to_doctype: form.attached_to_doctype || form.doctype || null,
      attached_to_name: form.attached_to_name || form.docname || null,
      attached_to_field: form.attached_to_field || form.fieldname || null,
      owner: ctx.user.name, creation: now, modified: now, modified_by: ctx.user.name, docstatus: 0,
    };
    app.docs('File').push(doc);
    return withType('File', doc);
  }

  app.resourceList = (ctx, doctype) => {
    const method = ctx.req.method;
    if (method === 'GET') {
      const rows = rowsOf(ctx, doctype);
      return app.send(ctx.res, ctx, 200, { data: runList(rows, ctx.form, SORT[doctype]) });
    }
    if (method === 'POST') {
      if (!ctx.user) throw new FrappeError('PermissionError', `Insufficient Permission for <strong>${doctype}</strong>`);
      if (doctype === 'File') {
        const upload = ctx.files.find((f) => f.field === 'file') || ctx.files[0];
        return app.send(ctx.res, ctx, 200, { data: makeFile(ctx, ctx.form, upload) });
      }
      const rows = rowsOf(ctx, doctype);
      const input = parseJsonArg('data', ctx.form.data) || ctx.form;
      const now = stamp(new Date());
      const doc = { ...input, name: input.name || app.nextName(doctype.toUpperCase().replace(/\s+/g, '-') + '-'),
        owner: ctx.user.name, creation: now, modified: now, modified_by: ctx.user.name, docstatus: 0 };
      delete doc.doctype;
      if (rows.some((r) => String(r.name) === String(doc.name))) {
        throw new FrappeError('DuplicateEntryError', `${doctype} ${doc.name} already exists`);
      }
      rows.push(doc);
      return app.send(ctx.res, ctx, 200, { data: withType(doctype, doc) });
    }
    throw new FrappeError('PermissionError', 'Not permitted');
  };

  app.resourceDoc = (ctx, doctype, name) => {
    const doc = docOf(ctx, doctype, name);
    const method = ctx.req.method;
    if (method === 'GET') return app.send(ctx.res, ctx, 200, { data: withType(doctype, doc) });
    if (method === 'PUT') {
      const input = parseJsonArg('data', ctx.form.data) || ctx.form;
      for (const [k, v] of Object.entries(input)) {
        if (!['name', 'doctype', 'owner', 'creation'].includes(k)) doc[k] = v;
      }
      touch(ctx, doc);
      return app.send(ctx.res, ctx, 200, { data: withType(doctype, doc) });
    }
    if (method === 'DELETE') {
      const rows = app.docs(doctype);
      rows.splice(rows.indexOf(doc), 1);
      return app.send(ctx.res, ctx, 202, { data: 'ok' });
    }
    throw new FrappeError('PermissionError', 'Not permitted');
  };

  app.method('upload_file', (ctx, form) => {
    const upload = ctx.files.find((f) => f.field === 'file');
    if (!upload && !form.file_url && typeof form.content !== 'string') {
      throw new FrappeError('ValidationError', 'No file attached');
    }
    return { message: makeFile(ctx, form, upload) };
  }, { methods: ['POST'] });

  app.method('frappe.client.get_list', (ctx, form) => {
    const doctype = String(form.doctype || '');
    return { message: runList(rowsOf(ctx, doctype), form, SORT[doctype]) };
  });

  app.method('frappe.client.get_count', (ctx, form) => {
    const doctype = String(form.doctype || '');
    return { message: count(rowsOf(ctx, doctype), form) };
  });

  app.method('frappe.client.get', (ctx, form) => {
    const doctype = String(form.doctype || '');
    return { message: withType(doctype, docOf(ctx, doctype, form.name)) };
  });

  app.method('frappe.client.set_value', (ctx, form) => {
    const doctype = String(form.doctype || '');
    const doc = docOf(ctx, doctype, form.name);
    // fieldname is a field's name with its value, or an object (or its JSON text) of several fields.
    let changes = form.fieldname;
    if (typeof changes === 'string' && changes.trim().startsWith('{')) changes = parseJsonArg('fieldname', changes);
    else if (typeof changes === 'string' && changes.trim()) changes = { [changes.trim()]: form.value === undefined ? null : form.value };
    if (!changes || typeof changes !== 'object' || Array.isArray(changes)) {
      throw new FrappeError('ValidationError', 'fieldname is required');
    }
    for (const [k, v] of Object.entries(changes)) {
      if (['name', 'doctype', 'owner', 'creation'].includes(k)) {
        throw new FrappeError('ValidationError', `Cannot edit standard field ${k}`);
      }
      doc[k] = v;
    }
    touch(ctx, doc);
    return { message: withType(doctype, doc) };
  }, { methods: ['POST', 'PUT'] });

  // Document methods; only "Pending Action" has any.
  const DOC_METHODS = {
    'Pending Action': {
      approve(ctx, doc) {
        if (doc.status !== 'Pending') throw new FrappeError('ValidationError', ctx.t({ en: 'This action was already decided.', ru: 'По этому действию уже принято решение.', kk: 'Бұл әрекет бойынша шешім қабылданып қойған.' }));
        doc.status = 'Approved';
        doc.resolved_by = ctx.user.name;
        doc.resolved_at = stamp(new Date());
        return { status: 'approved' };
      },
      reject(ctx, doc, args) {
        if (doc.status !== 'Pending') throw new FrappeError('ValidationError', ctx.t({ en: 'This action was already decided.', ru: 'По этому действию уже принято решение.', kk: 'Бұл әрекет бойынша шешім қабылданып қойған.' }));
        doc.status = 'Rejected';
        doc.resolved_by = ctx.user.name;
        doc.resolved_at = stamp(new Date());
        if (args && typeof args === 'object' && args.reason) doc.rejection_reason = String(args.reason);
        return { status: 'rejected' };
      },
    },
  };

  app.method('run_doc_method', (ctx, form) => {
    const doctype = String(form.dt || '');
    const doc = docOf(ctx, doctype, form.dn === undefined ? doctype : form.dn);
    const handler = (DOC_METHODS[doctype] || {})[String(form.method || '')];
    if (!handler) throw new FrappeError('PermissionError', 'Not permitted', { title: 'Method Not Allowed' });
    const args = parseJsonArg('args', form.args);
    const result = handler(ctx, doc, args);
    touch(ctx, doc);
    const body = { docs: [withType(doctype, doc)] };
    if (result) body.message = result;
    return body;
  }, { methods: ['POST'] });
}

module.exports = { register };
