#include "platform/sim/defaults_store.h"

#include <plist/plist.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

using namespace mac;

namespace sim {
namespace {

std::optional<Value> valueFromNode(plist_t node) {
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
        if (auto element = valueFromNode(plist_array_get_item(node, i))) values.push_back(*element);
      }
      return Value(std::move(values));
    }
    case PLIST_DICT: {
      Value::Dictionary values;
      plist_dict_iter iterator = nullptr;
      plist_dict_new_iter(node, &iterator);
      for (;;) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, iterator, &key, &item);
        if (!item) break;
        if (auto element = valueFromNode(item)) values.emplace(key ? key : "", *element);
        std::free(key);
      }
      std::free(iterator);
      return Value(std::move(values));
    }
    default:  // dates and data are not kept by this app
      return std::nullopt;
  }
}

plist_t nodeFromValue(const Value& value) {
  if (auto boolean = value.asBool()) return plist_new_bool(*boolean);
  if (auto integer = value.asInteger()) return plist_new_uint(static_cast<std::uint64_t>(*integer));
  if (auto real = value.asReal()) return plist_new_real(*real);
  if (auto* text = value.asString()) return plist_new_string(text->c_str());
  if (auto* array = value.asArray()) {
    plist_t node = plist_new_array();
    for (const Value& element : *array) plist_array_append_item(node, nodeFromValue(element));
    return node;
  }
  plist_t node = plist_new_dict();
  for (const auto& [key, element] : *value.asDictionary()) {
    plist_dict_set_item(node, key.c_str(), nodeFromValue(element));
  }
  return node;
}

// Owns a property-list tree of the C interface.
using PlistTree = std::unique_ptr<void, decltype(&plist_free)>;

}  // namespace

std::optional<Value::Dictionary> dictionaryFromPlistXml(const std::string& xml) {
  plist_t parsed = nullptr;
  plist_from_xml(xml.data(), static_cast<std::uint32_t>(xml.size()), &parsed);
  PlistTree root(parsed, &plist_free);
  if (!root || plist_get_node_type(root.get()) != PLIST_DICT) return std::nullopt;
  return *valueFromNode(root.get())->asDictionary();
}

std::string plistXmlFromDictionary(const Value::Dictionary& dictionary) {
  PlistTree root(nodeFromValue(Value(dictionary)), &plist_free);
  char* xml = nullptr;
  std::uint32_t length = 0;
  plist_to_xml(root.get(), &xml, &length);
  std::string text(xml ? xml : "", length);
  std::free(xml);
  return text;
}

DefaultsStore::DefaultsStore(std::string path) : path_(std::move(path)) {
  load();
}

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
              << " and cannot move it aside (" << error.message()
              << "); starting with empty defaults\n";
  } else {
    std::cerr << "stagecurtain: cannot read the defaults file " << path_ << "; moved it to "
              << aside << " and started with empty defaults\n";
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
