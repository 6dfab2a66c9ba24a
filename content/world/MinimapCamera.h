// MinimapCamera: the top-down camera that draws a world scene's minimap into a render texture of
// its own, kept straight above its target by a follow camera that never eases, turns or collides.
#pragma once

#include "engine/core/GameObject.h"

#include <glm/glm.hpp>
#include <string>

namespace content {

class MinimapCamera {
public:
    // Registers the 256 x 256 texture `textureName` when needed and makes the camera object
    // ("MinimapCamera") `height` above `start`, showing `size` units each way.
    static engine::GameObject* Create(const std::string& textureName, glm::vec3 start, float height,
                                      float size);
    // The same camera with its picture in the top right of the screen (the frame "MiniMap", with the
    // player's mark in the middle), which "m" switches off and on with the camera.
    static engine::GameObject* CreateWithPicture(const std::string& textureName, glm::vec3 start,
                                                 float height, float size);
};

} // namespace content
