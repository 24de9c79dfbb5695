/* The bare page the game is measured against: a WebAssembly module of its own that makes a
 * WebGL2 context on the page's canvas at the device's pixel ratio and draws one frame, then stops
 * (`?loop`: draws every frame, for the frame rate the browser can show at that size;
 * `?loop&quads=N`: each frame also draws N textured, coloured, alpha-blended quads covering the
 * whole canvas, as a 2D renderer draws its sprites: what the browser's rasteriser allows at N
 * screens of blended overdraw, the game's own code left out; `&opaque` without blending, `&flat`
 * of one colour, no texture). */
#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

static int looping = 0;
static int quads = 0;
static GLuint program = 0;
static int blended = 1, textured = 1;

static const char* VERTEX =
    "#version 300 es\n"
    "uniform vec2 u_size; in vec2 a_position; in vec2 a_uv; out vec2 v_uv;\n"
    "void main() { v_uv = a_uv; gl_Position = vec4(a_position / u_size * 2.0 - 1.0, 0.0, 1.0); }\n";
static const char* FRAGMENT =
    "#version 300 es\nprecision mediump float;\n"
    "uniform sampler2D u_texture; uniform vec4 u_color; in vec2 v_uv; out vec4 colour;\n"
    "void main() { colour = texture(u_texture, v_uv) * u_color; }\n";
static const char* FLAT =
    "#version 300 es\nprecision mediump float;\n"
    "uniform vec4 u_color; in vec2 v_uv; out vec4 colour;\n"
    "void main() { colour = u_color; }\n";

static GLuint Shader(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, 0);
    glCompileShader(s);
    return s;
}

/* A program, a quad covering the canvas (positions in pixels, as a 2D renderer gives them) and a
 * small soft texture, made once. */
static void PrepareQuads(float w, float h) {
    program = glCreateProgram();
    glAttachShader(program, Shader(GL_VERTEX_SHADER, VERTEX));
    glAttachShader(program, Shader(GL_FRAGMENT_SHADER, textured ? FRAGMENT : FLAT));
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_uv");
    glLinkProgram(program);
    glUseProgram(program);
    glUniform2f(glGetUniformLocation(program, "u_size"), w, h);
    glViewport(0, 0, (GLsizei)w, (GLsizei)h);
    const float QUAD[] = {0, 0, 0, 1, w, 0, 1, 1, w, h, 1, 0, 0, 0, 0, 1, w, h, 1, 0, 0, h, 0, 0};
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof QUAD, QUAD, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, 0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, (const void*)8);
    static unsigned char texels[64 * 64 * 4];
    for (int i = 0; i < 64 * 64; ++i) {
        texels[i * 4] = texels[i * 4 + 1] = texels[i * 4 + 2] = 255;
        texels[i * 4 + 3] = (unsigned char)(i % 64 * 4);
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (blended) glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

static void Frame(void) {
    static int n = 0;
    glClearColor(0.043f, 0.063f, 0.149f + 0.05f * (float)(++n % 2), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    for (int i = 0; i < quads; ++i) {
        glUniform4f(glGetUniformLocation(program, "u_color"), 1.0f, 0.5f + 0.05f * (float)i, 0.5f, 0.3f);
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }
    if (looping) return;
    emscripten_cancel_main_loop();
    /* The frame is handed over to the browser, which shows it once this callback returns (the
     * game's page marks its first frame at the same point). */
    EM_ASM(window.bareFirstFrameAt = performance.now(););
}

int main(void) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    looping = EM_ASM_INT({ return location.search.indexOf("loop") >= 0 ? 1 : 0; });
    if (looping) {
        /* Drawing every frame, the canvas is made as the game's is: opaque, without multisampling. */
        attributes.alpha = 0;
        attributes.antialias = 0;
    }
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0) return 1;
    quads = EM_ASM_INT({
        const m = /[?&]quads=([0-9]+)/.exec(location.search);
        return m ? Math.min(64, Number(m[1])) : 0;
    });
    blended = EM_ASM_INT({ return location.search.indexOf("opaque") >= 0 ? 0 : 1; });
    textured = EM_ASM_INT({ return location.search.indexOf("flat") >= 0 ? 0 : 1; });
    emscripten_webgl_make_context_current(context);
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    const int width = (int)(w * emscripten_get_device_pixel_ratio());
    const int height = (int)(h * emscripten_get_device_pixel_ratio());
    emscripten_set_canvas_element_size("#canvas", width, height);
    if (looping && quads > 0) PrepareQuads((float)width, (float)height);
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}
