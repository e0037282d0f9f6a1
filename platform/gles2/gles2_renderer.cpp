// The GLES2 drawing path: draw list batches to draw calls, textures cached by name and by text.
#include "platform/gles2/gles2_renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>

#include "engine/label.h"
#include "engine/particle.h"

namespace gles2 {

namespace {

// A text texture not drawn for this many frames is let go.
constexpr uint64_t kTextIdleFrames = 120;

// Fixed attribute slots, bound by name before the program is linked, so that draw() and quad() can
// set up vertices without asking the program where its attributes are.
constexpr GLuint kPos = 0, kColour = 1, kUv = 2;

// Turns pixels with y pointing down into clip space: on a 1024 by 768 frame (0, 0) becomes (-1,
// 1), (512, 384) becomes (0, 0) and (1024, 768) becomes (1, -1). Uploaded pictures have their top
// row at v = 0, but an offscreen picture drawn through this same shader has its top at v = 1,
// which is why u_flip turns v over for those.
const char* kVertexShader = R"(
attribute vec2 a_pos;
attribute vec4 a_colour;
attribute vec2 a_uv;
uniform vec2 u_frame;
uniform float u_flip;
varying vec4 v_colour;
varying vec2 v_uv;
void main() {
    v_colour = a_colour;
    v_uv = vec2(a_uv.x, u_flip > 0.5 ? 1.0 - a_uv.y : a_uv.y);
    gl_Position = vec4(a_pos.x / u_frame.x * 2.0 - 1.0, 1.0 - a_pos.y / u_frame.y * 2.0, 0.0, 1.0);
}
)";

// Texture coordinates of pictures 2048 texels wide need more than medium precision.
const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_tex;
varying vec4 v_colour;
varying vec2 v_uv;
void main() {
    gl_FragColor = texture2D(u_tex, v_uv) * v_colour;
}
)";

// Returns a shader the caller must delete, or 0 with the driver's message in `log`. A failed
// shader is deleted here, and `log` is left as it was on success.
GLuint compile(GLenum kind, const char* source, std::string& log) {
    const GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[512] = {};
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        log = buf;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// The GL factors setBlend() passes on: 0 and 1 are GL_ZERO and GL_ONE, and 768 to 775 run from
// GL_SRC_COLOR to GL_ONE_MINUS_DST_COLOR.
bool knownFactor(int gl) {
    return gl == 0 || gl == 1 || (gl >= 768 && gl <= 775);
}

}  // namespace

Gles2Renderer::Gles2Renderer(const eng::Assets& assets, FontRaster& fonts) : assets_(assets), fonts_(fonts) {
    std::string log;
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader, log);
    // Skipped when the vertex shader failed, so that the log still holds the first failure.
    const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, kFragmentShader, log) : 0;
    if (!vs || !fs) throw eng::AssetError("cannot compile the drawing program: " + log);
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    // Bound locations take effect at linking, so these calls must stay ahead of glLinkProgram.
    glBindAttribLocation(program_, kPos, "a_pos");
    glBindAttribLocation(program_, kColour, "a_colour");
    glBindAttribLocation(program_, kUv, "a_uv");
    glLinkProgram(program_);
    // Attached shaders are merely marked for deletion here; GL keeps them until the program itself
    // is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) throw eng::AssetError("cannot link the drawing program");
    frameLoc_ = glGetUniformLocation(program_, "u_frame");
    flipLoc_ = glGetUniformLocation(program_, "u_flip");
    texLoc_ = glGetUniformLocation(program_, "u_tex");
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // A single white texel lets plain rectangles use the textured program: white times the vertex
    // colour is the vertex colour.
    Pixels white;
    white.width = white.height = 1;
    white.rgba = {255, 255, 255, 255};
    white_ = upload(white).id;
}

// Texture and Target are plain structs that do not free their GL names, so each one is deleted by
// hand. The context that made them must still be current.
Gles2Renderer::~Gles2Renderer() {
    for (auto& [name, t] : images_) glDeleteTextures(1, &t.id);
    for (auto& [key, t] : texts_) glDeleteTextures(1, &t.id);
    for (Target& t : targets_) {
        glDeleteFramebuffers(1, &t.framebuffer);
        glDeleteTextures(1, &t.picture.id);
    }
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteProgram(program_);
}

