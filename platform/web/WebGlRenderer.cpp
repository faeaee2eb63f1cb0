/*
 * Draws a frame's list of pictures and texts with WebGL, one textured quad per entry. render()
 * sets up the state that drawQuad relies on, then walks the list in order; later entries cover
 * earlier ones. Atlas pages and rasterized texts become textures on first use and stay in two
 * caches, where an id of 0 records that nothing could be uploaded. Stage units are turned into
 * backing pixels by the ratio from setViewport, which affects the viewport, clipping, text size
 * and choice of atlas scale.
 */
#include "platform/web/WebGlRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/common/SoftwareRenderer.h"
#include "platform/web/TextRaster.h"

namespace pc {

namespace {

// uView holds scale in xy and offset in zw, taking stage units straight to clip space.
const char* kVertex = R"(
attribute vec2 aPos;
attribute vec2 aUv;
uniform vec4 uView;
varying vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = vec4(aPos.x * uView.x + uView.z, aPos.y * uView.y + uView.w, 0.0, 1.0);
}
)";

// Straight-alpha texels; the colour matrix works on straight RGBA as on the CPU.
const char* kFragment = R"(
precision mediump float;
uniform sampler2D uTex;
uniform mat4 uMatrix;
uniform vec4 uOffset;
uniform float uAlpha;
uniform float uTinted;
varying vec2 vUv;
void main() {
    vec4 c = texture2D(uTex, vUv);
    if (uTinted > 0.5) c = clamp(uMatrix * c + uOffset, 0.0, 1.0);
    gl_FragColor = vec4(c.rgb, c.a * uAlpha);
}
)";

// Returns 0 when compilation fails, after deleting the shader object.
GLuint compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

// program_ is set only after a successful link. On any earlier return render() draws nothing.
WebGlRenderer::WebGlRenderer(const AtlasRegistry& atlases) : atlases_(atlases) {
    GLuint vs = compile(GL_VERTEX_SHADER, kVertex), fs = compile(GL_FRAGMENT_SHADER, kFragment);
    if (!vs || !fs) return;
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Deleting only flags the shaders; GL keeps them for as long as they are attached to the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &linked);
    if (!linked) {
        glDeleteProgram(p);
        return;
    }
    program_ = p;
    aPos_ = glGetAttribLocation(p, "aPos");
    aUv_ = glGetAttribLocation(p, "aUv");
    uView_ = glGetUniformLocation(p, "uView");
    uMatrix_ = glGetUniformLocation(p, "uMatrix");
    uOffset_ = glGetUniformLocation(p, "uOffset");
    uAlpha_ = glGetUniformLocation(p, "uAlpha");
    uTinted_ = glGetUniformLocation(p, "uTinted");
    uTex_ = glGetUniformLocation(p, "uTex");
    glGenBuffers(1, &buffer_);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

WebGlRenderer::~WebGlRenderer() {
    for (auto& [k, t] : pages_)
        if (t.id) glDeleteTextures(1, &t.id);
    for (auto& [k, t] : texts_)
        if (t.id) glDeleteTextures(1, &t.id);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (program_) glDeleteProgram(program_);
}

void WebGlRenderer::setViewport(double w, double h, double ratio) {
    stageW_ = std::max(1.0, w);
    stageH_ = std::max(1.0, h);
    ratio_ = ratio > 0 ? ratio : 1;
}

// WebGL 1 can sample textures whose sides are not powers of two only with clamped edges and no
// mipmaps, so these parameters are required for text and odd-sized pages.
WebGlRenderer::Texture WebGlRenderer::upload(const std::uint8_t* rgba, int w, int h) {
    Texture t;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    t.width = w;
    t.height = h;
    return t;
}

