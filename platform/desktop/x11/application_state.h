#pragma once

namespace desktop {

// True once the app has been told to terminate: the loops inside it (modal ones too) end.
bool applicationTerminating();

}  // namespace desktop
