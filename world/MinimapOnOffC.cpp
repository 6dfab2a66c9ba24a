/*
 * Toggles minimapCam from the key or from a call by name; both go through OnOffCamera, which
 * ignores an unset camera.
 */
#include "world/MinimapOnOffC.h"

#include "engine/input/Input.h"

using namespace engine;

void MinimapOnOffC::RegisterMethods(MethodTable& table) {
    table.Add("OnOffCamera", &MinimapOnOffC::OnOffCamera);
}

void MinimapOnOffC::Update() {
    if (Input::GetKeyDown("m") && minimapCam) OnOffCamera();
}

void MinimapOnOffC::OnOffCamera() {
    if (minimapCam) minimapCam->SetActive(!minimapCam->activeSelf());
}
