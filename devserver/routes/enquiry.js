'use strict';
// The enquiry flow of tavrin_manufacturing.api: a captured request becomes an enquiry (Opportunity)
// for a customer, gets a measurement (photos attached to the enquiry, then a marker comment), a
// proposal (Quotation) and an order (Sales Order with its items). Each write leaves what the
// client's later reads look for: the capture's `enquiry`, the "TAVRIN: замер" Info comment, the
// quotation's `opportunity`, the order item's `prevdoc_docname`.

const crypto = require('crypto');
const { FrappeError } = require('../lib/frappe');
const { parseJsonArg } = require('../lib/query');
const { stamp, day } = require('../fixtures/seed');

const MARKER = 'TAVRIN: замер';

function text(value) {
  return typeof value === 'string' ? value.trim() : (typeof value === 'number' ? String(value) : '');
}

// The last part of an uploaded file's name: a client's path ("../x.jpg", "C:\\photos\\x.jpg") never
// reaches the stored name.
function baseName(name) {
  const last = String(name || '').split(/[\\/]/).pop().trim();
  return last === '.' || last === '..' ? '' : last;
}

// Customer names compare as people type them: letter case and surrounding blanks do not count.
function nameKey(name) {
  return String(name || '').trim().toLocaleLowerCase();
}

