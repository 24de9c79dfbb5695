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

  // Asked of the game's own canvas, with the attributes the game's renderer asks for: the game
  // then gets this same context instead of a second one (each costs a browser that draws without
  // a GPU a good part of the start), and it is made while the game's code downloads.
  function hasWebGL2() {
    try {
      return !!canvas.getContext("webgl2", { alpha: false, depth: true, stencil: false, antialias: false,
                                             premultipliedAlpha: true, preserveDrawingBuffer: false });
    } catch (e) {
      return false;
    }
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    refuse("Quorvane needs a browser with WebAssembly. Please open this page in a current browser.");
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

  // The start's steps as performance marks (the benchmark reads them): the game's code downloaded
  // and compiled, started, its window made, its menu built, its first frame on screen.
  const mark = (name) => performance.mark && performance.mark("quorvane:" + name);
  const started = performance.now();
  window.Module = {
    canvas: canvas,
    onRuntimeInitialized: () => mark("ready"),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    // Called as the first frame is handed over to the browser (nothing else runs in that frame
    // after it), as the bare page the benchmark compares with marks its own.
    qvFirstFrame: () => {
      mark("first-frame");
      window.quorvaneFirstFrameAt = performance.now();  // since the navigation began
      window.quorvaneFirstFrame = window.quorvaneFirstFrameAt - started;
      progress(1);
      overlay.classList.add("gone");
      // Faded out, it leaves the page: no layer of the screen's size over the game's frames.
      overlay.addEventListener("transitionend", () => { overlay.style.display = "none"; }, { once: true });
    },
    onAbort: (why) => refuse("Quorvane stopped: " + why),
  };

  // The game's code, compiled while it downloads (the bar follows its bytes); the first frame's
  // pictures are made after.
  async function compile(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ": " + response.status);
    const total = Number(response.headers.get("content-length")) || 0;
    // The browser compiles straight from the network (a server that names the type right);
    // a copy of the bytes is only counted.
    const wasm = (response.headers.get("content-type") || "").startsWith("application/wasm");
    if (typeof WebAssembly.compileStreaming !== "function" || !wasm) return WebAssembly.compile(await response.arrayBuffer());
    if (response.body && total) count(response.clone().body.getReader(), total);
    return WebAssembly.compileStreaming(response);
  }

  async function count(reader, total) {
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) return;
      received += value.length;
      progress(0.85 * received / total);
    }
  }

  const failed = () => refuse("Quorvane could not be loaded. Please check the connection and reload.");
  const code = compile("quorvane.wasm");
  code.then(() => {
    mark("compiled");
    progress(0.9);
  }, failed);
  // The game's script instantiates the compiled code as soon as both are there.
  window.Module.instantiateWasm = (imports, receive) => {
    code.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
      .catch(failed);
    return {};
  };
  // Checked while the code downloads: making the context is slow where no GPU draws.
  if (!hasWebGL2()) {
    refuse("Quorvane needs WebGL 2, which this browser or device does not offer. Please try a current browser.");
    return;
  }

  const script = document.createElement("script");
  script.src = "quorvane.js";
  script.onerror = failed;
  document.body.appendChild(script);

  // The offline copy: every file of this build, kept by the service worker after the first visit.
  if ("serviceWorker" in navigator && window.isSecureContext) {
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("Quorvane: no offline copy (" + e + ")"));
  }
})();