// Returns the cached texture, uploading it on first use, or null if there is none. The pointer
// refers into the cache, so it must not be kept across dropDeadAtlases().
const WebGlRenderer::Texture* WebGlRenderer::page(int atlas, size_t scale, size_t pageIndex) {
    PageKey key{atlas, scale, pageIndex};
    auto it = pages_.find(key);
    if (it == pages_.end()) {
        Texture t;
        if (auto pkg = atlases_.find(atlas)) {
            const LoadedPackage::Page* info = pkg->pageInfo(scale, pageIndex);
            if (info && info->width <= maxTexture_ && info->height <= maxTexture_) {
                Image img = pkg->decodePage(scale, pageIndex);  // freed once on the GPU
                if (!img.empty()) t = upload(img.rgba.data(), img.width, img.height);
            }
        }
        // Failures are stored too, so an oversized or undecodable page isn't tried again every
        // frame.
        it = pages_.emplace(key, t).first;
    }
    return it->second.id ? &it->second : nullptr;
}

size_t WebGlRenderer::scaleFor(const std::vector<int>& scales, const DrawItem& item) const {
    double s =
        drawScale_ > 0 ? drawScale_ : std::sqrt(std::fabs(item.transform.determinant())) * ratio_;
    return SoftwareRenderer::chooseScale(scales, s);
}

// Loads at most one uncached page per call, so the work can be spread over frames, and returns
// true once nothing is left. With three uncached pages the calls return false, false, true. A
// failed page counts as done because its empty entry is cached.
bool WebGlRenderer::preload(int atlas) {
    auto pkg = atlases_.find(atlas);
    if (!pkg) return true;
    size_t scale = SoftwareRenderer::chooseScale(pkg->scales(), drawScale_);
    for (size_t p = 0; p < pkg->pageCount(scale); ++p) {
        if (pages_.count({atlas, scale, p})) continue;
        page(atlas, scale, p);
        return p + 1 == pkg->pageCount(scale);
    }
    return true;
}

// Removes the textures of atlases that are no longer registered, along with their remembered
// failures. Text textures belong to no atlas and stay.
void WebGlRenderer::dropDeadAtlases() {
    for (auto it = pages_.begin(); it != pages_.end();) {
        if (!atlases_.find(std::get<0>(it->first))) {
            if (it->second.id) glDeleteTextures(1, &it->second.id);
            it = pages_.erase(it);
        } else {
            ++it;
        }
    }
}

void WebGlRenderer::setClip(bool clipped, const Rect& r) {
    if (!clipped) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    double backingH = std::round(stageH_ * ratio_);
    // Edges round outwards so partly covered pixels stay inside the clip: at ratio 1.5, x from 1
    // to 3 becomes pixels 1 to 5.
    int x0 = static_cast<int>(std::floor(r.x * ratio_));
    int x1 = static_cast<int>(std::ceil(r.right() * ratio_));
    int y0 = static_cast<int>(std::floor(r.y * ratio_));
    int y1 = static_cast<int>(std::ceil(r.bottom() * ratio_));
    if (x1 <= x0 || y1 <= y0) {
        // An empty box hides everything. An inverted clip would give a negative size, which
        // glScissor rejects as an error, leaving the previous box in force.
        glScissor(0, 0, 0, 0);
        return;
    }
    // Scissor boxes are measured from the bottom, stage rows from the top. With a backing height
    // of 600, rows 10 to 110 give a bottom edge of 490 and a height of 100.
    glScissor(x0, static_cast<int>(backingH) - y1, x1 - x0, y1 - y0);
}

