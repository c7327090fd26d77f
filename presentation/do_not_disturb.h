#pragma once

// Placeholder: the effect lands with its own change.
void enableDoNotDisturb();
void disableDoNotDisturb();
