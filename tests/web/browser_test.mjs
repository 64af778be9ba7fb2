// The browser test of the WebAssembly build: Debian's Chromium, headless, at a
// phone's size with touch, driven by Playwright over CDP. It serves build/web
// on loopback (gzip'd, as a host should, with a settings.conf of its own),
// and checks:
// - the download: all files together at most 1,000,000 bytes gzip'd; the
//   manifest and its icons;
// - five first visits side by side, each on a paced 1.6 Mbit/s link of its
//   own, two of them with the
//   service worker in control before the big downloads: each file fetched
//   once (bytes and first frame as figures); the title art and a rising
//   progress bar before the program arrives; the splash giving way to a
//   bright first picture with the title in place; a later visit fetching
//   only the settings; a new build fetching only what changed, and its
//   notice shown as the game's own;
// - one tab: the loading scene, the welcome screen, the first touch starting
//   the sound, level 1 won with touch chains, the back gesture pausing, the
//   coins paid and level 2 unlocked (the frame figures at density 1);
// - a second tab: it says the game is open in the other, runs nothing and
//   writes nothing; "play here" takes the game over with the progress kept;
// - a notice while the game is stopped in the page's box at the top, clear
//   of its panel's button;
// - the cash-out notice, the house video ad's 100 coins, the back gesture
//   on the cash-out form, the level map;
// - a reload offline (the service worker's copy), the site's data cleared
//   under the open page (the player is told), the back key on the welcome
//   screen of a tab's first page (the game stays) and of a page with a page
//   behind it (it leaves);
// - at density 3: the canvas's backing store capped and keeping its picture,
//   the frame figures while chains are drawn (printed, not checked: speed is
//   for benchmarks), fast back gestures staying in the game, the landscape
//   notice pausing the game and, upright again, the pause panel waiting, and
//   the picture drawn box by box equal to the picture drawn whole;
// - storage blocked, absent, failing to open and full: the game plays and
//   says so once, in the game's own notice (no page box over the game);
//   a full store's change saved at the next change; progress
//   in the records earlier builds wrote loading;
// - the phone's keyboard on the cash-out form (its keys, typing, next, done,
//   the field in sight above it), desktop typing, links with noopener, a
//   mail password in the deployed settings refused;
// - no error or warning in any page's console (but those a test brings about).
//
//   node tests/web/browser_test.mjs [SITE_FOLDER]   (default: build/web)
//   ORCHARD_WEB_SHOT=FILE   also saves the page mid-chain as PNG (docs/web.png)
//   ORCHARD_CHROMIUM=PATH   the browser (default /usr/bin/chromium)
//
// Screenshots to look at go to web-shots/ beside the site folder: the splash
// and the first picture, the pause panel upright again, a field typed in
// above the keyboard, a page's notice over a stopped game, the game's own
// notice of the page's (a full store).
//
// The page's state is read through the web front end's read-only view,
// orchard_web_state() (src/app/web/WebState.h): scene, score, coins, board,
// fields, frame times. Prints the figures (sizes, first visits, first
// picture, frame times) and ends with "N passed, N failed".
import { chromium } from "playwright-core";
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { gzipSync } from "node:zlib";
import { dirname, extname, join, relative, resolve } from "node:path";

const site = resolve(process.argv[2] ?? "build/web");
// The screenshots to look at: beside the site, in web-shots/.
const shots = join(dirname(site), "web-shots");
mkdirSync(shots, { recursive: true });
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

// --- A static server on loopback (an unused port), gzip'd as a host should ---
// The page's settings come from settings.conf beside it: here our house video
// ad, loading in a fifth of a second (docs/settings.md).
// A test may swap in settings of its own (settings.text) for a while.
const testSettings = "videoID = house\nadLoadDelay = 0.2\nContactAddress = support@example.org\n";
const settings = { text: testSettings };
// A page of the test's own that opens the game in a new tab, as a link does.
const openerPage = '<!doctype html><link rel="icon" href="data:,"><a id="open" target="_blank">open</a>';
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".png": "image/png", ".webmanifest": "application/manifest+json", ".conf": "text/plain" };
const zipped = new Map();
// A slow link: every response of its server shares 1.6 Mbit/s, sent in
// slices at the times that rate allows, after a 40 ms round trip. It notes
// every request (path and bytes sent) in its requests, and serves a changed
// file from its changed map (path → text) when a test puts one there. Each
// first visit has a link (and a server) of its own, so that the visits run
// side by side as if each were alone on its link.
const slowBytesPerSecond = 1.6e6 / 8;
function sendSlowly(response, body, link) {
  const slice = 4096;
  let at = 0;
  const next = () => {
    if (at >= body.length) return response.end();
    const part = body.subarray(at, at + slice);
    at += part.length;
    const now = Date.now();
    link.freeAt = Math.max(link.freeAt, now) + (part.length / slowBytesPerSecond) * 1000;
    response.write(part);
    setTimeout(next, Math.max(0, link.freeAt - Date.now()));
  };
  setTimeout(next, 40);
}
// `link`: the slow link the server stands behind, or null for loopback's speed.
const serve = (link) => async (request, response) => {
  const path = new URL(request.url, "http://localhost").pathname;
  const file = join(site, path === "/" ? "index.html" : path);
  const changed = link?.changed ?? new Map();
  try {
    if (!file.startsWith(site)) throw new Error("outside");
    let body = path === "/settings.conf" ? Buffer.from(settings.text) : path === "/opener.html" ? Buffer.from(openerPage)
      : changed.has(path) ? Buffer.from(changed.get(path)) : await readFile(file);
    const headers = { "content-type": types[extname(file)] ?? "application/octet-stream", "cache-control": "no-store" };
    if (/gzip/.test(request.headers["accept-encoding"] ?? "")) {
      const changing = path === "/settings.conf" || changed.has(path);
      if (changing) body = gzipSync(body, { level: 9 });
      else {
        if (!zipped.has(file)) zipped.set(file, gzipSync(body, { level: 9 }));
        body = zipped.get(file);
      }
      headers["content-encoding"] = "gzip";
    }
    if (link) link.requests.push({ path, bytes: body.length });
    response.writeHead(200, headers);
    if (link) sendSlowly(response, body, link);
    else response.end(body);
  } catch {
    response.writeHead(404).end();
  }
};
const servers = [];
async function listen(link) {
  const listening = createServer(serve(link));
  servers.push(listening);
  await new Promise((done) => listening.listen(0, "127.0.0.1", done));
  return `http://127.0.0.1:${listening.address().port}`;
}
async function slowLink() {
  const link = { requests: [], changed: new Map(), freeAt: 0 };
  link.origin = await listen(link);
  return link;
}
const origin = await listen(null);
const url = `${origin}/?seed=${seed}`;

// --- The download, and the installable app's manifest and icons ---
const siteFiles = (folder) => readdirSync(folder, { withFileTypes: true }).flatMap((entry) =>
  entry.isDirectory() ? siteFiles(join(folder, entry.name)) : [join(folder, entry.name)]);