void Gles2Renderer::render(eng::Scene& scene, const eng::View& view) {
    // Text is set at the size it will show on the frame, so it stays sharp when stretched.
    textScale_ = std::max(0.25f, view.scaleY());
    // The builder fills list_, draw() turns it into GL calls, and the lifetime keeper then gets
    // the same list along with the image cache. It comes after drawing because textures it lets go
    // of are deleted through the callback.
    builder_.build(scene, view, list_);
    draw(list_);
    lifetime_.update(scene, list_, images_, [](Texture& t) { glDeleteTextures(1, &t.id); });
    // Runs last, so that an overlay lands on top of the finished frame and readPixels() sees the
    // whole of it.
    if (afterDraw_) afterDraw_();
}

// The caller owns the returned texture id. The new texture stays bound afterwards, so callers that
// are about to draw must bind the one they want after any upload.
Gles2Renderer::Texture Gles2Renderer::upload(const Pixels& p) {
    Texture t;
    t.width = p.width;
    t.height = p.height;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Pictures of any size: no mipmaps and clamped edges are what GLES2 allows for those.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // GL reads width * height * 4 bytes from here, so the pixel vector must be at least that long.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, p.width, p.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
    return t;
}

// Offscreen pictures are kept from frame to frame while their size stays; those no longer
// needed are let go.
void Gles2Renderer::prepareTargets(const eng::DrawList& list) {
    // Resetting the slot puts its framebuffer back to 0, which the loop below takes as "nothing
    // made yet".
    const auto drop = [](Target& t) {
        glDeleteFramebuffers(1, &t.framebuffer);
        glDeleteTextures(1, &t.picture.id);
        t = Target{};
    };
    // Surplus slots are dropped before the resize, since shrinking the vector alone would lose
    // their GL names without deleting them. The resize can then only keep or add slots.
    while (targets_.size() > list.targets.size()) {
        drop(targets_.back());
        targets_.pop_back();
    }
    targets_.resize(list.targets.size());
    for (size_t i = 0; i < targets_.size(); ++i) {
        Target& t = targets_[i];
        const int w = list.targets[i].width, h = list.targets[i].height;
        if (t.framebuffer && t.picture.width == w && t.picture.height == h) continue;
        if (t.framebuffer) drop(t);
        t.picture.width = w;
        t.picture.height = h;
        glGenTextures(1, &t.picture.id);
        glBindTexture(GL_TEXTURE_2D, t.picture.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Null data reserves the storage without filling it; the clearing pass at the end gives it
        // defined contents.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &t.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.picture.id, 0);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        // Unbound before the status is tested, so that a throw does not leave the half-made
        // framebuffer bound.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (status != GL_FRAMEBUFFER_COMPLETE) throw eng::AssetError("cannot make an offscreen picture");
    }
    glDisable(GL_BLEND);
    glClearColor(0, 0, 0, 0);
    // Kept and new pictures alike start each frame fully transparent; otherwise the last frame's
    // drawing would show through.
    for (Target& t : targets_) {
        glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
        glViewport(0, 0, t.picture.width, t.picture.height);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Vertices are in the pixels of what they are drawn into: the frame, or an offscreen picture.
void Gles2Renderer::bindTarget(int target, const eng::DrawList& list) {
    // A negative target means the frame; any other value indexes targets_, so prepareTargets()
    // must have run for this list. The viewport and u_frame change together, because the shader
    // divides by u_frame to fill exactly that viewport. The program must be in use for the uniform
    // to be set.
    const Target* t = target < 0 ? nullptr : &targets_[size_t(target)];
    const float w = t ? float(t->picture.width) : list.frame.width;
    const float h = t ? float(t->picture.height) : list.frame.height;
    glBindFramebuffer(GL_FRAMEBUFFER, t ? t->framebuffer : 0);
    glViewport(0, 0, int(w), int(h));
    glUniform2f(frameLoc_, w, h);
}

void Gles2Renderer::setBlend(const eng::DrawBatch& b) {
    glEnable(GL_BLEND);
    // The alpha channel of an offscreen picture gathers coverage, so it can be laid over the frame.
    if (b.texture.kind == eng::TextureKind::Target) {
        // Drawing into a cleared picture has already multiplied its colour by alpha. White at half
        // alpha is stored as 0.5 with alpha 0.5, and over black it must come out as 0.5; source
        // alpha as the factor here would give 0.25.
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        return;
    }
    // Pictures here are straight alpha: where a particle file asks for "one" as the source factor
    // (written for premultiplied pictures) source alpha gives the same look.
    const int src = b.blend.src == 1 ? GL_SRC_ALPHA : b.blend.src;
    // With the swap above, the pair (1, 1) becomes additive blending and (1, 771) becomes ordinary
    // straight alpha.
    const int dst = b.blend.dst;
    if (!knownFactor(src) || !knownFactor(dst) || (src == GL_SRC_ALPHA && dst == GL_ONE_MINUS_SRC_ALPHA)) {
        // Also the fallback for unknown factors: GL would reject those and keep the blending of
        // the batch before.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else if (src == GL_SRC_ALPHA && dst == GL_ONE) {
        // Additive light brightens the colour but leaves the destination's alpha alone, so a glow
        // adds no coverage to an offscreen picture.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        glBlendFuncSeparate(GLenum(src), GLenum(dst), GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

// Uploads the vertices and indices of the whole list once, then walks the batches in list order,
// each drawing its own range with its own target, texture and blending. prepareTargets() comes
// first because batches may draw into or from those pictures, and it leaves the frame bound. Needs
// a current context.
void Gles2Renderer::draw(const eng::DrawList& list) {
    ++frameCount_;
    frame_ = list.frame;
    prepareTargets(list);
    glUseProgram(program_);
    bindTarget(-1, list);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // The frame starts as opaque black, unlike the offscreen pictures, which start transparent.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    glUniform1i(texLoc_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices.size() * sizeof(eng::DrawVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    // Indices count from their batch's first vertex, so 16 bits hold them unless a batch is huge.
    indices16_.resize(list.indices.size());
    // The narrowing is exact for a batch of up to 65536 vertices, whose highest index is 65535.
    // Indices of a larger batch wrap here, and the loop below skips that batch.
    for (size_t i = 0; i < list.indices.size(); ++i) indices16_[i] = uint16_t(list.indices[i]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices16_.size() * sizeof(uint16_t)), indices16_.data(),
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(kPos);
    glEnableVertexAttribArray(kColour);
    glEnableVertexAttribArray(kUv);

    // -1 matches the frame bound above, so the target is switched only when a batch names a
    // different one than the batch before it.
    int current = -1;
    drawCalls_ = 0;
    const auto stride = GLsizei(sizeof(eng::DrawVertex));
    for (const eng::DrawBatch& b : list.batches) {
        if (b.target != current) {
            bindTarget(b.target, list);
            current = b.target;
        }
        // Looked up before glBindTexture because a cache miss uploads, and that changes the
        // binding. Null, as for a label with empty text, skips the batch; an unreadable image
        // throws out of draw().
        const Texture* tex = texture(b.texture);
        if (!tex || b.indexCount == 0) continue;
        // Larger batches than 16-bit indices reach are left out rather than drawn wrong.
        if (b.vertexCount > 65536) continue;
        glBindTexture(GL_TEXTURE_2D, tex->id);
        glUniform1f(flipLoc_, b.texture.kind == eng::TextureKind::Target ? 1.0f : 0.0f);
        setBlend(b);
        // GLES2 has no draw call that takes a base vertex, so the attribute pointers move to the
        // batch instead. With firstVertex 100, index 0 fetches vertex 100 of the shared buffer.
        const size_t base = size_t(b.firstVertex) * sizeof(eng::DrawVertex);
        glVertexAttribPointer(kPos, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(eng::DrawVertex, x)));
        // Reads four bytes starting at r and scales them so that 255 reaches the shader as 1.0.
        glVertexAttribPointer(kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(base + offsetof(eng::DrawVertex, r)));
        glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(eng::DrawVertex, u)));
        glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(size_t(b.firstIndex) * sizeof(uint16_t)));
        ++drawCalls_;
    }
    // Leaves the frame bound with its own viewport for whatever is drawn next.
    if (current != -1) bindTarget(-1, list);
    // With a sweep each 60 frames and a limit of 120, an unused text goes between 121 and 180
    // frames after it was last drawn.
    if (frameCount_ % 60 == 0) forgetOldTexts();
}

// Draws one textured rectangle over the frame. It sets its own program, blending and buffers, but
// relies on draw() having enabled the vertex arrays, chosen texture unit 0 and recorded frame_, so
// a draw() must come first. It overwrites the shared buffers, which draw() fills again for the
// next frame.
void Gles2Renderer::quad(const Texture& t, float x, float y, float w, float h, uint8_t r, uint8_t g,
                         uint8_t b, uint8_t a) {
    const eng::DrawVertex v[4] = {{x, y, r, g, b, a, 0, 0},
                                  {x + w, y, r, g, b, a, 1, 0},
                                  {x + w, y + h, r, g, b, a, 1, 1},
                                  {x, y + h, r, g, b, a, 0, 1}};
    // Two triangles that share the diagonal from the top left corner to the bottom right one.
    const uint16_t idx[6] = {0, 1, 2, 0, 2, 3};
    glUseProgram(program_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, int(frame_.width), int(frame_.height));
    glUniform2f(frameLoc_, frame_.width, frame_.height);
    glUniform1f(flipLoc_, 0);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof idx, idx, GL_STREAM_DRAW);
    const auto stride = GLsizei(sizeof(eng::DrawVertex));
    glVertexAttribPointer(kPos, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(eng::DrawVertex, x)));
    glVertexAttribPointer(kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(eng::DrawVertex, r)));
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(eng::DrawVertex, u)));
    // Null is offset zero in the bound index buffer, not a missing pointer.
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
}

