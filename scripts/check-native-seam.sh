#!/usr/bin/env bash
# A native adapter is an Objective-C++ file that imports AppKit and Foundation and then includes
# the seam. This compiles one such file against GNUstep's headers, with every seam header, and
# fails on any clash between the two.
set -euo pipefail
cd "$(dirname "$0")/.."
unit="$(mktemp --suffix=.mm)"
trap 'rm -f "$unit"' EXIT
{
  echo '#import <Foundation/Foundation.h>'
  echo '#import <AppKit/AppKit.h>'
  for header in platform/*.h; do echo "#include \"$header\""; done
} >"$unit"
# shellcheck disable=SC2046 # gnustep-config prints a list of flags
g++ -x objective-c++ -std=gnu++20 -fsyntax-only -Wno-subobject-linkage -Wno-deprecated-declarations \
  $(gnustep-config --objc-flags | sed 's/-MMD//; s/-MP//') -I. "$unit"
echo "check-native-seam: every seam header compiles after AppKit and Foundation"
