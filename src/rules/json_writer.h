// JSON as the tool's --json and the page's doors write it: strings escaped, fields written one after
// another into an object the caller opens with '{' and closes with '}'.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A JSON string: quotes, backslashes and control characters escaped.
void appendJsonString(std::string& json, std::string_view text);
void appendJsonStrings(std::string& json, const std::vector<std::string>& texts);
// "name": then the value, with a comma before every field but an object's first.
void appendJsonName(std::string& json, std::string_view name);
void appendJsonField(std::string& json, std::string_view name, std::string_view value);
void appendJsonNumber(std::string& json, std::string_view name, int32_t value);
void appendJsonBool(std::string& json, std::string_view name, bool value);
void appendJsonBools(std::string& json, std::string_view name, const std::vector<bool>& values);
