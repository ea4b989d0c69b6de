// The page's layout (web/layout.js) for windows of desktops and phones: the panel beside or under the
// canvas, the canvas at a whole scale of device pixels (a fractional one only on a dense, narrow
// screen), and the panel's room.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {layoutFor, scaleIn} from '../../web/layout.js';

test('the layout of desktop and phone windows', () => {
  // [CSS width, height, device pixel ratio] and the layout: beside or under, the scale in device
  // pixels, the frame's width, the panel's width, the height of the whole beside the canvas.
  const cases = [
    [[1280, 900, 1], 'beside', 1, 568, 360, 560],  // 2.2 under, 1.9 beside: a tie on a wide window
    [[1350, 940, 1], 'beside', 2, 1136, 194, 852],
    [[1280, 900, 2], 'beside', 3, 852, 360, 639],
    [[600, 1000, 1], 'under', 1, 568, 568, null],  // a tie on a tall window
    [[412, 823, 1.75], 'under', 1, 568 / 1.75, 568 / 1.75, null],
    [[390, 844, 3], 'under', 2, 1136 / 3, 1136 / 3, null],
    // Dense and narrow: the whole scale would be 1, so the board fills the width.
    [[390, 844, 2], 'under', 382 * 2 / 568, 382, 382, null],
    [[393, 851, 2.75], 'under', 385 * 2.75 / 568, 385, 385, null],
    // Phones of 720 device pixels across: the board fills the width, its squares 24 CSS pixels or more.
    [[375, 667, 2], 'under', 367 * 2 / 568, 367, 367, null],
    [[360, 640, 2], 'under', 352 * 2 / 568, 352, 352, null],
  ];
  for (const [window, layout, scale, frameWidth, panelWidth, mainHeight] of cases) {
    const got = layoutFor(...window);
    const what = window.join('x');
    assert.equal(got.layout, layout, what);
    assert.ok(Math.abs(got.scale - scale) < 1e-9, `${what}: scale ${got.scale}, not ${scale}`);
    assert.ok(Math.abs(got.frameWidth - frameWidth) < 1e-9, `${what}: frame ${got.frameWidth}, not ${frameWidth}`);
    assert.ok(Math.abs(got.frameHeight * 568 - got.frameWidth * 426) < 1e-6, `${what}: the picture keeps its shape`);
    assert.ok(Math.abs(got.panelWidth - panelWidth) < 1e-9, `${what}: panel ${got.panelWidth}, not ${panelWidth}`);
    assert.equal(got.mainHeight, mainHeight, what);
  }
});

test('the scale is whole except at two or more device pixels a CSS pixel, and never below 1', () => {
  const cases = [
    [[568, 426, 1], 1],
    [[1135, 851, 1], 1],
    [[1136, 852, 1], 2],
    [[100, 100, 1], 1],
    [[568, 426, 1.5], 1],        // 1.5 of room at a ratio under 2: whole
    [[300, 800, 2], 600 / 568],  // a little more room than the whole scale takes: filled too
    [[280, 800, 2], 1],          // less room than a scale of 1: the picture overflows at 1
    [[400, 800, 2], 800 / 568],
    [[568, 426, 2], 2],
    [[568, 426, 3], 3],
  ];
  for (const [room, scale] of cases) assert.equal(scaleIn(...room), scale, room.join(' '));
});
