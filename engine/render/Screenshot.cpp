/*
 * Encodes an RGBA frame to PNG in memory, writes it to a temporary file and renames that to the
 * target name. Each failure it detects returns false with a message if the caller passed a string
 * for one, and a failed write or rename also removes the temporary file. A separate helper picks a
 * numbered file name by probing the folder.
 */
#include "engine/render/Screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <cstdio>
#include <fstream>

namespace engine {

namespace {
// The encoder hands over its output through this callback; context is the vector that collects it.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
} // namespace

bool Screenshot::WritePng(const std::filesystem::path& path, const std::vector<uint8_t>& rgba, int width,
                          int height, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // The sizes are widened before multiplying, so large dimensions do not overflow int. A 1920 by
    // 1080 frame needs 8,294,400 bytes; a longer buffer is accepted and its tail ignored.
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4)
        return fail("there is no frame to save");
    std::vector<uint8_t> png;
    if (!stbi_write_png_to_func(Append, &png, width, height, 4, rgba.data(), width * 4) || png.empty())
        return fail("encoding the PNG failed");
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        // The stream closes at the end of this block, before the rename puts the file in place.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return fail("cannot write '" + path.string() + "'");
        out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        if (!out) {
            out.close();
            std::remove(temp.c_str());
            return fail("writing '" + path.string() + "' failed");
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::remove(temp.c_str());
        return fail("cannot write '" + path.string() + "': " + ec.message());
    }
    return true;
}

std::filesystem::path Screenshot::NextNumberedPath(const std::filesystem::path& folder) {
    for (int n = 1;; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "screenshot-%04d.png", n);
        std::filesystem::path p = folder / name;
        std::error_code ec;
        // If 0001 and 0002 exist, 0003 is returned. The limit ends the search: number 99999 is
        // returned even when that name is taken.
        if (!std::filesystem::exists(p, ec) || n >= 99999) return p;
    }
}

} // namespace engine
