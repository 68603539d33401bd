// Boots the demo drive in js-dos with the DOSBox core; every file comes from this page's own folder.
// Once the emulator runs, window.duv is its command interface (screenshot, sendKeyEvent, fsTree, ...).
// Kiosk mode hides js-dos's side bar, and with it its networking, benchmark and settings;
// its cloud is off. js-dos keeps a global `ci` of its own, hence another name.
(function () {
    "use strict";
    const here = new URL(".", document.baseURI).href;
    const screen = document.getElementById("duv-screen");
    const player = Dos(screen, {
        url: here + screen.dataset.bundle,
        pathPrefix: here + "js-dos/emulators/",
        backend: "dosbox",
        backendLocked: true,
        workerThread: true,
        autoStart: true,
        kiosk: true,
        mouseCapture: false,
        renderBackend: "canvas",
        onEvent: function (event, ci) {
            if (event === "ci-ready") {
                window.duv = ci;
                document.dispatchEvent(new CustomEvent("duv-ready"));
            }
        },
    });
    player.setNoCloud(true);
})();
