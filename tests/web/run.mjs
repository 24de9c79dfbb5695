// Runs one browser check against the web build: `node run.mjs PAGE_FOLDER CHECK`. Exit 0 when it
// holds, 1 with the reason when it does not. CTest runs each check as its own test.
import { checks } from "./checks.mjs";
import { startSession } from "./browser.mjs";

const [folder, name] = process.argv.slice(2);
const check = checks[name];
if (!folder || !check) {
  console.error(`usage: node run.mjs PAGE_FOLDER CHECK (one of ${Object.keys(checks).join(", ")})`);
  process.exit(2);
}
const session = await startSession(folder);
let failed = false;
try {
  await check(session);
  if (session.errors.length) throw new Error(`the page reported errors:\n  ${session.errors.join("\n  ")}`);
  console.log(`${name}: ok`);
} catch (e) {
  failed = true;
  console.error(`${name}: ${e.stack || e}`);
} finally {
  await session.close();
}
process.exit(failed ? 1 : 0);
