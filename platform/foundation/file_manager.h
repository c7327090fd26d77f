#pragma once

#include <functional>
#include <string>

namespace model {

// Told before and after each dictionary file the app writes (`written` false, then true), so
// that a host can end the app's process at that moment, as a crash would.
using DictionaryWriteObserver = std::function<void(const std::string& path, bool written)>;
void setDictionaryWriteObserver(DictionaryWriteObserver observer);

}  // namespace model
