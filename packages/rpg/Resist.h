// Resist: a character's resistances to the four ailments, in percentage points taken off the
// chance that the ailment takes hold; 100 or more makes the character immune.
#pragma once

namespace rpg {

struct Resist {
    int poisonResist = 0;
    int silenceResist = 0;
    int webResist = 0;
    int stunResist = 0;
};

} // namespace rpg
