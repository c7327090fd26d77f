/*
 * Covers the dispatch of Carbon events to a list of handlers and the reading of a hot key's ID
 * from an event. The handlers here share one callback, note, which writes to a log and answers
 * with a chosen status, so a test can compare both who was called and what the dispatch returned.
 * The list is ordered by installation, with the newest handler at the end.
 */
#include "platform/model/carbon_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mac;

namespace {

// Each handler notes its name in the log it is given and answers with its status.
struct Handler {
  // A Handler is passed to the callback as a bare pointer, so it must stay alive and in place for
  // as long as the list may be dispatched to.
  std::string name;
  OSStatus status;
  std::vector<std::string>* log;
  // What the handler installs while it runs, if anything.
  model::EventHandlers* installInto = nullptr;
};

OSStatus note(EventHandlerCallRef, EventRef, void* userData) {
  auto& handler = *static_cast<Handler*>(userData);
  handler.log->push_back(handler.name);
  if (handler.installInto) {
    // This grows the list while dispatchEvent is still working through it, and the new entry
    // points to the same Handler.
    handler.installInto->handlers.push_back(std::make_shared<OpaqueEventHandlerRef>(
        OpaqueEventHandlerRef{note, {{kEventClassKeyboard, kEventHotKeyPressed}}, &handler}));
  }
  return handler.status;
}

void install(model::EventHandlers& handlers, Handler& handler, std::vector<EventTypeSpec> types) {
  // Appending makes this the newest handler, the first to be asked.
  handlers.handlers.push_back(
      std::make_shared<OpaqueEventHandlerRef>(OpaqueEventHandlerRef{note, types, &handler}));
}

const EventTypeSpec kPressed{kEventClassKeyboard, kEventHotKeyPressed};
const EventTypeSpec kReleased{kEventClassKeyboard, kEventHotKeyReleased};

TEST(CarbonEventDispatch, NewestHandlerOfTheEventsKindFirstUntilOneDoesNotPassItOn) {
  struct Case {
    const char* what;
    OpaqueEventRef event;
    OSStatus newerStatus;
    std::vector<std::string> heard;
    OSStatus status;
  };
  // In the second case the newer handler answers eventNotHandledErr, so the older one is called
  // and its paramErr becomes the result. In the third the older one did not ask for releases, so
  // the newer one's eventNotHandledErr is also the final answer.
  const Case cases[] = {
      {"the newer handler takes it",
       {kEventClassKeyboard, kEventHotKeyPressed, {}},
       noErr,
       {"newer"},
       noErr},
      {"passed on to the older one",
       {kEventClassKeyboard, kEventHotKeyPressed, {}},
       eventNotHandledErr,
       {"newer", "older"},
       paramErr},
      {"a kind only the newer one asked for",
       {kEventClassKeyboard, kEventHotKeyReleased, {}},
       eventNotHandledErr,
       {"newer"},
       eventNotHandledErr},
      {"a class no handler asked for",
       {fourCharCode("mous"), kEventHotKeyPressed, {}},
       noErr,
       {},
       eventNotHandledErr},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    std::vector<std::string> heard;
    Handler older{"older", paramErr, &heard};
    Handler newer{"newer", test.newerStatus, &heard};
    model::EventHandlers handlers;
    install(handlers, older, {kPressed});
    install(handlers, newer, {kPressed, kReleased});
    OpaqueEventRef event = test.event;
    EXPECT_EQ(model::dispatchEvent(handlers, event), test.status);
    EXPECT_EQ(heard, test.heard);
  }
}

TEST(CarbonEventDispatch, AHandlerInstalledWhileTheEventIsDispatchedHearsOnlyTheNextOne) {
  std::vector<std::string> heard;
  model::EventHandlers handlers;
  Handler installing{"installing", eventNotHandledErr, &heard, &handlers};
  install(handlers, installing, {kPressed});
  OpaqueEventRef event{kEventClassKeyboard, kEventHotKeyPressed, {}};
  // If the walk reached the entry added on the way, "installing" would be logged twice, and each
  // run would add yet another entry. The size of 2 shows that the installation itself did take
  // place.
  EXPECT_EQ(model::dispatchEvent(handlers, event), eventNotHandledErr);
  EXPECT_EQ(heard, (std::vector<std::string>{"installing"}));
  EXPECT_EQ(handlers.handlers.size(), 2u);
}

TEST(CarbonEventDispatch, AnEventWithoutItsHotKeyIdHasNoDirectObject) {
  EventHotKeyID id{};
  // The empty last field means the event carries no hot key ID, so there is nothing to return as
  // its direct object.
  OpaqueEventRef without{kEventClassKeyboard, kEventHotKeyPressed, {}};
  EXPECT_EQ(GetEventParameter(&without, kEventParamDirectObject, typeEventHotKeyID, nullptr,
                              sizeof id, nullptr, &id),
            eventParameterNotFoundErr);
  OpaqueEventRef with{kEventClassKeyboard, kEventHotKeyReleased, EventHotKeyID{42, 7}};
  EventParamType type = 0;
  ByteCount size = 0;
  // With a buffer one byte too short the call fails but still reports the size needed, so a caller
  // can try again with enough room.
  EXPECT_EQ(GetEventParameter(&with, kEventParamDirectObject, typeEventHotKeyID, &type,
                              sizeof id - 1, &size, &id),
            paramErr);
  EXPECT_EQ(size, sizeof id);
  ASSERT_EQ(GetEventParameter(&with, kEventParamDirectObject, typeEventHotKeyID, &type, sizeof id,
                              &size, &id),
            noErr);
  EXPECT_EQ(type, typeEventHotKeyID);
  EXPECT_EQ(id.signature, 42u);
  EXPECT_EQ(id.id, 7u);
  EXPECT_EQ(GetEventKind(&with), kEventHotKeyReleased);
}

}  // namespace
