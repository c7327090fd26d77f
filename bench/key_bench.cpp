/*
 * Times the look-up of keys by name for accepted, Unicode-only and unknown names, and the making
 * of a KeyCombo from a name. A plain ICU scan over the same accepted names gives a figure to
 * compare with. Each loop takes one name per iteration and starts over at the end of its list, so
 * a result is an average over the list, not the cost of one name.
 */
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include "hotkeys/key.h"
#include "hotkeys/key_combo.h"

using namespace mac;

namespace {

// Casts each index below keyCount to Key, so the enum's values must run from 0 without gaps. The
// views own no text; what acceptedNames refers to must outlive the list.
std::vector<std::string_view> everyAcceptedName() {
  std::vector<std::string_view> names;
  for (std::size_t index = 0; index < keyCount; ++index) {
    for (std::string_view name : acceptedNames(static_cast<Key>(index))) names.push_back(name);
  }
  return names;
}

// Some are near misses, such as the accepted name a followed by a space.
const std::vector<std::string_view> unknownNames = {
    "a ", "!", "keypad", "rightcmd", "Ctrl", "\u21A9", "+", "\U0001D5D1", "F21", "escape key",
};

void runOverNames(benchmark::State& state, const std::vector<std::string_view>& names) {
  keyFromName("a");  // builds the name table outside the timing
  std::size_t index = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(keyFromName(names[index]));
    // Wrapping by comparison keeps a division out of the timed loop. The list must not be empty,
    // since names[0] is read before any check.
    if (++index == names.size()) index = 0;
  }
}

void BM_KeyFromName_AcceptedNames(benchmark::State& state) {
  runOverNames(state, everyAcceptedName());
}
BENCHMARK(BM_KeyFromName_AcceptedNames);

// What a look-up costs when every input goes through ICU: lowercased and normalised, then
// compared with each name's form in turn. The yardstick for keyFromName.
class IcuFoldingScan {
 public:
  // Folds the known names once, so a timed look-up folds only its input. The normalizer must be
  // set before the first call of folded.
  IcuFoldingScan() {
    UErrorCode status = U_ZERO_ERROR;
    nfc_ = icu::Normalizer2::getNFCInstance(status);
    for (std::size_t index = 0; index < keyCount; ++index) {
      const Key key = static_cast<Key>(index);
      for (std::string_view name : acceptedNames(key)) forms_.emplace_back(folded(name), key);
    }
  }

  // A linear scan in which the first match wins; an unknown name is compared with every form
  // before nullopt comes back.
  std::optional<Key> keyNamed(std::string_view name) const {
    const std::string form = folded(name);
    for (const auto& [known, key] : forms_) {
      if (known == form) return key;
    }
    return std::nullopt;
  }

 private:
  std::string folded(std::string_view text) const {
    icu::UnicodeString lowered =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), text.size()));
    lowered.toLower(icu::Locale::getRoot());
    UErrorCode status = U_ZERO_ERROR;
    std::string form;
    nfc_->normalize(lowered, status).toUTF8String(form);
    return form;
  }

  // ICU owns this shared instance, so the class does not delete it.
  const icu::Normalizer2* nfc_ = nullptr;
  std::vector<std::pair<std::string, Key>> forms_;
};

void BM_IcuFoldingScan_AcceptedNames(benchmark::State& state) {
  const IcuFoldingScan scan;
  const std::vector<std::string_view> names = everyAcceptedName();
  std::size_t index = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(scan.keyNamed(names[index]));
    if (++index == names.size()) index = 0;
  }
}
BENCHMARK(BM_IcuFoldingScan_AcceptedNames);

// Inputs that only Unicode lowercasing or normalisation matches: the Kelvin sign for "k", Greek
// varia for the grave accent, the Greek question mark for the semicolon.
const std::vector<std::string_view> unicodeOnlyNames = {"\u212A", "\u1FEF", "\u037E"};

void BM_KeyFromName_UnicodeOnlyNames(benchmark::State& state) {
  runOverNames(state, unicodeOnlyNames);
}
BENCHMARK(BM_KeyFromName_UnicodeOnlyNames);

void BM_KeyFromName_UnknownNames(benchmark::State& state) {
  runOverNames(state, unknownNames);
}
BENCHMARK(BM_KeyFromName_UnknownNames);

// Runs over the same names as BM_KeyFromName_AcceptedNames, so the two times can be set side by
// side. The call before the loop again keeps the building of the table out of the timing.
void BM_KeyCombo_FromKeyName(benchmark::State& state) {
  const std::vector<std::string_view> names = everyAcceptedName();
  keyFromName("a");
  std::size_t index = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        KeyCombo(names[index], NSEventModifierFlagCommand | NSEventModifierFlagShift));
    if (++index == names.size()) index = 0;
  }
}
BENCHMARK(BM_KeyCombo_FromKeyName);

}  // namespace
