/*
 * Resolves object references and turns them into host calls for clicks, checkbox reads and key
 * presses. A click checks the root of the reference, then assistive access, then the process, and
 * only then the remaining steps. Two four-step shapes can be clicked: a named item of a numbered
 * menu bar, and a named checkbox of window 1. Errors carry the application's name but no source
 * range.
 */
#include "platform/scripting/system_events.h"

#include <span>

namespace scripting {

namespace {

// Gives nullptr both for another class and for an element keyed by index. The pointer leads into
// the element, so it is valid only as long as the reference is.
const std::string* nameOf(const ElementSpecifier& element, ElementClass elementClass) {
  return element.elementClass == elementClass ? std::get_if<std::string>(&element.key) : nullptr;
}

const std::int32_t* indexOf(const ElementSpecifier& element, ElementClass elementClass) {
  return element.elementClass == elementClass ? std::get_if<std::int32_t>(&element.key) : nullptr;
}

ScriptError applicationError(int number, std::string briefMessage) {
  return {number, std::move(briefMessage), SystemEvents::kName, std::nullopt};
}

// System Events writes its objects from the process down, without itself.
std::string writtenByApplication(std::span<const ElementSpecifier> path) {
  // A path of one element is kept whole, as dropping the application would leave the message with
  // nothing to name.
  return sourceText(path.size() > 1 ? path.subspan(1) : path);
}

ScriptError cantGet(std::span<const ElementSpecifier> path) {
  return applicationError(error_number::kCantGet, "Can’t get " + writtenByApplication(path) + ".");
}

}  // namespace

bool SystemEvents::owns(const ObjectReference& reference) {
  // The empty check comes first because front() on an empty vector is undefined.
  return !reference.path.empty() &&
         reference.path.front() == ElementSpecifier{ElementClass::Application, std::string(kName)};
}

ObjectReference SystemEvents::click(const ScriptValue& element) {
  const auto* reference = std::get_if<ObjectReference>(&element);
  if (!reference || !owns(*reference)) {
    // The value may not be a reference at all, so it is written in full: clicking the integer 75
    // gives "Can’t get 75."
    throw applicationError(error_number::kCantGet, "Can’t get " + sourceText(element) + ".");
  }
  requireAssistiveAccess();
  const std::string& processName = process(*reference);
  const std::vector<ElementSpecifier>& path = reference->path;
  if (const std::string* checkbox = menuCheckbox(*reference)) {
    // When the host finds no such checkbox, control falls to the final throw, as it does for a
    // path of an unsupported shape.
    if (host_.clickMenuCheckbox(processName, *checkbox)) return *reference;
  } else if (path.size() == 4) {
    const std::int32_t* menuBar = indexOf(path[2], ElementClass::MenuBar);
    const std::string* item = nameOf(path[3], ElementClass::MenuBarItem);
    if (menuBar && item && host_.clickMenuBarItem(processName, *menuBar, *item)) return *reference;
  }
  throw cantGet(path);
}

ScriptValue SystemEvents::property(const ObjectReference& element, PropertyName property) const {
  const std::string* checkbox = menuCheckbox(element);
  // The shape is checked before access, so an unsupported property gives -1728 even where access
  // is refused.
  if (property != PropertyName::Value || !checkbox) {
    std::string what(phrase(property));
    if (element.path.size() > 1) what += " of " + writtenByApplication(element.path);
    throw applicationError(error_number::kCantGet, "Can’t get " + what + ".");
  }
  requireAssistiveAccess();
  if (const auto value = host_.menuCheckboxValue(process(element), *checkbox)) {
    return std::int32_t{*value};
  }
  throw cantGet(element.path);
}

void SystemEvents::keyCode(std::int32_t code) {
  requireAssistiveAccess();
  host_.pressKeyCode(code);
}

void SystemEvents::requireAssistiveAccess() const {
  if (!host_.hasAssistiveAccess()) {
    throw applicationError(error_number::kNotAllowed,
                           clientName_ + " is not allowed assistive access.");
  }
}

const std::string& SystemEvents::process(const ObjectReference& reference) const {
  const std::vector<ElementSpecifier>& path = reference.path;
  const std::string* name =
      path.size() > 1 ? nameOf(path[1], ElementClass::ApplicationProcess) : nullptr;
  if (!name) throw cantGet(path);
  // The message stops at the process, however deep the reference goes, because that is the step
  // that failed.
  if (!host_.hasApplicationProcess(*name)) throw cantGet(std::span(path).first(2));
  return *name;
}

// The open menu of a process is its window 1.
const std::string* SystemEvents::menuCheckbox(const ObjectReference& reference) {
  const std::vector<ElementSpecifier>& path = reference.path;
  if (path.size() != 4) return nullptr;
  const std::int32_t* window = indexOf(path[2], ElementClass::Window);
  // A checkbox given by index also yields nullptr, since the host looks checkboxes up by name.
  return window && *window == 1 ? nameOf(path[3], ElementClass::Checkbox) : nullptr;
}

}  // namespace scripting
