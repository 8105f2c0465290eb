'use strict';
// A small reader of multipart/form-data bodies: enough for file uploads of the client.

function boundaryOf(contentType) {
  const m = /boundary=(?:"([^"]+)"|([^;]+))/i.exec(contentType || '');
  return m ? (m[1] || m[2]).trim() : null;
}

// Returns {fields: {name: text}, files: [{field, filename, contentType, data: Buffer}]}.
function parseMultipart(buffer, contentType) {
  const boundary = boundaryOf(contentType);
  const out = { fields: {}, files: [] };
  if (!boundary) return out;
  const delimiter = Buffer.from('--' + boundary);
  let pos = buffer.indexOf(delimiter);
  while (pos >= 0) {
    pos += delimiter.length;
    if (buffer.slice(pos, pos + 2).toString() === '--') break;
    if (buffer.slice(pos, pos + 2).toString() === '\r\n') pos += 2;
    const headerEnd = buffer.indexOf('\r\n\r\n', pos);
    if (headerEnd < 0) break;
    const headers = buffer.slice(pos, headerEnd).toString('utf8');
    const next = buffer.indexOf(delimiter, headerEnd + 4);
    if (next < 0) break;
    let data = buffer.slice(headerEnd + 4, next);
    if (data.slice(-2).toString() === '\r\n') data = data.slice(0, -2);
    const disposition = /content-disposition:([^\r\n]*)/i.exec(headers);
    const name = disposition && /\bname="([^"]*)"/i.exec(disposition[1]);
    const filename = disposition && /\bfilename="([^"]*)"/i.exec(disposition[1]);
    const type = /content-type:\s*([^\r\n]*)/i.exec(headers);
    if (name) {
      if (filename) out.files.push({ field: name[1], filename: filename[1], contentType: type ? type[1] : '', data });
      else out.fields[name[1]] = data.toString('utf8');
    }
    pos = next;
  }
  return out;
}

module.exports = { parseMultipart };
