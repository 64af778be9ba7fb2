// The browser test of the WebAssembly build: Debian's Chromium, headless, at a
// phone's size with touch, driven by Playwright over CDP. It serves build/web
// on loopback, opens the page with a fixed seed, goes from the loading scene
// to the welcome screen, taps play (the level map opens level 1), draws chains
// with touch events until level 1 is won, takes "next", reloads the page and
// finds the coins and the unlocked level 2 kept in the browser's storage; on
// the way it checks the back gesture, the touch that starts the sound, the
// cash-out form's notice, and that the back key on the welcome screen leaves.
//
//   node tests/web/browser_test.mjs [SITE_FOLDER]   (default: build/web)
//   ORCHARD_WEB_SHOT=FILE   also saves the page mid-chain as PNG (docs/web.png)
//   ORCHARD_CHROMIUM=PATH   the browser (default /usr/bin/chromium)
//
// The page's state is read through the web front end's read-only view,
// orchard_web_state() (src/app/web/WebState.h): scene, score, coins, board.
// Prints the figures (download size, first frame, frame times) and ends with
// "N passed, N failed".
import { chromium } from "playwright-core";
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { readFileSync } from "node:fs";
import { gzipSync } from "node:zlib";
import { extname, join, resolve } from "node:path";

const site = resolve(process.argv[2] ?? "build/web");
const shot = process.env.ORCHARD_WEB_SHOT;
const seed = 7;
const phone = { width: 390, height: 844 };

let passed = 0;
let failed = 0;
function check(what, ok, detail = "") {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? "ok  " : "FAIL"} ${what}${detail ? ": " + detail : ""}`);
  return ok;
}

// --- A static server on loopback (an unused port) ---
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };
const server = createServer(async (request, response) => {
  const path = new URL(request.url, "http://localhost").pathname;
  const file = join(site, path === "/" ? "index.html" : path);
  try {
    if (!file.startsWith(site)) throw new Error("outside");
    const body = await readFile(file);
    response.writeHead(200, { "content-type": types[extname(file)] ?? "application/octet-stream", "cache-control": "no-store" });
    response.end(body);
  } catch {
    response.writeHead(404).end();
  }
});
await new Promise((done) => server.listen(0, "127.0.0.1", done));
// Our house video ad on, loading in a fifth of a second (docs/settings.md).
const url = `http://127.0.0.1:${server.address().port}/?seed=${seed}&ORCHARD_videoID=house&ORCHARD_adLoadDelay=0.2`;

// --- The download ---
let download = 0;
for (const name of ["index.html", "orchard.js", "orchard.wasm", "orchard.data"]) {
  const bytes = readFileSync(join(site, name));
  const zipped = gzipSync(bytes, { level: 9 }).length;
  download += zipped;
  console.log(`figure: ${name} ${(bytes.length / 1024).toFixed(0)} KiB, gzip -9 ${(zipped / 1024).toFixed(0)} KiB`);
}
console.log(`figure: download, gzip'd: ${(download / 1024).toFixed(0)} KiB`);

const browser = await chromium.launch({
  executablePath: process.env.ORCHARD_CHROMIUM ?? "/usr/bin/chromium",
  // WebGL through SwiftShader: the machine has no GPU.
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
  ],
});
const context = await browser.newContext({ viewport: phone, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
const page = await context.newPage();
const errors = [];
page.on("pageerror", (error) => errors.push(error.message));
page.on("console", (message) => {
  if (/Aborted|exception|orchard:/i.test(message.text())) errors.push(message.text());
});
const cdp = await context.newCDPSession(page);
const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: 1 })) });

async function state() {
  return page.evaluate(() =>
    typeof Module !== "undefined" && Module.calledRun ? JSON.parse(UTF8ToString(Module._orchard_web_state())) : {},
  );
}
async function until(what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const now = await state();
    if (test(now)) return now;
    if (Date.now() > end) throw new Error(`${what}: not within ${seconds} s (last state: ${JSON.stringify({ ...now, board: undefined })})`);
    await page.waitForTimeout(50);
  }
}
async function canvasBox() {
  return page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
}
// A place of the state's view (fractions of the canvas) in page pixels.
async function onPage(where) {
  const box = await canvasBox();
  return { x: box.x + where.x * box.width, y: box.y + where.y * box.height };
}
async function tapObject(name) {
  const s = await until(`${name} shown`, (now) => now.objects?.[name]?.shown, 20);
  const at = await onPage(s.objects[name]);
  // Held for a few frames: the game's sprite buttons see the press and the
  // release in frames of their own.
  await touch("touchStart", [at]);
  await page.waitForTimeout(100);
  await touch("touchEnd", []);
}

