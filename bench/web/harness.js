// What every page of the browser marks shares: its query (?scale=1|0.25&frames=N&warm=M) and its
// clock. A page draws M frames, then N timed ones, at the browser's animation frames, and prints
// "marks NAME ms_per_frame X frames N". Chromium lets a WebGL page run many frames ahead of its GPU
// process, so the clock starts and stops on a one-pixel read, which waits for the GPU to finish.
"use strict";

const harness = (() => {
  const query = new URLSearchParams(location.search);
  const scale = parseFloat(query.get("scale") || "1");
  const frames = Math.max(1, parseInt(query.get("frames") || "100", 10));
  // One untimed frame at least: the clock starts at its end.
  const warm = Math.max(1, parseInt(query.get("warm") || "10", 10));
  const pixel = new Uint8Array(4);

  function settle(gl) {
    gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
  }

  // Called by the page after it has drawn frame `f` into `gl`; false once the run is over.
  let started = 0, work = 0;  // work: ms in the page's own drawing code over the timed frames
  // `calls`: the draw calls of a frame, where the page knows them.
  function drawn(name, gl, f, calls) {
    if (f === warm - 1) {
      settle(gl);
      started = performance.now();
      console.log("marks " + name + " timing");
    } else if (f === warm + frames - 1) {
      settle(gl);
      const ms = (performance.now() - started) / frames;
      console.log("marks " + name + " ms_per_frame " + ms.toFixed(4) + " frames " + frames +
                  (work > 0 ? " work_ms " + (work / frames).toFixed(4) : "") +
                  (calls ? " draw_calls " + calls : ""));
      return false;
    }
    return true;
  }

  // For a page that drives its own frames: `draw(f)` draws frame f into `gl`.
  function run(name, gl, draw, calls) {
    let f = 0;
    const step = () => {
      const t = performance.now();
      draw(f);
      if (f >= warm) work += performance.now() - t;
      if (drawn(name, gl, f++, calls)) requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  }

  function fail(name, why) {
    console.log("marks " + name + " failed " + why);
  }

  return {scale, frames, warm, drawn, run, fail};
})();
