// A small reader for Apple XML property lists: the value tree, and the decoders for embedded data.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct PlistValue {
    enum class Kind { String, Real, Integer, Boolean, Date, Data, Array, Dict };
    Kind kind = Kind::String;
    std::string text;               // string, date and data (base64 as written); numbers as written
    double number = 0;              // real, integer, boolean (1 or 0)
    std::vector<std::string> keys;  // dict: keys in file order, keys[i] names items[i]
    std::vector<PlistValue> items;  // array elements or dict values

    bool isNumber() const { return kind == Kind::Real || kind == Kind::Integer || kind == Kind::Boolean; }
    // The dict entry named key, or null (also for a value that is not a dict).
    const PlistValue* find(std::string_view key) const;
};

// Parses a whole document (<plist> with one value inside); throws AssetError naming `name`
// with the line of the first fault.
PlistValue parsePlist(std::string_view xml, const std::string& name);

// Base64 with whitespace allowed between groups; throws AssetError naming `name`.
std::vector<uint8_t> decodeBase64(std::string_view text, const std::string& name);
// Inflates gzip-wrapped deflate data; throws AssetError naming `name`.
std::vector<uint8_t> gunzip(const std::vector<uint8_t>& data, const std::string& name);

}  // namespace eng
