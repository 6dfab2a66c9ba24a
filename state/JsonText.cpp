/*
 * Turns JSON trees into save text and reads values back without throwing on malformed input.
 * Writing recurses through the tree and appends to one string. Reading chains pointers: Member
 * yields null for whatever is absent, and ValueText, ReadFlag, ReadInt and Elements accept that
 * null, so callers can nest the calls without checks between them.
 */
#include "state/JsonText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

std::string Quoted(const std::string& text) {
    // Invalid UTF-8 is replaced rather than thrown on: a save must always be writable.
    return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

// Members come out in insertion order because ordered_json keeps it, so the caller's order of
// assignment fixes the layout of the text.
void WriteNode(const ordered_json& node, std::string& out) {
    switch (node.type()) {
    case json::value_t::object: {
        out += '{';
        bool first = true;
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (!first) out += ", ";
            first = false;
            out += Quoted(it.key());
            out += ':';
            WriteNode(it.value(), out);
        }
        out += '}';
        break;
    }
    case json::value_t::array: {
        out += "[ ";
        bool first = true;
        for (const ordered_json& element : node) {
            if (!first) out += ", ";
            first = false;
            WriteNode(element, out);
        }
        out += " ]";
        break;
    }
    case json::value_t::string:
        out += Quoted(node.get_ref<const std::string&>());
        break;
    // Numbers, booleans and null have no inner spacing to control, so the library's own form
    // serves.
    default:
        out += node.dump(-1, ' ', false, json::error_handler_t::replace);
        break;
    }
}

std::string_view Trimmed(std::string_view s) {
    // The cast matters: passing a negative char, such as a UTF-8 byte, to isspace is undefined.
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because this form of std::equal would read past the end of a
    // shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::string JsonText::Write(const ordered_json& node) {
    std::string out;
    WriteNode(node, out);
    return out;
}

json JsonText::Parse(std::string_view text) {
    return json::parse(text.begin(), text.end(), nullptr, false);
}

const json* JsonText::Member(const json* node, const std::string& name) {
    if (!node || !node->is_object()) return nullptr;
    auto it = node->find(name);
    // The pointer refers into the caller's tree, so it is valid only while that tree lives
    // unchanged.
    return it == node->end() ? nullptr : &*it;
}

const json::array_t& JsonText::Elements(const json* node) {
    // Static, so that the returned reference outlives the call.
    static const json::array_t none;
    if (!node || !node->is_array()) return none;
    return node->get_ref<const json::array_t&>();
}

std::string JsonText::ValueText(const json* node) {
    if (!node) return "";
    if (node->is_string()) return node->get_ref<const std::string&>();
    if (node->is_boolean()) return node->get<bool>() ? "true" : "false";
    if (node->is_number()) return node->dump();
    return "";
}

bool JsonText::ReadFlag(const json* node) {
    // Kept in a named string because the trimmed view points into it.
    const std::string text = ValueText(node);
    const std::string_view word = Trimmed(text);
    if (EqualsIgnoringCase(word, "true")) return true;
    if (EqualsIgnoringCase(word, "false")) return false;
    // The number 0 reads as true here, since its text "0" is not empty.
    return !text.empty();
}

int JsonText::ReadInt(const json* node) {
    const std::string text = ValueText(node);
    std::string_view digits = Trimmed(text);
    // from_chars accepts a minus but no plus. "+5" becomes "5", while "+-5" keeps its plus and
    // ends as 0.
    if (digits.size() > 1 && digits.front() == '+' && std::isdigit(static_cast<unsigned char>(digits[1])))
        digits.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be consumed: "12a" and "2.0" stop early and give 0, and "3000000000"
    // overflows int and gives 0 as well.
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) return 0;
    return value;
}
