// The web build's benchmark, in one run: `node bench/web/bench_web.mjs [BUILD_WEB_DIR]` (after
// scripts/web.sh; default build-web). In Debian's chromium, headless with SwiftShader, it reports
//   - the download: every file the first visit fetches, raw and gzipped (goal: under 2 MB gzipped);
//   - navigation to the first game frame, against a bare page drawing one WebGL2 frame from a
//     WebAssembly module of its own, same browser and settings (goal: within 3x);
//   - frames per second and the frame's CPU time in play at device pixel ratio 3, with the CPU
//     slowed 4x (goal: 60 fps);
//   - the page's memory after 20 bot games against after 1 (goal: flat).
import { gzipSync } from "node:zlib";
import { resolve } from "node:path";
import { inspect, kPhones, sleep, startSession } from "../../tests/web/browser.mjs";

const build = resolve(process.argv[2] || "build-web");
const kRuns = Number(process.env.QV_BENCH_RUNS || 5);
// QV_BENCH_PARTS picks some of download,start,play,memory (default all), e.g. to repeat the frame
// rate of two builds in turn.
const kParts = new Set((process.env.QV_BENCH_PARTS || "download,start,play,memory").split(","));

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

// A fresh profile-like context for each visit: no cache, no service worker from a run before.
async function freshPage(session, phone = kPhones.tall) {
  const context = await session.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(phone);
  page.on("pageerror", (e) => session.errors.push(e.message));
  return { context, page };
}

async function download(session) {
  const { context, page } = await freshPage(session);
  const bodies = new Map();
  page.on("response", async (r) => {
    if (r.request().method() !== "GET" || r.status() !== 200 || bodies.has(r.url())) return;
    try {
      bodies.set(r.url(), await r.buffer());
    } catch {}
  });
  await page.goto(session.address, { waitUntil: "load" });
  await page.waitForFunction(() => window.quorvaneFirstFrameAt !== undefined, { timeout: 120000 });
  await sleep(1500);
  await context.close();
  let raw = 0, gz = 0;
  const files = [];
  for (const [url, body] of bodies) {
    const packed = gzipSync(body, { level: 9 }).length;
    raw += body.length;
    gz += packed;
    files.push(`${new URL(url).pathname} ${body.length} -> ${packed}`);
  }
  return { raw, gz, files };
}

// Milliseconds from navigation to the first frame, over kRuns fresh visits; `steps` gathers the
// page's own marks of its start (downloaded, ready, main, window, built, first-frame) the same way.
async function firstFrames(session, url, flag, steps = {}) {
  const times = [];
  for (let i = 0; i < kRuns; ++i) {
    const { context, page } = await freshPage(session);
    await page.goto(url, { waitUntil: "load" });
    await page.waitForFunction((f) => window[f] !== undefined, { timeout: 120000, polling: 10 }, flag);
    times.push(await page.evaluate((f) => window[f], flag));
    const marks = await page.evaluate(() => performance.getEntriesByType("mark").map((m) => [m.name, m.startTime]));
    for (const [name, at] of marks) (steps[name.replace("quorvane:", "")] ||= []).push(at);
    await context.close();
  }
  return times;
}

// Frames per second and each frame's time in the game's own code, over 10 s at the phone's full
// resolution; `url` null measures the bare page drawing every frame at the same size instead.
async function play(session, throttle, url = null) {
  const { context, page } = await freshPage(session);
  await page.goto(url || session.address + "?seed=1&autoplay&skill=30", { waitUntil: "load" });
  if (!url) {
    await page.waitForFunction(() => window.quorvaneFirstFrameAt !== undefined, { timeout: 120000 });
    // Past the menu and the rewards a new player's bot collects first (the daily bonus, a spin of
    // the wheel) and into play.
    const playing = async () => {
      const shown = await inspect(page, "show MainMenuCanvas\nshow DailyBonusCanvas\nshow WheelCanvas");
      return shown.every((o) => !o.active);
    };
    for (const end = Date.now() + 120000; !(await playing());) {
      if (Date.now() > end) throw new Error("the bot did not start playing within two minutes");
      await sleep(200);
    }
    await sleep(1500);  // the arena settles in
  } else {
    await sleep(1000);
  }
  const cdp = await page.createCDPSession();
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: throttle });
  const result = await page.evaluate(async () => {
    const cpu = [];
    let start = 0;
    Module.preMainLoop = () => { start = performance.now(); };
    Module.postMainLoop = () => { cpu.push(performance.now() - start); };
    let frames = 0;
    const t0 = performance.now();
    await new Promise((done) => {
      const step = () => (performance.now() - t0 < 10000 ? (++frames, requestAnimationFrame(step)) : done());
      requestAnimationFrame(step);
    });
    const seconds = (performance.now() - t0) / 1000;
    cpu.sort((a, b) => a - b);
    return { fps: frames / seconds, meanCpu: cpu.length ? cpu.reduce((a, b) => a + b, 0) / cpu.length : 0,
             p95Cpu: cpu.length ? cpu[Math.floor(cpu.length * 0.95)] : 0 };
  });
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  await context.close();
  return result;
}

