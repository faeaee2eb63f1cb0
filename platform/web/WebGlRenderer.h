#pragma once
#include <GLES2/gl2.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/render/DrawList.h"
#include "platform/common/AtlasRegistry.h"

namespace pc {

// Draws draw lists with WebGL (OpenGL ES 2): each item is an affine textured quad from its
// atlas page, coloured by its matrix in the shader, cut to its clip box by the scissor. The
// stage is in CSS pixels; the canvas has `pixelRatio` device pixels for each.
class WebGlRenderer {
  public:
    explicit WebGlRenderer(const AtlasRegistry& atlases);
    ~WebGlRenderer();
    WebGlRenderer(const WebGlRenderer&) = delete;
    WebGlRenderer& operator=(const WebGlRenderer&) = delete;

    bool ok() const { return program_ != 0; }
    // The stage size and the canvas's device pixels per stage pixel.
    void setViewport(double stageWidth, double stageHeight, double pixelRatio);
    // Device pixels per design unit the games are shown at: picks one atlas scale for all.
    void setDrawScale(double pixelsPerUnit) { drawScale_ = pixelsPerUnit; }
    // Uploads at most one missing page of a package's atlas at the scale drawn with; true
    // once every page is on the GPU (or cannot be).
    bool preload(int atlas);
    void render(const DrawList& list, std::uint32_t backgroundRgb);
    // Frees the textures of packages no longer alive.
    void dropDeadAtlases();

  private:
    struct Texture {
        GLuint id = 0;
        int width = 0, height = 0;
    };
    using PageKey = std::tuple<int, size_t, size_t>;  // atlas, scale index, page
    const Texture* page(int atlas, size_t scale, size_t page);
    size_t scaleFor(const std::vector<int>& scales, const DrawItem& item) const;
    void drawQuad(const Texture& tex, const Point (&corners)[4], float u0, float v0, float u1,
                  float v1, double alpha, const ColorMatrix* color);
    void drawText(const TextItem& text);
    void setClip(bool clipped, const Rect& clip);
    static Texture upload(const std::uint8_t* rgba, int w, int h);

    const AtlasRegistry& atlases_;
    GLuint program_ = 0, buffer_ = 0;
    GLint aPos_ = -1, aUv_ = -1, uView_ = -1, uMatrix_ = -1, uOffset_ = -1, uAlpha_ = -1,
          uTinted_ = -1, uTex_ = -1;
    double stageW_ = 1, stageH_ = 1, ratio_ = 1, drawScale_ = 1;
    int maxTexture_ = 2048;
    std::map<PageKey, Texture> pages_;
    std::map<std::tuple<std::string, int, unsigned>, Texture> texts_;
};

}  // namespace pc
