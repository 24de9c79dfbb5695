// The browser checks: what a player on a phone sees and does, on the real page in chromium.
import { colourCount, firstFrame, inspect, kPhones, openPage, pixels } from "./browser.mjs";

function expect(condition, why) {
  if (!condition) throw new Error(why);
}

// The night-blue backdrop's colour family: blue above red and green, dark.
function isBackdrop(p, x, y) {
  const i = (y * p.width + x) * 4;
  const [r, g, b] = [p.data[i], p.data[i + 1], p.data[i + 2]];
  return b > r && b > g && r + g + b < 300;
}

export const checks = {
  // The first frame is the game's menu, drawn on the whole canvas at the phone's full resolution.
  async first_frame(session) {
    for (const phone of [kPhones.small, kPhones.tall]) {
      const page = await openPage(session, phone);
      await firstFrame(page);
      const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
      expect(size[0] === phone.width * 3 && size[1] === phone.height * 3,
        `the canvas is ${size} pixels, not the phone's ${phone.width * 3}x${phone.height * 3}`);
      const p = await pixels(page);
      // The menu: the backdrop in the corners, the magenta Play button in the middle, many colours.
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
};
