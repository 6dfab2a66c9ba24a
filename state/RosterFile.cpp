/*
 * Converts the roster to JSON text and wraps text in a fixed binary frame, with a reverse for each
 * step. WriteText's output fits Encode, and Decode returns the text that ReadText expects, or
 * nothing if the frame differs anywhere. ReadText matches entries by position and edits the given
 * roster in place, so the saved order has to agree with the roster's. It reports trouble as
 * messages and carries on where it can.
 */
#include "state/RosterFile.h"

#include "state/JsonText.h"

#include <cstdint>

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Stream header: record type 0, root id 1, header id -1, major version 1, minor version 0.
constexpr unsigned char kHeader[17] = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                                       0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
constexpr unsigned char kStringRecord = 0x06;
constexpr unsigned char kEndRecord = 0x0B;
constexpr unsigned char kObjectId[4] = {0x01, 0x00, 0x00, 0x00};

} // namespace

std::string RosterFile::Encode(std::string_view text) {
    std::string out(reinterpret_cast<const char*>(kHeader), sizeof kHeader);
    out += char(kStringRecord);
    out.append(reinterpret_cast<const char*>(kObjectId), sizeof kObjectId);
    // Length: 7 bits per byte, least significant group first, the top bit set on all but the last.
    uint32_t length = uint32_t(text.size());
    // Runs at least once, so an empty text still gets its length byte of 0. A length of 300 gives
    // 0xAC (the low seven bits, 44, plus the top bit) and then 0x02.
    do {
        unsigned char byte = length & 0x7F;
        length >>= 7;
        if (length) byte |= 0x80;
        out += char(byte);
    } while (length);
    out.append(text);
    out += char(kEndRecord);
    return out;
}

std::optional<std::string> RosterFile::Decode(std::string_view bytes) {
    auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    size_t pos = 0;
    // Covers the 22 bytes of header, record type and object id, so the fixed comparisons below can
    // index without a check of their own.
    if (bytes.size() < sizeof kHeader + 1 + sizeof kObjectId) return std::nullopt;
    for (unsigned char b : kHeader)
        if (at(pos++) != b) return std::nullopt;
    if (at(pos++) != kStringRecord) return std::nullopt;
    for (unsigned char b : kObjectId)
        if (at(pos++) != b) return std::nullopt;
    // At most five bytes; the length must fit in a signed 32-bit integer.
    uint64_t length = 0;
    // `shift` takes the values 0, 7, 14, 21 and 28, and a sixth byte is refused before it is read.
    // 0xAC 0x02 gives 44 + (2 << 7) = 300.
    for (int shift = 0;; shift += 7) {
        if (shift > 28 || pos >= bytes.size()) return std::nullopt;
        const unsigned char byte = at(pos++);
        // Widened to 64 bits because the fifth group reaches past bit 31; an oversized length then
        // stays visible to the limit test below.
        length |= uint64_t(byte & 0x7F) << shift;
        if (!(byte & 0x80)) break;
    }
    // Compares with the bytes that are left; `pos` never exceeds the size here, so the subtraction
    // cannot wrap.
    if (length > INT32_MAX || length > bytes.size() - pos) return std::nullopt;
    std::string text(bytes.substr(pos, size_t(length)));
    pos += size_t(length);
    if (pos >= bytes.size() || at(pos++) != kEndRecord) return std::nullopt;
    if (pos != bytes.size()) return std::nullopt;
    return text;
}

std::string RosterFile::WriteText(const std::vector<RosterEntry>& characters) {
    ordered_json list = ordered_json::array();
    for (const RosterEntry& c : characters) {
        ordered_json entry = ordered_json::object();
        entry["Name"] = c.name;
        // The id and both flags are written as JSON strings, not as a number and booleans.
        entry["ID"] = std::to_string(c.Id);
        entry["isLock"] = c.unlock ? "true" : "false"; // true means owned, the name notwithstanding
        entry["isSelected"] = c.selected ? "true" : "false";
        // Written empty for every character, and ReadText does not look at it.
        entry["Items"] = ordered_json::array();
        list.push_back(std::move(entry));
    }
    ordered_json root = ordered_json::object();
    root["Character"] = std::move(list);
    return JsonText::Write(root);
}

std::vector<std::string> RosterFile::ReadText(std::vector<RosterEntry>& characters, std::string_view text) {
    std::vector<std::string> problems;
    const json root = JsonText::Parse(text);
    if (root.is_discarded()) {
        problems.push_back("the roster text is not JSON; nothing was read");
        return problems;
    }
    const json* saved = JsonText::Member(&root, "Character");
    if (!saved || !saved->is_array()) {
        problems.push_back("the roster text has no \"Character\" list; nothing was read");
        return problems;
    }
    const json::array_t& elements = JsonText::Elements(saved);
    if (elements.size() > characters.size())
        problems.push_back("the roster text lists " + std::to_string(elements.size()) + " characters for " +
                           std::to_string(characters.size()) + "; the extra ones are ignored");
    const size_t n = std::min(elements.size(), characters.size());
    for (size_t i = 0; i < n; ++i) {
        const json& e = elements[i];
        if (!e.is_object()) {
            problems.push_back("Character[" + std::to_string(i) + "] is not an object; left as it was");
            // Skipping keeps the positions aligned: the next element still goes to the next roster
            // entry.
            continue;
        }
        RosterEntry& c = characters[i];
        // Only these four fields come from the file; prices, descriptions and object names stay as
        // the roster has them.
        c.name = JsonText::ValueText(JsonText::Member(&e, "Name"));
        c.Id = JsonText::ReadInt(JsonText::Member(&e, "ID"));
        c.unlock = JsonText::ReadFlag(JsonText::Member(&e, "isLock"));
        c.selected = JsonText::ReadFlag(JsonText::Member(&e, "isSelected"));
    }
    return problems;
}
