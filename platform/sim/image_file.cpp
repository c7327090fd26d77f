/*
 * Decides whether a file on disk can be shown as a picture by reading at most its first twelve
 * bytes. The checks run from existence through opening to content, and the first that fails picks
 * the error. Nothing is decoded, so a file that merely begins like an image passes.
 */
#include "platform/sim/image_file.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/foundation/file_error.h"

using namespace mac;

namespace sim {
namespace {

// PNG, JPEG, GIF, TIFF, BMP and HEIC files, told by their first bytes.
bool hasImageSignature(std::string_view header) {
  // The two TIFF entries give their length because they contain a zero byte: built from a plain C
  // string, the second would end at "MM" and match far more files.
  const std::string_view signatures[] = {
      "\x89PNG\r\n\x1a\n",
      "\xff\xd8\xff",
      "GIF87a",
      "GIF89a",
      std::string_view("II*\0", 4),
      std::string_view("MM\0*", 4),
      "BM",
  };
  for (std::string_view signature : signatures) {
    if (header.starts_with(signature)) return true;
  }
  // HEIC: an ISO media file whose brand is one of the HEIF image brands.
  if (header.size() < 12 || header.substr(4, 4) != "ftyp") return false;
  const std::string_view brand = header.substr(8, 4);
  return brand == "heic" || brand == "heix" || brand == "hevc" || brand == "mif1";
}

}  // namespace

std::shared_ptr<NSError> imageFileError(const std::string& path) {
  std::error_code failure;
  if (!std::filesystem::exists(path, failure)) {
    return model::fileError(model::kFileNoSuchFile, path, "there is no such file");
  }
  // Opening can succeed for a directory on some systems, hence the separate regular-file test
  // below.
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return model::fileError(model::kFileNoPermission, path,
                            "you don\u2019t have permission to view it");
  }
  // A shorter file leaves zeros at the end of the array, so only the gcount() bytes really read
  // are compared. An empty file gives an empty view and is reported as corrupt.
  std::array<char, 12> header{};
  file.read(header.data(), header.size());
  if (!std::filesystem::is_regular_file(path, failure) ||
      !hasImageSignature(
          std::string_view(header.data(), static_cast<std::size_t>(file.gcount())))) {
    return model::fileError(model::kFileCorrupt, path, "it isn\u2019t in the correct format");
  }
  return nullptr;
}

}  // namespace sim
