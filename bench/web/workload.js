// The render mark's workload, as bench/render/workload.cpp has it (same formulas, same pictures):
// 2,000 turning, scaled, tinted 64 x 64 sprites over four pictures, then 5,000 additive 16 x 16
// sparks circling, on a 1024 x 768 screen, y down. Every figure is a function of the item's index
// and the frame number, so every page draws the same frame.
"use strict";

const mark = (() => {
  const kWidth = 1024, kHeight = 768;
  const kSprites = 2000, kSparks = 5000, kPictures = 4;
  const kPictureSize = 64, kSparkSize = 16;
  const kFrame = 1 / 60;

  // Exact in doubles (below 2^53), as in C++ and Lua.
  function unit(i, k) {
    const h = (i * 2654435761 + k * 40503) % 4294967296;
    return ((h + Math.floor(h / 65536) * (h % 65536) * 1597) % 4294967296) / 4294967296;
  }

  // C++ computes in doubles and stores floats.
  const f32 = Math.fround;

  // Into `s` (reused): picture, x, y, scale, degrees (clockwise), r, g, b, a.
  function sprite(i, frame, quadScale, s) {
    s.picture = Math.floor(i * kPictures / kSprites);
    s.x = f32(60 + unit(i, 0) * 904);
    s.y = f32(60 + unit(i, 1) * 648);
    s.scale = f32((0.6 + unit(i, 2)) * f32(quadScale));
    const spin = (unit(i, 4) - 0.5) * 180;
    s.degrees = f32((unit(i, 3) * 360 + spin * frame * kFrame) % 360);
    s.r = Math.floor(155 + 100 * unit(i, 5));
    s.g = 255;
    s.b = Math.floor(155 + 100 * unit(i, 6));
    s.a = Math.floor(128 + 127 * unit(i, 7));
    return s;
  }

  // Into `s`: x, y, size, r, g, b.
  function spark(j, frame, quadScale, s) {
    const radius = 10 + unit(j, 12) * 30;
    const angle = unit(j, 13) * 6.283185307179586 + (1 + unit(j, 14) * 2) * frame * kFrame;
    s.x = f32(40 + unit(j, 10) * 944 + radius * Math.cos(angle));
    s.y = f32(40 + unit(j, 11) * 688 + radius * Math.sin(angle));
    s.size = f32(kSparkSize * f32(quadScale));
    s.r = 255;
    s.g = Math.floor(200 + 55 * unit(j, 15));
    s.b = Math.floor(120 + 100 * unit(j, 16));
    return s;
  }

  // Picture k (kPictures: the spark) as R, G, B, A bytes, rows top first, and its side.
  function picture(k) {
    const spark = k === kPictures;
    const size = spark ? kSparkSize : kPictureSize;
    const r = spark ? 255 : 60 + 60 * k, g = spark ? 255 : 220 - 40 * k, b = spark ? 255 : 90 + 40 * k;
    const rgba = new Uint8Array(size * size * 4);
    const c = (size - 1) / 2;
    for (let y = 0; y < size; ++y)
      for (let x = 0; x < size; ++x) {
        const d = Math.hypot(x - c, y - c) / c;
        const o = (y * size + x) * 4;
        rgba[o] = r;
        rgba[o + 1] = g;
        rgba[o + 2] = b;
        rgba[o + 3] = d >= 1 ? 0 : Math.floor(255 * (1 - d * d));
      }
    return {size, rgba};
  }

  // The same picture on a 2D canvas, for the libraries that take their textures from one.
  function pictureCanvas(k) {
    const p = picture(k);
    const canvas = document.createElement("canvas");
    canvas.width = canvas.height = p.size;
    const context = canvas.getContext("2d");
    context.putImageData(new ImageData(new Uint8ClampedArray(p.rgba.buffer), p.size, p.size), 0, 0);
    return canvas;
  }

  return {kWidth, kHeight, kSprites, kSparks, kPictures, kPictureSize, kSparkSize, unit, sprite, spark,
          picture, pictureCanvas};
})();
