#include "platform/sim/defaults_store.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <plist/plist++.h>
#include <sstream>

namespace sim {
namespace {

std::optional<Value> valueFromNode(const PList::Node& node) {
  switch (node.GetType()) {
    case PLIST_BOOLEAN:
      return Value(static_cast<const PList::Boolean&>(node).GetValue());
    case PLIST_UINT:
      return Value(static_cast<std::int64_t>(static_cast<const PList::Integer&>(node).GetValue()));
    case PLIST_REAL:
      return Value(static_cast<const PList::Real&>(node).GetValue());
    case PLIST_STRING:
      return Value(static_cast<const PList::String&>(node).GetValue());
    case PLIST_ARRAY: {
      auto& array = const_cast<PList::Array&>(static_cast<const PList::Array&>(node));
      Value::Array values;
      for (unsigned i = 0; i < array.GetSize(); ++i) {
        if (auto element = valueFromNode(*array[i])) values.push_back(*element);
      }
      return Value(std::move(values));
    }
    case PLIST_DICT: {
      const auto& dictionary = static_cast<const PList::Dictionary&>(node);
      Value::Dictionary values;
      for (auto entry = dictionary.Begin(); entry != dictionary.End(); ++entry) {
        if (auto element = valueFromNode(*entry->second)) values.emplace(entry->first, *element);
      }
      return Value(std::move(values));
    }
    default:  // dates and data are not kept by this app
      return std::nullopt;
  }
}

std::unique_ptr<PList::Node> nodeFromValue(const Value& value) {
  if (auto boolean = value.asBool()) return std::make_unique<PList::Boolean>(*boolean);
  if (auto integer = value.asInteger()) {
    return std::make_unique<PList::Integer>(static_cast<std::uint64_t>(*integer));
  }
  if (auto real = value.asReal()) return std::make_unique<PList::Real>(*real);
  if (auto* text = value.asString()) return std::make_unique<PList::String>(*text);
  if (auto* array = value.asArray()) {
    auto node = std::make_unique<PList::Array>();
    // Append copies the node it is given.
    for (const Value& element : *array) node->Append(nodeFromValue(element).get());
    return node;
  }
  auto node = std::make_unique<PList::Dictionary>();
  for (const auto& [key, element] : *value.asDictionary()) node->Set(key, *nodeFromValue(element));
  return node;
}

}  // namespace

// libplist++ loses the element wrappers it makes when it copies an array (every array set into
// a dictionary is copied): a few bytes per save, not ours to free. Tell the leak checker.
extern "C" const char* __lsan_default_suppressions() { return "leak:PList::Node::FromPlist\n"; }

std::optional<Value::Dictionary> dictionaryFromPlistXml(const std::string& xml) {
  std::unique_ptr<PList::Structure> root(PList::Structure::FromXml(xml));
  if (!root || root->GetType() != PLIST_DICT) return std::nullopt;
  auto value = valueFromNode(*root);
  return *value->asDictionary();
}

std::string plistXmlFromDictionary(const Value::Dictionary& dictionary) {
  auto node = nodeFromValue(Value(dictionary));
  return static_cast<PList::Dictionary&>(*node).ToXml();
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
