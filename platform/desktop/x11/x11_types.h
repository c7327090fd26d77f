#pragma once

// Xlib's types as this layer's headers name them, so that code using the layer does not take
// in Xlib's macros (None, True, Bool, Status...), which clash with ordinary C++ names.
struct _XDisplay;
union _XEvent;

namespace x11 {

using WindowId = unsigned long;
using AtomId = unsigned long;
using KeySymbol = unsigned long;
using Event = _XEvent;

}  // namespace x11