// Corners run top-left, top-right, bottom-right, bottom-left in the item's own space, matching the
// texture coordinates and the triangle fan. The program, buffer and attribute pointers must
// already be set by render().
void WebGlRenderer::drawQuad(const Texture& tex, const Point (&p)[4], float u0, float v0, float u1,
                             float v1, double alpha, const ColorMatrix* color) {
    const float v[16] = {static_cast<float>(p[0].x), static_cast<float>(p[0].y), u0, v0,
                         static_cast<float>(p[1].x), static_cast<float>(p[1].y), u1, v0,
                         static_cast<float>(p[2].x), static_cast<float>(p[2].y), u1, v1,
                         static_cast<float>(p[3].x), static_cast<float>(p[3].y), u0, v1};
    glBufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STREAM_DRAW);
    glBindTexture(GL_TEXTURE_2D, tex.id);
    glUniform1f(uAlpha_, static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
    if (color) {
        // Column-major: column j holds input channel j's weights for each output channel.
        float m[16], off[4];
        for (int i = 0; i < 4; ++i) {
            // The source has rows of five, the fifth being the offset. The matrix is transposed by
            // hand because WebGL 1 doesn't accept GL_TRUE for the transpose argument; source entry
            // 5 (row 1, column 0) lands at index 1.
            for (int j = 0; j < 4; ++j) m[j * 4 + i] = static_cast<float>(color->m[i * 5 + j]);
            off[i] = static_cast<float>(color->m[i * 5 + 4]);
        }
        glUniformMatrix4fv(uMatrix_, 1, GL_FALSE, m);
        glUniform4fv(uOffset_, 1, off);
        glUniform1f(uTinted_, 1);
    } else {
        glUniform1f(uTinted_, 0);
    }
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
}

void WebGlRenderer::drawText(const TextItem& t) {
    if (t.text.empty()) return;
    double scale = std::sqrt(std::fabs(t.transform.determinant()));
    // Text is rasterized at its final pixel size so it stays sharp under scaling, with a floor of
    // 4 pixels.
    int px = std::max(4, static_cast<int>(std::lround(t.size * scale * ratio_)));
    // Colour is part of the key because it is baked into the texels.
    auto key = std::make_tuple(t.text, px, t.rgba);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        // The whole cache is emptied once it holds 257 entries, before the new text is added.
        if (texts_.size() > 256) {  // scores change: keep the cache small
            for (auto& [k, tex] : texts_)
                if (tex.id) glDeleteTextures(1, &tex.id);
            texts_.clear();
        }
        TextCoverage cov = rasterizeText(t.text, px);
        Texture tex;
        if (cov.width > 0 && cov.height > 0) {
            std::vector<std::uint8_t> rgba(static_cast<size_t>(cov.width) * cov.height * 4);
            for (size_t i = 0; i < cov.alpha.size(); ++i) {
                // Colour is packed with red in the top byte and alpha in the lowest. Every texel
                // gets the colour, even where coverage is 0, so linear filtering doesn't darken
                // the edges. The alpha byte is applied at draw time.
                rgba[i * 4] = static_cast<std::uint8_t>(t.rgba >> 24);
                rgba[i * 4 + 1] = static_cast<std::uint8_t>(t.rgba >> 16);
                rgba[i * 4 + 2] = static_cast<std::uint8_t>(t.rgba >> 8);
                rgba[i * 4 + 3] = cov.alpha[i];
            }
            tex = upload(rgba.data(), cov.width, cov.height);
        }
        it = texts_.emplace(key, tex).first;
    }
    const Texture& tex = it->second;
    // A collapsed transform has scale 0 and would divide by zero below.
    if (!tex.id || !(scale > 0)) return;
    // Converts texture pixels back to the item's units, since the transform scales them again: 90
    // pixels at scale 2 and ratio 1.5 are 30 units.
    double w = tex.width / (scale * ratio_), h = tex.height / (scale * ratio_);
    double x0 = 0;
    // Alignment needs a positive box width. In a box of 100, text 30 wide starts at 35 when
    // centred (1) and at 70 when right-aligned (2).
    if (t.width > 0 && t.align == 1) x0 = (t.width - w) / 2;
    if (t.width > 0 && t.align == 2) x0 = t.width - w;
    Point p[4] = {t.transform.apply({x0, 0}), t.transform.apply({x0 + w, 0}),
                  t.transform.apply({x0 + w, h}), t.transform.apply({x0, h})};
    drawQuad(tex, p, 0, 0, 1, 1, t.alpha * (t.rgba & 255) / 255.0, nullptr);
}

