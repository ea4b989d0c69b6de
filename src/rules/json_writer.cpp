// Writing JSON for scripts and the page, one field after another.
#include "rules/json_writer.h"

namespace {

const char* jsonBool(bool value) { return value ? "true" : "false"; }

}  // namespace

void appendJsonString(std::string& json, std::string_view text) {
  json += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      constexpr char kHex[] = "0123456789abcdef";
      json += "\\u00";
      json += kHex[(c >> 4) & 0xF];
      json += kHex[c & 0xF];
    } else {
      json += c;
    }
  }
  json += '"';
}

void appendJsonStrings(std::string& json, const std::vector<std::string>& texts) {
  json += '[';
  for (size_t k = 0; k < texts.size(); ++k) {
    if (k > 0) json += ',';
    appendJsonString(json, texts[k]);
  }
  json += ']';
}

void appendJsonName(std::string& json, std::string_view name) {
  json += json.back() == '{' ? "" : ",";
  appendJsonString(json, name);
  json += ':';
}

void appendJsonField(std::string& json, std::string_view name, std::string_view value) {
  appendJsonName(json, name);
  appendJsonString(json, value);
}

void appendJsonNumber(std::string& json, std::string_view name, int32_t value) {
  appendJsonName(json, name);
  json += std::to_string(value);
}

void appendJsonBool(std::string& json, std::string_view name, bool value) {
  appendJsonName(json, name);
  json += jsonBool(value);
}

void appendJsonBools(std::string& json, std::string_view name, const std::vector<bool>& values) {
  appendJsonName(json, name);
  json += '[';
  for (size_t k = 0; k < values.size(); ++k) {
    if (k > 0) json += ',';
    json += jsonBool(values[k]);
  }
  json += ']';
}