let download = 0;
for (const file of siteFiles(site)) {
  const bytes = readFileSync(file);
  const packed = gzipSync(bytes, { level: 9 }).length;
  download += packed;
  console.log(`figure: ${relative(site, file)} ${bytes.length} bytes, gzip -9 ${packed}`);
}
console.log(`figure: download, gzip'd: ${download} bytes`);
check("the whole build is at most 1,000,000 bytes gzip'd", download <= 1000000, `${download} bytes`);
const manifest = JSON.parse(readFileSync(join(site, "manifest.webmanifest"), "utf8"));
const pngSize = (file) => {
  const bytes = readFileSync(join(site, file));
  return `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
};
const icons = manifest.icons.map((icon) => `${icon.sizes}/${icon.purpose}=${pngSize(icon.src)}`).join(" ");
check("the manifest makes an installable portrait app", manifest.name === "Orchard" && manifest.short_name &&
  manifest.display === "standalone" && manifest.orientation === "portrait" && manifest.theme_color && manifest.background_color,
  `${manifest.name}, ${manifest.display}, ${manifest.orientation}`);
check("the icons are 192, 512 and a maskable 512 pixels", icons === "192x192/any=192x192 512x512/any=512x512 512x512/maskable=512x512", icons);

// WebGL through SwiftShader: the machine has no GPU.
const browserArguments = ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"];
const browser = await chromium.launch({ executablePath: process.env.ORCHARD_CHROMIUM ?? "/usr/bin/chromium", args: browserArguments });
const phoneContext = (deviceScaleFactor) =>
  browser.newContext({ viewport: phone, deviceScaleFactor, hasTouch: true, isMobile: true });
// Every page's errors: its console's error and warning lines (a 404 is an
// error, a sound the game cannot load a warning) and what it threw.
const errors = [];
// `expected`: the errors a test brings about on purpose.
function watch(tab, name, expected = null) {
  tab.on("pageerror", (error) => errors.push(`${name}: ${error.message}`));
  tab.on("console", (message) => {
    // SDL 2.26 plays through a ScriptProcessorNode, which Chromium calls deprecated.
    if (message.type() === "warning" && /ScriptProcessorNode is deprecated/.test(message.text())) return;
    if (expected && expected.test(message.text())) return;
    if (message.type() === "error" || message.type() === "warning") errors.push(`${name}: ${message.text()}`);
  });
}
// The page and CDP session the helpers below drive.
let page;
let cdp;
async function openTab(context, name, address, expected = null) {
  page = await context.newPage();
  watch(page, name, expected);
  cdp = await context.newCDPSession(page);
  if (address) await page.goto(address);
  return page;
}
const touch = (type, points, session = cdp) => session.send("Input.dispatchTouchEvent", { type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: 1 })) });

async function state(tab = page) {
  return tab.evaluate(() =>
    typeof Module !== "undefined" && Module.calledRun ? JSON.parse(UTF8ToString(Module._orchard_web_state())) : {},
  );
}
const pause = (ms) => new Promise((done) => setTimeout(done, ms));
async function until(what, test, seconds, tab = page) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const now = await state(tab);
    if (test(now)) return now;
    if (Date.now() > end) throw new Error(`${what}: not within ${seconds} s (last state: ${JSON.stringify({ ...now, board: undefined })})`);
    await pause(50);
  }
}
async function canvasBox(tab = page) {
  return tab.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
}
// A place of the state's view (fractions of the canvas) in page pixels.
async function onPage(where, tab = page) {
  const box = await canvasBox(tab);
  return { x: box.x + where.x * box.width, y: box.y + where.y * box.height };
}
async function tapObject(name, tab = page, session = cdp) {
  const s = await until(`${name} shown`, (now) => now.objects?.[name]?.shown, 20, tab);
  const at = await onPage(s.objects[name], tab);
  // Held for a few frames: the game's sprite buttons see the press and the
  // release in frames of their own.
  await touch("touchStart", [at], session);
  await pause(100);
  await touch("touchEnd", [], session);
}
// The helpers above for a tab of its own (d.page, d.cdp), for cases that run
// beside the main flow's tab.
function driver() {
  const d = { page: null, cdp: null };
  d.open = async (context, name, address, expected = null) => {
    d.page = await context.newPage();
    watch(d.page, name, expected);
    d.cdp = await context.newCDPSession(d.page);
    if (address) await d.page.goto(address);
    return d.page;
  };
  d.state = () => state(d.page);
  d.until = (what, test, seconds) => until(what, test, seconds, d.page);
  d.tapObject = (name) => tapObject(name, d.page, d.cdp);
  d.touch = (type, points) => touch(type, points, d.cdp);
  d.onPage = (where) => onPage(where, d.page);
  d.noticeText = () => noticeText(d.page);
  return d;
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

// An init script: what the player is told. window.gameToasts: each notice
// the game's toast takes (its newest, showing or waiting its turn, read
// through the game's view, orchard_web_state());
// window.pageToasts: each the page's own toast box shows, with its box,
// whether the game's picture was in sight then (the splash gone, no page
// panel over it) and the box of the page's panel button, if one shows.
const noticeRecorder = () => {
  window.gameToasts = [];
  window.pageToasts = [];
  const rect = (element) => {
    const r = element.getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
  };
  let last = "";
  setInterval(() => {
    if (typeof Module === "undefined" || !Module.calledRun) return;
    const toast = JSON.parse(UTF8ToString(Module._orchard_web_state())).toastLatest ?? "";
    if (toast && toast !== last) window.gameToasts.push(toast);
    last = toast;
  }, 50);
  document.addEventListener("DOMContentLoaded", () => {
    const box = document.getElementById("toast");
    new MutationObserver(() => {
      if (box.hidden) return;
      const notice = document.getElementById("notice");
      const button = document.getElementById("notice-button");
      window.pageToasts.push({ text: box.textContent, box: rect(box),
        gameInSight: document.getElementById("splash").classList.contains("gone") && notice.hidden,
        button: !notice.hidden && !button.hidden ? rect(button) : null });
    }).observe(box, { attributes: true, attributeFilter: ["hidden"], childList: true, characterData: true, subtree: true });
  });
};
// The page's toasts that were drawn over the game's picture or over the
// page's panel button (none should be), as text for a check's detail.
const overlapping = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
const misplacedPageToasts = (shown) => shown.filter((t) => t.gameInSight || (t.button && overlapping(t.box, t.button)))
  .map((t) => `"${t.text}" at ${Math.round(t.box.top)}-${Math.round(t.box.bottom)} px${t.gameInSight ? " over the game" : " over the button"}`);
// The offline copy's files: the service worker's list (the page among them).
const offlineNames = () => Object.keys(JSON.parse(readFileSync(join(site, "sw.js"), "utf8").match(/const files = (\{.*\});/)[1]));
// Waits until the page's offline copy holds `wanted` files.
const offlineCopyComplete = (wanted, tab = page) => untilPage("the offline copy complete", () => tab.evaluate(async (wanted) => {
  if (!(await caches.has("orchard"))) return 0;
  const count = (await (await caches.open("orchard")).keys()).length;
  return count >= wanted ? count : 0;
}, wanted), 30);
// The rows (page pixels, density 1) from the first to the last that hold the
// title's dark outline in a screenshot (PNG, decoded in the page), searched
// in `box` and 60 px above and below it.
const titleRows = (png, box, tab) => tab.evaluate(async ([png, box]) => {
  const image = new Image();
  image.src = "data:image/png;base64," + png;
  await image.decode();
  const copy = document.createElement("canvas");
  copy.width = image.width;
  copy.height = image.height;
  const context = copy.getContext("2d");
  context.drawImage(image, 0, 0);
  const top = Math.max(0, Math.round(box.y - 60));
  const rows = Math.min(image.height, Math.round(box.y + box.height + 60)) - top;
  const pixels = context.getImageData(Math.round(box.x), top, Math.round(box.width), rows).data;
  const width = Math.round(box.width);
  const found = [];
  for (let row = 0; row < rows; row++) {
    let dark = 0;
    for (let x = 0; x < width; x++) {
      const i = (row * width + x) * 4;
      if (Math.max(pixels[i], pixels[i + 1], pixels[i + 2]) < 110 && pixels[i] > pixels[i + 2] + 20) dark++;
    }
    if (dark >= 5) found.push(top + row);
  }
  return found.length ? [found[0], found[found.length - 1]] : [-1, -1];
}, [png.toString("base64"), box]);

let status = 0;
// The page's frame counters now, to measure a stretch of play between two reads.
const frameMark = (s) => ({ frames: s.frames, work: s.frameWorkTotalMs, slow: s.frameSlow, at: Date.now() });
const frameStretch = (from, to) => {
  const frames = Math.max(to.frames - from.frames, 1);
  return { frames, meanMs: (to.work - from.work) / frames, slowShare: (to.slow - from.slow) / frames,
    perSecond: (frames * 1000) / Math.max(to.at - from.at, 1) };
};
const frameFigure = (stretch) => `the engine's frame work ${stretch.meanMs.toFixed(2)} ms mean, ` +
  `${(stretch.slowShare * 100).toFixed(1)} % of ${stretch.frames} frames over 20 ms, ${stretch.perSecond.toFixed(1)} frames a second`;
// Chains drawn on the board, each the longest there is, until `done` says so.
async function playChains(done) {
  for (;;) {
    const now = await until("board at rest or a panel", (s) => s.atRest || s.objects?.WinUI?.shown || s.objects?.GameOverUI?.shown, 90);
    if (done(now)) return now;
    const next = longestChain(now.board);
    if (next.length < 3) {
      await page.waitForTimeout(200);
      continue;
    }
    await drag(next);
  }
}
// The canvas's pixels, kept in the page as window[name].
const keepPicture = (name) => page.evaluate((name) => {
  const copy = document.createElement("canvas");
  copy.width = Module.canvas.width;
  copy.height = Module.canvas.height;
  const context = copy.getContext("2d");
  context.drawImage(Module.canvas, 0, 0);
  window[name] = context.getImageData(0, 0, copy.width, copy.height).data;
}, name);
// The share of pixels of two kept pictures that differ by more than 2 in a
// channel (the copy's rounding).
const differingShare = (a, b) => page.evaluate(([a, b]) => {
  const [p, q] = [window[a], window[b]];
  if (p.length !== q.length) return 1;
  let count = 0;
  for (let i = 0; i < p.length; i += 4)
    if (Math.abs(p[i] - q[i]) > 2 || Math.abs(p[i + 1] - q[i + 1]) > 2 || Math.abs(p[i + 2] - q[i + 2]) > 2) count++;
  return count / (p.length / 4);
}, [a, b]);
const noticeText = (tab = page) => tab.evaluate(() => (document.getElementById("notice").hidden ? "" : document.getElementById("notice-text").textContent));
const toastText = (tab = page) => tab.evaluate(() => (document.getElementById("toast").hidden ? "" : document.getElementById("toast").textContent));
async function untilPage(what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const now = await test();
    if (now) return now;
    if (Date.now() > end) throw new Error(`${what}: not within ${seconds} s`);
    await pause(50);
  }
}

