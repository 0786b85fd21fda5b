#include "app/render/UiRenderer.h"

#include "app/render/DriverAllocations.h"
#include "platform/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <cstddef>
#include <string>

namespace Tessaro::App {

namespace {

const char* const vertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uTargetSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The atlas holds coverage: glyphs shape the alpha, solid rectangles sample its white block.
const char* const fragmentShader = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)";

// Lines of code points; bytes that are not UTF-8 show as the replacement character.
std::vector<std::u32string> decodeLines(const std::string& text) {
    std::vector<std::u32string> lines(1);
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool valid = length > 0 && i + static_cast<size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            lines.back().push_back(U'\uFFFD');
            ++i;
            continue;
        }
        i += static_cast<size_t>(length);
        if (code == U'\n') {
            lines.emplace_back();
        } else if (code != U'\r') {
            lines.back().push_back(code);
        }
    }
    return lines;
}

glm::ivec4 pixelClip(const Platform::ScreenRect& clip) {
    const glm::ivec2 low(glm::floor(clip.position));
    const glm::ivec2 high(glm::ceil(clip.max()));
    return {low.x, low.y, std::max(high.x - low.x, 0), std::max(high.y - low.y, 0)};
}

} // namespace

UiRenderer::UiRenderer(const std::filesystem::path& font) {
    const DriverAllocations driver;
    std::string error;
    atlas_ = GlyphAtlas::load(font, error);
    if (!atlas_) {
        Platform::Log::warn("User-interface texts are not drawn: {}", error);
    }
    program_ = std::make_unique<GlShaderProgram>(vertexShader, fragmentShader);
    targetSize_ = program_->uniform("uTargetSize");
    atlasSampler_ = program_->uniform("uAtlas");

    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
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
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (atlas_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::Size, GlyphAtlas::Size, 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas_->pixels().data());
        atlas_->takeChanged();
    } else {
        const std::uint8_t white = 255;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &white);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

UiRenderer::~UiRenderer() {
    glDeleteTextures(1, &texture_);
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void UiRenderer::addQuad(glm::vec2 low, glm::vec2 high, glm::vec2 uvLow, glm::vec2 uvHigh, const glm::vec4& color) {
    const Vertex a{low, uvLow, color};
    const Vertex b{{high.x, low.y}, {uvHigh.x, uvLow.y}, color};
    const Vertex c{high, uvHigh, color};
    const Vertex d{{low.x, high.y}, {uvLow.x, uvHigh.y}, color};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void UiRenderer::startBatch(const Platform::UIElement& element) {
    const glm::ivec4 clip = pixelClip(element.clip);
    if (batches_.empty() || batches_.back().clip != clip) {
        batches_.push_back({clip, static_cast<GLint>(vertices_.size()), 0});
    }
}

void UiRenderer::addText(const Platform::UIElement& element) {
    const auto& label = static_cast<const Platform::Text&>(*element.graphic);
    const int pixelSize = static_cast<int>(std::lround(label.fontSize * element.scale));
    if (!atlas_ || label.text.empty() || pixelSize < 1) {
        return;
    }
    const std::vector<std::u32string> lines = decodeLines(label.text);
    const GlyphAtlas::Metrics metrics = atlas_->metrics(pixelSize);
    const float lineHeight = std::round(metrics.lineHeight());
    const float blockHeight = metrics.ascent - metrics.descent + lineHeight * static_cast<float>(lines.size() - 1);
    const int column = static_cast<int>(label.alignment) % 3;
    const int row = static_cast<int>(label.alignment) / 3;
    const Platform::ScreenRect& rect = element.rect;
    const float top = row == 0   ? rect.max().y
                      : row == 1 ? rect.center().y + blockHeight * 0.5f
                                 : rect.position.y + blockHeight;
    float baseline = std::round(top - metrics.ascent);
    glm::vec4 color = label.color;
    color.w *= element.alpha;
    const float texel = 1.0f / static_cast<float>(GlyphAtlas::Size);

    for (const std::u32string& line : lines) {
        float width = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            if (const GlyphAtlas::Glyph* glyph = atlas_->glyph(pixelSize, line[i])) {
                width += glyph->advance;
            }
            if (i + 1 < line.size()) {
                width += atlas_->kerning(pixelSize, line[i], line[i + 1]);
            }
        }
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
                const glm::vec2 low(std::round(pen) + static_cast<float>(glyph->offset.x),
                                    baseline - static_cast<float>(glyph->offset.y + glyph->size.y));
                const glm::vec2 high = low + glm::vec2(glyph->size);
                // Bitmap rows run from the top, screen rows from the bottom.
                const glm::vec2 uvLow(static_cast<float>(glyph->atlas.x) * texel,
                                      static_cast<float>(glyph->atlas.y + glyph->size.y) * texel);
                const glm::vec2 uvHigh(static_cast<float>(glyph->atlas.x + glyph->size.x) * texel,
                                       static_cast<float>(glyph->atlas.y) * texel);
                addQuad(low, high, uvLow, uvHigh, color);
            }
            pen += glyph->advance;
            if (i + 1 < line.size()) {
                pen += atlas_->kerning(pixelSize, line[i], line[i + 1]);
            }
        }
        baseline -= lineHeight;
    }
}

void UiRenderer::upload() {
    if (!atlas_ || !atlas_->takeChanged()) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GlyphAtlas::Size, GlyphAtlas::Size, GL_RED, GL_UNSIGNED_BYTE,
                    atlas_->pixels().data());
}

void UiRenderer::draw(Platform::Engine&, glm::ivec2 targetSize) {
    stats_ = {};
    const std::vector<Platform::UIElement> elements = Platform::Canvas::allElements();
    if (elements.empty()) {
        return;
    }
    if (atlas_ && atlas_->full()) {
        atlas_->clear();
    }
    vertices_.clear();
    batches_.clear();
    const glm::vec2 white = atlas_ ? atlas_->whiteUv() : glm::vec2(0.5f);
    for (const Platform::UIElement& element : elements) {
        if (element.clip.isEmpty() || element.alpha * element.graphic->color.w <= 0.0f) {
            continue;
        }
        startBatch(element);
        if (dynamic_cast<const Platform::Panel*>(element.graphic)) {
            if (!element.rect.isEmpty()) {
                glm::vec4 color = element.graphic->color;
                color.w *= element.alpha;
                addQuad(element.rect.position, element.rect.max(), white, white, color);
            }
        } else if (dynamic_cast<const Platform::Text*>(element.graphic)) {
            addText(element);
        }
        batches_.back().count = static_cast<GLsizei>(vertices_.size()) - batches_.back().first;
    }
    std::erase_if(batches_, [](const Batch& batch) { return batch.count == 0; });
    if (batches_.empty()) {
        return;
    }

    const DriverAllocations driver; // the first draw makes the driver's shader variants
    upload();
    glViewport(0, 0, targetSize.x, targetSize.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The target's alpha stays opaque, so screenshots have no holes where the interface is faint.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    glUseProgram(program_->id());
    glUniform2f(targetSize_, static_cast<float>(targetSize.x), static_cast<float>(targetSize.y));
    glUniform1i(atlasSampler_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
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

} // namespace Tessaro::App
