// The web build in headless Chromium: the launcher as the desktop draws it, the games
// starting from their icons with mouse and touch, the back button, the browser's back,
// packages from the cache on a second visit, a package that cannot be fetched, a resize.
// Reference pictures come from the headless runner (same layout and art) or are the stored
// ones; screenshots are compared with petcare-imgdiff (mean channel difference).
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { chromium } = require('playwright-core');
const { serve } = require('./serve');

const root = path.resolve(__dirname, '../..');
const site = process.env.PETCARE_WEB_SITE || path.join(root, 'build/web/site');
const native = process.env.PETCARE_NATIVE_BUILD || path.join(root, 'build/release');
const petcare = path.join(native, 'app/petcare');
const imgdiff = path.join(native, 'tools/preview/petcare-imgdiff');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'petcare-web-'));

let server, browser, base;

before(async () => {
  server = await serve(site, 0);
  base = `http://127.0.0.1:${server.address().port}/`;
  // Playwright starts it headless with a fresh profile of its own.
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    // WebGL without a GPU: the SwiftShader software rasteriser.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                    headless: true, args });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  fs.rmSync(work, { recursive: true, force: true });
});

// Runs a headless-runner script at a size; returns the JSON lines it printed.
function runner(script, size = '800x480') {
  const out = execFileSync(petcare, ['--headless', '--size', size], { input: script });
  return out.toString().split('\n').filter(Boolean).map((l) => JSON.parse(l));
}

// The centre of an element's box after a runner script ran to that point.
function centreOf(script, pathName, size) {
  const dump = runner(`${script}\ndump ${pathName}\n`, size).filter((l) => l.bounds).pop();
  const [x, y, w, h] = dump.bounds;
  return { x: x + w / 2, y: y + h / 2 };
}

// A runner screenshot after the script, as a reference picture.
function runnerShot(script, name, size) {
  const file = path.join(work, name);
  runner(`${script}\nshot ${file}\n`, size);
  return file;
}

function meanDifference(actual, expected) {
  try {
    const out = execFileSync(imgdiff, [actual, expected, '255']).toString();
    return Number(/mean difference ([0-9.]+)/.exec(out)[1]);
  } catch (e) {
    return Infinity;  // different sizes or unreadable
  }
}

// Takes screenshots until one is within `tolerance` of the reference (or time runs out).
async function expectPicture(page, reference, tolerance, timeoutMs = 20000) {
  const shot = path.join(work, 'shot-' + path.basename(reference));
  const end = Date.now() + timeoutMs;
  let best = Infinity;
  for (;;) {
    await page.screenshot({ path: shot });
    best = Math.min(best, meanDifference(shot, reference));
    if (best <= tolerance || Date.now() > end) break;
    await page.waitForTimeout(250);
  }
  assert.ok(best <= tolerance,
            `screen never matched ${path.basename(reference)}: best mean difference ${best}`);
}

// A fresh page with the app started (the "tap to start" tapped).
async function openApp(context, { touch = false } = {}) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(base);
  await page.waitForSelector('#start:not([hidden])', { timeout: 60000 });
  if (touch) await page.tap('#start-button');
  else await page.click('#start-button');
  await page.waitForSelector('#start', { state: 'hidden' });
  page.errors = errors;
  return page;
}

async function tapAt(page, p, touch) {
  if (touch) await page.touchscreen.tap(p.x, p.y);
  else await page.mouse.click(p.x, p.y);
}

const launcherPicture = path.join(root, 'tests/app/scenarios/golden/launcher_800.png');
const start = 'wait 100';

test('the launcher shows as the desktop draws it', async () => {
  const context = await browser.newContext({ viewport: { width: 800, height: 480 } });
  const page = await openApp(context);
  await expectPicture(page, launcherPicture, 1.0);
  assert.deepStrictEqual(page.errors, []);
  await context.close();
});

