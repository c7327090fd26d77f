/*
 * Walks view trees by recursion: down through subviews to find an identifier, up through
 * superviews to learn whether a view is hidden.
 */
#include "console/view_lookup.h"

using namespace mac;

std::shared_ptr<NSView> viewWithIdentifier(const std::shared_ptr<NSView>& root,
                                           std::string_view identifier) {
  if (!root) return nullptr;
  if (root->identifier() == identifier) return root;
  // Depth first, so of views sharing an identifier the earliest branch wins.
  for (const auto& subview : root->subviews()) {
    if (auto found = viewWithIdentifier(subview, identifier)) return found;
  }
  return nullptr;
}

bool hiddenOnScreen(const NSView& view) {
  if (view.isHidden()) return true;
  auto parent = view.superview();
  return parent && hiddenOnScreen(*parent);
}
