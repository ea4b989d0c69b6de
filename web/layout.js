// Where the canvas and the panel go: the canvas at a whole number of device pixels per game pixel,
// the panel beside it or under it, and the sizes set on the page before its first paint.

export const PICTURE_WIDTH = 568;
export const PICTURE_HEIGHT = 426;
// The room the page keeps around the canvas, in CSS pixels: the margin of the page, the gap between
// canvas and panel, the narrowest panel beside the canvas, the widest and tallest panel, the title and
// the least of the panel that must show under it. quirval.css lays them out with the same figures.
const MARGIN = 4;
const GAP = 12;
const PANEL_WIDTH = 180;
const PANEL_WIDEST = 360;
const PANEL_TALLEST = 560;
const TITLE = 28;
const PANEL_UNDER = 190;

// The largest whole scale, in device pixels, at which the picture fits in width by height CSS
// pixels. The canvas keeps its size in CSS pixels and is scaled by a transform: a layout size such
// as 378.67 CSS pixels (two device pixels a pixel at a ratio of 3) would be rounded and blur the
// picture. On a dense, narrow screen (a phone held upright, 720 or 1080 device pixels wide) the whole
// scale can be 1, a board three centimetres wide whose squares are 20 CSS pixels or less, under the
// 24 a finger needs; there the picture fills the space at a fractional scale instead, still without
// smoothing: at two or more device pixels a CSS pixel, a row one device pixel thinner than its
// neighbours cannot be seen, a finger-sized square can.
export function scaleIn(width, height, ratio) {
  const room = Math.min((width * ratio) / PICTURE_WIDTH, (height * ratio) / PICTURE_HEIGHT);
  const scale = Math.max(1, Math.floor(room));
  return ratio >= 2 && scale === 1 && room > 1 ? room : scale;
}

// The layout of a window width by height CSS pixels at ratio device pixels a CSS pixel: the panel
// beside the canvas or under it, whichever leaves the canvas the larger scale (beside on a wide screen
// when both do as well); the canvas's frame in CSS pixels; the panel's width and, beside the canvas,
// the height of the whole (null under it).
export function layoutFor(width, height, ratio) {
  const beside = scaleIn(width - 2 * MARGIN - GAP - PANEL_WIDTH, height - 2 * MARGIN, ratio);
  const under = scaleIn(width - 2 * MARGIN, height - 2 * MARGIN - TITLE - GAP - PANEL_UNDER, ratio);
  const layout = beside > under || (beside === under && width > height) ? 'beside' : 'under';
  const scale = layout === 'beside' ? beside : under;
  const frameWidth = (PICTURE_WIDTH * scale) / ratio;
  const frameHeight = (PICTURE_HEIGHT * scale) / ratio;
  if (layout === 'beside') {
    const room = width - 2 * MARGIN - GAP - frameWidth;
    const panelWidth = Math.min(PANEL_WIDEST, Math.floor(room));
    const mainHeight = Math.max(frameHeight, Math.min(height - 2 * MARGIN, PANEL_TALLEST));
    return {layout, scale, ratio, frameWidth, frameHeight, panelWidth, mainHeight};
  }
  const panelWidth = Math.max(frameWidth, Math.min(width - 2 * MARGIN, PANEL_WIDTH));
  return {layout, scale, ratio, frameWidth, frameHeight, panelWidth, mainHeight: null};
}

// Sets the sizes of layout on the page: the frame, the canvas's transform, the panel's width and the
// whole's height, and body[data-layout] and body[data-scale], which show the page (quirval.css).
export function applyLayout(sizes, {body, main, frame, canvas}) {
  frame.style.width = sizes.frameWidth + 'px';
  frame.style.height = sizes.frameHeight + 'px';
  canvas.style.transform = 'scale(' + sizes.scale / sizes.ratio + ')';
  frame.style.setProperty('--scale', String(sizes.scale / sizes.ratio));
  main.style.setProperty('--panel-width', sizes.panelWidth + 'px');
  if (sizes.mainHeight === null) {
    main.style.removeProperty('--main-height');
  } else {
    main.style.setProperty('--main-height', sizes.mainHeight + 'px');
  }
  body.dataset.layout = sizes.layout;
  body.dataset.scale = String(sizes.scale);
}

// Keeps the page laid out for its window: now, on every resize, and on every change of
// devicePixelRatio (zoom, another screen), which a resize does not always follow.
export function keepLaidOut(elements) {
  const fit = () => applyLayout(
      layoutFor(document.documentElement.clientWidth, window.innerHeight, window.devicePixelRatio || 1), elements);
  const watchRatio = () => {
    const query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    query.addEventListener('change', () => {
      fit();
      watchRatio();
    }, {once: true});
  };
  fit();
  watchRatio();
  window.addEventListener('resize', fit);
}