// A finger drawn through `cells` with touch events, a few moves between two pieces.
async function drag(cells, whileDown) {
  const points = [];
  for (const cell of cells) points.push(await onPage(cell));
  await touch("touchStart", [points[0]]);
  await page.waitForTimeout(60);
  for (let i = 1; i < points.length; i++) {
    for (const f of [0.5, 1]) {
      const p = { x: points[i - 1].x + (points[i].x - points[i - 1].x) * f, y: points[i - 1].y + (points[i].y - points[i - 1].y) * f };
      await touch("touchMove", [p]);
      await page.waitForTimeout(40);
    }
  }
  if (whileDown) await whileDown();
  await touch("touchEnd", []);
  await page.waitForTimeout(60);
}

// The longest chain of one kind through touching pieces (diagonals count),
// frozen pieces left out; searched to at most 10 pieces.
function longestChain(board) {
  const at = new Map(board.map((cell) => [`${cell.c},${cell.h}`, cell]));
  let best = [];
  const visit = (path, seen) => {
    if (path.length > best.length) best = [...path];
    if (path.length >= 10) return;
    const last = path[path.length - 1];
    for (let dc = -1; dc <= 1; dc++)
      for (let dh = -1; dh <= 1; dh++) {
        const next = at.get(`${last.c + dc},${last.h + dh}`);
        const key = next && `${next.c},${next.h}`;
        if (!next || seen.has(key) || next.type !== last.type || next.power < 0) continue;
        seen.add(key);
        path.push(next);
        visit(path, seen);
        path.pop();
        seen.delete(key);
      }
  };
  for (const cell of board) if (cell.power >= 0) visit([cell], new Set([`${cell.c},${cell.h}`]));
  return best;
}

