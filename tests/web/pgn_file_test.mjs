// The PGN as the page hands it out (web/pgn_file.js): the date the door writes in it and the
// downloaded file's name, both of the local calendar day.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {pgnDate, pgnFileName} from '../../web/pgn_file.js';

test('the PGN\'s date and its file\'s name, in the local calendar', () => {
  const cases = [
    [new Date(2025, 0, 5, 23, 59), '2025.01.05', 'quirval-2025-01-05.pgn'],
    [new Date(1999, 11, 31, 0, 0), '1999.12.31', 'quirval-1999-12-31.pgn']
  ];
  for (const [date, pgn, file] of cases) {
    assert.equal(pgnDate(date), pgn);
    assert.equal(pgnFileName(date), file);
  }
});
