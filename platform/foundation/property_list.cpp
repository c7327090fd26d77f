#include "platform/foundation/property_list.h"

#include <plist/plist.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

using namespace mac;

namespace model {
namespace {

// Owns a property-list tree of the C interface.
using PlistTree = std::unique_ptr<void, decltype(&plist_free)>;

// Thrown out of the conversion when a node cannot become a value faithfully.
struct UnfaithfulNode {};

std::optional<Value> valueFromNode(plist_t node);

Value textFromNode(plist_t node) {
  // The library's copying accessor aborts on a text with a NUL inside; the pointer one does not.
  std::uint64_t length = 0;
  const char* text = plist_get_string_ptr(node, &length);
  if (!text) return Value(std::string());
  if (std::memchr(text, '\0', length) != nullptr) throw UnfaithfulNode{};
  return Value(std::string(text, length));
}

Value arrayFromNode(plist_t node) {
  Value::Array values;
  for (std::uint32_t i = 0; i < plist_array_get_size(node); ++i) {
    if (auto element = valueFromNode(plist_array_get_item(node, i))) values.push_back(*element);
  }
  return Value(std::move(values));
}

Value dictionaryFromNode(plist_t node) {
  Value::Dictionary values;
  plist_dict_iter started = nullptr;
  plist_dict_new_iter(node, &started);
  // Owned, as an unfaithful element leaves the loop by an exception.
  std::unique_ptr<void, decltype(&std::free)> iterator(started, &std::free);
  for (;;) {
    char* key = nullptr;
    plist_t item = nullptr;
    plist_dict_next_item(node, iterator.get(), &key, &item);
    std::unique_ptr<char, decltype(&std::free)> ownedKey(key, &std::free);
    if (!item) break;
    if (auto element = valueFromNode(item)) values.emplace(key ? key : "", *element);
  }
  return Value(std::move(values));
}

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
    case PLIST_STRING:
      return textFromNode(node);
    case PLIST_ARRAY:
      return arrayFromNode(node);
    case PLIST_DICT:
      return dictionaryFromNode(node);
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

bool holdsNul(std::string_view text) {
  return text.find('\0') != std::string_view::npos;
}

// The XML form of a tree, as the library writes it: NUL bytes of texts and keys included.
std::string xmlOf(plist_t node) {
  char* xml = nullptr;
  std::uint32_t length = 0;
  plist_to_xml(node, &xml, &length);
  std::string text(xml ? xml : "", length);
  std::free(xml);
  return text;
}

}  // namespace

std::optional<Value::Dictionary> dictionaryFromPropertyList(std::string_view bytes) {
  // XML cannot hold a NUL byte; the library would cut the text there without a word.
  const bool binary = plist_is_binary(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  if (!binary && holdsNul(bytes)) return std::nullopt;
  plist_t parsed = nullptr;
  plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &parsed);
  PlistTree root(parsed, &plist_free);
  if (!root || plist_get_node_type(root.get()) != PLIST_DICT) return std::nullopt;
  // The library aborts when asked for a binary key that holds a NUL; its XML form shows one.
  if (binary && holdsNul(xmlOf(root.get()))) return std::nullopt;
  try {
    return *dictionaryFromNode(root.get()).asDictionary();
  } catch (const UnfaithfulNode&) {
    return std::nullopt;
  }
}

std::string propertyListXmlFromDictionary(const Value::Dictionary& dictionary) {
  PlistTree root(nodeFromValue(Value(dictionary)), &plist_free);
  return xmlOf(root.get());
}

bool holdsTextWithNul(const Value& value) {
  if (auto* text = value.asString()) return holdsNul(*text);
  if (auto* array = value.asArray()) {
    return std::any_of(array->begin(), array->end(), holdsTextWithNul);
  }
  if (auto* dictionary = value.asDictionary()) {
    return std::any_of(dictionary->begin(), dictionary->end(), [](const auto& entry) {
      return holdsNul(entry.first) || holdsTextWithNul(entry.second);
    });
  }
  return false;
}

}  // namespace model
