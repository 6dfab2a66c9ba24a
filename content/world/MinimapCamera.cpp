/*
 * Builds the minimap's camera and, if wanted, the picture that shows it. Create points an
 * orthographic camera straight down into a named render texture and sets a FollowCamera to hold it
 * there. CreateWithPicture calls Create, then adds a canvas whose image names the same texture, so
 * the name is the only link between the two.
 */
#include "content/world/MinimapCamera.h"

#include "content/widgets/UiBuilder.h"
#include "engine/camera/FollowCamera.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "state/Palette.h"
#include "world/MinimapOnOffC.h"

#include <memory>

using namespace engine;

namespace content {

GameObject* MinimapCamera::Create(const std::string& textureName, glm::vec3 start, float height, float size) {
    // Looked up first, so a second camera with the same name draws into the texture already
    // registered.
    RenderTexture* texture = RenderTexture::Find(textureName);
    if (!texture) texture = RenderTexture::Register(std::make_unique<RenderTexture>(textureName, 256, 256));
    GameObject* mapCam = GameObject::Create("MinimapCamera");
    mapCam->transform()->SetPosition(start + glm::vec3(0, height, 0));
    mapCam->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
    Camera* cam = mapCam->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = size;
    cam->clearFlags = Camera::ClearFlags::SolidColor;
    cam->backgroundColor = {0.25f, 0.38f, 0.22f, 1.0f};
    cam->depth = -1.0f;
    cam->targetTexture = texture;
    // The map moves slowly: a quarter of it is drawn each frame (the seams between the bands move
    // about a pixel while the player runs).
    cam->renderInterval = 4;
    auto* follow = mapCam->AddComponent<FollowCamera>();
    // Almost no distance back, so the camera stays above the target instead of behind it.
    follow->distance = 0.01f;
    follow->height = height;
    follow->targetHeight = 0.0f;
    follow->positionSmoothing = 0.0f;
    follow->rotationSmoothing = 0.0f;
    follow->followTargetRotation = false;
    // No layers to collide with, so roofs and trees cannot pull the camera down.
    follow->collisionMask = 0;
    follow->groundClearance = 0.0f;
    return mapCam;
}

GameObject* MinimapCamera::CreateWithPicture(const std::string& textureName, glm::vec3 start, float height,
                                             float size) {
    GameObject* mapCam = Create(textureName, start, height, size);
    GameObject* canvas = widgets::MakeCanvas("MinimapCanvas", 3);
    canvas->transform()->SetParent(mapCam->transform(), false);
    GameObject* frame = widgets::Box("MiniMap", canvas->transform(), Palette::kMapFrame,
                                     widgets::Anchor::Pinned(1, 1), {-16, -16}, {200, 200});
    // 188 inside 200 leaves a rim of 6 on each side.
    GameObject* image = widgets::Box("MapImage", frame->transform(), Palette::kWhite,
                                     widgets::Anchor::At(0.5f, 0.5f), {0, 0}, {188, 188});
    image->GetComponent<Image>()->sprite = textureName;
    image->GetComponent<Image>()->raycastTarget = false;
    widgets::Box("PlayerMark", frame->transform(), Palette::kMapMarker, widgets::Anchor::At(0.5f, 0.5f),
                 {0, 0}, {9, 9});
    // Kept outside the camera's object: as its child the toggle would be switched off with it and
    // could not switch it on again.
    GameObject* toggle = GameObject::Create("MinimapToggle");
    toggle->AddComponent<MinimapOnOffC>()->minimapCam = mapCam;
    return mapCam;
}

} // namespace content