for (const touch of [false, true]) {
  test(`the lion game starts from its icon and the back button returns (${touch ? 'touch' : 'mouse'})`,
    async () => {
      const context = await browser.newContext({ viewport: { width: 800, height: 480 },
                                                 hasTouch: touch, isMobile: touch });
      const page = await openApp(context, { touch });
      await expectPicture(page, launcherPicture, 1.0);
      const toStudio = `${start}\ntap stage/icon113\nwait 9000`;
      await tapAt(page, centreOf(start, 'stage/icon113'), touch);
      await expectPicture(page, runnerShot(toStudio, 'lion-studio.png'), 2.0);
      const toTitle = `${toStudio}\ntap game/playButton\nwait 2500`;
      await tapAt(page, centreOf(toStudio, 'game/playButton'), touch);
      await expectPicture(page, path.join(root, 'tests/games/lion/golden/lion_title.png'), 2.0);
      await tapAt(page, centreOf(toTitle, 'stage/s2'), touch);
      await expectPicture(page, launcherPicture, 1.0);
      assert.deepStrictEqual(page.errors, []);
      await context.close();
    });
}

test('the puppy and horse games start', async () => {
  const context = await browser.newContext({ viewport: { width: 800, height: 480 } });
  const page = await openApp(context);
  for (const [icon, name] of [['icon111', 'puppy'], ['icon112', 'horse']]) {
    const started = `${start}\ntap stage/${icon}\nwait 3000`;
    await page.mouse.click(...Object.values(centreOf(start, `stage/${icon}`)));
    await expectPicture(page, runnerShot(started, `${name}.png`), 2.0);
    await page.mouse.click(...Object.values(centreOf(started, 'stage/s2')));
    await expectPicture(page, launcherPicture, 1.0);
  }
  assert.deepStrictEqual(page.errors, []);
  await context.close();
});

test("the browser's back is the device back key: it leaves the app", async () => {
  const context = await browser.newContext({ viewport: { width: 800, height: 480 } });
  const page = await openApp(context);
  await page.evaluate(() => history.back());
  await page.waitForURL('about:blank', { timeout: 10000 });
  await context.close();
});

test('a second visit takes the packages from the browser cache', async () => {
  const context = await browser.newContext({ viewport: { width: 800, height: 480 } });
  const first = await openApp(context);
  await first.mouse.click(...Object.values(centreOf(start, 'stage/icon113')));
  await expectPicture(first, runnerShot(`${start}\ntap stage/icon113\nwait 9000`, 'lion-studio.png'), 2.0);
  await first.close();
  const fetched = [];
  context.on('request', (r) => { if (r.url().includes('/packages/')) fetched.push(r.url()); });
  const second = await openApp(context);
  await second.mouse.click(...Object.values(centreOf(start, 'stage/icon113')));
  await expectPicture(second, runnerShot(`${start}\ntap stage/icon113\nwait 9000`, 'lion-studio.png'), 2.0);
  assert.deepStrictEqual(fetched, []);
  await context.close();
});

test('a package that cannot be fetched is a load error the back button leaves', async () => {
  const context = await browser.newContext({ viewport: { width: 800, height: 480 } });
  await context.route('**/packages/112.pkg', (route) => route.abort());
  const page = await openApp(context);
  await page.mouse.click(...Object.values(centreOf(start, 'stage/icon112')));
  // The host stays empty under its back button, as for a package that does not load.
  const broken = 'wait 100\ntap stage/icon112\nwait 3000';
  const s2 = centreOf(broken, 'stage/s2');
  await page.waitForTimeout(1500);
  await page.mouse.click(s2.x, s2.y);
  await expectPicture(page, launcherPicture, 1.0);
  assert.deepStrictEqual(page.errors, []);
  await context.close();
});

test('the launcher is laid out again when the window changes size', async () => {
  const context = await browser.newContext({ viewport: { width: 800, height: 480 } });
  const page = await openApp(context);
  for (const [w, h] of [[1280, 720], [600, 800]]) {
    await page.setViewportSize({ width: w, height: h });
    await expectPicture(page, runnerShot(start, `launcher-${w}.png`, `${w}x${h}`), 1.5);
  }
  await context.close();
});
