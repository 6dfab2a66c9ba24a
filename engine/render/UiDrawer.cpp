/*
 * Draws ImGui's finished draw data with OpenGL, using one program for textured commands and a
 * plainer one for commands marked kSolid. Initialize builds both programs, uploads the font atlas
 * and records the vertex layout; it must succeed before Draw. Draw then uploads each list's
 * vertices and indices into the same two buffers and issues its commands in order, changing
 * program or texture only when a command needs another.
 */
#include "engine/render/UiDrawer.h"

#include "engine/render/GlApi.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace engine {

namespace {

const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScale;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    // Pixels from the top left to clip space.
    gl_Position = vec4(aPosition * uScale + vec2(-1.0, 1.0), 0.0, 1.0);
}
)";

const char* const kTexturedFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// The colour stays at location 2 although there is no UV input, so one vertex array serves both
// programs.
const char* const kSolidVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec4 aColor;
uniform vec2 uScale;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = vec4(aPosition * uScale + vec2(-1.0, 1.0), 0.0, 1.0);
}
)";

const char* const kSolidFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

} // namespace

UiDrawer::~UiDrawer() {
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ebo_) glDeleteBuffers(1, &ebo_);
}

bool UiDrawer::Initialize(ImFontAtlas& fonts, std::string* error) {
    if (!textured_.Build(kVertex, kTexturedFragment, error)) return false;
    if (!solid_.Build(kSolidVertex, kSolidFragment, error)) return false;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    fonts.GetTexDataAsRGBA32(&pixels, &width, &height);
    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The atlas hands this value back as the TextureId of its text commands, and Draw turns it
    // into a texture name again.
    fonts.SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(fontTexture_)));
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    // The vertex array remembers the index buffer bound while it is bound, and each attribute
    // remembers the vertex buffer bound at its glVertexAttribPointer call, so both buffers are
    // bound first.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), (void*)offsetof(ImDrawVert, pos));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), (void*)offsetof(ImDrawVert, uv));
    glEnableVertexAttribArray(2);
    // Colours are four bytes, normalised on the way in: 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          (void*)offsetof(ImDrawVert, col));
    glBindVertexArray(0);
    return true;
}

// Sets the blend, depth, cull and scissor state it needs but does not save the caller's: depth
// testing and culling stay off afterwards. It draws into whichever framebuffer is bound.
void UiDrawer::Draw(const ImDrawData& data) {
    drawCalls_ = 0;
    const int width = int(data.DisplaySize.x), height = int(data.DisplaySize.y);
    if (width <= 0 || height <= 0 || data.TotalVtxCount == 0) return;
    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that coverage adds up in the target: 0.5 over 0.5 gives 0.5 +
    // 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    // Y is negative because ImGui counts down from the top. At 1920 x 1080 the point (960, 1080)
    // becomes (1 - 1, -2 + 1) = (0, -1), the middle of the bottom edge.
    const glm::vec2 scale(2.0f / data.DisplaySize.x, -2.0f / data.DisplaySize.y);
    for (ShaderProgram* p : {&textured_, &solid_}) {
        p->Use();
        p->Set("uScale", scale);
    }
    textured_.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    // The loop above ends on solid_, so that is the program in use here; keep the two in step.
    const ShaderProgram* inUse = &solid_;
    unsigned boundTexture = 0;
    const ImVec2 origin = data.DisplayPos;
    for (int l = 0; l < data.CmdListsCount; ++l) {
        const ImDrawList& list = *data.CmdLists[l];
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.VtxBuffer.Size) * GLsizeiptr(sizeof(ImDrawVert)),
                     list.VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.IdxBuffer.Size) * GLsizeiptr(sizeof(ImDrawIdx)),
                     list.IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            // User callbacks are skipped, not run.
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            const float x0 = std::max(cmd.ClipRect.x - origin.x, 0.0f);
            const float y0 = std::max(cmd.ClipRect.y - origin.y, 0.0f);
            const float x1 = std::min(cmd.ClipRect.z - origin.x, float(width));
            const float y1 = std::min(cmd.ClipRect.w - origin.y, float(height));
            // An empty clip shows nothing, and a negative size would be an error in glScissor.
            if (x1 <= x0 || y1 <= y0) continue;
            // glScissor measures from the bottom left. In a window 1080 high, a clip from y 100 to
            // 300 starts at 1080 - 300 = 780 and is 200 high.
            glScissor(int(x0), int(float(height) - y1), int(x1 - x0), int(y1 - y0));
            const bool solid = cmd.TextureId == kSolid;
            const ShaderProgram* program = solid ? &solid_ : &textured_;
            if (program != inUse) {
                program->Use();
                inUse = program;
            }
            if (!solid) {
                const unsigned texture = unsigned(reinterpret_cast<intptr_t>(cmd.TextureId));
                if (texture != boundTexture) {
                    glBindTexture(GL_TEXTURE_2D, texture);
                    boundTexture = texture;
                }
            }
            const GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
            // IdxOffset counts indices while OpenGL wants bytes into the bound index buffer: 300
            // two-byte indices make 600.
            void* const first = reinterpret_cast<void*>(uintptr_t(cmd.IdxOffset) * sizeof(ImDrawIdx));
#ifdef __EMSCRIPTEN__
            // OpenGL ES 3.0 has no base vertex; ImGui then keeps every list's offsets at 0.
            glDrawElements(GL_TRIANGLES, GLsizei(cmd.ElemCount), indexType, first);
#else
            // VtxOffset is added to every index, which lets 16-bit indices reach past the first
            // 65536 vertices of a list.
            glDrawElementsBaseVertex(GL_TRIANGLES, GLsizei(cmd.ElemCount), indexType, first,
                                     GLint(cmd.VtxOffset));
#endif
            ++drawCalls_;
        }
    }
    // Unbinding keeps later index buffer bindings from changing this vertex array.
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

} // namespace engine