void Gles2Renderer::fillRect(float x, float y, float w, float h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    Texture white;
    // A temporary wrapper around the shared white texel; the destructor still owns the id.
    white.id = white_;
    quad(white, x, y, w, h, r, g, b, a);
}

void Gles2Renderer::text(const std::string& s, const std::string& font, int pixels, float x, float y, float w,
                         float h) {
    // Captions share the label cache, so one drawn each frame keeps its texture. `pixels` is used
    // as given, without the view's text scale.
    const Texture* t = textTexture(s, font, pixels);
    if (!t) return;
    // The 0.95 leaves a margin at the sides. A 380 by 30 texture in a 200 by 40 box gets min(1,
    // 190 / 380, 40 / 30) = 0.5, so it is drawn 190 by 15, set in by 5 and 12.5 pixels.
    const float k = std::min({1.0f, w * 0.95f / float(t->width), h / float(t->height)});
    const float tw = float(t->width) * k, th = float(t->height) * k;
    quad(*t, x + (w - tw) / 2, y + (h - th) / 2, tw, th, 255, 255, 255, 255);
}

std::vector<uint32_t> Gles2Renderer::readPixels(int width, int height) const {
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<uint32_t> out(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        // GL hands back the bottom row first, so rows are taken from the end: at height 768,
        // output row 0 comes from row 767.
        const uint8_t* row = rgba.data() + size_t(height - 1 - y) * size_t(width) * 4;
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = row + size_t(x) * 4;
            // Bytes 11 22 33 FF in RGBA order become 0xFF112233.
            out[size_t(y) * size_t(width) + size_t(x)] =
                uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[2]);
        }
    }
    return out;
}

