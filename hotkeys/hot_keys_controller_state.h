#pragma once

// The hotkey registry's process-wide state; filled in with the registry.
struct HotKeysControllerState {};
