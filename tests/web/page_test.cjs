// The web page (make web) in Debian's headless chromium: it boots the demo drive to
// DUVSHELL with no request outside the local server, DOM key events and a mouse click
// drive it, and a Compile runs the demo tool and comes back.
//
//   node --test tests/web/page_test.cjs
//
// Settings by environment: DUV_WEB_DIR (build/web), DUV_DEMO_DIR (build/demo), DUV_NODE_MODULES (build/npm/node_modules,
// for puppeteer-core), DUV_FONTDUMP (FONTDUMP.COM), DUV_CHROMIUM (else chromium on PATH),
// DUV_WEB_PICTURE (where the PNG of the page goes; default build/web-test/page.png).
// The text screen is read from window.duv.screenshot() by the BIOS font, which
// FONTDUMP.COM writes out in a second emulator of the page's own DOSBox core.
"use strict";

const { describe, it, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { spawn, execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const readline = require("node:readline");
const { Font, readScreen } = require("./text_screen.cjs");

const ROOT = path.resolve(__dirname, "..", "..");
const BUILD = path.join(ROOT, "build");
const WEB_DIR = process.env.DUV_WEB_DIR || path.join(BUILD, "web");
const DEMO_DIR = process.env.DUV_DEMO_DIR || path.join(BUILD, "demo");
const NODE_MODULES = process.env.DUV_NODE_MODULES || path.join(BUILD, "npm", "node_modules");
const FONTDUMP = process.env.DUV_FONTDUMP || path.join(BUILD, "web-test", "FONTDUMP.COM");
const PICTURE = process.env.DUV_WEB_PICTURE || path.join(BUILD, "web-test", "page.png");
const puppeteer = require(path.join(NODE_MODULES, "puppeteer-core"));

// Waits are for the emulator on a busy machine; each one ends as soon as the screen is there.
const BOOT_MS = 30000;
const SCREEN_MS = 15000;
const POLL_MS = 100;
const VIEWPORT = { width: 1300, height: 720 };
const TITLE = "Developer's Unified Venue V2.0";
const PROMPT = "Press Any Key to Continue...";

function chromiumPath() {
    if (process.env.DUV_CHROMIUM) return process.env.DUV_CHROMIUM;
    for (const name of ["chromium", "chromium-browser"]) {
        try {
            return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
        } catch {
            // not this name
        }
    }
    throw new Error("no chromium on PATH (tools/ensure-deps.sh installs Debian's); or set DUV_CHROMIUM");
}

// tools/web_serve.py on a free port; resolves to [process, address].
function serve(dir) {
    const server = spawn("python3", [path.join(ROOT, "tools", "web_serve.py"), dir, "--port", "0"],
                         { stdio: ["ignore", "pipe", "inherit"] });
    return new Promise((resolve, reject) => {
        server.on("exit", (code) => reject(new Error(`web_serve.py ended with ${code}`)));
        readline.createInterface({ input: server.stdout }).once("line", (line) => {
            const address = line.match(/http:\/\/127\.0\.0\.1:\d+\//);
            if (address) resolve([server, address[0]]);
            else reject(new Error(`web_serve.py said: ${line}`));
        });
    });
}

// Every file under dir, by its path with forward slashes, with its size.
function filesIn(dir, prefix = "") {
    const files = {};
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
        const name = prefix + entry.name;
        if (entry.isDirectory()) Object.assign(files, filesIn(path.join(dir, entry.name), name + "/"));
        else files[name] = fs.statSync(path.join(dir, entry.name)).size;
    }
    return files;
}

const isLocal = (url) => {
    const u = new URL(url);
    return u.protocol === "data:" || u.protocol === "blob:" || (u.protocol === "http:" && u.hostname === "127.0.0.1");
};

describe("the web page", () => {
    let server;
    let address;
    let browser;
    let page;
    let font;
    let userData;
    const remote = [];
    const failed = [];
    const errors = [];

    // The screen's text, read from the emulator's picture of it; [] before its first frame.
    async function screen() {
        const picture = await page.evaluate(async () => {
            let image;
            try {
                image = await window.duv.screenshot();
            } catch (e) {
                if (/No frame received/.test(e.message)) return null;
                throw e;
            }
            const bytes = image.data;
            let s = "";
            for (let i = 0; i < bytes.length; i += 0x8000) {
                s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
            }
            return { width: image.width, height: image.height, rgba: btoa(s) };
        });
        if (picture === null) return [];
        return readScreen(font, Buffer.from(picture.rgba, "base64"), picture.width, picture.height);
    }

    // The screen once `ready(lines)` holds for it; fails with the last screen seen.
    async function waitFor(what, ready, ms = SCREEN_MS) {
        const end = Date.now() + ms;
        let lines = [];
        for (;;) {
            lines = await screen();
            if (ready(lines)) return lines;
            if (Date.now() > end) assert.fail(`no ${what} within ${ms} ms; the screen:\n${lines.join("\n")}`);
            await new Promise((r) => setTimeout(r, POLL_MS));
        }
    }

    const has = (text) => (lines) => lines.some((l) => l.includes(text));
    const mainMenu = (lines) => lines.length > 0 && lines[0].includes(TITLE) && has("HELLO.PAS")(lines) && has("Compile")(lines)
        && has("Quit")(lines) && !has(PROMPT)(lines);

    // The pixel at the middle of a text cell, in the page.
    async function cellPoint(row, col) {
        const canvas = await page.$("#duv-screen canvas");
        assert.ok(canvas, "the page shows the emulator in a canvas");
        const box = await canvas.boundingBox();
        const scale = Math.min(box.width / 640, box.height / 400);
        const left = box.x + (box.width - 640 * scale) / 2;
        const top = box.y + (box.height - 400 * scale) / 2;
        return { x: left + (col + 0.5) * 8 * scale, y: top + (row + 0.5) * 16 * scale };
    }

    async function clickText(lines, text) {
        const row = lines.findIndex((l) => l.includes(text));
        assert.notEqual(row, -1, `${text} is on the screen:\n${lines.join("\n")}`);
        const { x, y } = await cellPoint(row, lines[row].indexOf(text) + 1);
        await page.mouse.move(x, y);
        await new Promise((r) => setTimeout(r, POLL_MS));
        await page.mouse.down();
        await new Promise((r) => setTimeout(r, POLL_MS));
        await page.mouse.up();
    }

    before(async () => {
        assert.ok(fs.existsSync(path.join(WEB_DIR, "index.html")), `${WEB_DIR}/index.html: run make web`);
        [server, address] = await serve(WEB_DIR);
        userData = fs.mkdtempSync(path.join(os.tmpdir(), "duv-chromium-"));
        const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                      "--disable-background-networking", "--disable-component-update", "--disable-sync",
                      `--user-data-dir=${userData}`];
        if (process.getuid?.() === 0) args.push("--no-sandbox");
        browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args,
                                           defaultViewport: VIEWPORT });
        page = await browser.newPage();
        await page.setRequestInterception(true);
        page.on("request", (request) => {
            if (isLocal(request.url())) {
                request.continue();
            } else {
                remote.push(request.url());
                request.abort();
            }
        });
        page.on("response", (response) => {
            if (response.status() >= 400) failed.push(`${response.status()} ${response.url()}`);
        });
        page.on("pageerror", (error) => errors.push(error.message));
        await page.goto(address);
        await page.waitForFunction(() => window.duv && typeof window.duv.screenshot === "function",
                                   { timeout: BOOT_MS });
        const dump = fs.readFileSync(FONTDUMP);
        const bytes = await page.evaluate(async (program) => {
            const ci = await window.emulators.dosboxWorker([
                { path: "FONTDUMP.COM", contents: new Uint8Array(program) },
                { dosboxConf: "[autoexec]\nmount c .\nc:\nFONTDUMP.COM\n", jsdosConf: { version: "8" } },
            ]);
            try {
                // fsReadFile of a file that is not there never settles: look first.
                const done = Date.now() + 10000;
                for (;;) {
                    const tree = await ci.fsTree();
                    if ((tree.nodes || []).some((n) => n.name === "FONT.BIN")) break;
                    if (Date.now() > done) throw new Error("FONTDUMP.COM wrote no FONT.BIN");
                    await new Promise((r) => setTimeout(r, 50));
                }
                return Array.from(await ci.fsReadFile("FONT.BIN"));
            } finally {
                await ci.exit();
            }
        }, Array.from(dump));
        font = new Font(Uint8Array.from(bytes));
    });

    after(async () => {
        if (browser) await browser.close();
        if (server) server.kill();
        if (userData) fs.rmSync(userData, { recursive: true, force: true });
    });

    it("boots to the Source File screen and exposes the emulator as window.duv", async () => {
        const lines = await waitFor("Source File screen", has("Source File:"), BOOT_MS);
        assert.ok(lines[0].includes(TITLE), lines.join("\n"));
        assert.ok(lines[24].includes("Ctrl+Y"), lines.join("\n"));
        const ci = await page.evaluate(() => ["sendKeyEvent", "simulateKeyPress", "fsTree", "fsReadFile"]
            .filter((f) => typeof window.duv[f] !== "function"));
        assert.deepEqual(ci, [], "window.duv lacks these functions of the command interface");
    });

    it("has the demo drive as C:, file for file", async () => {
        const tree = await page.evaluate(() => window.duv.fsTree());
        const onC = {};
        const walk = (node, prefix) => {
            for (const child of node.nodes || []) {
                if (child.nodes) walk(child, prefix + child.name + "/");
                else onC[prefix + child.name] = child.size;
            }
        };
        walk(tree, "");
        const demo = filesIn(DEMO_DIR);
        assert.ok(Object.keys(demo).length > 0, `${DEMO_DIR} is empty`);
        const differ = Object.keys(demo).filter((name) => onC[name] !== demo[name])
            .map((name) => `${name}: ${demo[name]} bytes in the demo drive, ${onC[name]} on C:`);
        assert.deepEqual(differ, []);
    });

    it("takes Ctrl+Y, a name and Enter as DOM key events: the main menu", async () => {
        await page.keyboard.down("Control");
        await page.keyboard.press("KeyY");
        await page.keyboard.up("Control");
        await page.keyboard.type("hello.pas");
        await waitFor("typed name", (lines) => lines.some((l) => /Source File: +hello\.pas/i.test(l)));
        await page.keyboard.press("Enter");
        await waitFor("main menu", mainMenu);
        fs.mkdirSync(path.dirname(PICTURE), { recursive: true });
        await page.screenshot({ path: PICTURE });
    });

    it("opens Setup by its menu key and leaves it by Esc", async () => {
        await page.keyboard.press("KeyS");
        const setup = await waitFor("Setup screen", has("C:\\TOOLS\\COMPILER.EXE"));
        assert.ok(!has("Quit")(setup), setup.join("\n"));
        await page.keyboard.press("Escape");
        await waitFor("main menu after Setup", mainMenu);
    });

    it("compiles: the demo tool runs in the page and the menu comes back", async () => {
        await page.keyboard.press("KeyC");
        const output = await waitFor("the compiler's output", has(PROMPT));
        assert.ok(output[0].startsWith("DUV demo tool") && output[0].trimEnd().endsWith("COMPILER.EXE"),
                  output.join("\n"));
        assert.equal(output[1].trimEnd(), "  Command tail:   [ HELLO.PAS /O]");
        assert.equal(output[3].trimEnd(), "  Directory:      C:\\PROJECT");
        await page.keyboard.press("Space");
        await waitFor("main menu after the Compile", mainMenu);
    });

    it("runs a menu item clicked with the mouse, and a click continues", async () => {
        await clickText(await screen(), "Link");
        const output = await waitFor("the linker's output", has(PROMPT));
        assert.ok(output[0].trimEnd().endsWith("LINKER.EXE"), output.join("\n"));
        await clickText(output, PROMPT);
        await waitFor("main menu after the Link", mainMenu);
    });

    it("quits by Q to the DOS prompt", async () => {
        await page.keyboard.press("KeyQ");
        await waitFor("DOS prompt", has("DUV has ended."));
    });

    it("links the diskette image, the ZIP and the licences, all beside the page", async () => {
        const links = await page.evaluate(async () => Promise.all(
            Array.from(document.querySelectorAll("a[href]"), async (a) => {
                const response = await fetch(a.href);
                const bytes = new Uint8Array(await response.arrayBuffer());
                return { name: a.getAttribute("href"), status: response.status, size: bytes.length,
                         start: String.fromCharCode(...bytes.subarray(0, 120)) };
            })));
        const byName = Object.fromEntries(links.map((l) => [l.name, l]));
        assert.deepEqual(Object.keys(byName).sort(), ["DUV.IMG", "DUV20.ZIP", "LICENSE-DUV.txt",
                                                      "LICENSE-emulators.txt", "LICENSE-js-dos.txt"]);
        assert.deepEqual(links.filter((l) => l.status !== 200).map((l) => l.name), [], "links not served");
        assert.equal(byName["DUV.IMG"].size, 1474560, "a 1.44 MB diskette image");
        assert.ok(byName["DUV20.ZIP"].start.startsWith("PK"), "a ZIP");
        for (const name of ["LICENSE-js-dos.txt", "LICENSE-emulators.txt"]) {
            assert.match(byName[name].start, /GNU GENERAL PUBLIC LICENSE\s+Version 2,/, name);
        }
        assert.match(byName["LICENSE-DUV.txt"].start, /MIT License/);
    });

    it("made no request outside the local server, and every request succeeded", () => {
        assert.deepEqual(remote, [], "requests outside 127.0.0.1");
        assert.deepEqual(failed, [], "requests that failed");
        assert.deepEqual(errors, [], "errors in the page");
    });
});
