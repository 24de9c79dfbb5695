// The browser checks: what a player on a phone sees and does, on the real page in chromium.
import { cp, mkdir, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { colourCount, firstFrame, inspect, kPhones, openPage, pixels, sleep, startSession } from "./browser.mjs";

function expect(condition, why) {
  if (!condition) throw new Error(why);
}

// The night-blue backdrop's colour family: blue above red and green, dark.
function isBackdrop(p, x, y) {
  const i = (y * p.width + x) * 4;
  const [r, g, b] = [p.data[i], p.data[i + 1], p.data[i + 2]];
  return b > r && b > g && r + g + b < 300;
}

// Polls `probe` (an async function returning a value or a falsy one) until it gives a value.
async function until(probe, why, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > end) throw new Error(`after ${seconds} s: ${why}`);
    await sleep(100);
  }
}

async function show(page, name) {
  const [o] = await inspect(page, `show ${name}`);
  return o;
}

async function tagged(page, tag) {
  const [o] = await inspect(page, `tag ${tag}`);
  return o;
}

async function stored(page, key) {
  const [o] = await inspect(page, `store ${key}`);
  return o.int ?? o.float ?? o.string;
}

// An object's screen position (engine pixels: from the lower left, y up) as page points.
async function pointOf(page, name) {
  const o = await show(page, name);
  expect(o.found !== false && o.active, `${name} is not on screen: ${JSON.stringify(o)}`);
  const [ratio, height] = await page.evaluate(() => [devicePixelRatio, Module.canvas.height]);
  return { x: o.position[0] / ratio, y: (height - o.position[1]) / ratio };
}

async function tap(page, name) {
  const at = await pointOf(page, name);
  await page.touchscreen.tap(at.x, at.y);
}

// Taps Play and waits for the menu to go: the first run plays the tutorial.
async function startPlay(page) {
  await firstFrame(page);
  await tap(page, "PlayButton");
  await until(async () => (await show(page, "MainMenuCanvas")).active === false, "the menu is still up after a tap on Play");
}

async function walls(page) {
  const out = {};
  for (const tag of ["barTop", "barBottom", "barLeft", "barRight"]) out[tag] = (await tagged(page, tag)).position;
  return out;
}

// How many pixels differ clearly between two pictures of the same size.
function changedPixels(a, b) {
  let n = 0;
  for (let i = 0; i < a.data.length; i += 4 * 7) {
    const d = Math.abs(a.data[i] - b.data[i]) + Math.abs(a.data[i + 1] - b.data[i + 1]) + Math.abs(a.data[i + 2] - b.data[i + 2]);
    if (d > 60) ++n;
  }
  return n;
}

const kBotQuery = "seed=1&autoplay&games=1&skill=30&speed=20";

async function botGame(session, phone = kPhones.tall, query = kBotQuery) {
  const page = await openPage(session, phone, query);
  await firstFrame(page);
  const summary = await page.waitForFunction(() => Module.qvBotSummary, { timeout: 240000, polling: 250 });
  return { page, summary: await summary.jsonValue() };
}

// A returning player's data (the tutorial already played), in the page's store before it starts.
async function returningPlayer(session) {
  const context = await session.browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    if (!localStorage.getItem("quorvane.player"))
      localStorage.setItem("quorvane.player", JSON.stringify({ format: 1, values: { playedBefore: ["i", 1] } }));
  });
  return page;
}

