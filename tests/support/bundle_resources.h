#pragma once

#include <string>

// A file of the built bundle's resources.
std::string bundleResource(const std::string& name);
// One of the desktop pictures the bundle ships.
std::string picturePath(const std::string& name);