let status = 0;
try {
  // --- Loading → welcome ---
  await page.goto(url);
  const first = await until("first frame", (now) => now.frames > 0, 30);
  const firstFrameMs = await page.evaluate(() => Module.orchardFirstFrameMs);
  check("the loading scene is drawn", first.scene === "loading", `scene ${first.scene}`);
  console.log(`figure: first frame of the loading scene ${firstFrameMs.toFixed(0)} ms after navigation`);
  await until("welcome screen", (now) => now.objects?.play?.shown, 20);
  check("the welcome screen follows the loading scene", true);
  const coinsAtStart = (await state()).coins;

  // --- Play → the level map → level 1 ---
  // A phone's browser keeps the audio context suspended until the page is
  // touched; headless Chromium does not, so the test suspends it as a phone
  // would and sees the first touch start it.
  const audioBefore = await page.evaluate(async () => {
    const context = Module.SDL2?.audioContext;
    if (context) await context.suspend();
    return context?.state ?? "none";
  });
  await tapObject("play");
  // resume() takes a moment.
  let audioAfter = "none";
  for (let i = 0; i < 40 && audioAfter !== "running"; i++) {
    audioAfter = await page.evaluate(() => Module.SDL2?.audioContext?.state ?? "none");
    await page.waitForTimeout(50);
  }
  check("sound starts with the first touch", audioBefore === "suspended" && audioAfter === "running",
    `audio ${audioBefore} before the first touch, ${audioAfter} after it`);
  let now = await until("level 1 running", (s) => s.scene === "play" && s.started && s.atRest, 30);
  check("the play button opens level 1", now.level === 1, `level ${now.level}`);

  // --- A chain drawn with touch events changes the score ---
  const chain = longestChain(now.board);
  check("the board has a chain of three or more", chain.length >= 3, `${chain.length} pieces`);
  const scoreBefore = now.score;
  await drag(chain, async () => {
    if (shot) await page.screenshot({ path: shot });
  });
  now = await until("score after the first chain", (s) => s.score !== scoreBefore, 5);
  check("the chain changes the score", now.score > scoreBefore, `${scoreBefore} → ${now.score}`);

  // --- The browser's back gesture pauses, Escape resumes ---
  await page.evaluate(() => history.back());
  await until("pause panel after the back gesture", (s) => s.objects?.PauseUI?.shown, 5);
  check("the back gesture pauses the level", true);
  await page.keyboard.press("Escape");
  await until("pause panel gone after Escape", (s) => !s.objects?.PauseUI?.shown, 5);
  check("Escape resumes the level", true);

  // --- Chains until the level is won ---
  const frameTimes = [];
  for (;;) {
    now = await until("board at rest or a panel", (s) => s.atRest || s.objects?.WinUI?.shown || s.objects?.GameOverUI?.shown, 90);
    if (now.objects?.WinUI?.shown || now.objects?.GameOverUI?.shown) break;
    frameTimes.push([now.frameMeanMs, now.frameMaxMs, now.frameIntervalMs]);
    const next = longestChain(now.board);
    if (next.length < 3) {
      await page.waitForTimeout(200);
      continue;
    }
    await drag(next);
  }
  const mean = (i) => frameTimes.reduce((sum, f) => sum + f[i], 0) / Math.max(frameTimes.length, 1);
  console.log(
    `figure: play frames: engine work ${mean(0).toFixed(2)} ms mean, ${Math.max(...frameTimes.map((f) => f[1])).toFixed(1)} ms largest; ` +
      `${mean(2).toFixed(1)} ms between animation frames (${frameTimes.length} samples)`,
  );
  check("level 1 is won", now.objects?.WinUI?.shown === true, `score ${now.score}, target ${now.target}`);
  const won = await until("coins paid", (s) => s.coins > coinsAtStart, 5);
  check("the win pays coins", won.coins > coinsAtStart, `${coinsAtStart} → ${won.coins}`);
  await page.waitForTimeout(800);
  await tapObject("next");
  now = await until("level 2 unlocked and saved", (s) => s.unlocked >= 2 && s.level === 2 && !s.storagePending, 20);
  check("next unlocks level 2", true, `${now.unlocked} levels open`);

  // --- Reload: the browser's storage kept coins and progress ---
  await page.reload();
  now = await until("welcome screen after the reload", (s) => s.storageReady && s.objects?.play?.shown, 30);
  check("the coins survive a reload", now.coins === won.coins, `${now.coins}`);

  // --- The cash-out form says that the browser cannot send its mail ---
  await tapObject("cashout");
  now = await until("the cash-out form", (s) => s.objects?.send?.shown, 20);
  const told = "Cash-out mail cannot be sent from the browser version";
  now = await until("the cash-out notice", (s) => s.toast !== "", 5);
  check("the cash-out form says mail cannot be sent from the browser", now.toast === told, now.toast);

  // --- The rewarded video, loaded without a worker thread, pays 100 coins ---
  await page.waitForTimeout(500);
  await tapObject("video");
  now = await until("the video's reward", (s) => s.coins > won.coins, 20);
  check("the rewarded video loads in the browser and pays 100 coins", now.coins === won.coins + 100, `${won.coins} → ${now.coins}`);
  await until("the video closed", (s) => s.objects?.back?.shown && !s.fullScreenAd, 10);
  await tapObject("back");
  await tapObject("play");
  now = await until("a level after the reload", (s) => s.scene === "play" && s.started, 30);
  check("the level map opens the unlocked level 2 after a reload", now.level === 2, `level ${now.level}`);

  // --- The back key on the welcome screen leaves the page, as a phone's app goes ---
  await page.goto("about:blank");
  await page.goto(`${url}&scene=welcome`);
  await until("welcome screen", (s) => s.objects?.play?.shown, 30);
  await page.keyboard.press("Escape");
  await page.waitForURL("about:blank", { timeout: 5000 });
  check("the back key on the welcome screen leaves the page", true);
  check("the page reported no error", errors.length === 0, errors.join(" | "));
} catch (error) {
  check("the browser test ran to its end", false, error.message);
  await page.screenshot({ path: "build/web-test-failure.png" }).catch(() => {});
  console.log("(the page as it was: build/web-test-failure.png)");
  for (const line of errors) console.log("page: " + line);
} finally {
  await browser.close();
  server.close();
}
console.log(`web: ${passed} passed, ${failed} failed`);
if (failed > 0) status = 1;
process.exit(status);
