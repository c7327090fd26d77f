/*
 * Renders an error as text: domain, code, the localized message in quotes if it is a string, then
 * the userInfo_ entries, so that message appears twice.
 */
#include "platform/error.h"

namespace mac {

std::string NSError::description() const {
  std::string text = "Error Domain=" + domain_ + " Code=" + std::to_string(code_);
  auto message = userInfo_.find("NSLocalizedDescription");
  if (message != userInfo_.end() && message->second.asString()) {
    text += " \"" + *message->second.asString() + "\"";
  }
  if (!userInfo_.empty()) {
    text += " UserInfo={";
    bool first = true;
    for (const auto& [key, value] : userInfo_) {
      if (!first) text += ", ";
      first = false;
      // Strings go in bare; description() would quote one with spaces.
      text += key + "=" + (value.asString() ? *value.asString() : value.description());
    }
    text += "}";
  }
  return text;
}

}  // namespace mac
