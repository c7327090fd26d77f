#include "presentation/speaker_mute.h"

void turnOffSpeaker() {}
void restoreSpeaker() {}
