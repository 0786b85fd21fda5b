/*
 * Draws panels and texts as one kind of textured quad: addElement turns an element into vertices,
 * upload sends them to the GPU, and the draw calls read them in order. A frame has two passes that
 * share the vertex list, the atlas and the program. World-space canvases come first, from
 * drawInScene during the scene's camera pass or otherwise from draw; draw then puts the screen's
 * elements on top, clipped by scissor. While toWorld_ and clip_ are set, addQuad cuts quads itself
 * and places them in the world.
 */
#include "app/render/UiRenderer.h"

#include "app/SdlContent.h"
#include "app/render/DriverAllocations.h"
#include "app/render/TextLayout.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace Tessaro::App {

namespace {

const char* const vertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// The atlas holds coverage: glyphs shape the alpha, solid rectangles sample its white block. The
// world-space boards' depth pass keeps only what shows (the screen's cut-off of 0 keeps everything).
const char* const fragmentShader = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
uniform float uAlphaCutoff;
layout(location = 0) out vec4 fragColor;
void main() {
    float alpha = vColor.a * texture(uAtlas, vUv).r;
    if (alpha < uAlphaCutoff) {
        discard;
    }
    fragColor = vec4(vColor.rgb, alpha);
}
)";

// Where the world-space boards' depth pass draws: what is at least this opaque.
constexpr float shownAlpha = 0.5f;

// Rounds outwards so that partly covered pixels stay in: a clip from 10.2 to 19.5 becomes 10 to
// 20, a width of 10. Sizes stop at 0, as glScissor rejects negative ones.
glm::ivec4 pixelClip(const Platform::ScreenRect& clip) {
    const glm::ivec2 low(glm::floor(clip.position));
    const glm::ivec2 high(glm::ceil(clip.max()));
    return {low.x, low.y, std::max(high.x - low.x, 0), std::max(high.y - low.y, 0)};
}

// The pixel size a world-space text is rasterised at for the size it shows at: in steps, so that a
// camera gliding past does not fill the atlas with every size on the way, and no larger than the
// largest (nearer texts are scaled up from it). 0: too small to show.
int worldGlyphPixels(float shown) {
    // Written as a negated test so that NaN, which fails any such comparison, also ends up here.
    if (!(shown >= 0.5f)) {
        return 0;
    }
    // Capping before the rounding keeps a huge or infinite size within the range of int.
    const int size = static_cast<int>(std::lround(std::min(shown, 4.0f * UiRenderer::largestWorldGlyph)));
    const int step = size <= 16 ? 1 : size <= 32 ? 2 : size <= 64 ? 4 : 8;
    // Rounds to the nearest step before the upper limit applies: 35 has step 4 and gives (35 + 2)
    // / 4 * 4 = 36.
    return std::min((size + step / 2) / step * step, UiRenderer::largestWorldGlyph);
}

} // namespace

UiRenderer::UiRenderer() : UiRenderer(*SdlContent::open(SdlContent::installedFolder())) {}

