// UiFonts: the fonts UI text is drawn with: DejaVu Sans (regular and bold) baked at a ladder of
// sizes, each text drawn with the nearest size at or above its own so it stays crisp; ImGui's
// built-in font when DejaVu is not installed.
#pragma once

#include <filesystem>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace engine {

class UiFonts {
public:
    // Adds the fonts to `atlas` (which must not be built yet). `folder` overrides where the DejaVu
    // files are looked for.
    void Load(ImFontAtlas& atlas, const std::filesystem::path& folder = {});
    ImFont* Pick(float pixelSize, bool bold) const;
    bool hasDejaVu() const { return dejaVu_; }

    static std::filesystem::path DefaultFolder();

private:
    struct Baked {
        float size;
        ImFont* regular;
        ImFont* bold;
    };
    std::vector<Baked> baked_;
    bool dejaVu_ = false;
};

} // namespace engine
