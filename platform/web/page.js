// Starts the game on this page: checks what the browser can do, shows the loading bar while
// playtown.data arrives, then runs playtown.js. Query words pass flags to the game
// (?scene=NAME, ?monkey=SEED&seconds=S).
(function () {
  "use strict";
  var loading = document.getElementById("loading");
  var fill = loading.querySelector(".fill");
  var message = document.getElementById("message");

  function showMessage(text) {
    loading.hidden = true;
    message.hidden = false;
    message.textContent = text;
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    showMessage("Playtown needs a browser with WebAssembly. Please open this page in an up-to-date browser.");
    return;
  }
  var probe = document.createElement("canvas");
  if (!(probe.getContext("webgl2") || probe.getContext("webgl"))) {
    showMessage("Playtown needs WebGL to draw its rooms. Please turn on hardware acceleration or try another browser.");
    return;
  }

  var params = new URLSearchParams(location.search);
  var args = ["--data-dir", "/playtown-data"];
  if (params.get("scene")) args.push("--scene", params.get("scene"));
  if (params.get("monkey")) {
    args.push("--headless", "--monkey", params.get("monkey"));
    if (params.get("seconds")) args.push("--seconds", params.get("seconds"));
  }

  var started = performance.now();
  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: args,
    print: function (text) {
      console.log(text);
      // The monkey player's verdict (the lines after a failure follow within the same call).
      if (/^monkey: (seed .* held every rule|FAILED)/.test(text)) window.playtownMonkeyDone = true;
    },
    printErr: function (text) { console.log(text); },
    setStatus: function (text) {
      // emscripten reports "Downloading data... (loaded/total)" while the data arrives.
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (m) {
        var percent = Math.round(100 * Number(m[1]) / Number(m[2]));
        fill.style.width = percent + "%";
        loading.setAttribute("aria-valuenow", String(percent));
      }
    },
    // Called by the game when its first frame is on the canvas.
    firstFrameShown: function () {
      loading.hidden = true;
      window.playtownFirstFrameMs = performance.now() - started;
    },
    onAbort: function (what) {
      showMessage("Playtown stopped unexpectedly. Reloading the page starts it again.");
      console.error("playtown stopped: " + what);
    },
  };
  var script = document.createElement("script");
  script.src = "playtown.js";
  script.onerror = function () { showMessage("Playtown could not be loaded. Please check the connection and reload."); };
  document.body.appendChild(script);
})();
