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
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    // Containers often have a small /dev/shm.
    '--disable-dev-shm-usage'];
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

// Taps until the screen shows the reference: a button may come alive a little later in
// real time than the runner's virtual time says.
async function tapUntil(page, p, reference, tolerance, touch) {
  for (let tries = 1; ; ++tries) {
    await tapAt(page, p, touch);
    try {
      await expectPicture(page, reference, tolerance, 3000);
      return;
    } catch (e) {
      if (tries >= 5) throw e;
    }
  }
}

// A fresh page with the app started (the "tap to start" tapped).
async function openApp(context, { touch = false, query = '' } = {}) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(base + query);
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

// Plays a runner scenario in the page: its waits as real time, its pointer commands as
// mouse actions at the centre of each element's box, where the runner (one run, with a
// dump before each command) finds that element at that moment. Checks are the runner's
// business and are skipped. Before each line listed in `syncBefore`, the page is first
// waited for until it looks as the runner's screen there (loading takes real time).
// Returns the saves the page offered, in order.
async function playScenario(page, script, size, syncBefore = []) {
  const steps = [];
  const probe = [];
  for (const raw of script.split('\n')) {
    const line = raw.trim();
    if (!line || line.startsWith('#')) continue;
    const [cmd, ...args] = line.split(/\s+/);
    if (['expect', 'sounds', 'log', 'state', 'dump', 'shot', 'dialog'].includes(cmd)) continue;
    if (cmd === 'wait') {
      steps.push({ cmd, ms: Number(args[0]) });
      probe.push(line);
    } else if (['tap', 'down', 'move', 'up'].includes(cmd)) {
      steps.push({ cmd, at: probe.length, sync: syncBefore.includes(line) });
      probe.push(`dump ${args[0]}`, line);
    } else if (cmd === 'drag') {
      // As down, move, up: where the drop goes may only show once the drag has begun.
      steps.push({ cmd: 'down', at: probe.length }, { cmd: 'move', at: probe.length + 2 },
                 { cmd: 'up', at: probe.length + 2 });
      probe.push(`dump ${args[0]}`, `down ${args[0]}`, `dump ${args[1]}`, `move ${args[1]}`,
                 `up ${args[1]}`);
    } else {
      throw new Error(`cannot play '${line}' in the browser`);
    }
  }
  const boxes = runner(probe.join('\n') + '\n', size).filter((l) => l.bounds);
  const points = [];
  let next = 0;
  probe.forEach((line, i) => {
    if (line.startsWith('dump ')) points[i] = boxes[next++].bounds;
  });
  const saves = [];
  page.on('download', (d) => saves.push(d));
  let pressed = false;
  for (const step of steps) {
    if (step.cmd === 'wait') {
      await page.waitForTimeout(step.ms);
      continue;
    }
    if (step.sync) {
      const shot = runnerShot(probe.slice(0, step.at).join('\n'), `sync-${step.at}.png`, size);
      await expectPicture(page, shot, 1.0, 30000);
    }
    const [x, y, w, h] = points[step.at];
    const cx = x + w / 2, cy = y + h / 2;
    if (step.cmd === 'tap') await page.mouse.click(cx, cy);
    if (step.cmd === 'down') {
      await page.mouse.move(cx, cy);
      await page.mouse.down();
      pressed = true;
    }
    if (step.cmd === 'move') await page.mouse.move(cx, cy);
    if (step.cmd === 'up') {
      // The runner may lift a pointer that is not down (a tool carried by the cursor); a
      // mouse can only click there.
      await page.mouse.move(cx, cy);
      if (!pressed) await page.mouse.down();
      await page.mouse.up();
      pressed = false;
    }
  }
  return saves;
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
      await tapUntil(page, centreOf(toStudio, 'game/playButton'),
                     path.join(root, 'tests/games/lion/golden/lion_title.png'), 2.0, touch);
      // The title's music plays (decoded by Web Audio from the package's WAV), unlocked by
      // the "tap to start".
      assert.ok(await page.evaluate(() => window.Module.petcareWeb.audio.channels.size > 0),
                'a sound plays on the title');
      await tapAt(page, centreOf(toTitle, 'stage/s2'), touch);
      await expectPicture(page, launcherPicture, 1.0);
      assert.deepStrictEqual(page.errors, []);
      await context.close();
    });
}

