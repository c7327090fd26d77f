#include "platform/sim/defaults_store.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <plist/plist.h>
#include <sstream>

namespace sim {
namespace {

// Through libplist's C interface: the C++ binding of version 2.2 reads arrays inside a
// dictionary as empty and leaks the nodes of arrays it copies.
std::optional<Value> valueFromPlist(plist_t node) {
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      std::uint8_t boolean = 0;
      plist_get_bool_val(node, &boolean);
      return Value(boolean != 0);
    }
    case PLIST_UINT: {
      std::uint64_t integer = 0;
      plist_get_uint_val(node, &integer);
      return Value(static_cast<std::int64_t>(integer));
    }
    case PLIST_REAL: {
      double real = 0;
      plist_get_real_val(node, &real);
      return Value(real);
    }
    case PLIST_STRING: {
      char* text = nullptr;
      plist_get_string_val(node, &text);
      Value value(std::string(text ? text : ""));
      std::free(text);
      return value;
    }
    case PLIST_ARRAY: {
      Value::Array values;
      for (std::uint32_t i = 0; i < plist_array_get_size(node); ++i) {
        auto element = valueFromPlist(plist_array_get_item(node, i));
        if (element) values.push_back(*element);
      }
      return Value(std::move(values));
    }
    case PLIST_DICT: {
      Value::Dictionary values;
      plist_dict_iter iterator = nullptr;
      plist_dict_new_iter(node, &iterator);
      for (;;) {
        char* key = nullptr;
        plist_t element = nullptr;
        plist_dict_next_item(node, iterator, &key, &element);
        if (!element) break;
        if (auto value = valueFromPlist(element)) values.emplace(key ? key : "", *value);
        std::free(key);
      }
      std::free(iterator);
      return Value(std::move(values));
    }
    default:  // dates and data are not kept by this app
      return std::nullopt;
  }
}

// A new node that the caller owns.
plist_t plistFromValue(const Value& value) {
  if (auto boolean = value.asBool()) return plist_new_bool(*boolean);
  if (auto integer = value.asInteger()) return plist_new_uint(static_cast<std::uint64_t>(*integer));
  if (auto real = value.asReal()) return plist_new_real(*real);
  if (auto* text = value.asString()) return plist_new_string(text->c_str());
  if (auto* array = value.asArray()) {
    plist_t node = plist_new_array();
    for (const Value& element : *array) plist_array_append_item(node, plistFromValue(element));
    return node;
  }
  plist_t node = plist_new_dict();
  for (const auto& [key, element] : *value.asDictionary()) {
    plist_dict_set_item(node, key.c_str(), plistFromValue(element));
  }
  return node;
}

}  // namespace

std::optional<Value::Dictionary> dictionaryFromPlistXml(const std::string& xml) {
  plist_t root = nullptr;
  plist_from_xml(xml.data(), static_cast<std::uint32_t>(xml.size()), &root);
  if (!root) return std::nullopt;
  std::optional<Value::Dictionary> dictionary;
  if (plist_get_node_type(root) == PLIST_DICT) dictionary = *valueFromPlist(root)->asDictionary();
  plist_free(root);
  return dictionary;
}

std::string plistXmlFromDictionary(const Value::Dictionary& dictionary) {
  plist_t root = plistFromValue(Value(dictionary));
  char* xml = nullptr;
  std::uint32_t length = 0;
  plist_to_xml(root, &xml, &length);
  std::string text = xml ? std::string(xml, length) : std::string();
  plist_to_xml_free(xml);
  plist_free(root);
  return text;
}

DefaultsStore::DefaultsStore(std::string path) : path_(std::move(path)) { load(); }

std::optional<Value> DefaultsStore::get(const std::string& key) const {
  auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

void DefaultsStore::set(const std::string& key, const Value& value) {
  values_.insert_or_assign(key, value);
  save();
}

void DefaultsStore::remove(const std::string& key) {
  if (values_.erase(key)) save();
}

void DefaultsStore::load() {
  std::ifstream file(path_, std::ios::binary);
  if (!file) return;  // no file yet: empty defaults
  std::stringstream contents;
  contents << file.rdbuf();
  if (auto dictionary = dictionaryFromPlistXml(contents.str())) {
    values_ = std::move(*dictionary);
    return;
  }
  const auto stamp = std::chrono::system_clock::now().time_since_epoch() / std::chrono::seconds(1);
  const std::string aside = path_ + ".unreadable-" + std::to_string(stamp);
  std::error_code error;
  std::filesystem::rename(path_, aside, error);
  if (error) {
    std::cerr << "stagecurtain: cannot read the defaults file " << path_
              << " and cannot move it aside (" << error.message() << "); starting with empty defaults\n";
  } else {
    std::cerr << "stagecurtain: cannot read the defaults file " << path_ << "; moved it to " << aside
              << " and started with empty defaults\n";
  }
}

void DefaultsStore::save() const {
  const std::filesystem::path target(path_);
  std::error_code error;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
  const std::string temporary = path_ + ".tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << plistXmlFromDictionary(Value::Dictionary(values_.begin(), values_.end()));
    file.flush();
    if (!file) {
      std::cerr << "stagecurtain: cannot write the defaults file " << temporary << "\n";
      return;
    }
  }
  std::filesystem::rename(temporary, target, error);
  if (error) std::cerr << "stagecurtain: cannot replace the defaults file " << path_ << "\n";
}

}  // namespace sim
