// Starts Quorvane in the page: checks that the browser can run it, downloads the game with a
// progress bar, keeps the canvas the size of the window, and installs the offline copy.
"use strict";

(function () {
  const overlay = document.getElementById("overlay");
  const fill = document.getElementById("fill");
  const message = document.getElementById("message");
  const canvas = document.getElementById("canvas");

  function progress(fraction) {
    fill.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + "%";
  }

  // A browser that cannot run the game gets one calm sentence, never a blank page.
  function refuse(text) {
    document.getElementById("bar").style.display = "none";
    message.textContent = text;
    message.style.display = "block";
  }

  function hasWebGL2() {
    try {
      return !!document.createElement("canvas").getContext("webgl2");
    } catch (e) {
      return false;
    }
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    refuse("Quorvane needs a browser with WebAssembly. Please open this page in a current browser.");
    return;
  }
  if (!hasWebGL2()) {
    refuse("Quorvane needs WebGL 2, which this browser or device does not offer. Please try a current browser.");
    return;
  }

  // No page menu on a long press; no pinch or double-tap zoom on browsers that ignore the viewport.
  const block = (e) => e.preventDefault();
  document.addEventListener("contextmenu", block);
  document.addEventListener("gesturestart", block);
  document.addEventListener("dblclick", block);
  document.addEventListener("touchmove", (e) => { if (e.touches.length > 1) e.preventDefault(); }, { passive: false });

  // The phone's back button steps back through the page's history: one entry of our own turns it
  // into the game's back key (the browser's Escape), and is put back for the next press.
  history.replaceState({ quorvane: "base" }, "");
  history.pushState({ quorvane: "game" }, "");
  window.addEventListener("popstate", () => {
    history.pushState({ quorvane: "game" }, "");
    for (const type of ["keydown", "keyup"]) {
      window.dispatchEvent(new KeyboardEvent(type, { key: "Escape", code: "Escape", keyCode: 27, which: 27, bubbles: true }));
    }
  });

  const started = performance.now();
  window.Module = {
    canvas: canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    qvFirstFrame: () => {
      window.quorvaneFirstFrameAt = performance.now();  // since the navigation began
      window.quorvaneFirstFrame = window.quorvaneFirstFrameAt - started;
      progress(1);
      overlay.classList.add("gone");
    },
    onAbort: (why) => refuse("Quorvane stopped: " + why),
  };

  // The game's code, with the bar following its bytes; the first frame's pictures are made after.
  async function download(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ": " + response.status);
    const total = Number(response.headers.get("content-length")) || 0;
    if (!response.body || !total) return new Uint8Array(await response.arrayBuffer());
    const reader = response.body.getReader();
    const parts = [];
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      received += value.length;
      progress(0.85 * received / total);
    }
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const part of parts) { bytes.set(part, at); at += part.length; }
    return bytes;
  }

  download("quorvane.wasm").then((bytes) => {
    window.Module.wasmBinary = bytes;
    progress(0.9);
    const script = document.createElement("script");
    script.src = "quorvane.js";
    script.onerror = () => refuse("Quorvane could not be loaded. Please check the connection and reload.");
    document.body.appendChild(script);
  }, () => refuse("Quorvane could not be loaded. Please check the connection and reload."));

  // The offline copy: every file of this build, kept by the service worker after the first visit.
  if ("serviceWorker" in navigator && window.isSecureContext) {
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("Quorvane: no offline copy (" + e + ")"));
  }
})();
