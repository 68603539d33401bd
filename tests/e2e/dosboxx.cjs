// Runs DOSBox-X (the WebAssembly build in the npm package `emulators`) headless
// under Node.js for duvbox.py:
//
//   node dosboxx.cjs EMULATORS_DIR CONF TIMEOUT_S WATCH_FILE PATH...
//
// The emulator has only an in-memory file system, so each PATH (a directory or
// a disk image) is copied into it under its own absolute name (the mount lines
// of CONF name the host paths) and copied back when the session ends: files it
// deleted are deleted on the host too. WATCH_FILE (the launcher's OUT.DAT) is
// copied out whenever it grows, and the session ends early once it holds a
// record of type 'X': the key script ran out and nothing more is to be seen.
// TIMEOUT_S counts from the launcher's start, as on a busy machine the emulator
// takes seconds to load and start DOS. Exit status 0: the session ended, 3: it
// was stopped after TIMEOUT_S seconds, 2: the emulator failed.

"use strict";
const fs = require("node:fs");
const path = require("node:path");

const [emulatorsDir, confPath, timeoutArg, watchFile, ...paths] = process.argv.slice(2);
const EXIT_DONE = 0;
const EXIT_FAILED = 2;
const EXIT_TIMEOUT = 3;
const POLL_MS = 20;
const RECORD_EXHAUSTED = 0x58;  // 'X'
const HOME = "/home/web_user";
const SESSION = "duv";

// The package marks its files as ES modules; the emulator script is a classic
// Emscripten script, so it is evaluated as one.
const dist = path.join(emulatorsDir, "dist");
const script = path.join(dist, "wdosbox-x.js");
// The emulator gives the event loop a turn every 24 ms, wherever it is, even
// inside a DOS call that runs emulated code of its own (its console output
// does); a turn taken there traps at random ("unreachable", "null function").
// It is given none: the session is watched from the messages the emulator
// sends while it runs (its sound, some 50 a second), and ends from there.
const YIELD_TEST = "now-Module.last_wakeup<24";
const original = fs.readFileSync(script, "utf8");
if (!original.includes(YIELD_TEST)) {
    process.stderr.write(`dosboxx: ${script} is not the build this script knows\n`);
    process.exit(EXIT_FAILED);
}
const source = original.replace(YIELD_TEST, "true");
const WDOSBOXX = new Function("require", "__filename", "__dirname", "process",
    `${source}\n;return WDOSBOXX;`)(require, script, dist, process);

const M = {};
let finished = false;
let started = false;
let watchedSize = -1;
let deadline = Infinity;
let lastPoll = 0;

function copyIn(FS, host) {
    if (!fs.statSync(host).isDirectory()) {
        FS.mkdirTree(path.dirname(host));
        FS.writeFile(host, fs.readFileSync(host));
        return;
    }
    FS.mkdirTree(host);
    for (const entry of fs.readdirSync(host, { withFileTypes: true })) {
        const p = path.join(host, entry.name);
        if (entry.isDirectory()) copyIn(FS, p);
        else FS.writeFile(p, fs.readFileSync(p));
    }
}

function copyOut(FS, host) {
    if (!FS.isDir(FS.stat(host).mode)) {
        fs.writeFileSync(host, FS.readFile(host));
        return;
    }
    const inside = new Set(FS.readdir(host).filter(n => n !== "." && n !== ".."));
    for (const name of fs.readdirSync(host)) {
        if (!inside.has(name)) fs.rmSync(path.join(host, name), { recursive: true, force: true });
    }
    for (const name of inside) {
        const p = path.join(host, name);
        if (FS.isDir(FS.stat(p).mode)) {
            if (fs.existsSync(p) && !fs.statSync(p).isDirectory()) fs.rmSync(p);
            fs.mkdirSync(p, { recursive: true });
            copyOut(FS, p);
            continue;
        }
        const data = FS.readFile(p);
        if (fs.existsSync(p) && fs.statSync(p).isDirectory()) fs.rmSync(p, { recursive: true });
        else if (fs.existsSync(p) && Buffer.from(data).equals(fs.readFileSync(p))) continue;
        fs.writeFileSync(p, data);
    }
}

// true once the watched file holds a complete 'X' record
function watch() {
    let data;
    try {
        data = M.FS.readFile(watchFile);
    } catch {
        return false;
    }
    if (data.length !== watchedSize) {
        watchedSize = data.length;
        fs.writeFileSync(watchFile, data);
    }
    for (let i = 0; i + 3 <= data.length;) {
        const n = data[i + 1] | data[i + 2] << 8;
        if (i + 3 + n > data.length) break;
        if (data[i] === RECORD_EXHAUSTED) return true;
        i += 3 + n;
    }
    return false;
}

function finish(status) {
    if (finished) return;
    finished = true;
    try {
        for (const p of paths) copyOut(M.FS, p);
    } catch (e) {
        process.stderr.write(`dosboxx: copying the drives back failed: ${e.message}\n`);
        status = EXIT_FAILED;
    }
    process.exit(status);
}

// Ends the session once the script has run out or the time is up.
function poll() {
    const now = Date.now();
    if (finished || now - lastPoll < POLL_MS) return;
    lastPoll = now;
    const exhausted = watch();
    if (deadline === Infinity && watchedSize >= 0) deadline = now + Number(timeoutArg) * 1000;
    if (exhausted) finish(EXIT_DONE);
    else if (now > deadline) finish(EXIT_TIMEOUT);
}

M.postMessage = (name, props) => {
    if (M.FS) poll();
    switch (name) {
    case "ws-stdout":
        process.stdout.write(props.message);
        break;
    case "ws-log": case "ws-warn": case "ws-err":
        process.stdout.write(`${name}: ${props.message}\n`);
        break;
    case "ws-ready":
        // the reply may not come from inside the emulator's own start-up call
        if (!started) {
            started = true;
            setTimeout(() => M.messageHandler({ data: { name: "wc-run", props: { sessionId: SESSION } } }), 0);
        }
        break;
    case "ws-exit": case "ws-unload":
        setTimeout(() => finish(EXIT_DONE), 0);
        break;
    default:
        break;
    }
};

M.onRuntimeInitialized = () => {
    const FS = M.FS;
    FS.mkdirTree(`${HOME}/.jsdos`);
    FS.writeFile(`${HOME}/.jsdos/dosbox.conf`, fs.readFileSync(confPath));
    for (const p of paths) copyIn(FS, p);
    M.sessionId = SESSION;
    setInterval(poll, POLL_MS);
    M.callMain([SESSION]);
};

function fail(e) {
    process.stderr.write(`dosboxx: the emulator failed: ${e && e.stack || e}\n`);
    process.exit(EXIT_FAILED);
}
process.on("uncaughtException", fail);
WDOSBOXX(M).catch(fail);
