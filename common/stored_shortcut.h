#pragma once

// Loads a stored shortcut into currentRecordingKey and currentRecordingFlags: the key text
// under `keyTextKey` (else "") and the modifier codes under `flagsKey`, exactly as stored,
// whatever keys are held now. True when the shortcut is present (its mask is not zero).
bool loadStoredShortcut(const char* keyTextKey, const char* flagsKey);
