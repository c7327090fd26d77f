/*
 * Reads printed text line by line as JSON objects and collects one desktop from each; a single bad
 * line fails the whole text.
 */
#include "platform/desktop/services/plasma_desktops.h"

#include <nlohmann/json.hpp>
#include <sstream>

namespace desktop::services {

Result<std::vector<PlasmaDesktop>> parsePlasmaDesktops(const std::string& printed) {
  std::vector<PlasmaDesktop> desktops;
  std::istringstream lines(printed);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    auto parsed = nlohmann::json::parse(line, nullptr, false);
    // With exceptions off, malformed JSON parses to a discarded value, which is no object. That
    // test comes first because value() throws on anything else.
    if (!parsed.is_object() || !parsed.value("id", nlohmann::json()).is_number_integer()) {
      return Error{ErrorKind::failed, "KDE Plasma's shell gave an answer the app cannot read"};
    }
    PlasmaDesktop desktop;
    desktop.id = parsed["id"].get<long>();
    // An optional field that is missing or of another type keeps its default, so screen stays -1.
    if (parsed.value("screen", nlohmann::json()).is_number_integer())
      desktop.screen = parsed["screen"].get<long>();
    if (parsed.value("plugin", nlohmann::json()).is_string()) desktop.plugin = parsed["plugin"];
    if (parsed.value("image", nlohmann::json()).is_string()) desktop.image = parsed["image"];
    if (parsed.value("fillMode", nlohmann::json()).is_string())
      desktop.fillMode = parsed["fillMode"];
    desktops.push_back(desktop);
  }
  return desktops;
}

}  // namespace desktop::services
