// OsBridge: the game's hand-over to the operating system for sharing and for store links. On the
// desktop a share puts the text on the clipboard (when a window exists) and store links go
// through Application::OpenURL's checked path.
#pragma once

#include <string>

namespace sdk {

class OsBridge {
public:
    struct ShareResult {
        bool copied = false; // true when the text reached the system clipboard
        // A short line for the player saying what happened to the shared text.
        std::string notice;
    };

    // Shares `subject` and `body` as plain text. Every share is recorded (lastShare).
    static ShareResult ShareText(const std::string& subject, const std::string& body);
    // Opens a store or web link; false when the link was refused.
    static bool OpenLink(const std::string& url);

    // The text of the last share ("subject\nbody"), empty before any.
    static const std::string& lastShare();
    static void ClearLastShare();
};

} // namespace sdk
