// The game in a link's fragment (web/share_link.js): two URL-safe characters a half-move, read back to
// the same moves; a damaged or oversized fragment says why.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {fragmentOf, gameOfHash, LINK_MAX_PLIES, linkOf} from '../../web/share_link.js';

test('moves round-trip through the link, two characters a half-move', () => {
  for (const moves of ['', 'e2e4', 'a1h8h8a1', 'e2e4e7e5g1f3b8c6f1c4g8f6', 'a7a8b2b1']) {
    const link = linkOf('https://example.org/quirval/?x=1#old', moves);
    assert.ok(link.startsWith('https://example.org/quirval/?x=1#g='), link);
    const fragment = link.slice(link.indexOf('#'));
    assert.match(fragment, /^#g=[A-Za-z0-9_-]*$/);
    assert.equal(fragment.length, 3 + moves.length / 2);
    assert.deepEqual(gameOfHash(fragment), {moves});
  }
  assert.equal(fragmentOf('a1b1h8'), 'g=AB_');
  // A set-up game carries its FEN, its spaces as '_'; the door checks it.
  const fen = 'r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 3 12';
  const link = linkOf('https://example.org/#g=AB', 'g8f6f1c4', fen);
  assert.equal(link, 'https://example.org/#g=-tFa&f=r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R_b_KQkq_-_3_12');
  assert.deepEqual(gameOfHash(link.slice(link.indexOf('#'))), {moves: 'g8f6f1c4', fen});
  assert.deepEqual(gameOfHash('#g=AB&f=x&f=y'), {moves: 'a1b1', fen: 'x&f=y'});
});

test('a fragment that holds no game, or a damaged one', () => {
  assert.equal(gameOfHash(''), null);
  assert.equal(gameOfHash('#top'), null);
  assert.deepEqual(
      gameOfHash(
          '#g=AB' +
          'C'),
      {error: 'its last move is cut in half'});
  assert.deepEqual(gameOfHash('#g=ABCD.E'), {error: 'half-move 3 is not two squares'});
  assert.deepEqual(gameOfHash('#g=AB%2'), {error: 'half-move 2 is not two squares'});
  assert.deepEqual(
      gameOfHash(
          '#g=' +
          'AB'.repeat(LINK_MAX_PLIES + 1)),
      {error: 'it holds more than 4000 half-moves'});
  assert.equal(
      gameOfHash(
          '#g=' +
          'AB'.repeat(LINK_MAX_PLIES))
          .moves.length,
      4 * LINK_MAX_PLIES);
});
