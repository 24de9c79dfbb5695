// Where the web build's frame goes: `node bench/web/profile_web.mjs [BUILD_WEB_DIR] [QUERY]` (after
// scripts/web.sh; default build-web, query `seed=1&autoplay&skill=30`). In Debian's chromium,
// headless with SwiftShader, at 390x844 and device pixel ratio 3, it watches every WebGL call the
// page makes and reports, per frame over a few seconds of the menu and of play:
//   - draw calls, texture binds, blend switches, framebuffer switches and clears;
//   - bytes of texture uploaded (texImage2D / texSubImage2D) and of vertices uploaded;
//   - the pixels covered by the triangles drawn, as screens' worth, blended and opaque: what
//     SwiftShader has to shade on the CPU.
// Then, as a yardstick, the bare page drawing N blended full-screen quads each frame at the same
// size (N = 0, 1, 2, 4, 8): the frame rate SwiftShader itself allows at that overdraw.
import { resolve } from "node:path";
import { inspect, kPhones, sleep, startSession } from "../../tests/web/browser.mjs";

const build = resolve(process.argv[2] || "build-web");
const query = process.argv[3] || "seed=1&autoplay&skill=30";

// Runs in the page before any of its scripts: counts what each animation frame asks of WebGL.
function watchWebGL() {
  const frame = { draws: 0, binds: 0, blendSwitches: 0, targets: 0, clears: 0, texBytes: 0, texUploads: 0,
                  vertexBytes: 0, blendedPixels: 0, opaquePixels: 0, vertices: 0, blendFuncs: 0, programs: 0 };
  const frames = [];
  window.qvProfile = { frames, frame, draws: [], lastDraws: [] };
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, attributes) {
    const gl = getContext.call(this, kind, attributes);
    if (gl && gl.getContextAttributes) window.qvProfile.attributes = JSON.stringify(gl.getContextAttributes());
    return gl;
  };
  const proto = WebGL2RenderingContext.prototype;
  const wrap = (name, before) => {
    const original = proto[name];
    proto[name] = function (...args) {
      before.call(this, ...args);
      return original.apply(this, args);
    };
  };
  const state = new WeakMap();
  const stateOf = (gl) => {
    let s = state.get(gl);
    if (!s) {
      s = { blend: false, buffers: new Map(), bound: null, position: -1, positionStride: 0, positionOffset: 0,
            names: new Map(), program: null, attribs: new Map(), viewport: [0, 0, 1, 1] };
      state.set(gl, s);
    }
    return s;
  };
  wrap("enable", function (cap) { if (cap === this.BLEND) { const s = stateOf(this); if (!s.blend) ++frame.blendSwitches; s.blend = true; } });
  wrap("disable", function (cap) { if (cap === this.BLEND) { const s = stateOf(this); if (s.blend) ++frame.blendSwitches; s.blend = false; } });
  // Each texture's size, to name the draws in the frame's list of the largest ones.
  const sizes = new WeakMap();
  wrap("bindTexture", function (target, texture) { ++frame.binds; stateOf(this).texture = texture; });
  wrap("bindFramebuffer", function () { ++frame.targets; });
  wrap("clear", function () { ++frame.clears; });
  wrap("viewport", function (x, y, w, h) { stateOf(this).viewport = [x, y, w, h]; });
  wrap("texImage2D", function (...a) {
    ++frame.texUploads;
    const t = stateOf(this).texture;
    if (t && a.length >= 9) sizes.set(t, `${a[3]}x${a[4]}`);
    if (a.length >= 9 && a[3] && a[4]) frame.texBytes += a[3] * a[4] * 4;
  });
  wrap("texSubImage2D", function (...a) {
    ++frame.texUploads;
    if (a.length >= 9 && a[4] && a[5]) frame.texBytes += a[4] * a[5] * 4;
  });
  wrap("bindBuffer", function (target, buffer) { if (target === this.ARRAY_BUFFER) stateOf(this).bound = buffer; });
  // WebGL2's forms take a view of the whole heap plus an offset and a length into it (in elements).
  const keep = (gl, data, offset, srcOffset, length) => {
    const s = stateOf(gl);
    if (!data || !data.byteLength || !s.bound) return;
    const unit = data.BYTES_PER_ELEMENT || 1;
    const start = (data.byteOffset || 0) + (srcOffset || 0) * unit;
    const size = length !== undefined ? length * unit : data.byteLength - (srcOffset || 0) * unit;
    frame.vertexBytes += size;
    const bytes = new Uint8Array(data.buffer || data, start, size);
    let kept = s.buffers.get(s.bound);
    const end = (offset || 0) + bytes.length;
    if (!kept || kept.length < end) {
      const grown = new Uint8Array(end);
      if (kept) grown.set(kept);
      kept = grown;
      s.buffers.set(s.bound, kept);
    }
    kept.set(bytes, offset || 0);
  };
  wrap("bufferData", function (target, data, usage, srcOffset, length) {
    if (target === this.ARRAY_BUFFER && typeof data !== "number") keep(this, data, 0, srcOffset, length);
  });
  wrap("bufferSubData", function (target, offset, data, srcOffset, length) {
    if (target === this.ARRAY_BUFFER) keep(this, data, offset, srcOffset, length);
  });
  wrap("blendFunc", function (a, b) { ++frame.blendFuncs; stateOf(this).func = `${a}/${b}`; });
  wrap("blendFuncSeparate", function (a, b) { ++frame.blendFuncs; stateOf(this).func = `${a}/${b}`; });
  wrap("useProgram", function () { ++frame.programs; });
  wrap("bindAttribLocation", function (program, index, name) { stateOf(this).names.set(index, name); });
  wrap("vertexAttribPointer", function (index, size, type, normalized, stride, offset) {
    const s = stateOf(this);
    if (s.names.get(index) === "a_position" || (!s.names.size && index === 0)) {
      s.position = index;
      s.positionStride = stride || 8;
      s.positionOffset = offset;
      s.positionBuffer = s.bound;
    }
  });
  // The area of the triangles in pixels (positions are in pixels in the 2D renderer's shaders).
  wrap("drawArrays", function (mode, first, count) {
    ++frame.draws;
    frame.vertices += count;
    const s = stateOf(this);
    const data = s.buffers.get(s.positionBuffer);
    if (!data || mode !== this.TRIANGLES) return;
    const view = new DataView(data.buffer);
    let area = 0;
    const at = (i) => {
      const o = s.positionOffset + (first + i) * s.positionStride;
      return o + 8 <= data.length ? [view.getFloat32(o, true), view.getFloat32(o + 4, true)] : [0, 0];
    };
    for (let i = 0; i + 2 < count; i += 3) {
      const [ax, ay] = at(i), [bx, by] = at(i + 1), [cx, cy] = at(i + 2);
      area += Math.abs((bx - ax) * (cy - ay) - (cx - ax) * (by - ay)) / 2;
    }
    if (s.blend) frame.blendedPixels += area;
    else frame.opaquePixels += area;
    window.qvProfile.draws.push({ area, count, texture: s.texture ? sizes.get(s.texture) || "?" : "none",
                                  blend: s.blend ? s.func : "off" });
  });
  wrap("drawElements", function () { ++frame.draws; });
  const tick = () => {
    frames.push({ ...frame, at: performance.now() });
    window.qvProfile.lastDraws = window.qvProfile.draws;
    window.qvProfile.draws = [];
    for (const k of Object.keys(frame)) frame[k] = 0;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

function summary(frames, screenPixels) {
  const n = frames.length;
  const mean = (k) => frames.reduce((a, f) => a + f[k], 0) / Math.max(1, n);
  const seconds = n > 1 ? (frames[n - 1].at - frames[0].at) / 1000 : 1;
  return `${(n / seconds).toFixed(1)} fps; per frame: ${mean("draws").toFixed(1)} draws (${mean("vertices").toFixed(0)} vertices), ` +
         `${mean("binds").toFixed(1)} texture binds, ${mean("programs").toFixed(1)} program switches, ` +
         `${mean("blendSwitches").toFixed(1)} blend on/off, ${mean("blendFuncs").toFixed(1)} blend functions, ` +
         `${mean("targets").toFixed(1)} target switches, ${mean("clears").toFixed(1)} clears, ` +
         `${mean("texUploads").toFixed(2)} texture uploads (${(mean("texBytes") / 1024).toFixed(1)} KiB), ` +
         `${(mean("vertexBytes") / 1024).toFixed(1)} KiB of vertices; pixels shaded: ` +
         `${(mean("blendedPixels") / screenPixels).toFixed(2)} screens blended + ${(mean("opaquePixels") / screenPixels).toFixed(2)} opaque`;
}

// One frame's draws, largest first: screens covered, vertices, texture size, blend function.
function largest(run) {
  const top = [...run.draws].sort((a, b) => b.area - a.area).slice(0, 12);
  for (const d of top)
    console.log(`  ${(d.area / run.size).toFixed(3)} screens, ${d.count} vertices, texture ${d.texture}, blend ${d.blend}`);
}

async function watch(session, url, seconds, settle) {
  const context = await session.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(kPhones.tall);
  page.on("pageerror", (e) => session.errors.push(e.message));
  await page.evaluateOnNewDocument(watchWebGL);
  await page.goto(url, { waitUntil: "load" });
  await sleep(settle);
  // Play: past the menu and the rewards a new player's bot collects first, as the benchmark waits.
  for (const end = Date.now() + 120000; url.includes("autoplay");) {
    const shown = await inspect(page, "show MainMenuCanvas\nshow DailyBonusCanvas\nshow WheelCanvas");
    if (shown.every((o) => !o.active)) break;
    if (Date.now() > end) throw new Error("the bot did not start playing within two minutes");
    await sleep(200);
  }
  await page.evaluate(() => { window.qvProfile.frames.length = 0; });
  await sleep(seconds * 1000);
  const frames = await page.evaluate(() => window.qvProfile.frames.slice(1));
  const size = await page.evaluate(() => { const c = document.querySelector("canvas"); return c.width * c.height; });
  const attributes = await page.evaluate(() => window.qvProfile.attributes);
  const draws = await page.evaluate(() => window.qvProfile.lastDraws);
  await context.close();
  return { frames, size, attributes, draws };
}

const served = await startSession(build);
const session = { ...served, address: served.address + "page/" };
try {
  if (!process.env.QV_PROFILE_BARE_ONLY) {
  const menu = await watch(session, session.address, 4, 4000);
  console.log(`the game's WebGL context: ${menu.attributes}`);
  console.log(`menu (${menu.size} canvas pixels): ${summary(menu.frames, menu.size)}`);
  largest(menu);
  const play = await watch(session, `${session.address}?${query}`, 6, 1500);
  console.log(`play (${query}): ${summary(play.frames, play.size)}`);
  largest(play);
  }
  for (const quads of (process.env.QV_PROFILE_QUADS || "0,1,2,4,8,16").split(",").map(Number)) {
    for (const kind of (process.env.QV_PROFILE_KINDS || "blended").split(",")) {
      const bare = await watch(session, `${served.address}bench/bare.html?loop&quads=${quads}&${kind}`, 4, 1000);
      console.log(`bare page, ${quads} ${kind} full-screen quads: ${summary(bare.frames, bare.size)}`);
    }
  }
  if (session.errors.length) console.log(`page errors: ${session.errors.join("; ")}`);
} finally {
  await served.close();
}