// The result belongs to the caches and must not be deleted by the caller. Pointers into the maps
// survive later insertions and last until their entry is erased; a target's pointer lasts until
// prepareTargets() changes the list. A missing target index gives null, while unreadable pictures
// throw.
const Gles2Renderer::Texture* Gles2Renderer::texture(const eng::TextureRef& ref) {
    switch (ref.kind) {
        case eng::TextureKind::Image:
            return image(ref.name);
        case eng::TextureKind::Embedded:
            return embedded(ref);
        case eng::TextureKind::Text:
            return labelText(ref);
        case eng::TextureKind::Target:
            return ref.target >= 0 && size_t(ref.target) < targets_.size()
                       ? &targets_[size_t(ref.target)].picture
                       : nullptr;
    }
    return nullptr;
}

void Gles2Renderer::prefetch(const eng::Node& scene) {
    std::vector<std::string_view> pictures;
    eng::picturesOf(scene, pictures);
    toDecode_.clear();
    decoded_.clear();
    for (std::string_view name : pictures) {
        const std::string file(name);
        // Missing files are passed over silently here; image() throws with the name if one is
        // really drawn.
        if (!images_.count(name) && assets_.exists(file)) toDecode_.push_back(file);
    }
    std::reverse(toDecode_.begin(), toDecode_.end());  // taken from the back, in the tree's order
}

