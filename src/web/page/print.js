// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The worksheet on paper: the browser's own print gives the lesson's
// handout, not the page. As the print begins the program lays the sheet out
// (engine.worksheet, the same layout the desktop and the recorder print) and
// the page builds it once, in points on A4 pages: the pictures as canvases
// of the program's own pixels, each picture pixel a whole block of device
// pixels at the sheet's print resolution, never smoothed, and over them the texts (real text, in the
// sheet's font, size and weight, each line on its baseline) and the boxes.
// The print style sheet (page.html) shows it alone; once the print is done
// it is taken away again. Nothing of it is built or shown on the screen.

const SVG = 'http://www.w3.org/2000/svg';

// The picture with each pixel a `factor` x `factor` block: the canvas holds
// the sheet's device pixels at its print resolution, so the PDF the browser
// writes carries them as they are, and no viewer or printer that smooths
// an enlarged image can blur them.
function enlarged(image, factor) {
  const width = image.width * factor;
  const blocks = new ImageData(width, image.height * factor);
  const from = new Uint32Array(image.data.buffer), to = new Uint32Array(blocks.data.buffer);
  for (let y = 0; y < image.height; ++y) {
    const row = y * factor * width;
    for (let x = 0; x < image.width; ++x)
      to.fill(from[y * image.width + x], row + x * factor, row + (x + 1) * factor);
    for (let copy = 1; copy < factor; ++copy)
      to.copyWithin(row + copy * width, row, row + width);
  }
  return blocks;
}

function buildWorksheet() {
  if (state.worksheet || !engine.handle)
    return;
  const sheet = engine.worksheet(true);
  const root = document.createElement('div');
  root.id = 'worksheet';
  root.lang = engine.language();
  const family = '"' + sheet.font + '", Arial, Helvetica, sans-serif';
  for (const page of sheet.pages) {
    const paper = document.createElement('div');
    paper.className = 'sheet-page';
    for (const item of page.pictures) {
      const image = engine.worksheetPicture(item.index);
      if (!image)
        continue;
      const canvas = document.createElement('canvas');
      canvas.width = image.width * item.factor;
      canvas.height = image.height * item.factor;
      canvas.getContext('2d').putImageData(enlarged(image, item.factor), 0, 0);
      canvas.style.left = item.x + 'pt';
      canvas.style.top = item.y + 'pt';
      canvas.style.width = item.width + 'pt';
      canvas.style.height = item.height + 'pt';
      paper.appendChild(canvas);
    }
    // The texts and boxes in one drawing whose unit is the point.
    const drawing = document.createElementNS(SVG, 'svg');
    drawing.setAttribute('viewBox', '0 0 ' + sheet.width + ' ' + sheet.height);
    drawing.setAttribute('font-family', family);
    for (const box of page.boxes) {
      const rect = document.createElementNS(SVG, 'rect');
      for (const name of ['x', 'y', 'width', 'height'])
        rect.setAttribute(name, box[name]);
      if (box.filled) {
        rect.setAttribute('fill', '#000000');
      } else {
        rect.setAttribute('fill', 'none');
        rect.setAttribute('stroke', '#000000');
        rect.setAttribute('stroke-width', '0.6');
      }
      drawing.appendChild(rect);
    }
    for (const run of page.texts) {
      const text = document.createElementNS(SVG, 'text');
      text.setAttribute('x', run.x);
      text.setAttribute('y', run.baseline);
      text.setAttribute('font-size', run.size);
      if (run.bold)
        text.setAttribute('font-weight', 'bold');
      text.textContent = run.text;
      drawing.appendChild(text);
    }
    paper.appendChild(drawing);
    root.appendChild(paper);
  }
  engine.worksheetDone();
  document.body.appendChild(root);
  state.worksheet = root;
}

function removeWorksheet() {
  if (!state.worksheet)
    return;
  state.worksheet.remove();
  state.worksheet = null;
}

window.addEventListener('beforeprint', buildWorksheet);
window.addEventListener('afterprint', removeWorksheet);
// (Where a browser tells of the print only by its media.)
matchMedia('print').addEventListener('change', (event) => {
  if (event.matches)
    buildWorksheet();
});