function register(app) {
  const docsOf = (doctype) => {
    if (!app.state.docs[doctype]) app.state.docs[doctype] = [];
    return app.state.docs[doctype];
  };

  function nextNumbered(doctype, prefix) {
    const year = new Date().getFullYear();
    const pattern = new RegExp(`^${prefix}${year}-(\\d+)$`);
    let highest = 0;
    for (const row of docsOf(doctype)) {
      const m = pattern.exec(String(row.name));
      if (m) highest = Math.max(highest, Number(m[1]));
    }
    return `${prefix}${year}-${String(highest + 1).padStart(5, '0')}`;
  }

  function meta(ctx, docstatus = 0) {
    const now = stamp(new Date());
    return { owner: ctx.user.name, creation: now, modified: now, modified_by: ctx.user.name, docstatus };
  }

  function touch(ctx, doc) {
    doc.modified = stamp(new Date());
    doc.modified_by = ctx.user.name;
  }

  function required(ctx, form, field, label) {
    const value = text(form[field]);
    if (!value) {
      throw new FrappeError('MandatoryError', ctx.t({
        en: `${label.en} is required.`, ru: `Не указано: ${label.ru}.`, kk: `Көрсетілмеген: ${label.kk}.`,
      }));
    }
    return value;
  }

  function existing(doctype, name) {
    const doc = app.doc(doctype, name) || docsOf(doctype).find((r) => String(r.name) === String(name));
    if (!doc) throw new FrappeError('DoesNotExistError', `${doctype} ${name} not found`);
    return doc;
  }

  function convertAnswer(capture, opportunity, created) {
    return { message: { capture: capture.name, customer: opportunity.party_name, customer_created: created,
      enquiry: opportunity.name, task: capture.task || null } };
  }

  // --- enquiry --------------------------------------------------------------------

  app.method('tavrin_manufacturing.api.enquiry.convert', (ctx, form) => {
    const capture = existing('Capture', required(ctx, form, 'capture', { en: 'Capture', ru: 'обращение', kk: 'өтініш' }));
    if (capture.enquiry) {
      // Converted before (an answer that never arrived, a second device): the same enquiry again.
      return convertAnswer(capture, existing('Opportunity', capture.enquiry), false);
    }
    let measurer = null;
    const measurerName = text(form.assign_measurer);
    if (measurerName) {
      measurer = app.userByName(measurerName);
      if (!measurer || !measurer.enabled) {
        throw new FrappeError('ValidationError', ctx.t({ en: `Unknown measurer ${measurerName}.`,
          ru: `Замерщик ${measurerName} не найден.`, kk: `${measurerName} өлшеушісі табылмады.` }));
      }
    }

    const customers = docsOf('Customer');
    let customer;
    let created = false;
    const chosen = text(form.customer);
    if (chosen) {
      customer = existing('Customer', chosen);
    } else {
      const typed = text(form.customer_name) || text(capture.customer_hint);
      if (!typed) {
        throw new FrappeError('MandatoryError', ctx.t({ en: 'Customer name is required.',
          ru: 'Укажите имя клиента.', kk: 'Клиенттің атын көрсетіңіз.' }));
      }
      const matches = customers.filter((c) => nameKey(c.customer_name) === nameKey(typed));
      if (matches.length >= 2) {
        // Nothing is remembered: the same request meets the same answer until the user picks one.
        ctx.status = 409;
        return { message: {
          status: 'ambiguous_customer',
          message: ctx.t({ en: `Several customers are called ${typed}.`, ru: `Несколько клиентов с именем ${typed}.`,
            kk: `${typed} атты бірнеше клиент бар.` }),
          candidates: matches.map((c) => ({ name: c.name, customer_name: c.customer_name, mobile_no: c.mobile_no || null })),
        } };
      }
      if (matches.length === 1) {
        customer = matches[0];
      } else {
        let name = typed;
        for (let n = 1; customers.some((c) => c.name === name); n += 1) name = `${typed} - ${n}`;
        customer = { name, customer_name: typed, customer_type: 'Individual', customer_group: 'Individual',
          territory: 'Алматы', mobile_no: null, email_id: null, default_currency: 'KZT', ...meta(ctx) };
        customers.push(customer);
        created = true;
      }
    }

    const opportunity = {
      name: nextNumbered('Opportunity', 'CRM-OPP-'), opportunity_from: 'Customer', party_name: customer.name,
      customer_name: customer.customer_name, title: customer.customer_name, opportunity_type: 'Sales', status: 'Open',
      source: 'Capture', capture: capture.name, address_line: null, city: null, currency: 'KZT', ...meta(ctx),
    };
    docsOf('Opportunity').push(opportunity);
    if (measurer) {
      const task = {
        name: Math.max(0, ...docsOf('CRM Task').map((t) => Number(t.name) || 0)) + 1, title: `Замер: ${customer.customer_name}`, status: 'Todo',
        priority: 'Medium', assigned_to: measurer.name, due_date: day(new Date(Date.now() + 2 * 86400000)),
        reference_doctype: 'Opportunity', reference_docname: opportunity.name,
        description: `Замер по обращению ${capture.name}`, ...meta(ctx),
      };
      docsOf('CRM Task').push(task);
      capture.task = String(task.name);  // a link field holds the name as text
    }
    capture.enquiry = opportunity.name;
    capture.status = 'Converted';
    touch(ctx, capture);
    return convertAnswer(capture, opportunity, created);
  }, { methods: ['POST'] });

  // --- measurement ----------------------------------------------------------------

  app.method('tavrin_manufacturing.api.measurement.attach_photo', (ctx, form) => {
    const enquiry = existing('Opportunity', required(ctx, form, 'enquiry', { en: 'Enquiry', ru: 'заявка', kk: 'өтінім' }));
    const upload = ctx.files.find((f) => f.field === 'file');
    if (!upload) throw new FrappeError('ValidationError', 'No file attached');
    const fileName = baseName(upload.filename);
    if (!fileName) throw new FrappeError('ValidationError', 'File name is required');
    const id = crypto.randomBytes(5).toString('hex');
    const fileUrl = `/private/files/${id}-${encodeURIComponent(fileName)}`;
    app.files.set(`/private/files/${id}-${fileName}`, { data: upload.data, contentType: upload.contentType, isPrivate: true });
    docsOf('File').push({
      name: id, file_name: fileName, file_url: fileUrl, is_private: 1, file_size: upload.data.length,
      content_hash: crypto.createHash('md5').update(upload.data).digest('hex'), folder: 'Home/Attachments',
      attached_to_doctype: 'Opportunity', attached_to_name: enquiry.name, attached_to_field: null, ...meta(ctx),
    });
    return { message: { file_name: fileName, file_url: fileUrl, enquiry: enquiry.name } };
  }, { methods: ['POST'] });

  app.method('tavrin_manufacturing.api.measurement.record', (ctx, form) => {
    const enquiry = existing('Opportunity', required(ctx, form, 'enquiry', { en: 'Enquiry', ru: 'заявка', kk: 'өтінім' }));
    const dimensions = text(form.dimensions);
    const notes = text(form.notes);
    const addressLine = text(form.address_line);
    const city = text(form.city);
    const photos = docsOf('File').filter((f) => f.attached_to_doctype === 'Opportunity' && f.attached_to_name === enquiry.name);
    if (!dimensions && !notes && photos.length === 0) {
      throw new FrappeError('ValidationError', ctx.t({ en: 'Give the dimensions, notes or photos of the measurement.',
        ru: 'Укажите размеры, примечания или фото замера.', kk: 'Өлшемдерді, ескертпелерді немесе фотосуреттерді көрсетіңіз.' }));
    }
    const address = [addressLine, city].filter((s) => s).join(', ') || null;
    const lines = [MARKER];
    if (dimensions) lines.push(`Размеры: ${dimensions}`);
    if (notes) lines.push(`Примечания: ${notes}`);
    if (address) lines.push(`Адрес: ${address}`);
    if (photos.length) lines.push(`Фото: ${photos.length}`);
    docsOf('Comment').push({
      name: crypto.randomBytes(5).toString('hex'), comment_type: 'Info', reference_doctype: 'Opportunity',
      reference_name: enquiry.name, content: lines.join('\n'), comment_email: ctx.user.name, ...meta(ctx),
    });
    if (addressLine) enquiry.address_line = addressLine;
    if (city) enquiry.city = city;
    touch(ctx, enquiry);
    let taskClosed = null;
    const task = docsOf('CRM Task').find((t) => t.reference_doctype === 'Opportunity'
      && t.reference_docname === enquiry.name && t.status !== 'Done' && t.status !== 'Canceled');
    if (task) {
      task.status = 'Done';
      touch(ctx, task);
      taskClosed = String(task.name);
    }
    return { message: { enquiry: enquiry.name, address, task_closed: taskClosed, measured_on: stamp(new Date()) } };
  }, { methods: ['POST'] });

  // --- proposal and order -----------------------------------------------------------

  app.method('tavrin_manufacturing.api.proposal.draft', (ctx, form) => {
    const enquiry = existing('Opportunity', required(ctx, form, 'enquiry', { en: 'Enquiry', ru: 'заявка', kk: 'өтінім' }));
    const items = parseJsonArg('items', form.items);
    if (!Array.isArray(items) || items.length === 0 || !items.every((i) => i && typeof i === 'object' && text(i.item_code))) {
      throw new FrappeError('ValidationError', ctx.t({ en: 'Add at least one item with a name.',
        ru: 'Добавьте хотя бы одну позицию с наименованием.', kk: 'Атауы бар кемінде бір позиция қосыңыз.' }));
    }
    const lines = items.map((i, n) => {
      const qty = Number(i.qty);
      const rate = Number(i.rate === undefined ? 0 : i.rate);
      if (!Number.isFinite(qty) || qty <= 0) {
        throw new FrappeError('ValidationError', ctx.t({ en: `Row ${n + 1}: quantity must be greater than zero.`,
          ru: `Строка ${n + 1}: количество должно быть больше нуля.`, kk: `${n + 1}-жол: саны нөлден көп болуы керек.` }));
      }
      if (!Number.isFinite(rate) || rate < 0) {
        throw new FrappeError('ValidationError', ctx.t({ en: `Row ${n + 1}: the price cannot be negative.`,
          ru: `Строка ${n + 1}: цена не может быть отрицательной.`, kk: `${n + 1}-жол: баға теріс бола алмайды.` }));
      }
      const code = text(i.item_code);
      const item = app.doc('Item', code);
      return { item_code: code, item_name: item ? item.item_name : code, description: text(i.description) || null,
        qty, rate, amount: Math.round(qty * rate * 100) / 100, uom: item ? item.stock_uom : 'шт', idx: n + 1 };
    });
    const validDays = Number.isInteger(Number(form.valid_days)) && Number(form.valid_days) > 0 ? Number(form.valid_days) : 14;
    const total = lines.reduce((s, l) => s + l.amount, 0);
    const today = new Date();
    const quotation = {
      name: nextNumbered('Quotation', 'SAL-QTN-'), quotation_to: 'Customer', party_name: enquiry.party_name,
      customer_name: enquiry.customer_name, opportunity: enquiry.name, status: 'Draft', transaction_date: day(today),
      valid_till: day(new Date(today.getTime() + validDays * 86400000)), currency: 'KZT', items: lines,
      net_total: total, grand_total: total, ...meta(ctx),
    };
    docsOf('Quotation').push(quotation);
    enquiry.status = 'Quotation';
    touch(ctx, enquiry);
    return { message: { quotation: quotation.name, status: 'drafted', customer: quotation.party_name,
      valid_till: quotation.valid_till } };
  }, { methods: ['POST'] });

  app.method('tavrin_manufacturing.api.acceptance.accept', (ctx, form) => {
    const quotation = existing('Quotation', required(ctx, form, 'quotation', { en: 'Quotation', ru: 'КП', kk: 'КП' }));
    const deliverOn = required(ctx, form, 'deliver_on', { en: 'Delivery date', ru: 'срок сдачи', kk: 'тапсыру мерзімі' });
    const date = /^(\d{4})-(\d{2})-(\d{2})$/.exec(deliverOn);
    const parsed = date && new Date(Number(date[1]), Number(date[2]) - 1, Number(date[3]));
    if (!parsed || day(parsed) !== deliverOn) {
      throw new FrappeError('ValidationError', ctx.t({ en: `${deliverOn} is not a date.`,
        ru: `${deliverOn} — не дата.`, kk: `${deliverOn} күн емес.` }));
    }
    if (deliverOn < day(new Date())) {
      throw new FrappeError('ValidationError', ctx.t({ en: 'The delivery date cannot be in the past.',
        ru: 'Срок сдачи не может быть в прошлом.', kk: 'Тапсыру мерзімі өткен күн бола алмайды.' }));
    }
    const answer = (order) => ({ message: { sales_order: order.name, quotation: quotation.name, status: 'accepted',
      total: order.grand_total, deliver_on: order.delivery_date } });
    const made = docsOf('Sales Order Item').find((i) => i.prevdoc_docname === quotation.name && i.parenttype === 'Sales Order');
    if (made) return answer(existing('Sales Order', made.parent));

    const name = app.nextName('SO-');
    const lines = (quotation.items || []).map((l) => ({
      item_code: l.item_code, item_name: l.item_name, qty: l.qty, uom: l.uom, rate: l.rate, amount: l.amount,
      delivered_qty: 0, delivery_date: deliverOn, prevdoc_docname: quotation.name,
    }));
    const order = {
      name, customer: quotation.party_name, customer_name: quotation.customer_name, transaction_date: day(new Date()),
      delivery_date: deliverOn, status: 'To Deliver and Bill', production_status: 'Not Started', currency: 'KZT',
      grand_total: quotation.grand_total, per_delivered: 0, per_billed: 0, items: lines, blocking_materials: [],
      work_order: null, needs_transfer: 0, delivery_hold: null, quotation: quotation.name, ...meta(ctx, 1),
    };
    docsOf('Sales Order').push(order);
    lines.forEach((l, i) => docsOf('Sales Order Item').push({
      name: crypto.randomBytes(5).toString('hex'), parent: name, parenttype: 'Sales Order', parentfield: 'items',
      idx: i + 1, ...l, ...meta(ctx, 1),
    }));
    quotation.status = 'Ordered';
    quotation.docstatus = 1;
    touch(ctx, quotation);
    const enquiry = quotation.opportunity && app.doc('Opportunity', quotation.opportunity);
    if (enquiry) {
      enquiry.status = 'Converted';
      touch(ctx, enquiry);
    }
    return answer(order);
  }, { methods: ['POST'] });
}

module.exports = { register };
