'use strict';
function register() {}
module.exports = { register };