// Decodes without touching GL and returns true once the queue is empty. The clock is read after
// each picture, so a step takes at least one even with a budget of 0, and can overrun by the
// length of one decode.
bool Gles2Renderer::prefetchStep(double seconds) {
    const auto start = std::chrono::steady_clock::now();
    while (!toDecode_.empty()) {
        const std::string file = std::move(toDecode_.back());
        toDecode_.pop_back();
        Pixels p;
        std::string why;
        // One that cannot be read is left for image(), which names it.
        if (decodeImageFile(assets_.path(file), p, why)) decoded_.emplace(file, std::move(p));
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds) break;
    }
    return toDecode_.empty();
}

// Looks among the finished textures first, then the prefetched pixels, and reads the file last.
// The maps accept a string_view directly, so a hit builds no string.
const Gles2Renderer::Texture* Gles2Renderer::image(std::string_view name) {
    if (auto it = images_.find(name); it != images_.end()) return &it->second;
    if (auto it = decoded_.find(name); it != decoded_.end()) {
        Texture t = upload(it->second);
        // Erased after the upload, which still reads these pixels; from here on the texture is the
        // one copy kept.
        decoded_.erase(it);
        return &images_.emplace(std::string(name), t).first->second;
    }
    const std::string file(name);
    const std::string path = assets_.path(file);  // throws, naming the file, when it is missing
    Pixels p;
    std::string why;
    if (!decodeImageFile(path, p, why)) throw eng::AssetError(file + ": cannot read the image (" + why + ")");
    return &images_.emplace(file, upload(p)).first->second;
}

// Shares images_ with the file pictures, keyed by the reference's name, so the node is looked at
// only on a miss. The cast is unchecked: a reference of the Embedded kind must carry a
// ParticleEffect.
const Gles2Renderer::Texture* Gles2Renderer::embedded(const eng::TextureRef& ref) {
    if (auto it = images_.find(ref.name); it != images_.end()) return &it->second;
    const auto* effect = static_cast<const eng::ParticleEffect*>(ref.node);
    const std::vector<uint8_t>& bytes = effect->config().textureImage;
    const std::string key(ref.name);
    Pixels p;
    // Stands as the reason when the bytes are empty, since decodeImage() is then not called to
    // give one.
    std::string why = "no image";
    if (bytes.empty() || !decodeImage(bytes.data(), bytes.size(), p, why))
        throw eng::AssetError(key + ": cannot read its embedded image (" + why + ")");
    return &images_.emplace(key, upload(p)).first->second;
}

const Gles2Renderer::Texture* Gles2Renderer::labelText(const eng::TextureRef& ref) {
    const auto* label = static_cast<const eng::Label*>(ref.node);
    // A 20 point label at scale 1.5 is set at 30 pixels. At the smallest scale, 0.25, a 1 point
    // label would round to 0, so the size is held to at least 1.
    const int px = std::max(1, int(std::lround(label->fontSize() * textScale_)));
    return textTexture(label->getString(), label->font(), px);
}

// Keyed by what the texture shows, so a label changing its text makes one new texture and labels
// showing the same text share one.
const Gles2Renderer::Texture* Gles2Renderer::textTexture(const std::string& text, const std::string& font,
                                                         int px) {
    // key_ is a member so that its storage is reused from lookup to lookup. The separators keep
    // the parts apart: without them size 12 with text "3" and size 1 with text "23" would give the
    // same key.
    key_.clear();
    key_ += font;
    key_ += '\x1f';
    key_ += std::to_string(px);
    key_ += '\x1f';
    key_ += text;
    if (auto it = texts_.find(key_); it != texts_.end()) {
        // Marking each use is what keeps a text that is still shown from being swept.
        it->second.lastUsed = frameCount_;
        return &it->second;
    }
    Pixels p;
    // Nothing is cached for text that gives no picture, so it is tried again at each draw.
    if (!fonts_.renderWhite(text, font, px, p)) return nullptr;
    Texture t = upload(p);
    t.lastUsed = frameCount_;
    return &texts_.emplace(key_, t).first->second;
}

void Gles2Renderer::forgetOldTexts() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        // lastUsed is copied from frameCount_, which only grows, so the unsigned difference cannot
        // wrap. A text last drawn at frame 100 stays at frame 220 and goes at frame 240.
        if (frameCount_ - it->second.lastUsed > kTextIdleFrames) {
            glDeleteTextures(1, &it->second.id);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace gles2
