#include "ads/OtherGameAD.h"

#include "engine/platform/Application.h"

void OtherGameAD::RegisterMethods(engine::MethodTable& table) {
    table.Add("OtherGameADOnClick", &OtherGameAD::OtherGameADOnClick);
}

// Goes through the engine's URL check: only web and store links are ever opened.
void OtherGameAD::OtherGameADOnClick(std::string url) {
    engine::Application::OpenURL(url);
}