export const checks = {
  // The four screens a player sees most, on the taller phone, saved as pictures (QV_WEB_SHOTS, or
  // screens/ in the working folder) for a person to look at: the menu, play, the shop, game over.
  async screens(session) {
    const folder = process.env.QV_WEB_SHOTS || "screens";
    await mkdir(folder, { recursive: true });
    const page = await returningPlayer(session);
    await page.setViewport(kPhones.tall);
    page.on("pageerror", (e) => session.errors.push(`page error: ${e.message}`));
    await page.goto(session.address, { waitUntil: "load" });
    await firstFrame(page);
    await sleep(1000);
    await page.screenshot({ path: join(folder, "menu.png") });
    await tap(page, "ShopButton");
    await until(async () => (await inspect(page, "scene"))[0].scene !== "GameScene", "the shop did not open");
    await sleep(1200);
    await page.screenshot({ path: join(folder, "shop.png") });
    await page.goto(session.address, { waitUntil: "load" });
    await startPlay(page);
    expect(!(await show(page, "TutorialCanvas")).active, "a returning player got the tutorial");
    await sleep(700);
    await page.screenshot({ path: join(folder, "play.png") });
    // No finger on the screen: the ball gets past a wall, the revive offer runs out, game over.
    await until(async () => (await show(page, "GameOverCanvas")).active, "no game-over screen", 60);
    await until(async () => (await show(page, "ReplayButton")).interactable, "game over offers no Replay", 20);
    await sleep(800);
    await page.screenshot({ path: join(folder, "game-over.png") });
  },

  // The first frame is the game's menu, drawn on the whole canvas at the phone's full resolution.
  async first_frame(session) {
    for (const phone of [kPhones.small, kPhones.tall]) {
      const page = await openPage(session, phone);
      await firstFrame(page);
      const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
      expect(size[0] === phone.width * 3 && size[1] === phone.height * 3,
        `the canvas is ${size} pixels, not the phone's ${phone.width * 3}x${phone.height * 3}`);
      const p = await pixels(page);
      // The menu: the backdrop at the edge, the magenta Play button in the middle, many colours.
      expect(isBackdrop(p, 4, Math.floor(p.height / 3)), "no night-blue backdrop at the left edge");
      let magenta = 0;
      for (let y = Math.floor(p.height * 0.4); y < p.height * 0.55; y += 3)
        for (let x = Math.floor(p.width * 0.3); x < p.width * 0.7; x += 3) {
          const i = (y * p.width + x) * 4;
          if (p.data[i] > 200 && p.data[i + 1] < 90 && p.data[i + 2] > 90 && p.data[i + 2] < 180) ++magenta;
        }
      expect(magenta > 500, `the Play button's magenta is missing from the middle (${magenta} pixels)`);
      expect(colourCount(p) > 50, "the frame is nearly flat: nothing drawn");
      const [scene] = await inspect(page, "scene");
      expect(scene.scene === "GameScene", `the scene is ${JSON.stringify(scene)}`);
      await page.close();
    }
  },

  // A new player's tap on Play starts the tutorial.
  async tap_play(session) {
    const page = await openPage(session, kPhones.small);
    await startPlay(page);
    await until(async () => (await show(page, "TutorialCanvas")).active, "no tutorial after the first tap on Play");
  },

  // A finger's drag across the screen slides the walls: their positions and the picture change.
  async drag_walls(session) {
    const page = await openPage(session, kPhones.tall);
    await startPlay(page);
    await sleep(1500);  // the arena settles in
    const before = await walls(page);
    const shotBefore = await pixels(page);
    const { width, height } = kPhones.tall;
    await page.touchscreen.touchStart(width * 0.3, height * 0.6);
    for (let i = 1; i <= 12; ++i) {
      await page.touchscreen.touchMove(width * (0.3 + 0.03 * i), height * (0.6 - 0.02 * i));
      await sleep(16);
    }
    const after = await walls(page);
    const shotAfter = await pixels(page);
    await page.touchscreen.touchEnd();
    expect(after.barTop[0] !== before.barTop[0] && after.barBottom[0] !== before.barBottom[0],
      `the horizontal walls did not slide: ${JSON.stringify(before)} then ${JSON.stringify(after)}`);
    expect(after.barLeft[1] !== before.barLeft[1] && after.barRight[1] !== before.barRight[1],
      `the vertical walls did not slide: ${JSON.stringify(before)} then ${JSON.stringify(after)}`);
    const changed = changedPixels(shotBefore, shotAfter);
    expect(changed > 500, `the picture hardly changed with the drag (${changed} samples)`);
  },

  // The bot plays a whole game, through the tutorial, to level 5 or beyond.
  async autoplay(session) {
    const { summary } = await botGame(session);
    expect(summary.games === 1, `the bot's summary: ${JSON.stringify(summary)}`);
    expect(summary.highestLevel >= 5, `the bot reached level ${summary.highestLevel} only`);
  },

  // Diamonds and the best score are still there after a reload, in the store and on the menu.
  async reload_keeps_progress(session) {
    const { page } = await botGame(session);
    const coins = await stored(page, "coins");
    const best = await stored(page, "highscore");
    expect(coins > 0 && best > 0, `nothing earned to keep: ${coins} diamonds, best ${best}`);
    await page.goto(session.address, { waitUntil: "load" });
    await firstFrame(page);
    expect(await stored(page, "coins") === coins, "the diamonds changed with the reload");
    expect(await stored(page, "highscore") === best, "the best score changed with the reload");
    // The counter may still be counting up to the amount.
    await until(async () => (await show(page, "CoinsAmount")).text === String(coins),
      `the menu's diamond counter never showed ${coins}`, 10);
  },

  // The trusted clock asks the page's own server: the daily bonus says "Ready!" for a new player.
  async clock_ready(session) {
    const page = await openPage(session, kPhones.tall);
    await firstFrame(page);
    await until(async () => {
      const ready = await show(page, "DailyBonusButton/ReadyText");
      const loading = await show(page, "DailyBonusButton/LoadingImage");
      return ready.active && ready.text === "Ready!" && !loading.active;
    }, "the daily bonus never became ready");
  },

  // A hidden tab stops the play (the ball stands still) and it goes on once the tab is back.
  async hidden_tab(session) {
    const page = await openPage(session, kPhones.tall, "seed=2&autoplay&skill=30");
    await firstFrame(page);
    await until(async () => (await show(page, "MainMenuCanvas")).active === false, "the bot never left the menu");
    const ballAt = async () => JSON.stringify((await tagged(page, "ball")).position);
    // In play: the ball flies (the tutorial holds it at first).
    await until(async () => {
      const a = await ballAt();
      await sleep(200);
      return a !== (await ballAt());
    }, "the ball never flew", 60);
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    await setHidden(true);
    await sleep(300);
    const still = await ballAt();
    await sleep(1000);
    expect(await ballAt() === still, "the ball moved while the tab was hidden");
    await setHidden(false);
    await until(async () => (await ballAt()) !== still, "the ball stayed still after the tab came back", 10);
  },

  // Turning the phone mid-game refits the arena to the new shape, and the game goes on.
  async turned_phone(session) {
    const page = await openPage(session, kPhones.tall, "seed=3&autoplay&skill=30");
    await firstFrame(page);
    await until(async () => (await show(page, "MainMenuCanvas")).active === false, "the bot never left the menu");
    await sleep(2000);
    const spread = (w) => Math.abs(w.barRight[0] - w.barLeft[0]) / Math.abs(w.barTop[1] - w.barBottom[1]);
    const portrait = spread(await walls(page));
    expect(portrait < 1, `the portrait arena is wider than tall (${portrait})`);
    const { width, height } = kPhones.tall;
    await page.setViewport({ ...kPhones.tall, width: height, height: width });
    await until(async () => (await page.evaluate(() => Module.canvas.width)) === height * 3, "the canvas did not follow the turn");
    await until(async () => spread(await walls(page)) > 1, "the arena kept its portrait shape after the turn", 10);
    const [scene] = await inspect(page, "scene");
    expect(scene.scene === "GameScene", `the game left its scene: ${JSON.stringify(scene)}`);
  },

  // After a first visit the page starts and plays with the server gone.
  async offline(session) {
    const page = await openPage(session, kPhones.tall);
    await firstFrame(page);
    await page.waitForFunction(async () => {
      const r = await navigator.serviceWorker.ready;
      return r.active && r.active.state === "activated" && (await caches.keys()).some((k) => k.startsWith("quorvane-"));
    }, { timeout: 30000, polling: 200 });
    // The server stops: nothing answers any more.
    session.server.closeAllConnections?.();
    await new Promise((done) => session.server.close(done));
    session.errors.length = 0;
    await page.reload({ waitUntil: "load" });
    await startPlay(page);
    // Without a server the clock has no answer: the only request that may fail is its own.
    session.errors = session.errors.filter((e) => !/request failed: .*\/ net::|ERR_CONNECTION_REFUSED|Failed to load resource/.test(e));
  },

  // A new build served replaces the offline copy: the next start runs it and the old copy is gone.
  async update(session) {
    // A copy of the page to change, served by a server of its own.
    const folder = await mkdtemp(join(tmpdir(), "quorvane-page-"));
    const own = await startSession(folder);
    try {
      await cp(session.pageFolder, folder, { recursive: true });
      const cachesNow = (page) => page.evaluate(async () => {
        const r = await navigator.serviceWorker.ready;
        return r.active && r.active.state === "activated" ? (await caches.keys()).filter((k) => k.startsWith("quorvane-")) : [];
      });
      const page = await openPage(own, kPhones.tall);
      await firstFrame(page);
      const first = await until(async () => { const c = await cachesNow(page); return c.length === 1 && c; }, "no offline copy");
      // The new build: another loader (a marker the page sets) and so another version.
      const worker = await readFile(join(folder, "sw.js"), "utf8");
      await writeFile(join(folder, "loader.js"), (await readFile(join(folder, "loader.js"), "utf8")) + "\nwindow.quorvaneNewBuild = true;\n");
      await writeFile(join(folder, "sw.js"), worker.replace(/const kVersion = "([^"]*)"/, 'const kVersion = "$1-next"'));
      await page.reload({ waitUntil: "load" });
      await until(async () => { const c = await cachesNow(page); return c.length === 1 && c[0] !== first[0]; },
        "the new build's copy did not replace the old one");
      await page.reload({ waitUntil: "load" });
      await firstFrame(page);
      expect(await page.evaluate(() => window.quorvaneNewBuild === true), "the start after the update still ran the old build");
      session.errors.push(...own.errors);
    } finally {
      await own.close();
      await rm(folder, { recursive: true, force: true });
    }
  },
};