// Where the test's time goes: the seconds of each stage, as figures.
let stageName = "";
let stageStart = Date.now();
const testStart = stageStart;
function stage(name) {
  const at = Date.now();
  if (stageName) console.log(`figure: time, ${stageName}: ${((at - stageStart) / 1000).toFixed(1)} s`);
  stageName = name;
  stageStart = at;
}

try {
  stage("Five first visits on a slow link (1.6 Mbit/s, each a fresh browser profile)");
  // --- Five first visits on a slow link (1.6 Mbit/s, each a fresh browser profile) ---
  // Each file is fetched once, whether the service worker takes the page
  // over after the big downloads started (as it does here by itself) or
  // before (visits 2 and 4 hold the page's downloads until it has); a later
  // visit fetches only the settings and the worker's script, and a new
  // build only what changed. The first visit also shows the title art and
  // the progress bar before the program arrives, and the splash giving way
  // to the game's first picture: bright, the title where it was.
  {
    const offline = offlineNames();
    const firstVisit = async (visit) => {
      const visitStart = Date.now();
      const visitTime = () => console.log(`figure: time, first visit ${visit}: ${((Date.now() - visitStart) / 1000).toFixed(1)} s`);
      const link = await slowLink();
      const fresh = await phoneContext(1);
      const page = await fresh.newPage();
      watch(page, `first visit ${visit}`);
      const workerFirst = visit % 2 === 0;
      if (workerFirst) {
        await page.addInitScript(() => {
          const fetchNow = window.fetch;
          const controlled = () => new Promise((done) => {
            if (navigator.serviceWorker.controller) return done();
            navigator.serviceWorker.addEventListener("controllerchange", done, { once: true });
          });
          window.fetch = (what, options) => (/orchard\.(js|wasm|data)$/.test(String(what))
            ? controlled().then(() => fetchNow(what, options)) : fetchNow(what, options));
        });
      }
      if (visit === 1) {
        // Every value the progress bar takes, seen from the page's start.
        await page.addInitScript(() => {
          window.barValues = [];
          document.addEventListener("DOMContentLoaded", () => {
            const bar = document.getElementById("bar");
            new MutationObserver(() => window.barValues.push(Number(bar.getAttribute("aria-valuenow"))))
              .observe(bar, { attributes: true, attributeFilter: ["aria-valuenow"] });
          });
        });
      }
      await page.goto(`${link.origin}/?seed=${seed}`, { waitUntil: "commit" });
      if (visit === 1) {
        const paint = await page.waitForFunction(() => performance.getEntriesByName("first-contentful-paint")[0]?.startTime, null, { timeout: 15000, polling: 50 });
        const firstPaint = await paint.jsonValue();
        const art = await page.evaluate(() => {
          const logo = document.querySelector("#splash svg").getBoundingClientRect();
          return logo.width > 100 && logo.height > 20;
        });
        // The splash in full, just before the game's first picture.
        await page.waitForFunction(() => document.getElementById("status").textContent === "Starting…", null, { timeout: 60000, polling: 20 });
        const splashShot = await page.screenshot({ path: join(shots, "splash.png") });
        const title = await page.evaluate(() => {
          const r = document.querySelector("#splash svg").getBoundingClientRect();
          return { x: r.left, y: r.top, width: r.width, height: r.height };
        });
        await page.waitForFunction(() => Module.orchardFirstFrameMs !== undefined, null, { timeout: 60000, polling: 10 });
        const firstLight = await page.evaluate(() => {
          const copy = document.createElement("canvas");
          copy.width = Module.canvas.width;
          copy.height = Module.canvas.height;
          const context = copy.getContext("2d");
          context.drawImage(Module.canvas, 0, 0);
          const pixels = context.getImageData(0, 0, copy.width, copy.height).data;
          let sum = 0;
          for (let i = 0; i < pixels.length; i += 4) sum += (pixels[i] + pixels[i + 1] + pixels[i + 2]) / 3;
          return sum / (pixels.length / 4) / 255;
        });
        await page.waitForFunction(() => getComputedStyle(document.getElementById("splash")).display === "none", null, { timeout: 5000, polling: 20 });
        const gameShot = await page.screenshot({ path: join(shots, "first-picture.png") });
        const splashRows = await titleRows(splashShot, title, page);
        const gameRows = await titleRows(gameShot, title, page);
        const titleMoved = Math.max(Math.abs(splashRows[0] - gameRows[0]), Math.abs(splashRows[1] - gameRows[1]));
        const bar = await page.evaluate(() => window.barValues);
        const rising = bar.every((value, i) => i === 0 || value >= bar[i - 1]);
        const progress = bar.filter((value) => value > 0 && value < 100).length;
        // The page's own art is up before the program has arrived, which is when
        // the last of its three downloads ends (times are figures, not checks).
        const scriptArrived = await page.evaluate(() => Math.max(...["orchard.js", "orchard.wasm", "orchard.data"].map((name) =>
          performance.getEntriesByName(new URL(name, location).href)[0]?.responseEnd ?? Infinity)));
        console.log(`figure: 1.6 Mbit/s link: title art painted ${firstPaint.toFixed(0)} ms after navigation, the program in at ${scriptArrived.toFixed(0)} ms`);
        check("on a slow link the title art and a rising progress bar show before the program arrives",
          art && firstPaint < scriptArrived && progress > 0 && rising,
          `art at ${firstPaint.toFixed(0)} ms, the program at ${scriptArrived.toFixed(0)} ms; the bar took ${progress} values between 0 and 100 %`);
        check("the splash gives way to a bright first picture with the title in the same place (build/web-shots/splash.png, first-picture.png)",
          firstLight > 0.45 && splashRows[0] >= 0 && titleMoved <= 5,
          `the first picture's mean lightness ${firstLight.toFixed(2)}; the title's outline from row ${splashRows[0]} to ` +
          `${splashRows[1]} on the splash, ${gameRows[0]} to ${gameRows[1]} in the game`);
      }
      await page.waitForFunction(() => typeof Module !== "undefined" && Module.orchardFirstFrameMs !== undefined, null, { timeout: 60000, polling: 50 });
      const firstFrame = await page.evaluate(() => Module.orchardFirstFrameMs);
      await offlineCopyComplete(offline.length, page);
      const counts = {};
      for (const { path } of link.requests) counts[path] = (counts[path] ?? 0) + 1;
      if (visit === 1) console.log(`figure: 1.6 Mbit/s link, what the first visit fetched (bytes sent): ` +
        link.requests.map((r) => `${r.path} ${r.bytes}`).join(", "));
      const figures = { visit, workerFirst, firstFrame, bytes: link.requests.reduce((sum, r) => sum + r.bytes, 0),
        twice: Object.entries(counts).filter(([, n]) => n > 1).map(([path, n]) => `${path} ×${n}`) };
      if (visit < 5) {
        await fresh.close();
        visitTime();
        return figures;
      }
      // A later visit: the page and the program come from the offline copy.
      link.requests.length = 0;
      await page.reload();
      await until("the game after a reload", (now) => now.frames > 0, 30, page);
      // (The browser may check the worker's script for a new build.)
      const later = link.requests.map((r) => r.path).filter((path) => path !== "/sw.js").sort();
      check("a later visit fetches only the settings (and the service worker's script)", later.join(" ") === "/settings.conf",
        link.requests.map((r) => r.path).join(" "));
      // A new build with one file changed (the manifest): its worker fetches
      // that file and the page, keeps the rest, and takes over at the next start.
      const worker = readFileSync(join(site, "sw.js"), "utf8");
      const changedFiles = JSON.parse(worker.match(/const files = (\{.*\});/)[1]);
      changedFiles["manifest.webmanifest"] = "0123456789abcdef";
      changedFiles["./"] = "fedcba9876543210";
      link.changed.set("/sw.js", worker.replace(/const files = \{.*\};/, `const files = ${JSON.stringify(changedFiles)};`)
        .replace(/const version = "[0-9a-f]+";/, 'const version = "fedcba9876543210";'));
      link.requests.length = 0;
      await page.reload();
      await untilPage("the new build's worker installed", () => page.evaluate(async () =>
        !!(await navigator.serviceWorker.getRegistration())?.waiting), 30);
      const update = link.requests.map((r) => r.path).filter((path) => path !== "/settings.conf").sort();
      check("a new build fetches only what changed", update.join(" ") === "/ /manifest.webmanifest /sw.js", update.join(" "));
      const newVersion = (await until("the new version's notice", (s) => /new version/.test(s.toast), 10, page)).toast;
      check("the new build's arrival is told in the game's own notice, not in a box of the page's",
        /new version of Orchard is ready/.test(newVersion) && (await toastText(page)) === "", newVersion);
      await fresh.close();
      visitTime();
      return figures;
    };
    const visits = await Promise.all([1, 2, 3, 4, 5].map(firstVisit));
    for (const v of visits)
      console.log(`figure: 1.6 Mbit/s link, first visit ${v.visit}${v.workerFirst ? " (the worker first)" : ""}: ` +
        `${v.bytes} bytes, the game's first frame at ${v.firstFrame.toFixed(0)} ms`);
    const largest = visits.reduce((a, b) => (b.bytes > a.bytes ? b : a));
    console.log(`figure: 1.6 Mbit/s link, the largest first visit: ${largest.bytes} bytes (visit ${largest.visit}), its first frame at ${largest.firstFrame.toFixed(0)} ms`);
    const twice = visits.filter((v) => v.twice.length > 0);
    check("five first visits on a slow link fetch each file once", twice.length === 0,
      twice.map((v) => `visit ${v.visit}: ${v.twice.join(", ")}`).join("; ") || `${visits.length} visits, ${largest.bytes} bytes at most`);
  }

  // Cases in browser contexts of their own, which change nothing another
  // context sees: they run beside the main flow's tab (mostly while level 1
  // plays out its clock), each stage's seconds printed as it ends.
  const besideTimed = async (name, run) => {
    const start = Date.now();
    await run();
    console.log(`figure: time (beside the main flow), ${name}: ${((Date.now() - start) / 1000).toFixed(1)} s`);
  };
  const beside = (async () => {
    const d = driver();
    let now;
    await besideTimed("storage the browser will not give", async () => {
      // --- Storage the browser will not give: the game plays, and says once that progress is not kept ---
      // Site data blocked for every site (the browser's content setting, in a
      // profile of its own), no IndexedDB, an open that throws, one that fails.
      {
        const profile = mkdtempSync(join(tmpdir(), "orchard-blocked-"));
        mkdirSync(join(profile, "Default"));
        writeFileSync(join(profile, "Default", "Preferences"),
          JSON.stringify({ profile: { default_content_setting_values: { cookies: 2 } } }));
        const cases = [
          { name: "site data blocked", profile },
          { name: "no IndexedDB", init: () => Object.defineProperty(window, "indexedDB", { value: undefined, configurable: true }) },
          { name: "IndexedDB's open throws", init: () => {
            IDBFactory.prototype.open = () => { throw new DOMException("The user denied permission to access the database.", "SecurityError"); };
          } },
          { name: "IndexedDB's open fails", init: () => {
            const open = IDBFactory.prototype.open;
            IDBFactory.prototype.open = function (name, version) {
              const request = open.call(this, name, version);
              request.addEventListener("upgradeneeded", () => request.transaction.abort());
              return request;
            };
          } },
        ];
        const results = [];
        for (const storage of cases) {
          const options = { viewport: phone, hasTouch: true, isMobile: true };
          const own = storage.profile ? await chromium.launchPersistentContext(storage.profile, {
            executablePath: process.env.ORCHARD_CHROMIUM ?? "/usr/bin/chromium", args: browserArguments, ...options }) : null;
          const where = own ?? await browser.newContext(options);
          await d.open(where, storage.name);
          if (storage.init) await d.page.addInitScript(storage.init);
          await d.page.addInitScript(noticeRecorder);
          await d.page.goto(`${url}&scene=welcome`);
          let result = "";
          try {
            now = await d.until("the welcome screen", (s) => s.objects?.play?.shown, 30);
            const soundBefore = now.sound;
            await d.tapObject("SoundControl");
            now = await d.until("the sound switched and nothing left to copy", (s) => s.sound !== soundBefore && !s.storagePending, 10);
            await d.tapObject("play");
            now = await d.until("a level running", (s) => s.scene === "play" && s.started, 30);
            const told = await d.page.evaluate(() => window.gameToasts);
            const misplaced = misplacedPageToasts(await d.page.evaluate(() => window.pageToasts));
            const stopped = await d.noticeText();
            const ok = now.level === 1 && told.length === 1 && /will not be kept/.test(told[0]) && stopped === "" && misplaced.length === 0;
            result = `${ok ? "" : "NOT "}played level ${now.level}, the game told ${JSON.stringify(told)}` +
              `${misplaced.length ? ", the page's toast " + misplaced.join(", ") : ""}${stopped ? ", notice " + stopped : ""}`;
          } catch (error) {
            result = `NOT ${error.message}`;
          }
          results.push(`${storage.name}: ${result}`);
          await (own ?? where).close();
        }
        rmSync(profile, { recursive: true, force: true });
        check("without the browser's storage the game plays and says once, in its own notice, that progress will not be kept",
          results.every((line) => !/: NOT /.test(line)), results.join("; "));
      }

      // --- Progress that earlier builds saved (in the records emscripten's IDBFS wrote) loads ---
      {
        const earlier = await phoneContext(1);
        await d.open(earlier, "earlier progress", `${origin}/opener.html`);
        await d.page.evaluate(() => new Promise((done, fail) => {
          const request = indexedDB.open("/orchard", 21);
          request.onupgradeneeded = () => request.result.createObjectStore("FILE_DATA").createIndex("timestamp", "timestamp", { unique: false });
          request.onerror = () => fail(request.error);
          request.onsuccess = () => {
            const transaction = request.result.transaction(["FILE_DATA"], "readwrite");
            transaction.objectStore("FILE_DATA").put({ timestamp: new Date(), mode: 0o100644,
              contents: new TextEncoder().encode('{"Coins": 1234, "Sound": 0}\n') }, "/orchard/preferences.json");
            transaction.oncomplete = () => { request.result.close(); done(); };
            transaction.onerror = () => fail(transaction.error);
          };
        }));
        await d.page.goto(`${url}&scene=welcome`);
        now = await d.until("the welcome screen", (s) => s.objects?.play?.shown, 30);
        check("progress saved by earlier builds loads", now.coins === 1234 && now.sound === 0, `${now.coins} coins, sound ${now.sound}`);
        await earlier.close();
      }
    });
    await besideTimed("the phone's keyboard and desktop typing", async () => {
      // --- The phone's keyboard on the cash-out form; the desktop types as before ---
      {
        const typing = await phoneContext(1);
        await d.open(typing, "phone keyboard");
        await d.page.goto(`${url}&scene=cashout`);
        now = await d.until("the cash-out form's fields", (s) => s.fields?.length === 3, 30);
        // Top to bottom: the e-mail, the coins, the account.
        const byPlace = () => d.state().then((s) => s.fields.slice().sort((a, b) => a.y0 - b.y0));
        const [email, coins, account] = await byPlace();
        const editable = () => d.page.evaluate(() => {
          const element = document.activeElement;
          return element?.id === "keyboard-field"
            ? { type: element.type, mode: element.inputMode, pattern: element.getAttribute("pattern") ?? "", enter: element.enterKeyHint }
            : null;
        });
        const tapField = async (field) => {
          const at = await d.onPage({ x: (field.x0 + field.x1) / 2, y: (field.y0 + field.y1) / 2 });
          await d.touch("touchStart", [at]);
          await d.page.waitForTimeout(60);
          await d.touch("touchEnd", []);
        };
        const focusedText = (id) => d.until(`field ${id} focused`, (s) => s.fields?.find((f) => f.id === id)?.focused, 5)
          .then((s) => s.fields.find((f) => f.id === id).text);
        await tapField(email);
        await focusedText(email.id);
        const onEmail = await editable();
        await d.cdp.send("Input.insertText", { text: "player@example.org" });
        await d.until("the e-mail typed", (s) => s.fields.find((f) => f.id === email.id).text === "player@example.org", 5);
        await d.page.keyboard.press("Enter");
        await focusedText(coins.id);
        const onCoins = await editable();
        await d.cdp.send("Input.insertText", { text: "1000000" });
        await d.page.keyboard.press("Backspace");
        await d.until("the coins typed", (s) => s.fields.find((f) => f.id === coins.id).text === "100000", 5);
        // An open keyboard takes the lower part of the screen: the page gets shorter.
        await d.page.setViewportSize({ width: phone.width, height: phone.height - 330 });
        now = await d.until("the form fitted above the keyboard", (s) => s.frames > now.frames + 10, 5);
        await d.page.waitForTimeout(300);
        const shown = (await byPlace())[1];
        const top = await d.onPage({ x: shown.x0, y: shown.y0 });
        const bottom = await d.onPage({ x: shown.x1, y: shown.y1 });
        const stillTyping = (await editable()) !== null && shown.focused;
        await d.page.screenshot({ path: join(shots, "keyboard-field.png") });
        await d.page.setViewportSize(phone);
        await d.page.keyboard.press("Enter");
        await focusedText(account.id);
        const onAccount = await editable();
        await d.page.keyboard.press("Enter");
        now = await d.until("no field focused after done", (s) => s.fields.every((f) => !f.focused), 5);
        const afterDone = await editable();
        const typed = (await byPlace()).map((f) => f.text);
        check("a tapped field opens the phone's keyboard with its keys, typing reaches the game, next and done move on",
          onEmail?.type === "email" && onEmail.mode === "email" && onEmail.enter === "next" &&
          onCoins?.mode === "numeric" && onCoins.pattern === "[0-9]*" && onCoins.enter === "next" &&
          onAccount?.mode === "text" && onAccount.enter === "done" && afterDone === null &&
          typed[0] === "player@example.org" && typed[1] === "100000" && typed[2] === "",
          `${JSON.stringify([onEmail, onCoins, onAccount])}, texts ${JSON.stringify(typed)}`);
        check("the field being typed in stays in sight above the keyboard (build/web-shots/keyboard-field.png)",
          stillTyping && top.y >= 0 && bottom.y <= phone.height - 330,
          `the coins field at ${top.y.toFixed(0)}–${bottom.y.toFixed(0)} px of ${phone.height - 330}`);

        // The contact link opens in a new tab that has no hold on the game's page.
        await d.page.evaluate(() => { window.open = (...args) => { window.opened = args; return null; }; });
        await d.tapObject("contact");
        const opened = await untilPage("the contact link", () => d.page.evaluate(() => window.opened), 5);
        check("links open with noopener", opened[1] === "_blank" && opened[2] === "noopener", JSON.stringify(opened));
        await typing.close();

        const desktop = await browser.newContext({ viewport: phone });
        await d.open(desktop, "desktop typing");
        await d.page.goto(`${url}&scene=cashout`);
        now = await d.until("the cash-out form's fields", (s) => s.fields?.length === 3, 30);
        const field = (await byPlace())[0];
        const at = await d.onPage({ x: (field.x0 + field.x1) / 2, y: (field.y0 + field.y1) / 2 });
        await d.page.mouse.click(at.x, at.y);
        await focusedText(field.id);
        await d.page.keyboard.type("me@example.org");
        await d.page.keyboard.press("Backspace");
        now = await d.until("the desktop's typing", (s) => s.fields.find((f) => f.id === field.id).text.length >= 13, 5);
        await d.page.waitForTimeout(200);
        const desktopText = (await byPlace())[0].text;
        check("a desktop types into the fields as before, through its own keys", desktopText === "me@example.or" && (await editable()) === null, desktopText);
        await desktop.close();
      }
    });
  })().then(() => null, (error) => error);

  const context = await phoneContext(1);
  await openTab(context, "tab A");
  stage("Loading → welcome");
  // --- Loading → welcome ---
  await page.goto(url);
  const first = await until("first frame", (now) => now.frames > 0, 30);
  const firstFrameMs = await page.evaluate(() => Module.orchardFirstFrameMs);
  check("the loading scene is drawn", first.scene === "loading", `scene ${first.scene}`);
  console.log(`figure: first frame of the loading scene ${firstFrameMs.toFixed(0)} ms after navigation (loopback)`);
  await until("welcome screen", (now) => now.objects?.play?.shown, 20);
  check("the welcome screen follows the loading scene", true);
  const coinsAtStart = (await state()).coins;

  stage("Play → the level map → level 1");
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
  let audioAfter = "none";
  for (let i = 0; i < 40 && audioAfter !== "running"; i++) {
    audioAfter = await page.evaluate(() => Module.SDL2?.audioContext?.state ?? "none");
    await page.waitForTimeout(50);
  }
  check("sound starts with the first touch", audioBefore === "suspended" && audioAfter === "running",
    `audio ${audioBefore} before the first touch, ${audioAfter} after it`);
  let now = await until("level 1 running", (s) => s.scene === "play" && s.started && s.atRest, 30);
  check("the play button opens level 1", now.level === 1, `level ${now.level}`);

  stage("A chain drawn with touch events changes the score");
  // --- A chain drawn with touch events changes the score ---
  const chain = longestChain(now.board);
  check("the board has a chain of three or more", chain.length >= 3, `${chain.length} pieces`);
  const scoreBefore = now.score;
  const playStart = frameMark(now);
  await drag(chain, async () => {
    if (shot) await page.screenshot({ path: shot });
  });
  now = await until("score after the first chain", (s) => s.score !== scoreBefore, 5);
  check("the chain changes the score", now.score > scoreBefore, `${scoreBefore} → ${now.score}`);

  stage("The browser's back gesture pauses, Escape resumes");
  // --- The browser's back gesture pauses, Escape resumes ---
  await page.evaluate(() => history.back());
  await until("pause panel after the back gesture", (s) => s.objects?.PauseUI?.shown, 5);
  check("the back gesture pauses the level", true);
  await page.keyboard.press("Escape");
  await until("pause panel gone after Escape", (s) => !s.objects?.PauseUI?.shown, 5);
  check("Escape resumes the level", true);

  stage("Chains until the level is won");
  // --- Chains until the level is won ---
  now = await playChains((s) => s.objects?.WinUI?.shown || s.objects?.GameOverUI?.shown);
  const density1 = frameStretch(playStart, frameMark(now));
  console.log(`figure: density 1, level 1 played: ${frameFigure(density1)}`);
  check("level 1 is won", now.objects?.WinUI?.shown === true, `score ${now.score}, target ${now.target}`);
  const won = await until("coins paid", (s) => s.coins > coinsAtStart, 5);
  check("the win pays coins", won.coins > coinsAtStart, `${coinsAtStart} → ${won.coins}`);
  await page.waitForTimeout(800);
  await tapObject("next");
  now = await until("level 2 unlocked and saved", (s) => s.unlocked >= 2 && s.level === 2 && !s.storagePending, 20);
  check("next unlocks level 2", true, `${now.unlocked} levels open`);

  stage("A second tab: the game is open in the first; \"play here\" takes it over");
  // --- A second tab: the game is open in the first; "play here" takes it over ---
  const tabA = page;
  const copiesOf = (tab) => tab.evaluate(() => Module.orchardStorage?.copies ?? -1);
  const copiesA = await copiesOf(tabA);
  const tabB = await openTab(context, "tab B", url);
  const told = await untilPage("the second tab's notice", noticeText, 10);
  const idle = await page.evaluate(() => !Module.calledRun && !Module.orchardStorage);
  check("a second tab says the game is open in another tab and starts nothing", /open in another tab/.test(told) && idle, told);
  await page.click("#notice-button");
  now = await until("the game in tab B", (s) => s.objects?.play?.shown, 30);
  page = tabA;
  const toldA = await untilPage("tab A's notice", noticeText, 5);
  const closedA = await tabA.evaluate(() => Module.orchardWritesClosed === true);
  page = tabB;
  check("\"play here\" takes the game over with the progress kept", now.coins === won.coins && closedA &&
    /open in another tab/.test(toldA), `tab B: ${now.coins} coins; tab A: "${toldA}"`);
  // A notice for tab A, its game stopped: the page shows it itself, at the
  // top, clear of the button of its panel.
  const stoppedNotice = await tabA.evaluate(() => {
    toast("A new version of Orchard is ready: it starts the next time you open the game.");
    const rect = (id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
    };
    return { shown: !document.getElementById("toast").hidden, box: rect("toast"), button: rect("notice-button"),
      game: JSON.parse(UTF8ToString(Module._orchard_web_state())).toast };
  });
  await tabA.screenshot({ path: join(shots, "page-notice.png") });
  check("a notice while the game is stopped shows in the page's box at the top, clear of its panel's button (build/web-shots/page-notice.png)",
    stoppedNotice.shown && stoppedNotice.game === "" && stoppedNotice.box.bottom < stoppedNotice.button.top &&
    stoppedNotice.box.top < phone.height * 0.1,
    `the box at ${Math.round(stoppedNotice.box.top)}-${Math.round(stoppedNotice.box.bottom)} px, the button at ` +
    `${Math.round(stoppedNotice.button.top)} px, the game's toast "${stoppedNotice.game}"`);
  // Tab B writes (the sound switch); tab A, stopped, copies nothing more.
  const soundBefore = now.sound;
  await tapObject("SoundControl");
  now = await until("the sound switch saved", (s) => s.sound !== soundBefore && !s.storagePending, 10);
  check("the tab that gave the game away writes nothing more", (await copiesOf(tabA)) === copiesA, `${copiesA} copies before, ${await copiesOf(tabA)} after`);
  // Its game stopped, the back gesture is the browser's again: one back leaves the page.
  await tabA.evaluate(() => history.back());
  const leftA = await tabA.waitForURL("about:blank", { timeout: 5000 }).then(() => true, () => false);
  check("a tab whose game stopped leaves with one back gesture", leftA, tabA.url());
  await tabA.close();

  stage("The cash-out form says that the browser cannot send its mail");
  // --- The cash-out form says that the browser cannot send its mail ---
  await tapObject("cashout");
  now = await until("the cash-out form", (s) => s.objects?.send?.shown, 20);
  const cannot = "Cash-out mail cannot be sent from the browser version";
  now = await until("the cash-out notice", (s) => s.toast !== "", 5);
  check("the cash-out form says mail cannot be sent from the browser", now.toast === cannot, now.toast);

  stage("The rewarded video, loaded without a worker thread, pays 100 coins");
  // --- The rewarded video, loaded without a worker thread, pays 100 coins ---
  await page.waitForTimeout(500);
  await tapObject("video");
  now = await until("the video's reward", (s) => s.coins > won.coins, 20);
  check("the rewarded video loads in the browser and pays 100 coins", now.coins === won.coins + 100, `${won.coins} → ${now.coins}`);
  const coinsKept = now.coins;
  await until("the video closed", (s) => s.objects?.back?.shown && !s.fullScreenAd, 10);
  await page.evaluate(() => history.back());
  now = await until("the welcome screen after the cash-out form", (s) => s.scene === "welcome" && s.objects?.play?.shown, 10);
  check("the back gesture on the cash-out form goes back to the welcome screen", true);
  await tapObject("play");
  now = await until("a level after the reload", (s) => s.scene === "play" && s.started, 30);
  check("the level map opens the unlocked level 2 in the new tab", now.level === 2, `level ${now.level}`);

  stage("Offline after one visit: the service worker's copy");
  // --- Offline after one visit: the service worker's copy ---
  const offlineFiles = await offlineCopyComplete(offlineNames().length);
  await context.setOffline(true);
  await page.goto(`${url}&scene=welcome`);
  now = await until("welcome screen offline", (s) => s.storageReady && s.objects?.play?.shown, 30);
  check("the game opens offline after one visit, progress kept", now.coins === coinsKept, `${offlineFiles} files kept, ${now.coins} coins`);
  await context.setOffline(false);

  stage("The site's data cleared under the open page: the next save says so");
  // --- The site's data cleared under the open page: the next save says so ---
  await cdp.send("Storage.clearDataForOrigin", { origin, storageTypes: "indexeddb" });
  const soundNow = now.sound;
  await tapObject("SoundControl");
  const cleared = (await until("the player told about the cleared data", (s) => /cleared/.test(s.toast), 10)).toast;
  check("a save after the site's data was cleared tells the player in the game's own notice",
    /cleared/.test(cleared) && (await toastText()) === "", cleared);
  await until("the sound switch saved again", (s) => s.sound !== soundNow && !s.storagePending, 10);
  await tabB.close();

  stage("The back key on the welcome screen of a tab's first page: the game stays");
  // --- The back key on the welcome screen of a tab's first page: the game stays ---
  // A link opening a new tab makes the page that tab's first (a page opened
  // by the test itself has the blank page behind it).
  const opener = await openTab(context, "opener", `${origin}/opener.html`);
  await opener.evaluate((address) => { document.getElementById("open").href = address; }, `${url}&scene=welcome`);
  const opened = context.waitForEvent("page");
  await opener.click("#open");
  page = await opened;
  watch(page, "first page");
  cdp = await context.newCDPSession(page);
  await opener.close();
  await until("welcome screen", (s) => s.objects?.play?.shown, 30);
  const historyLength = await page.evaluate(() => history.length);
  await page.evaluate(() => history.back());
  await page.waitForTimeout(300);
  await page.keyboard.press("Escape");
  const how = (await until("how to leave", (s) => s.toast !== "", 5)).toast;
  await page.waitForTimeout(500);
  now = await state();
  check("the back key on a first page's welcome screen keeps the game there", now.scene === "welcome" && now.objects?.play?.shown &&
    page.url().startsWith(origin) && (await noticeText()) === "", `${now.scene}, "${how}", ${historyLength} history entries`);

  stage("The back key on the welcome screen leaves the page, as a phone's app goes");
  // --- The back key on the welcome screen leaves the page, as a phone's app goes ---
  await page.goto("about:blank");
  await page.goto(`${url}&scene=welcome`);
  await until("welcome screen", (s) => s.objects?.play?.shown, 30);
  await page.keyboard.press("Escape");
  await page.waitForURL("about:blank", { timeout: 5000 });
  check("the back key on the welcome screen leaves the page", true);
  await context.close();

  stage("Waiting for the cases beside the main flow");
  const besideFailed = await beside;
  if (besideFailed) throw besideFailed;
  stage("Density 3: the canvas capped, frames while chains are drawn, sideways");
  // --- Density 3: the canvas capped, frames while chains are drawn, sideways ---
  const dense = await phoneContext(3);
  await openTab(dense, "density 3", `${url}&level=1`);
  now = await until("level 1 at density 3", (s) => s.scene === "play" && s.started && s.atRest, 30);
  const backing = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  const kept = await page.evaluate(() =>
    (Module.canvas.getContext("webgl2") ?? Module.canvas.getContext("webgl"))?.getContextAttributes().preserveDrawingBuffer);
  check("the canvas keeps its picture between frames, so that a frame draws only what changed", kept === true, `preserveDrawingBuffer ${kept}`);
  check("the canvas's backing store is capped at 1920 px on its long side", Math.max(...backing) <= 1920 && Math.max(...backing) >= 1800,
    `${backing[0]} × ${backing[1]} for ${phone.width} × ${phone.height} at density 3`);
  const denseStart = frameMark(now);
  const chainsUntil = Date.now() + 12000;
  now = await playChains((s) => Date.now() > chainsUntil || s.objects?.WinUI?.shown || s.objects?.GameOverUI?.shown);
  const density3 = frameStretch(denseStart, frameMark(now));
  console.log(`figure: density 3, chains drawn: ${frameFigure(density3)}`);
  console.log(`figure: density 3 against density 1: ${(density3.meanMs / density1.meanMs).toFixed(2)} times the frame work`);
  // Back gestures faster than the page can answer keep the player in the
  // game: two in one go (the browser sums them into one step), then ten
  // from the browser itself without waiting between them.
  const here = page.url();
  await page.evaluate(() => { history.back(); history.back(); });
  await page.waitForTimeout(400);
  const afterTwo = await state();
  const history0 = await cdp.send("Page.getNavigationHistory");
  await Promise.all(Array.from({ length: 10 }, async () => {
    const now = await cdp.send("Page.getNavigationHistory");
    if (now.currentIndex > 0) await cdp.send("Page.navigateToHistoryEntry", { entryId: now.entries[now.currentIndex - 1].id }).catch(() => {});
  }));
  await page.waitForTimeout(600);
  const afterTen = await state();
  check("back gestures however fast keep the player in the game", page.url() === here && afterTwo.scene === "play" &&
    afterTen.scene === "play", `${page.url() === here ? "still on the page" : "left for " + page.url()}, ` +
    `${history0.entries.length} history entries, the scene ${afterTen.scene}`);
  // Play on from wherever those backs left the pause panel.
  if (afterTen.objects?.PauseUI?.shown) {
    await page.keyboard.press("Escape");
    await until("the level going again", (s) => !s.objects?.PauseUI?.shown, 5);
  }

  await page.setViewportSize({ width: phone.height, height: phone.width });
  const turned = await untilPage("the landscape notice", () => page.evaluate(() => getComputedStyle(document.getElementById("turn")).display !== "none"), 5);
  const sideways = await state();
  await page.waitForTimeout(500);
  const later = await state();
  await page.setViewportSize(phone);
  now = await until("frames again upright", (s) => s.frames > later.frames, 5);
  check("sideways, a notice asks to turn the phone and the game pauses", turned && later.frames === sideways.frames &&
    later.countdown === sideways.countdown, `countdown ${sideways.countdown} → ${later.countdown} in 0.5 s sideways`);
  // Upright again, the level waits on the pause panel until the player goes on.
  now = await until("the pause panel upright again", (s) => s.objects?.PauseUI?.shown, 5);
  await page.waitForTimeout(500);
  const waited = await state();
  await page.screenshot({ path: join(shots, "upright-paused.png") });
  check("upright again, the level waits on the pause panel (build/web-shots/upright-paused.png)",
    waited.objects?.PauseUI?.shown && waited.countdown === sideways.countdown,
    `countdown ${sideways.countdown} → ${waited.countdown} 0.5 s after turning upright`);

  // The picture drawn a changed box at a time is the picture drawn whole. The
  // level paused, only the hints and glows under the panel move (a few per
  // cent of the pixels); a page a little lower leaves the canvas its size,
  // which SDL sets again, which a browser may take as a clear: the whole
  // picture is then drawn again (a canvas left cleared differs almost
  // everywhere).
  now = await until("the pause panel in place", (s) => s.frames > now.frames + 30, 5);
  await keepPicture("boxByBox");
  await until("a few frames more", (s) => s.frames > now.frames + 40, 5);
  await keepPicture("boxByBoxLater");
  const moving = await differingShare("boxByBox", "boxByBoxLater");
  await page.setViewportSize({ width: phone.width, height: phone.height - 40 });
  const resized = await page.evaluate(() => [Module.canvas.width, Module.canvas.height].join(" × "));
  const afterResize = await state();
  await until("frames after the canvas was cleared", (s) => s.frames > afterResize.frames + 5, 5);
  await keepPicture("whole");
  const differing = await differingShare("boxByBox", "whole");
  check("the picture drawn box by box is the picture drawn whole, also after the canvas's size is set again",
    resized === backing.join(" × ") && differing < 0.05,
    `${(differing * 100).toFixed(2)} % of the pixels differ (between two frames box by box, what moves: ` +
    `${(moving * 100).toFixed(2)} %), the canvas ${resized}`);
  await dense.close();


  stage("A full store: the save ends, the progress stays in memory, the next change saves it");
  // --- A full store: the save ends, the progress stays in memory, the next change saves it ---
  {
    const full = await phoneContext(1);
    await openTab(full, "full store", null, /saving the data folder failed/);
    await page.addInitScript(noticeRecorder);
    await page.goto(`${url}&scene=welcome`);
    now = await until("the welcome screen", (s) => s.objects?.play?.shown && s.storageReady, 30);
    await offlineCopyComplete(offlineNames().length);
    const { usage } = await page.evaluate(() => navigator.storage.estimate());
    await cdp.send("Storage.overrideQuotaForOrigin", { origin, quotaSize: usage });
    const soundBefore = now.sound;
    await tapObject("SoundControl");
    const failedSave = await until("the save over", (s) => s.sound !== soundBefore && !s.storagePending, 20);
    const gameTold = (after) => untilPage("the game's notice", () => page.evaluate((seen) =>
      (window.gameToasts.length > seen ? window.gameToasts.slice(seen) : null), after), 15);
    const toldFull = await gameTold(0);
    await page.screenshot({ path: join(shots, "game-notice.png") });
    const failures = await page.evaluate(() => Module.orchardStorage.failures);
    // Room again: the next change is saved, and says so; a reload finds the
    // last change (the sound switched twice more, so off as after the first).
    await cdp.send("Storage.overrideQuotaForOrigin", { origin });
    await page.waitForTimeout(300);
    await tapObject("SoundControl");
    await until("the next save over", (s) => s.sound === soundBefore && !s.storagePending, 20);
    await page.waitForTimeout(300);
    await tapObject("SoundControl");
    await until("one more save over", (s) => s.sound !== soundBefore && !s.storagePending, 20);
    const toldAfter = await gameTold(toldFull.length);
    const misplaced = misplacedPageToasts(await page.evaluate(() => window.pageToasts));
    await page.reload();
    const reloaded = await until("the welcome screen again", (s) => s.objects?.play?.shown && s.storageReady, 30);
    check("a full store ends the save with a notice (build/web-shots/game-notice.png), keeps the progress in memory and saves it at the next change",
      failures >= 1 && failedSave.sound !== soundBefore && toldFull.length === 1 && /full/.test(toldFull[0]) &&
      toldAfter.length === 1 && /saved again/.test(toldAfter[0]) && reloaded.sound !== soundBefore && misplaced.length === 0,
      `the game told ${JSON.stringify(toldFull)} then ${JSON.stringify(toldAfter)}` +
      `${misplaced.length ? ", the page's toast " + misplaced.join(", ") : ""}; sound ${soundBefore} → ${failedSave.sound} ` +
      `(in memory, not saved) → ${soundBefore} → ${failedSave.sound} (saved), ${reloaded.sound} after a reload`);
    await full.close();
  }

  stage("A mail password in the deployed settings.conf is refused, with advice for a web host");
  // --- A mail password in the deployed settings.conf is refused, with advice for a web host ---
  {
    const refused = await phoneContext(1);
    settings.text = testSettings + "CashOutSenderPassword = secret\n";
    await openTab(refused, "published password", `${url}&scene=welcome`, /CashOutSenderPassword/);
    const said = await untilPage("the refusal", noticeText, 20);
    settings.text = testSettings;
    check("a password in the deployed settings.conf is refused with advice for a web host",
      /remove that line/.test(said) && !/chmod/.test(said) && !/secret/.test(said), said);
    await refused.close();
  }

  check("the pages reported no error", errors.length === 0, errors.join(" | "));
  stage("");
  console.log(`figure: time, the whole test: ${((Date.now() - testStart) / 1000).toFixed(1)} s`);
} catch (error) {
  check("the browser test ran to its end", false, error.message);
  await page?.screenshot({ path: "build/web-test-failure.png" }).catch(() => {});
  console.log("(the page as it was: build/web-test-failure.png)");
  for (const line of errors) console.log("page: " + line);
} finally {
  await browser.close();
  for (const listening of servers) listening.close();
}
console.log(`web: ${passed} passed, ${failed} failed`);
if (failed > 0) status = 1;
process.exit(status);