// Needs a current GL context, since the program, buffer, textures and sampler are made here.
// Without a usable font atlas_ stays empty, and panels are still drawn.
UiRenderer::UiRenderer(const Platform::ContentSource& content) {
    const DriverAllocations driver;
    // The largest font file read; the shipped one is under a megabyte.
    constexpr std::size_t mostFontBytes = 32 * 1024 * 1024;
    std::string error;
    if (const std::optional<std::string> font = content.read(FontFile, mostFontBytes); !font) {
        error = std::string(FontFile) + " is not in " + content.describe();
    } else if (font->size() > mostFontBytes) {
        error = std::string(FontFile) + " is larger than a font may be";
    } else {
        atlas_ = GlyphAtlas::fromBytes(*font, FontFile, error);
    }
    if (!atlas_) {
        Platform::Log::warn("User-interface texts are not drawn: {}", error);
    }
    program_ = std::make_unique<GlShaderProgram>(vertexShader, fragmentShader);
    transform_ = program_->uniform("uTransform");
    alphaCutoff_ = program_->uniform("uAlphaCutoff");
    atlasSampler_ = program_->uniform("uAtlas");

    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    // The vertex array records the attribute pointers together with the buffer bound when each is
    // set, so both must be bound before the calls below.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);

    // Glyphs are drawn at whole pixels, one texel to one pixel: nearest sampling keeps them sharp.
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The one-byte texels come in rows without padding, while GL's default alignment of 4 would
    // expect padding at widths that 4 does not divide.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (atlas_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::Size, GlyphAtlas::Size, 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas_->pixels().data());
        // The whole atlas has just been sent, so the change mark is taken here to spare the first
        // upload a repeat.
        atlas_->takeChanged();
    } else {
        // One white texel replaces the atlas: panels sample coverage 1 from it and keep their own
        // colour and alpha.
        const std::uint8_t white = 255;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &white);
    }
    glBindTexture(GL_TEXTURE_2D, 0);

    // World-space glyphs are scaled and slanted, so they need linear filtering. A bound sampler
    // object overrides the texture's own nearest filtering, which lets both passes share one
    // texture.
    glGenSamplers(1, &worldSampler_);
    glSamplerParameteri(worldSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(worldSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(worldSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(worldSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The context these objects were made in must still be current.
UiRenderer::~UiRenderer() {
    glDeleteSamplers(1, &worldSampler_);
    glDeleteTextures(1, &texture_);
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

// Appends two triangles, a-b-c and a-c-d. With toWorld_ null the corners go in as screen pixels at
// z 0 and clipping is left to the scissor; with it set, clip_ must be set too, as it is read
// without a test.
void UiRenderer::addQuad(glm::vec2 low, glm::vec2 high, glm::vec2 uvLow, glm::vec2 uvHigh, const glm::vec4& color) {
    if (!toWorld_) {
        const Vertex a{{low, 0.0f}, uvLow, color};
        const Vertex b{{high.x, low.y, 0.0f}, {uvHigh.x, uvLow.y}, color};
        const Vertex c{{high, 0.0f}, uvHigh, color};
        const Vertex d{{low.x, high.y, 0.0f}, {uvLow.x, uvHigh.y}, color};
        vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
        return;
    }
    // No scissor can clip a board seen at a slant: the quad is cut to the clip rectangle on the board.
    const glm::vec2 cutLow = glm::max(low, clip_->position);
    const glm::vec2 cutHigh = glm::min(high, clip_->max());
    // Catches a quad without area as well as one outside the clip, so uvAt never divides by a zero
    // size.
    if (cutLow.x >= cutHigh.x || cutLow.y >= cutHigh.y) {
        return;
    }
    // A cut quad keeps the matching part of its texture: one from x 0 to 10 cut at 4 starts 0.4 of
    // the way from uvLow to uvHigh. This holds for glyphs too, whose v runs from the larger value
    // to the smaller.
    const auto uvAt = [&](glm::vec2 point) { return uvLow + (point - low) / (high - low) * (uvHigh - uvLow); };
    const auto worldAt = [&](glm::vec2 point) { return glm::vec3(*toWorld_ * glm::vec4(point, 0.0f, 1.0f)); };
    const glm::vec2 lowHigh(cutLow.x, cutHigh.y);
    const glm::vec2 highLow(cutHigh.x, cutLow.y);
    const Vertex a{worldAt(cutLow), uvAt(cutLow), color};
    const Vertex b{worldAt(highLow), uvAt(highLow), color};
    const Vertex c{worldAt(cutHigh), uvAt(cutHigh), color};
    const Vertex d{worldAt(lowHigh), uvAt(lowHigh), color};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

// Neighbouring elements with equal clips share a batch, and so one draw call. Looking at the last
// batch alone keeps the drawing order. Must run before the element's vertices are added, as the
// batch starts at the current vertex count.
void UiRenderer::startBatch(const Platform::UIElement& element) {
    const glm::ivec4 clip = pixelClip(element.clip);
    if (batches_.empty() || batches_.back().clip != clip) {
        batches_.push_back({clip, static_cast<GLint>(vertices_.size()), 0});
    }
}

// Lays the label out in glyph pixels and appends a quad for each glyph that has a bitmap. At 2
// glyph pixels per unit, a rectangle 100 units wide is laid out as 200 pixels and its quads are
// scaled back by 0.5. The element's graphic must be a Text, as the cast does not check it.
void UiRenderer::addText(const Platform::UIElement& element, int pixelSize, float glyphsPerUnit) {
    const auto& label = static_cast<const Platform::Text&>(*element.graphic);
    // World text too small to show arrives with pixelSize 0 and glyphsPerUnit 0; returning here
    // keeps it from the division below.
    if (!atlas_ || label.text.empty() || pixelSize < 1) {
        return;
    }
    // The alignment is read as row * 3 + column: 5 gives column 2, the right edge, and row 1, the
    // middle.
    const int column = static_cast<int>(label.alignment) % 3;
    const int row = static_cast<int>(label.alignment) / 3;
    // Laid out in glyph pixels, whole ones where it can; the quads go back to layout units.
    const Platform::ScreenRect rect{element.rect.position * glyphsPerUnit, element.rect.size * glyphsPerUnit};
    const TextLayout layout = TextLayout::of(*atlas_, pixelSize, label.text, label.wrap ? rect.size.x : 0.0f);
    const GlyphAtlas::Metrics& metrics = layout.metrics;
    const float blockHeight = layout.height();
    const float unitsPerGlyph = 1.0f / glyphsPerUnit;
    // y grows upwards, so a block 40 high at the bottom of a rectangle that starts at y 100 has
    // its top at 140.
    const float top = row == 0   ? rect.max().y
                      : row == 1 ? rect.center().y + blockHeight * 0.5f
                                 : rect.position.y + blockHeight;
    // Rounded once here; the line height is whole as well, so the baselines of later lines stay on
    // whole pixels.
    float baseline = std::round(top - metrics.ascent);
    glm::vec4 color = label.color;
    color.w *= element.alpha;
    const float texel = 1.0f / static_cast<float>(GlyphAtlas::Size);

    for (const TextLayout::Line& laid : layout.lines) {
        const std::u32string& line = laid.text;
        const float width = laid.width;
        const float left = column == 0   ? rect.position.x
                           : column == 1 ? rect.center().x - width * 0.5f
                                         : rect.max().x - width;
        float pen = std::round(left);
        for (size_t i = 0; i < line.size(); ++i) {
            const GlyphAtlas::Glyph* glyph = atlas_->glyph(pixelSize, line[i]);
            if (!glyph) {
                continue; // the atlas is full: it starts over next frame
            }
            if (glyph->size.x > 0) {
                // The pen keeps its fractions and only the placed position is rounded, so errors
                // do not add up: advances of 7.4 put glyphs at 0, 7 and 15.
                const glm::vec2 low(std::round(pen) + static_cast<float>(glyph->offset.x),
                                    baseline - static_cast<float>(glyph->offset.y + glyph->size.y));
                const glm::vec2 high = low + glm::vec2(glyph->size);
                // Bitmap rows run from the top, screen rows from the bottom.
                const glm::vec2 uvLow(static_cast<float>(glyph->atlas.x) * texel,
                                      static_cast<float>(glyph->atlas.y + glyph->size.y) * texel);
                const glm::vec2 uvHigh(static_cast<float>(glyph->atlas.x + glyph->size.x) * texel,
                                       static_cast<float>(glyph->atlas.y) * texel);
                addQuad(low * unitsPerGlyph, high * unitsPerGlyph, uvLow, uvHigh, color);
            }
            pen += glyph->advance;
            if (i + 1 < line.size()) {
                pen += atlas_->kerning(pixelSize, line[i], line[i + 1]);
            }
        }
        baseline -= layout.lineHeight;
    }
}

void UiRenderer::addElement(const Platform::UIElement& element, int glyphPixels, float glyphsPerUnit) {
    if (dynamic_cast<const Platform::Panel*>(element.graphic)) {
        if (!element.rect.isEmpty()) {
            // Both corners get the same coordinate, so the whole panel samples a single white
            // spot.
            const glm::vec2 white = atlas_ ? atlas_->whiteUv() : glm::vec2(0.5f);
            glm::vec4 color = element.graphic->color;
            color.w *= element.alpha;
            addQuad(element.rect.position, element.rect.max(), white, white, color);
        }
    } else if (dynamic_cast<const Platform::Text*>(element.graphic)) {
        addText(element, glyphPixels, glyphsPerUnit);
    }
}

// A full atlas is cleared here, before any quad of the pass exists. Clearing it later would leave
// quads already added with texture coordinates of glyphs that are gone.
void UiRenderer::beginPass() {
    if (atlas_ && atlas_->full()) {
        atlas_->clear(); // what was drawn before with it already has its texture
    }
    vertices_.clear();
    batches_.clear();
}

// Must come after the pass's last addElement, since laying out text can add glyphs to the atlas.
// Leaves the vertex array bound for the draw calls that follow.
void UiRenderer::upload() {
    if (atlas_ && atlas_->takeChanged()) {
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GlyphAtlas::Size, GlyphAtlas::Size, GL_RED, GL_UNSIGNED_BYTE,
                        atlas_->pixels().data());
    }
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
}

void UiRenderer::useProgram(const glm::mat4& transform) {
    glEnable(GL_BLEND);
    // The target's alpha stays opaque, so screenshots have no holes where the interface is faint.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Quads are drawn whichever way they face, so a board seen from behind still shows.
    glDisable(GL_CULL_FACE);
    glUseProgram(program_->id());
    glUniformMatrix4fv(transform_, 1, GL_FALSE, glm::value_ptr(transform));
    // The uniform keeps its value between passes, and drawWorld leaves it at shownAlpha. Without
    // this reset, screen pixels with an alpha under 0.5 would be discarded.
    glUniform1f(alphaCutoff_, 0.0f);
    glUniform1i(atlasSampler_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
}

void UiRenderer::addCanvasInWorld(const Platform::Canvas& canvas, const Platform::Camera& camera) {
    const glm::mat4 toWorld = canvas.layoutToWorldMatrix();
    const float shownPixelsPerUnit = canvas.screenPixelsPerUnit(camera);
    toWorld_ = &toWorld;
    for (const Platform::UIElement& element : canvas.elements()) {
        if (element.clip.isEmpty() || element.alpha * element.graphic->color.w <= 0.0f) {
            continue;
        }
        int glyphPixels = 0;
        float glyphsPerUnit = 1.0f;
        if (const auto* label = dynamic_cast<const Platform::Text*>(element.graphic)) {
            const float units = label->fontSize * element.scale;
            glyphPixels = worldGlyphPixels(units * shownPixelsPerUnit);
            // A text 20 units high at 1.75 pixels per unit shows at 35 pixels; rasterised at 36,
            // it gets 36 / 20 = 1.8 glyph pixels per unit.
            glyphsPerUnit = units > 0.0f ? static_cast<float>(glyphPixels) / units : 1.0f;
        }
        clip_ = &element.clip;
        addElement(element, glyphPixels, glyphsPerUnit);
    }
    // Both point at things that end with this call or its loop, and a toWorld_ left set would send
    // the screen's quads down addQuad's world path.
    toWorld_ = nullptr;
    clip_ = nullptr;
}

// Gathers the visible boards into one vertex list and draws it twice, colour first and then depth.
// The caller must have set the viewport and any scissor, as neither is touched here.
void UiRenderer::drawWorld(const Platform::Camera& camera) {
    beginPass();
    struct Placed {
        const Platform::Canvas* canvas;
        float distance;
    };
    std::vector<Placed> placed;
    const glm::vec3 eye = camera.transform().position();
    for (const Platform::Canvas* canvas : Platform::Canvas::worldCanvases()) {
        const std::optional<Platform::Bounds> bounds = canvas->worldBounds();
        if (bounds && camera.isVisible(*bounds)) {
            placed.push_back({canvas, glm::length(bounds->center - eye)});
        }
    }
    // Far to near, as they blend over each other; equals keep scene order, so the later is on top.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.distance > b.distance; });
    for (const Placed& board : placed) {
        addCanvasInWorld(*board.canvas, camera);
    }
    if (vertices_.empty()) {
        return;
    }

    upload();
    useProgram(camera.projectionMatrix() * camera.viewMatrix());
    glBindSampler(0, worldSampler_);
    glEnable(GL_DEPTH_TEST);
    // Boards do not hide one another by depth (the order does that), and one laid on a block's face
    // shows over it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the boards slightly towards the viewer, so that one lying in the plane of a face
    // passes the depth test despite rounding.
    glPolygonOffset(-1.0f, -1.0f);
    const auto count = static_cast<GLsizei>(vertices_.size());
    glDrawArrays(GL_TRIANGLES, 0, count);
    // The second draw writes depth alone, and only where alpha reaches shownAlpha. See-through
    // shapes drawn later are then hidden behind panels and letters, but not behind a board's empty
    // parts.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_TRUE);
    glUniform1f(alphaCutoff_, shownAlpha);
    glDrawArrays(GL_TRIANGLES, 0, count);
    // Added up, not assigned, so that several drawInScene calls before one draw are all counted.
    worldDrawCalls_ += 2;

    // The scene's renderer goes on drawing after this, so the state is put back: a colour mask
    // left off would make later shapes invisible, and a sampler left on unit 0 would override the
    // filtering of textures bound there.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthFunc(GL_LESS);
    glBindSampler(0, 0);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void UiRenderer::drawInScene(Platform::Engine&, const Platform::Camera& camera) {
    const DriverAllocations driver; // the first draw makes the driver's shader variants
    drawWorld(camera);
    // Set even when no board was visible, so that draw does not go through the canvases again.
    worldDrawn_ = true;
}

void UiRenderer::drawScreen(glm::ivec2 targetSize) {
    beginPass();
    const std::vector<Platform::UIElement> elements = Platform::Canvas::allElements();
    for (const Platform::UIElement& element : elements) {
        if (element.clip.isEmpty() || element.alpha * element.graphic->color.w <= 0.0f) {
            continue;
        }
        startBatch(element);
        // Glyphs at whole pixels, one texel to one pixel.
        const auto* label = dynamic_cast<const Platform::Text*>(element.graphic);
        addElement(element, label ? static_cast<int>(std::lround(label->fontSize * element.scale)) : 0, 1.0f);
        // Recomputed after each element, so a shared batch grows to cover them all: two panels
        // under one clip give 12 vertices.
        batches_.back().count = static_cast<GLsizei>(vertices_.size()) - batches_.back().first;
    }
    // An element can add no vertices, as an empty text does. With its batch dropped, a screen with
    // nothing to show returns before any GL state changes.
    std::erase_if(batches_, [](const Batch& batch) { return batch.count == 0; });
    if (batches_.empty()) {
        return;
    }

    upload();
    // The world pass ran in the camera's viewport, which may be smaller than the target.
    glViewport(0, 0, targetSize.x, targetSize.y);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    // Pixels, bottom-left origin, to the target's clip space.
    const glm::vec2 size(targetSize);
    // Maps 0..size to -1..1: on a target 800 wide, x 600 becomes 600 * 2 / 800 - 1 = 0.5.
    useProgram(glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(-1.0f, -1.0f, 0.0f)),
                          glm::vec3(2.0f / size.x, 2.0f / size.y, 1.0f)));
    for (const Batch& batch : batches_) {
        glScissor(batch.clip.x, batch.clip.y, batch.clip.z, batch.clip.w);
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
        ++stats_.drawCalls;
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
}

// Finishes the interface's frame and must run after any drawInScene of that frame, whose flag and
// draw count it collects and resets.
void UiRenderer::draw(Platform::Engine&, glm::ivec2 targetSize) {
    const DriverAllocations driver; // the first draw makes the driver's shader variants
    stats_ = {};
    if (!worldDrawn_) {
        // No in-scene pass this frame: the boards still go against whatever depth the scene left.
        if (const Platform::Camera* camera = Platform::Camera::main()) {
            // drawWorld relies on its caller for these; the scissor keeps the boards inside the
            // camera's part of the target.
            const glm::ivec4 rect(camera->pixelRect());
            glViewport(rect.x, rect.y, rect.z, rect.w);
            glScissor(rect.x, rect.y, rect.z, rect.w);
            glEnable(GL_SCISSOR_TEST);
            drawWorld(*camera);
            glDisable(GL_SCISSOR_TEST);
        }
    }
    // The world count is kept apart from stats_, which is cleared at the top of this call, after
    // drawInScene may already have drawn.
    stats_.drawCalls = worldDrawCalls_;
    worldDrawCalls_ = 0;
    worldDrawn_ = false;
    drawScreen(targetSize);
}

} // namespace Tessaro::App
