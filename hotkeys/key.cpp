#include "hotkeys/key.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include "hotkeys/short_text_table.h"
#include "platform/carbon_keys.h"

using namespace mac;

namespace {

struct KeyInfo {
  Key key;
  std::uint32_t carbonKeyCode;
  std::string_view display;
  std::array<std::string_view, 5> names;  // unused slots stay empty
};

// One row per key, in declaration order. Names are matched ignoring case, so they are written
// as people write them.
constexpr std::array<KeyInfo, keyCount> keyTable{{
    {Key::a, kVK_ANSI_A, "A", {"a"}},
    {Key::b, kVK_ANSI_B, "B", {"b"}},
    {Key::c, kVK_ANSI_C, "C", {"c"}},
    {Key::d, kVK_ANSI_D, "D", {"d"}},
    {Key::e, kVK_ANSI_E, "E", {"e"}},
    {Key::f, kVK_ANSI_F, "F", {"f"}},
    {Key::g, kVK_ANSI_G, "G", {"g"}},
    {Key::h, kVK_ANSI_H, "H", {"h"}},
    {Key::i, kVK_ANSI_I, "I", {"i"}},
    {Key::j, kVK_ANSI_J, "J", {"j"}},
    {Key::k, kVK_ANSI_K, "K", {"k"}},
    {Key::l, kVK_ANSI_L, "L", {"l"}},
    {Key::m, kVK_ANSI_M, "M", {"m"}},
    {Key::n, kVK_ANSI_N, "N", {"n"}},
    {Key::o, kVK_ANSI_O, "O", {"o"}},
    {Key::p, kVK_ANSI_P, "P", {"p"}},
    {Key::q, kVK_ANSI_Q, "Q", {"q"}},
    {Key::r, kVK_ANSI_R, "R", {"r"}},
    {Key::s, kVK_ANSI_S, "S", {"s"}},
    {Key::t, kVK_ANSI_T, "T", {"t"}},
    {Key::u, kVK_ANSI_U, "U", {"u"}},
    {Key::v, kVK_ANSI_V, "V", {"v"}},
    {Key::w, kVK_ANSI_W, "W", {"w"}},
    {Key::x, kVK_ANSI_X, "X", {"x"}},
    {Key::y, kVK_ANSI_Y, "Y", {"y"}},
    {Key::z, kVK_ANSI_Z, "Z", {"z"}},
    {Key::zero, kVK_ANSI_0, "0", {"zero", "0"}},
    {Key::one, kVK_ANSI_1, "1", {"one", "1"}},
    {Key::two, kVK_ANSI_2, "2", {"two", "2"}},
    {Key::three, kVK_ANSI_3, "3", {"three", "3"}},
    {Key::four, kVK_ANSI_4, "4", {"four", "4"}},
    {Key::five, kVK_ANSI_5, "5", {"five", "5"}},
    {Key::six, kVK_ANSI_6, "6", {"six", "6"}},
    {Key::seven, kVK_ANSI_7, "7", {"seven", "7"}},
    {Key::eight, kVK_ANSI_8, "8", {"eight", "8"}},
    {Key::nine, kVK_ANSI_9, "9", {"nine", "9"}},
    {Key::period, kVK_ANSI_Period, ".", {"period", "."}},
    {Key::quote, kVK_ANSI_Quote, "\"", {"quote", "\""}},
    {Key::rightBracket, kVK_ANSI_RightBracket, "]", {"rightBracket", "]"}},
    {Key::semicolon, kVK_ANSI_Semicolon, ";", {"semicolon", ";"}},
    {Key::slash, kVK_ANSI_Slash, "/", {"slash", "/"}},
    {Key::backslash, kVK_ANSI_Backslash, "\\", {"backslash", "\\"}},
    {Key::comma, kVK_ANSI_Comma, ",", {"comma", ","}},
    {Key::equal, kVK_ANSI_Equal, "=", {"equal", "="}},
    {Key::grave, kVK_ANSI_Grave, "`", {"grave", "`", "ˋ", "｀"}},
    {Key::leftBracket, kVK_ANSI_LeftBracket, "[", {"leftBracket", "["}},
    {Key::minus, kVK_ANSI_Minus, "-", {"minus", "-"}},
    {Key::space, kVK_Space, "␣", {"space", " ", "␣"}},
    {Key::tab, kVK_Tab, "⇥", {"tab", "\t", "⇥"}},
    // U+FE0E asks for the text presentation of the arrow.
    {Key::return_, kVK_Return, "↩\uFE0E", {"return", "\r", "↩\uFE0E", "⏎", "⮐"}},
    // U+F8FF is the Apple logo in Apple's fonts.
    {Key::command, kVK_Command, "⌘", {"command", "⌘", "\uF8FF"}},
    {Key::rightCommand, kVK_RightCommand, "⌘", {"rightcommand"}},
    {Key::option, kVK_Option, "⌥", {"option", "⌥"}},
    {Key::rightOption, kVK_RightOption, "⌥", {"rightoption"}},
    {Key::control, kVK_Control, "⌃", {"control", "⌃"}},
    {Key::rightControl, kVK_RightControl, "⌃", {"rightcontrol"}},
    {Key::shift, kVK_Shift, "⇧", {"shift", "⇧"}},
    {Key::rightShift, kVK_RightShift, "⇧", {"rightshift"}},
    {Key::function, kVK_Function, "fn", {"function", "fn"}},
    {Key::capsLock, kVK_CapsLock, "⇪", {"capslock", "⇪"}},
    {Key::pageUp, kVK_PageUp, "⇞", {"pageup", "⇞"}},
    {Key::pageDown, kVK_PageDown, "⇟", {"pagedown", "⇟"}},
    {Key::home, kVK_Home, "↖", {"home", "↖"}},
    {Key::end, kVK_End, "↘", {"end", "↘"}},
    {Key::upArrow, kVK_UpArrow, "↑", {"uparrow", "↑"}},
    {Key::rightArrow, kVK_RightArrow, "→", {"rightarrow", "→"}},
    {Key::downArrow, kVK_DownArrow, "↓", {"downarrow", "↓"}},
    {Key::leftArrow, kVK_LeftArrow, "←", {"leftarrow", "←"}},
    // Function keys show in Apple's private-use function-key glyphs: U+F860 before a one-digit
    // number, U+F861 before a two-digit one.
    {Key::f1, kVK_F1, "\uF860F1", {"f1", "\uF860F1"}},
    {Key::f2, kVK_F2, "\uF860F2", {"f2", "\uF860F2"}},
    {Key::f3, kVK_F3, "\uF860F3", {"f3", "\uF860F3"}},
    {Key::f4, kVK_F4, "\uF860F4", {"f4", "\uF860F4"}},
    {Key::f5, kVK_F5, "\uF860F5", {"f5", "\uF860F5"}},
    {Key::f6, kVK_F6, "\uF860F6", {"f6", "\uF860F6"}},
    {Key::f7, kVK_F7, "\uF860F7", {"f7", "\uF860F7"}},
    {Key::f8, kVK_F8, "\uF860F8", {"f8", "\uF860F8"}},
    {Key::f9, kVK_F9, "\uF860F9", {"f9", "\uF860F9"}},
    {Key::f10, kVK_F10, "\uF861F10", {"f10", "\uF861F10"}},
    {Key::f11, kVK_F11, "\uF861F11", {"f11", "\uF861F11"}},
    {Key::f12, kVK_F12, "\uF861F12", {"f12", "\uF861F12"}},
    {Key::f13, kVK_F13, "\uF861F13", {"f13", "\uF861F13"}},
    {Key::f14, kVK_F14, "\uF861F14", {"f14", "\uF861F14"}},
    {Key::f15, kVK_F15, "\uF861F15", {"f15", "\uF861F15"}},
    {Key::f16, kVK_F16, "\uF861F16", {"f16", "\uF861F16"}},
    {Key::f17, kVK_F17, "\uF861F17", {"f17", "\uF861F17"}},
    {Key::f18, kVK_F18, "\uF861F18", {"f18", "\uF861F18"}},
    {Key::f19, kVK_F19, "\uF861F19", {"f19", "\uF861F19"}},
    {Key::f20, kVK_F20, "\uF861F20", {"f20", "\uF861F20"}},
    {Key::keypad0, kVK_ANSI_Keypad0, "0", {"keypad0"}},
    {Key::keypad1, kVK_ANSI_Keypad1, "1", {"keypad1"}},
    {Key::keypad2, kVK_ANSI_Keypad2, "2", {"keypad2"}},
    {Key::keypad3, kVK_ANSI_Keypad3, "3", {"keypad3"}},
    {Key::keypad4, kVK_ANSI_Keypad4, "4", {"keypad4"}},
    {Key::keypad5, kVK_ANSI_Keypad5, "5", {"keypad5"}},
    {Key::keypad6, kVK_ANSI_Keypad6, "6", {"keypad6"}},
    {Key::keypad7, kVK_ANSI_Keypad7, "7", {"keypad7"}},
    {Key::keypad8, kVK_ANSI_Keypad8, "8", {"keypad8"}},
    {Key::keypad9, kVK_ANSI_Keypad9, "9", {"keypad9"}},
    {Key::keypadClear, kVK_ANSI_KeypadClear, "⌧", {"keypadclear", "⌧"}},
    {Key::keypadDecimal, kVK_ANSI_KeypadDecimal, ".", {"keypaddecimal"}},
    {Key::keypadDivide, kVK_ANSI_KeypadDivide, "/", {"keypaddivide"}},
    {Key::keypadEnter, kVK_ANSI_KeypadEnter, "↩\uFE0E", {"keypadenter"}},
    {Key::keypadEquals, kVK_ANSI_KeypadEquals, "=", {"keypadequals"}},
    {Key::keypadMinus, kVK_ANSI_KeypadMinus, "-", {"keypadminus"}},
    {Key::keypadMultiply, kVK_ANSI_KeypadMultiply, "𝗑", {"keypadmultiply"}},
    {Key::keypadPlus, kVK_ANSI_KeypadPlus, "+", {"keypadplus"}},
    {Key::escape, kVK_Escape, "⎋", {"escape", "⎋"}},
    {Key::delete_, kVK_Delete, "⌫", {"delete", "⌫"}},
    {Key::forwardDelete, kVK_ForwardDelete, "⌦", {"forwarddelete", "⌦"}},
    // A question mark in a combining enclosing circle (U+20DD).
    {Key::help, kVK_Help, "?\u20DD", {"help", "?\u20DD"}},
    {Key::volumeUp, kVK_VolumeUp, "🔊", {"volumeup", "🔊"}},
    {Key::volumeDown, kVK_VolumeDown, "🔉", {"volumedown", "🔉"}},
    {Key::mute, kVK_Mute, "🔇", {"mute", "🔇"}},
}};

constexpr bool tableFollowsDeclarationOrder() {
  for (std::size_t index = 0; index < keyTable.size(); ++index) {
    if (keyTable[index].key != static_cast<Key>(index)) return false;
  }
  return true;
}
static_assert(tableFollowsDeclarationOrder(), "one row per key, in declaration order");

const KeyInfo& info(Key key) {
  return keyTable[static_cast<std::size_t>(key)];
}

// Every code is below 127, so the code-to-key look-up is one array index.
constexpr std::size_t carbonKeyCodeLimit = 127;

constexpr std::array<std::optional<Key>, carbonKeyCodeLimit> keysByCarbonKeyCode = [] {
  std::array<std::optional<Key>, carbonKeyCodeLimit> keys{};
  for (const KeyInfo& row : keyTable) keys.at(row.carbonKeyCode) = row.key;
  return keys;
}();

// The form in which names are compared: lowercased by the Unicode default mapping, then in
// Normalization Form C, so that canonically equivalent texts compare equal. Nothing when ICU
// cannot do it.
class NameMatcher {
 public:
  // Out of line, as keyNamedByIcu is: built once, it should not weigh on every look-up.
  [[gnu::noinline]] NameMatcher() {
    UErrorCode status = U_ZERO_ERROR;
    nfc_ = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) nfc_ = nullptr;
    for (const KeyInfo& row : keyTable) {
      for (std::string_view name : acceptedNames(row.key)) {
        auto form = matchingForm(name);
        if (!form) continue;
        // A text equal to a form that is its own compared form is matched without ICU.
        if (matchingForm(*form) == form) settledForms_.insert(*form, row.key);
        keysByForm_.emplace(std::move(*form), row.key);
      }
    }
  }