test('a second finger is ignored while the first is the pointer', async () => {
  const context = await browser.newContext({ viewport: { width: 800, height: 480 },
                                             hasTouch: true, isMobile: true });
  const page = await openApp(context, { touch: true });
  const lion = centreOf(start, 'stage/icon113'), puppy = centreOf(start, 'stage/icon111');
  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([p, id]) => ({ x: p.x, y: p.y, id })) });
  await touch('touchStart', [[lion, 1]]);
  await touch('touchStart', [[lion, 1], [puppy, 2]]);  // the second finger lands on the puppy
  await touch('touchEnd', [[lion, 1]]);                 // and leaves first
  await touch('touchEnd', []);
  await expectPicture(page, runnerShot(`${start}\ntap stage/icon113\nwait 9000`, 'lion-studio.png'), 2.0);
  await context.close();
});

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

test('a damaged package is not kept in the cache: the next visit loads it', async () => {
  const context = await browser.newContext({ viewport: { width: 800, height: 480 } });
  const bytes = fs.readFileSync(path.join(site, 'packages/112.pkg'));
  bytes[bytes.length >> 1] ^= 0xff;  // whole, but failing its checksum
  await context.route('**/packages/112.pkg', (route) => route.fulfill({ body: bytes }));
  const started = `${start}\ntap stage/icon112\nwait 3000`;
  const first = await openApp(context);
  await first.mouse.click(...Object.values(centreOf(start, 'stage/icon112')));
  await first.waitForTimeout(2000);
  await first.mouse.click(...Object.values(centreOf(started, 'stage/s2')));
  await expectPicture(first, launcherPicture, 1.0);
  await first.close();
  await context.unroute('**/packages/112.pkg');
  const second = await openApp(context);
  await second.mouse.click(...Object.values(centreOf(start, 'stage/icon112')));
  await expectPicture(second, runnerShot(started, 'horse.png'), 2.0);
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

test('the lion game plays from the launcher to its saved picture', async () => {
  const road = path.join(root, 'tests/games/lion/dress/lion_typical_road.txt');
  const context = await browser.newContext({ viewport: { width: 800, height: 550 },
                                             acceptDownloads: true });
  const page = await openApp(context, { query: '?seed=10' });
  // Print too, on the result screen just before the save: the pages reach the print frame.
  await page.evaluate(() => {
    const web = window.Module.petcareWeb;
    const { printPage, printSend } = web;
    window.printed = [];
    web.printPage = (job, rgba, w, h) => {
      window.printed.push(`${w}x${h}`);
      printPage(job, rgba, w, h);
    };
    web.printSend = (job) => {
      window.printed.push('sent');
      printSend(job);
    };
  });
  const script = fs.readFileSync(road, 'utf8')
    .replace(/^dialog save Tesmuir.jpg$/m, 'tap game/printBut\nwait 1000\n$&');
  const saves = await playScenario(page, script, '800x550', ['tap game/playButton']);
  assert.deepStrictEqual(await page.evaluate(() => window.printed), ['1190x1684', 'sent']);
  assert.strictEqual(saves.length, 1, 'one picture saved');
  assert.strictEqual(saves[0].suggestedFilename(), 'Tesmuir.jpg');
  const jpeg = fs.readFileSync(await saves[0].path());
  assert.deepStrictEqual([jpeg[0], jpeg[1]], [0xff, 0xd8], 'a JPEG');
  // The size, from the first frame header.
  let at = 2;
  while (at < jpeg.length && !(jpeg[at] === 0xff && jpeg[at + 1] >= 0xc0 && jpeg[at + 1] <= 0xc2))
    at += 2 + jpeg.readUInt16BE(at + 2);
  assert.deepStrictEqual([jpeg.readUInt16BE(at + 7), jpeg.readUInt16BE(at + 5)], [800, 480]);
  // The same picture as the runner saves at the end of the same road.
  const dir = fs.mkdtempSync(path.join(work, 'road-'));
  execFileSync(petcare, ['--headless', '--seed', '10', '--size', '800x550', '--script', road],
               { cwd: dir });
  const expected = fs.readFileSync(path.join(dir, 'Tesmuir.jpg'));
  const difference = await page.evaluate(async ([a, b]) => {
    const pixels = async (b64) => {
      const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/jpeg' }));
      const ctx = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
      ctx.drawImage(bitmap, 0, 0);
      return ctx.getImageData(0, 0, bitmap.width, bitmap.height).data;
    };
    const [p, q] = [await pixels(a), await pixels(b)];
    let sum = 0;
    for (let i = 0; i < p.length; ++i) if (i % 4 !== 3) sum += Math.abs(p[i] - q[i]);
    return sum / (p.length * 0.75);
  }, [jpeg.toString('base64'), expected.toString('base64')]);
  assert.ok(difference <= 3, `saved picture differs from the runner's by ${difference} on average`);
  assert.deepStrictEqual(page.errors, []);
  await context.close();
});
