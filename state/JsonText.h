// JsonText: the one textual form in which the game writes its JSON saves, and the lenient rules by
// which it reads flags and numbers back from them.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

class JsonText {
public:
    // Objects as {"a":"b", "c":"d"}, arrays as [ x, y ] (an empty one as [  ]), no other white
    // space and no line breaks; strings escaped by JSON's rules.
    static std::string Write(const nlohmann::ordered_json& node);

    // Parses without throwing; the result is discarded (is_discarded()) when the text is not JSON.
    static nlohmann::json Parse(std::string_view text);

    // Member `name` of an object, or null (also when `node` is null or not an object).
    static const nlohmann::json* Member(const nlohmann::json* node, const std::string& name);
    // The elements of an array; an empty list for anything else.
    static const nlohmann::json::array_t& Elements(const nlohmann::json* node);

    // The text of a value: a string as it is, a number as written, a boolean as "true" or "false";
    // "" for a missing member, null, an object or an array.
    static std::string ValueText(const nlohmann::json* node);
    // "true" or "false" in any letter case (surrounding white space ignored); otherwise any
    // non-empty text reads as true, and an empty or missing value as false.
    static bool ReadFlag(const nlohmann::json* node);
    // A decimal 32-bit integer (surrounding white space and a sign allowed); 0 when it is not one.
    static int ReadInt(const nlohmann::json* node);
};