  std::optional<Key> keyNamed(std::string_view name) const {
    // ASCII letters lowercase by ASCII folding, whatever surrounds them; so a text whose
    // folding is a settled form has that form, and plain ASCII, which is already in
    // Normalization Form C, has no other.
    if (auto key = settledForms_.findAsciiLowercased(name)) return key;
    return keyNamedByIcu(name);
  }

 private:
  static bool isAscii(char character) { return static_cast<unsigned char>(character) < 0x80; }

  // Out of line, so that the look-up above needs none of the registers and stack that ICU's
  // strings take.
  [[gnu::noinline]] std::optional<Key> keyNamedByIcu(std::string_view name) const {
    if (std::ranges::all_of(name, isAscii)) return std::nullopt;
    auto form = matchingForm(name);
    if (!form) return std::nullopt;
    auto found = keysByForm_.find(*form);
    if (found == keysByForm_.end()) return std::nullopt;
    return found->second;
  }

  std::optional<std::string> matchingForm(std::string_view text) const {
    if (nfc_ == nullptr) return std::nullopt;
    icu::UnicodeString lowercased =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), text.size()));
    lowercased.toLower(icu::Locale::getRoot());
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString normalized = nfc_->normalize(lowercased, status);
    if (U_FAILURE(status)) return std::nullopt;
    std::string form;
    normalized.toUTF8String(form);
    return form;
  }

  const icu::Normalizer2* nfc_ = nullptr;
  std::unordered_map<std::string, Key> keysByForm_;
  ShortTextTable settledForms_;
};

}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
  static const NameMatcher matcher;
  return matcher.keyNamed(name);
}

std::optional<Key> keyFromCarbonKeyCode(std::uint32_t code) {
  if (code >= carbonKeyCodeLimit) return std::nullopt;
  return keysByCarbonKeyCode[code];
}

std::uint32_t carbonKeyCode(Key key) {
  return info(key).carbonKeyCode;
}

std::string description(Key key) {
  return std::string(info(key).display);
}

std::span<const std::string_view> acceptedNames(Key key) {
  const auto& names = info(key).names;
  auto used = std::find(names.begin(), names.end(), std::string_view());
  return {names.begin(), used};
}

std::string_view nameOfKey(Key key) {
  const KeyInfo& row = info(key);
  if (keyFromName(row.display) == key) return row.display;
  return row.names.front();
}
