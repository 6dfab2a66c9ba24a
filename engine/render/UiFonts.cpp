/*
 * Bakes a ladder of font sizes into an ImGui atlas and picks from it by pixel size. Load must run
 * before Pick, which returns null while the ladder is empty. The atlas owns the fonts, so the
 * stored pointers are good only as long as it keeps them.
 */
#include "engine/render/UiFonts.h"

#include "engine/platform/Debug.h"

#include <imgui.h>

namespace engine {

namespace {
// Must stay in ascending order, because Pick takes the first size that is large enough.
constexpr float kSizes[] = {13.0f, 17.0f, 22.0f, 30.0f, 42.0f, 60.0f, 88.0f};
}

std::filesystem::path UiFonts::DefaultFolder() {
    return "/usr/share/fonts/truetype/dejavu";
}

void UiFonts::Load(ImFontAtlas& atlas, const std::filesystem::path& folder) {
    baked_.clear();
    const std::filesystem::path dir = folder.empty() ? DefaultFolder() : folder;
    const std::filesystem::path regular = dir / "DejaVuSans.ttf", bold = dir / "DejaVuSans-Bold.ttf";
    std::error_code ec;
    dejaVu_ = std::filesystem::is_regular_file(regular, ec);
    const bool haveBold = dejaVu_ && std::filesystem::is_regular_file(bold, ec);
    if (!dejaVu_) {
        Debug::LogWarning("DejaVu Sans is not installed ({}); UI text uses the built-in font",
                          regular.string());
        ImFont* f = atlas.AddFontDefault();
        baked_.push_back({13.0f, f, f});
        return;
    }
    for (float size : kSizes) {
        ImFontConfig config;
        // Big sizes need no horizontal oversampling, and it would crowd the atlas.
        config.OversampleH = size < 40.0f ? 2 : 1;
        config.OversampleV = 1;
        config.PixelSnapH = true;
        ImFont* r = atlas.AddFontFromFileTTF(regular.c_str(), size, &config);
        // A missing bold face falls back to the regular one, so Pick can return either pointer of
        // an entry without a check.
        ImFont* b = haveBold ? atlas.AddFontFromFileTTF(bold.c_str(), size, &config) : r;
        if (!r) continue;
        baked_.push_back({size, r, b ? b : r});
    }
    // The file can exist and still yield no font; the built-in font then keeps the ladder from
    // being empty.
    if (baked_.empty()) {
        dejaVu_ = false;
        ImFont* f = atlas.AddFontDefault();
        baked_.push_back({13.0f, f, f});
    }
}

ImFont* UiFonts::Pick(float pixelSize, bool bold) const {
    if (baked_.empty()) return nullptr;
    // The half-pixel tolerance lets 17.4 use the 17 font, while 18 moves up to 22. Anything above
    // 88.5 gets the largest size.
    for (const Baked& b : baked_)
        if (b.size >= pixelSize - 0.5f) return bold ? b.bold : b.regular;
    return bold ? baked_.back().bold : baked_.back().regular;
}

} // namespace engine
