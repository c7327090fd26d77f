#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/mac_types.h"

namespace mac {

// The Carbon event manager, as far as system-wide hotkeys need it: registering a key
// combination with the system, and the event handler that receives its presses and releases.

using ByteCount = std::size_t;
using ItemCount = std::size_t;
using OptionBits = std::uint32_t;
using EventParamName = OSType;
using EventParamType = OSType;

inline constexpr OSStatus paramErr = -50;
inline constexpr OSStatus eventParameterNotFoundErr = -9870;
// Lets the event go on to the next handler.
inline constexpr OSStatus eventNotHandledErr = -9874;
inline constexpr OSStatus eventHotKeyExistsErr = -9878;
inline constexpr OSStatus eventHotKeyInvalidErr = -9879;

inline constexpr OSType kEventClassKeyboard = fourCharCode("keyb");
inline constexpr UInt32 kEventHotKeyPressed = 5;
inline constexpr UInt32 kEventHotKeyReleased = 6;
inline constexpr EventParamName kEventParamDirectObject = fourCharCode("----");
inline constexpr EventParamType typeEventHotKeyID = fourCharCode("hkid");

// Names a registration: the registering application's signature and its own number.
struct EventHotKeyID {
  OSType signature;
  UInt32 id;
};

struct EventTypeSpec {
  OSType eventClass;
  UInt32 eventKind;
};

// The system's opaque objects. A hotkey registration and an installed handler are held by the
// app for as long as it wants them; a target, an event and a call reference only live during a
// call.
struct OpaqueEventHotKeyRef;
struct OpaqueEventHandlerRef;
struct OpaqueEventTargetRef;
struct OpaqueEventRef;
struct OpaqueEventHandlerCallRef;
using EventHotKeyRef = std::shared_ptr<OpaqueEventHotKeyRef>;
using EventHandlerRef = std::shared_ptr<OpaqueEventHandlerRef>;
using EventTargetRef = OpaqueEventTargetRef*;
using EventRef = OpaqueEventRef*;
using EventHandlerCallRef = OpaqueEventHandlerCallRef*;

using EventHandlerProcPtr = OSStatus (*)(EventHandlerCallRef inHandlerCallRef, EventRef inEvent,
                                         void* inUserData);
using EventHandlerUPP = EventHandlerProcPtr;

// From now on every press and release of the combination arrives at `inTarget` as a hotkey event
// carrying `inHotKeyID`. Any status but noErr leaves `outRef` empty.
OSStatus RegisterEventHotKey(UInt32 inHotKeyCode, UInt32 inHotKeyModifiers,
                             EventHotKeyID inHotKeyID, EventTargetRef inTarget,
                             OptionBits inOptions, EventHotKeyRef* outRef);
OSStatus UnregisterEventHotKey(const EventHotKeyRef& inHotKey);

// The application's event dispatcher target, where hotkey events arrive.
EventTargetRef GetEventDispatcherTarget();

OSStatus InstallEventHandler(EventTargetRef inTarget, EventHandlerUPP inHandler,
                             ItemCount inNumTypes, const EventTypeSpec* inList, void* inUserData,
                             EventHandlerRef* outRef);

OSStatus GetEventParameter(EventRef inEvent, EventParamName inName, EventParamType inDesiredType,
                           EventParamType* outActualType, ByteCount inBufferSize,
                           ByteCount* outActualSize, void* outData);
UInt32 GetEventKind(EventRef inEvent);

}  // namespace mac
