// What every browser test shares: the web build served on a free port of 127.0.0.1, Debian's
// chromium started headless with SwiftShader's WebGL2 and a fresh profile, a phone-shaped page,
// and the page's errors collected so that any one fails the test.
import { mkdtemp, rm } from "node:fs/promises";
import { execFileSync } from "node:child_process";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";

import { serve } from "../../frontend/web/serve.mjs";

export const kPhones = {
  small: { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  tall: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
};

// QV_CHROMIUM names the browser; otherwise the first chromium on PATH.
export function findChromium() {
  if (process.env.QV_CHROMIUM) return process.env.QV_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no chromium found: install Debian's chromium (scripts/bootstrap.sh) or set QV_CHROMIUM");
}

// Starts the server and the browser; `session.close()` ends both and removes the profile.
export async function startSession(pageFolder) {
  const { server, address } = await serve(pageFolder, 0);
  const profile = await mkdtemp(join(tmpdir(), "quorvane-chromium-"));
  const args = [
    "--headless=new", "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--disable-quic", "--no-first-run", "--disable-background-networking", "--disable-component-update",
    "--disable-sync", "--disable-default-apps", "--mute-audio", "--autoplay-policy=no-user-gesture-required",
    // A hidden tab and a page in the background keep their timers: the tests pace themselves.
    "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
    `--user-data-dir=${profile}`,
  ];
  // Chromium refuses to start as root with its sandbox on; a normal user keeps it.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  let browser;
  try {
    browser = await puppeteer.launch({ executablePath: findChromium(), args, headless: true, protocolTimeout: 120000 });
  } catch (e) {
    server.close();
    await rm(profile, { recursive: true, force: true });
    throw e;
  }
  const session = {
    address, browser, server, pageFolder,
    errors: [],
    async close() {
      await browser.close().catch(() => {});
      server.closeAllConnections?.();
      server.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
  return session;
}

// A new page at the phone's size, its errors recorded in session.errors.
export async function openPage(session, phone = kPhones.tall, query = "") {
  const page = await session.browser.newPage();
  await page.setViewport(phone);
  page.on("pageerror", (e) => session.errors.push(`page error: ${e.message}`));
  page.on("console", (m) => {
    if (m.type() === "error") session.errors.push(`console error: ${m.text()}`);
    if (process.env.QV_WEB_VERBOSE) console.log(`[page ${m.type()}] ${m.text()}`);
  });
  page.on("requestfailed", (r) => {
    if (!r.url().includes("?offline-probe")) session.errors.push(`request failed: ${r.url()} ${r.failure()?.errorText}`);
  });
  await page.goto(session.address + (query ? `?${query}` : ""), { waitUntil: "load" });
  return page;
}

// Waits until the game has drawn its first frame; the milliseconds from the start of the page.
export async function firstFrame(page, timeout = 60000) {
  await page.waitForFunction(() => window.quorvaneFirstFrame !== undefined, { timeout, polling: 50 });
  return page.evaluate(() => window.quorvaneFirstFrame);
}

// The scenario script's read-only commands against the live game: one parsed JSON object a line.
export async function inspect(page, script) {
  const text = await page.evaluate((s) => Module.ccall("qv_inspect", "string", ["string"], [s]), script);
  return text.split("\n").filter(Boolean).map((line) => {
    try {
      return JSON.parse(line);
    } catch {
      throw new Error(`inspect: ${line}`);
    }
  });
}

// The canvas's pixels as the player sees them: a PNG screenshot of the page, decoded in the page.
export async function pixels(page) {
  const png = await page.screenshot({ type: "png", encoding: "base64" });
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = "data:image/png;base64," + data;
    await image.decode();
    const c = document.createElement("canvas");
    c.width = image.width;
    c.height = image.height;
    const g = c.getContext("2d");
    g.drawImage(image, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    return { width: c.width, height: c.height, data: Array.from(d) };
  }, png);
}

// How many different colours, quantised to 4 bits a channel, a picture holds in `box`.
export function colourCount(p, box = { x: 0, y: 0, w: p.width, h: p.height }) {
  const seen = new Set();
  for (let y = box.y; y < box.y + box.h; y += 2)
    for (let x = box.x; x < box.x + box.w; x += 2) {
      const i = (y * p.width + x) * 4;
      seen.add(((p.data[i] >> 4) << 8) | ((p.data[i + 1] >> 4) << 4) | (p.data[i + 2] >> 4));
    }
  return seen.size;
}

export function sleep(ms) {
  return new Promise((done) => setTimeout(done, ms));
}
