#pragma once

#include <memory>
#include <string>

#include "platform/error.h"

namespace model {

// The codes of NSCocoaErrorDomain for files that cannot be read or written.
inline constexpr long kFileNoSuchFile = 4;
inline constexpr long kFileNoPermission = 257;
inline constexpr long kFileCorrupt = 259;
inline constexpr long kFileWriteUnknown = 512;

// The error a Mac gives for a file it cannot open: "The file “NAME” couldn’t be opened because
// REASON.", with the file's path.
std::shared_ptr<mac::NSError> fileError(long code, const std::string& path,
                                        const std::string& reason);

}  // namespace model
