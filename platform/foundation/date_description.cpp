/*
 * Formats a time as text in UTC, so the fixed +0000 suffix holds whatever the local time zone.
 */
#include "platform/foundation/date_description.h"

#include <iomanip>
#include <sstream>

namespace model {

std::string dateDescription(std::time_t date) {
  std::tm utc{};
  gmtime_r(&date, &utc);
  std::ostringstream text;
  text << std::put_time(&utc, "%Y-%m-%d %H:%M:%S") << " +0000";
  return text.str();
}

}  // namespace model
