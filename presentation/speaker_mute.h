#pragma once

// Placeholder: the effect lands with its own change.
void turnOffSpeaker();
void restoreSpeaker();
