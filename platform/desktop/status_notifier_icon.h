#pragma once

#include <cairo.h>

#include <vector>

#include "platform/desktop/services/status_notifier.h"

namespace desktop {

// IMAGE as the pixmaps a StatusNotifierItem gives its panel: drawn into a square of each of
// SIZES (centred, its proportions kept), not premultiplied, A R G B bytes in network order.
std::vector<services::IconPixmap> iconPixmaps(cairo_surface_t* image,
                                              const std::vector<int>& sizes);

}  // namespace desktop
