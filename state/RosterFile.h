// RosterFile: the roster save file. Its text is {"Character":[ {"Name":…, "ID":"0", "isLock":"true",
// "isSelected":"true", "Items":[  ]} ]} in JsonText's form, held in a small binary container: a
// 17-byte stream header, one string record (0x06, object id 1, the length as a 7-bit variable-length
// integer, the UTF-8 bytes) and an end record (0x0B).
#pragma once

#include "state/RosterEntry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RosterFile {
public:
    static std::string Encode(std::string_view text);
    // The text of a container in exactly that format; nothing for anything else (a short or
    // truncated file, another header, a length that runs past the end, bytes after the end record).
    static std::optional<std::string> Decode(std::string_view bytes);

    static std::string WriteText(const std::vector<RosterEntry>& characters);
    // Sets name, id and flags of the entries from the text, never past the roster; entries the
    // text does not reach keep their values. Returns what could not be read (empty when all was).
    static std::vector<std::string> ReadText(std::vector<RosterEntry>& characters, std::string_view text);
};
