// The PGN as the page hands it out: the date the door writes in it, and the downloaded file's name.

const two = (n) => String(n).padStart(2, '0');

// date (a Date, in the local time zone) as PGN writes it: YYYY.MM.DD.
export function pgnDate(date) {
  return date.getFullYear() + '.' + two(date.getMonth() + 1) + '.' + two(date.getDate());
}

// The name of the PGN file downloaded on date: quirval-YYYY-MM-DD.pgn.
export function pgnFileName(date) { return 'quirval-' + pgnDate(date).replaceAll('.', '-') + '.pgn'; }