void WebGlRenderer::render(const DrawList& list, std::uint32_t bg) {
    if (!program_) return;
    glViewport(0, 0, static_cast<int>(std::round(stageW_ * ratio_)),
               static_cast<int>(std::round(stageH_ * ratio_)));
    glDisable(GL_SCISSOR_TEST);
    // The background is read as 0xRRGGBB; its top byte is ignored and the frame starts opaque.
    glClearColor(((bg >> 16) & 255) / 255.f, ((bg >> 8) & 255) / 255.f, (bg & 255) / 255.f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program_);
    glEnable(GL_BLEND);
    // Alpha has its own factors so the canvas stays opaque: a + 1 * (1 - a) is 1. Using the colour
    // factors for it would let the page show through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(uTex_, 0);
    // Maps x from 0..stageW_ to -1..1 and flips y, so stage row 0 is at the top.
    glUniform4f(uView_, static_cast<float>(2 / stageW_), static_cast<float>(-2 / stageH_), -1, 1);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(static_cast<GLuint>(aPos_));
    glEnableVertexAttribArray(static_cast<GLuint>(aUv_));
    // A vertex is four floats, 16 bytes: position first, texture coordinates from byte 8.
    glVertexAttribPointer(static_cast<GLuint>(aPos_), 2, GL_FLOAT, GL_FALSE, 16, nullptr);
    glVertexAttribPointer(static_cast<GLuint>(aUv_), 2, GL_FLOAT, GL_FALSE, 16,
                          reinterpret_cast<const void*>(8));
    for (int entry : list.order) {
        // Negative entries are texts, stored as -1 - index: -1 is text 0 and -3 is text 2. The
        // clip is switched off first, as the previous picture may have left one on.
        if (entry < 0) {
            setClip(false, {});
            drawText(list.texts[static_cast<size_t>(-1 - entry)]);
            continue;
        }
        const DrawItem& item = list.items[static_cast<size_t>(entry)];
        const Drawing* d = item.drawing;
        if (!d || d->hitOnly || d->regions.empty() || d->atlas < 0 || item.alpha <= 0) continue;
        auto pkg = atlases_.find(d->atlas);
        if (!pkg) continue;
        // A drawing may have fewer regions than its package has scales, so the index is capped at
        // the last one.
        size_t scale = std::min(scaleFor(pkg->scales(), item), d->regions.size() - 1);
        const Texture* tex = nullptr;
        if (d->regions[scale].page >= 0)
            tex = page(d->atlas, scale, static_cast<size_t>(d->regions[scale].page));
        if (!tex && scale > 0) {  // too large for this GPU: the first scale still draws
            scale = 0;
            if (d->regions[0].page >= 0)
                tex = page(d->atlas, 0, static_cast<size_t>(d->regions[0].page));
        }
        if (!tex) continue;
        // Read after the fallback, so the region belongs to the scale whose page was bound.
        const TextureRegion& r = d->regions[scale];
        if (r.w <= 0 || r.h <= 0) continue;
        setClip(item.clipped, item.clip);
        const Rect& b = d->bounds;
        Point p[4] = {item.transform.apply({b.x, b.y}), item.transform.apply({b.right(), b.y}),
                      item.transform.apply({b.right(), b.bottom()}),
                      item.transform.apply({b.x, b.bottom()})};
        // Region pixels become 0..1 texture coordinates by dividing by the page size. An identity
        // colour matrix is passed as null to skip the tint step.
        drawQuad(*tex, p, static_cast<float>(r.x) / tex->width,
                 static_cast<float>(r.y) / tex->height, static_cast<float>(r.x + r.w) / tex->width,
                 static_cast<float>(r.y + r.h) / tex->height, item.alpha,
                 item.hasColor && !item.color.isIdentity() ? &item.color : nullptr);
    }
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace pc
