/* The bare page the game is measured against: a WebAssembly module of its own that makes a
 * WebGL2 context on the page's canvas at the device's pixel ratio and draws one frame, then stops
 * (`?loop`: draws every frame, for the frame rate the browser can show at that size). */
#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

static int looping = 0;

static void Frame(void) {
    static int n = 0;
    glClearColor(0.043f, 0.063f, 0.149f + 0.05f * (float)(++n % 2), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (looping) return;
    emscripten_cancel_main_loop();
    /* The frame is on screen once this callback returns to the browser. */
    EM_ASM(requestAnimationFrame(function () { window.bareFirstFrameAt = performance.now(); }););
}

int main(void) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0) return 1;
    looping = EM_ASM_INT({ return location.search.indexOf("loop") >= 0 ? 1 : 0; });
    emscripten_webgl_make_context_current(context);
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    emscripten_set_canvas_element_size("#canvas", (int)(w * emscripten_get_device_pixel_ratio()),
                                       (int)(h * emscripten_get_device_pixel_ratio()));
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}
