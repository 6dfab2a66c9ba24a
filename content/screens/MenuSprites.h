// MenuSprites: the pictures of the menus, painted in code when the content is registered:
// character portraits, map and mode pictures, skill icons and small icons (coin, diamond, lock).
#pragma once

#include <string>

namespace content::screens {

class MenuSprites {
public:
    // Registers every sprite once (later calls do nothing).
    static void Register();

    static inline const std::string kCoin = "icon_coin";
    static inline const std::string kDiamond = "icon_diamond";
    static inline const std::string kLock = "icon_lock";
    static inline const std::string kStar = "icon_star";
};

} // namespace content::screens