async function memory(session) {
  const { context, page } = await freshPage(session);
  await page.goto(session.address + "?seed=1&autoplay&games=20&skill=30&speed=50", { waitUntil: "load" });
  const cdp = await page.createCDPSession();
  await cdp.send("Performance.enable");
  const read = async () => {
    const { metrics } = await cdp.send("Performance.getMetrics");
    const js = metrics.find((m) => m.name === "JSHeapUsedSize").value;
    const [wasm, heap] = await page.evaluate(() => [Module.HEAPU8.length, Module._qv_heap_in_use()]);
    return { wasm, heap, js };
  };
  const after = async (games) => {
    await page.waitForFunction((g) => Module._qv_bot_games && Module._qv_bot_games() >= g, { timeout: 900000, polling: 100 }, games);
    return read();
  };
  const one = await after(1);
  const twenty = await after(20);
  await context.close();
  return { one, twenty };
}

// The game's page and the bare one, served by the same server.
const served = await startSession(build);
const session = { ...served, address: served.address + "page/", close: () => served.close() };
const bareUrl = served.address + "bench/bare.html";
const mb = (n) => (n / (1024 * 1024)).toFixed(2) + " MiB";
try {
  if (kParts.has("download")) {
    const d = await download(session);
    console.log(`download: ${d.files.length} files, ${mb(d.raw)} raw, ${mb(d.gz)} gzipped (goal: under 2 MB gzipped)`);
    for (const f of d.files) console.log(`  ${f}`);
  }
  if (kParts.has("start")) {
    const steps = {};
    const game = await firstFrames(session, session.address, "quorvaneFirstFrameAt", steps);
    const bare = await firstFrames(session, bareUrl, "bareFirstFrameAt");
    console.log(`first frame after navigation: game ${median(game).toFixed(0)} ms, bare WebGL2 page ${median(bare).toFixed(0)} ms ` +
                `(median of ${kRuns}; ${(median(game) / median(bare)).toFixed(1)}x, goal: within 3x)`);
    const order = Object.entries(steps).map(([name, at]) => [name, median(at)]).sort((a, b) => a[1] - b[1]);
    if (order.length) console.log(`  the game's start, median ms after navigation: ${order.map(([n, t]) => `${n} ${t.toFixed(0)}`).join(", ")}`);
  }
  for (const rate of kParts.has("play") ? [1, 4] : []) {
    const p = await play(session, rate);
    const b = await play(session, rate, bareUrl + "?loop");
    console.log(`play at ratio 3, CPU slowed ${rate}x: ${p.fps.toFixed(1)} fps, frame CPU ${p.meanCpu.toFixed(2)} ms mean, ` +
                `${p.p95Cpu.toFixed(2)} ms p95; the bare page clearing each frame at that size: ${b.fps.toFixed(1)} fps` +
                `${rate === 4 ? " (goal: 60 fps)" : ""}`);
  }
  if (kParts.has("memory")) {
    const m = await memory(session);
    console.log(`memory after 1 bot game: wasm ${mb(m.one.wasm)}, heap in use ${mb(m.one.heap)}, JS heap ${mb(m.one.js)}`);
    console.log(`memory after 20 bot games: wasm ${mb(m.twenty.wasm)}, heap in use ${mb(m.twenty.heap)}, JS heap ${mb(m.twenty.js)} (goal: flat)`);
  }
  if (session.errors.length) console.log(`page errors: ${session.errors.join("; ")}`);
} finally {
  await session.close();
}
