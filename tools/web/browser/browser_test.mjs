// Plays the browser build in headless Chromium and holds it to the native build:
//   node browser_test.mjs BUILD_WEB_DIR SCRIPT NATIVE_DIR OUT_DIR
// NATIVE_DIR holds the native headless screenshots of the same script: play.png (after the
// script), reload.png (the game started again on the data it saved) and fresh.png (a first
// start). The page must match play.png after the script and reload.png after a reload, write
// nothing to the console as an error, and its monkey player must hold every rule.
import { chromium } from "playwright-core";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";

const [webDir, scriptFile, nativeDir, outDir] = process.argv.slice(2);
// Pixels whose colour differs by more than this much in a channel count as different: the
// browser draws with WebGL and the native screenshot in software, so edges differ a little.
const kChannelTolerance = 64;
// At most this share of the screen may differ from the native picture (seen: 0.07 %); the teddy
// on the sofa rather than the floor makes 0.6 %, so a teddy in the wrong place fails.
const kMatchingShare = 0.0025;
const kMonkeySeconds = 5;

const failures = [];
function fail(text) {
  failures.push(text);
  console.log("FAIL: " + text);
}

const types = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png",
};
const served = { "/native/": nativeDir };
const server = http.createServer((req, res) => {
  let name = decodeURIComponent(new URL(req.url, "http://page").pathname);
  let base = webDir;
  for (const [prefix, dir] of Object.entries(served)) {
    if (name.startsWith(prefix)) { base = dir; name = name.slice(prefix.length - 1); }
  }
  if (name === "/") name = "/index.html";
  const file = path.join(base, path.normalize(name));
  if (!file.startsWith(base)) { res.writeHead(403); res.end(); return; }
  fs.readFile(file, (err, data) => {
    if (err) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    res.end(data);
  });
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

const executablePath = process.env.CHROMIUM || "/usr/bin/chromium";
const browser = await chromium.launch({
  executablePath,
  args: ["--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--no-first-run", "--disable-quic", "--use-angle=swiftshader",
         "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required"],
});

function watch(page, lines) {
  page.on("console", (m) => {
    lines.push(m.text());
    // The software WebGL's notes about read-backs (screenshots) are no fault of the page.
    if (m.type() === "error") fail("console error: " + m.text());
  });
  page.on("pageerror", (e) => fail("page error: " + e.message));
}

async function firstFrame(page) {
  await page.waitForFunction(() => window.playtownFirstFrameMs !== undefined, null,
                             { timeout: 120000 });
  return page.evaluate(() => window.playtownFirstFrameMs);
}

async function nextFrame(page) {
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
}

// One script step a line, as the game's own input scripts, in screen pixels from the bottom
// left of the 1280x800 screen; the mouse steps and wait are what a page can play.
async function play(page, text) {
  for (const raw of text.split("\n")) {
    const words = raw.replace(/#.*/, "").trim().split(/\s+/).filter(Boolean);
    if (words.length === 0) continue;
    const at = (i) => [Number(words[i]), 800 - Number(words[i + 1])];
    if (words[0] === "wait") {
      await page.waitForTimeout(Number(words[1]) * 1000);
    } else if (words[0] === "mouse" && words[1] === "down") {
      await page.mouse.move(...at(2));
      await page.mouse.down();
    } else if (words[0] === "mouse" && words[1] === "move") {
      await page.mouse.move(...at(2));
    } else if (words[0] === "mouse" && words[1] === "up") {
      await page.mouse.up();
    } else {
      throw new Error("the page cannot play the step: " + raw);
    }
    await nextFrame(page);
  }
}

// Share of pixels that differ between two pictures of the same size, worked out in the page.
async function differingShare(page, a, b) {
  return page.evaluate(async ([a, b, tolerance]) => {
    const load = (src) => new Promise((resolve, reject) => {
      const img = new Image();
      img.onload = () => resolve(img);
      img.onerror = () => reject(new Error("cannot load " + src.slice(0, 40)));
      img.src = src;
    });
    const pixels = (img) => {
      const c = document.createElement("canvas");
      c.width = img.width; c.height = img.height;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height);
    };
    const [pa, pb] = [pixels(await load(a)), pixels(await load(b))];
    if (pa.width !== pb.width || pa.height !== pb.height) return 1;
    let differing = 0;
    for (let i = 0; i < pa.data.length; i += 4) {
      for (let k = 0; k < 3; ++k) {
        if (Math.abs(pa.data[i + k] - pb.data[i + k]) > tolerance) { ++differing; break; }
      }
    }
    return differing / (pa.width * pa.height);
  }, [a, b, kChannelTolerance]);
}

const dataUrl = (file) => "data:image/png;base64," + fs.readFileSync(file).toString("base64");
const shot = async (page, name) => {
  const file = path.join(outDir, name);
  await page.screenshot({ path: file });
  return file;
};

const results = {};
{
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  const lines = [];
  watch(page, lines);
  // The game opens at the title; the script plays the living room, as the native run does.
  await page.goto(origin + "/?scene=6.1.BuildingScene");
  results.firstFrameMs = await firstFrame(page);
  await page.waitForTimeout(500);
  await play(page, fs.readFileSync(scriptFile, "utf8"));
  const played = await shot(page, "web_play.png");
  results.playShare = await differingShare(page, dataUrl(played), dataUrl(path.join(nativeDir, "play.png")));
  if (results.playShare > kMatchingShare)
    fail(`after the script ${(results.playShare * 100).toFixed(2)} % of the screen differs from the native picture`);
  // Leaving the page (here by reloading it) saves the room into the page's storage.
  await page.reload();
  results.reloadFirstFrameMs = await firstFrame(page);
  // As long as the native run it is compared with plays after its start.
  await page.waitForTimeout(3000);
  const reloaded = await shot(page, "web_reload.png");
  results.reloadShare = await differingShare(page, dataUrl(reloaded), dataUrl(path.join(nativeDir, "reload.png")));
  results.freshShare = await differingShare(page, dataUrl(path.join(nativeDir, "reload.png")),
                                            dataUrl(path.join(nativeDir, "fresh.png")));
  if (results.reloadShare > kMatchingShare)
    fail(`after the reload ${(results.reloadShare * 100).toFixed(2)} % of the screen differs from the native game started again`);
  if (results.freshShare <= kMatchingShare)
    fail("the native pictures before and after the play do not differ: the test would see no teddy moved");
  await context.close();
}
for (const [what, hide] of [
  ["WebAssembly", () => { delete window.WebAssembly; }],
  ["WebGL", () => {
    const real = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return /webgl/.test(kind) ? null : real.call(this, kind, ...rest);
    };
  }],
]) {
  // A browser without it gets a sentence that names it, not a blank page or a stuck bar.
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  await context.addInitScript(hide);
  const page = await context.newPage();
  watch(page, []);
  await page.goto(origin + "/");
  const shown = await page.locator("#message").isVisible();
  const text = shown ? await page.locator("#message").textContent() : "";
  if (!shown || !text.includes(what)) fail(`without ${what} the page says "${text}"`);
  if (await page.locator("#loading").isVisible()) fail(`without ${what} the loading bar stays`);
  await context.close();
}
{
  // The monkey player, headless in the page, a few seconds of every scene.
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  const lines = [];
  watch(page, lines);
  const started = Date.now();
  await page.goto(origin + `/?monkey=1&seconds=${kMonkeySeconds}`);
  try {
    await page.waitForFunction(() => window.playtownMonkeyDone === true, null, { timeout: 600000 });
  } catch (e) {
    fail("the monkey player did not finish: " + e.message);
  }
  results.monkeySeconds = (Date.now() - started) / 1000;
  const verdict = lines.filter((l) => l.startsWith("monkey: ")).pop() || "(no verdict)";
  results.monkey = verdict;
  if (!/held every rule/.test(verdict)) fail("monkey: " + lines.slice(-30).join("\n"));
  await context.close();
}

await browser.close();
server.close();
console.log(JSON.stringify(results, null, 1));
fs.writeFileSync(path.join(outDir, "results.json"), JSON.stringify(results, null, 1) + "\n");
if (failures.length) {
  console.log(`${failures.length} failure(s)`);
  process.exit(1);
}
console.log("the browser build plays as the native one");
