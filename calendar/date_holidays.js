// Prints the public holidays that the npm package date-holidays gives a
// country, for compare_countries.py: one "YYYY-MM-DD" line each, for every
// year from FIRST to LAST.
// Usage: node date_holidays.js COUNTRY FIRST LAST
'use strict';
const Holidays = require('date-holidays');

const [country, first, last] = process.argv.slice(2);
const calendar = new Holidays(country);
const lines = [];
for (let year = Number(first); year <= Number(last); ++year) {
  for (const holiday of calendar.getHolidays(year) || []) {
    if (holiday.type === 'public') lines.push(holiday.date.slice(0, 10));
  }
}
process.stdout.write(lines.join('\n') + '\n');
