/*
 * Creates a uniquely named folder through mkdtemp, which replaces the six X's in pattern with the
 * final name.
 */
#include "tests/support/temp_folder.h"

#include <stdlib.h>

#include <stdexcept>

std::filesystem::path makeTempFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder in " + pattern);
  return pattern;
}
