// The interface sounds (one short click or chime per sound kind) and the menu music loop,
// synthesised once and registered as clips.
#pragma once

#include <string>

namespace content {

inline const std::string kSoundPlay = "ui_play";    // a rising two-note chime
inline const std::string kSoundOther = "ui_other";  // a dry click
inline const std::string kSoundStore = "ui_store";  // a bright coin blip
inline const std::string kSoundSpare = "ui_spare";  // the unnamed slot: a soft blip
inline const std::string kSoundNext = "ui_next";    // a short tick
inline const std::string kSoundExit = "ui_exit";    // a falling two-note chime
inline const std::string kMenuMusic = "menu_music"; // an 8-second pad loop

void RegisterInterfaceSounds();

} // namespace content
