// Screenshot: writes frame images as PNG files (F12, --screenshot, the script driver).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class Screenshot {
public:
    // `rgba` holds width * height pixels, top row first. The file is written beside the target
    // and renamed over it, so a reader never sees half an image.
    static bool WritePng(const std::filesystem::path& path, const std::vector<uint8_t>& rgba, int width,
                         int height, std::string* error);
    // The first free "screenshot-NNNN.png" in `folder`.
    static std::filesystem::path NextNumberedPath(const std::filesystem::path& folder);
};

} // namespace engine
