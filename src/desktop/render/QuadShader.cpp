/*
 * Builds the one program that draws pictures, plain fills and discs, the kind travelling in the
 * vertices so that they can share a draw call. It needs a current GL context from construction to
 * destruction. For drawing, use() selects the program and switches the attribute arrays on,
 * pointAt() aims them at a place in the bound vertex buffer, and disableAttributes() switches them
 * off again.
 */
#include "desktop/render/QuadShader.h"

#include <cstddef>
#include <stdexcept>
#include <string>

namespace desktop {

namespace {

// Attribute slots, in the order of QuadVertex's fields.
enum Slot : GLuint { Position, Box, Shape, Tint, Stroke, Red, Green, Blue, SlotCount };
// Names stand in the order of Slot, which indexes them; a name out of place would feed its
// attribute another field's floats.
constexpr const char* slotNames[SlotCount] = {"a_position", "a_box", "a_shape", "a_tint",
                                              "a_stroke",   "a_red", "a_green", "a_blue"};

// The first attribute holds the position in xy and the texture coordinates in zw. The two uniforms
// are the rows of the stage transform, so each dot product with (x, y, 1) gives one clip
// coordinate.
constexpr const char* vertexSource = R"(
attribute vec4 a_position;
attribute vec4 a_box;
attribute vec4 a_shape;
attribute vec4 a_tint;
attribute vec4 a_stroke;
attribute vec4 a_red;
attribute vec4 a_green;
attribute vec4 a_blue;
uniform vec3 u_toX;
uniform vec3 u_toY;
varying vec2 v_uv;
varying vec4 v_box;
varying vec4 v_shape;
varying vec4 v_tint;
varying vec4 v_stroke;
varying vec4 v_red;
varying vec4 v_green;
varying vec4 v_blue;
void main() {
    vec3 point = vec3(a_position.xy, 1.0);
    gl_Position = vec4(dot(u_toX, point), dot(u_toY, point), 0.0, 1.0);
    v_uv = a_position.zw;
    v_box = a_box;
    v_shape = a_shape;
    v_tint = a_tint;
    v_stroke = a_stroke;
    v_red = a_red;
    v_green = a_green;
    v_blue = a_blue;
}
)";

// The matrix works on the picture's own colours, before the tint multiplies them; alpha is kept.
// Edges: a signed distance in the box's points, negative inside, turned into coverage over one pixel.
constexpr const char* fragmentSource = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_box;
varying vec4 v_shape;
varying vec4 v_tint;
varying vec4 v_stroke;
varying vec4 v_red;
varying vec4 v_green;
varying vec4 v_blue;

void main() {
    // Pictures: kind 0, plain fills 1 and 2, a disc filled with a picture 3.
    float kind = v_shape.x;
    float plain = step(0.5, kind) * step(kind, 2.5);
    vec4 texel = mix(texture2D(u_texture, v_uv), vec4(1.0), plain);
    // Colours stay multiplied by alpha: the matrix's weights then act alike, and its offsets scale with alpha.
    vec3 filtered = vec3(dot(v_red.xyz, texel.rgb), dot(v_green.xyz, texel.rgb), dot(v_blue.xyz, texel.rgb)) +
                    vec3(v_red.w, v_green.w, v_blue.w) * texel.a;
    vec4 color = vec4(clamp(filtered, 0.0, texel.a) * v_tint.rgb, texel.a) * v_tint.a;

    // A disc is a rectangle whose corners are rounded by half its size. No branches: the software
    // rasterizer would run both sides anyway.
    vec2 halfSize = v_box.zw * 0.5;
    float radius = min(v_shape.y, min(halfSize.x, halfSize.y));
    vec2 q = abs(v_box.xy - halfSize) - halfSize + radius;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    float pixel = v_shape.w;
    float band = clamp(0.5 + (d + v_shape.z) / pixel, 0.0, 1.0) * v_stroke.a;
    color = vec4(v_stroke.rgb * band, band) + color * (1.0 - band);
    float coverage = mix(1.0, clamp(0.5 - d / pixel, 0.0, 1.0), step(0.5, kind));
    gl_FragColor = color * coverage;
}
)";

GLuint compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // The shader is deleted before the throw, as the caller never receives its name; the log is
    // cut to 1023 characters.
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("the quad shader does not compile: ") + log);
    }
    return shader;
}

} // namespace

QuadShader::QuadShader() {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    // Locations bound here take effect at the next link, so this has to come before glLinkProgram.
    for (GLuint slot = 0; slot < SlotCount; ++slot)
        glBindAttribLocation(program_, slot, slotNames[slot]);
    glLinkProgram(program_);
    // While attached, the shaders are only marked for deletion; they go when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        // A constructor that throws gets no destructor call, so the program is deleted by hand.
        glDeleteProgram(program_);
        throw std::runtime_error(std::string("the quad shader does not link: ") + log);
    }
    toX_ = glGetUniformLocation(program_, "u_toX");
    toY_ = glGetUniformLocation(program_, "u_toY");
    texture_ = glGetUniformLocation(program_, "u_texture");
}

QuadShader::~QuadShader() {
    glDeleteProgram(program_);
}

void QuadShader::use(const engine::Transform& stageToClip) const {
    glUseProgram(program_);
    // Each row is the factor of x, the factor of y and the shift: x becomes a * x + c * y + tx,
    // and y becomes b * x + d * y + ty.
    glUniform3f(toX_, stageToClip.a, stageToClip.c, stageToClip.tx);
    glUniform3f(toY_, stageToClip.b, stageToClip.d, stageToClip.ty);
    // The sampler reads texture unit 0, so a batch's texture has to be bound there.
    glUniform1i(texture_, 0);
    for (GLuint slot = 0; slot < SlotCount; ++slot)
        glEnableVertexAttribArray(slot);
}

// The vertex buffer must be bound to GL_ARRAY_BUFFER first, since each pointer call records the
// buffer bound at that moment. Moving the base makes index 0 of the next draw mean firstVertex.
void QuadShader::pointAt(std::size_t firstVertex) const {
    // Each offset starts a run of four floats. The matrix fills three slots, its rows 16 bytes
    // apart: red, green, then blue.
    constexpr std::size_t offsets[SlotCount] = {
        offsetof(QuadVertex, x),           offsetof(QuadVertex, boxX),       offsetof(QuadVertex, kind),
        offsetof(QuadVertex, tint),        offsetof(QuadVertex, stroke),     offsetof(QuadVertex, matrix),
        offsetof(QuadVertex, matrix) + 16, offsetof(QuadVertex, matrix) + 32};
    const std::size_t base = firstVertex * sizeof(QuadVertex);
    for (GLuint slot = 0; slot < SlotCount; ++slot)
        // With a buffer bound, GL takes the offset into it in the pointer's place.
        glVertexAttribPointer(
            slot, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
            reinterpret_cast<const void*>(base + offsets[slot])); // NOLINT(performance-no-int-to-ptr)
}

// Enabled arrays belong to the context rather than the program, so they would stay on for whatever
// is drawn next.
void QuadShader::disableAttributes() const {
    for (GLuint slot = 0; slot < SlotCount; ++slot)
        glDisableVertexAttribArray(slot);
}

} // namespace desktop
