/*
 * Talks to xfconfd over the session bus to read, list, set and reset properties. The public
 * functions build their arguments and leave the call to callXfconf, which sorts the answer into a
 * reply, "not found" or an error. Each then decides what "not found" means: no value when reading,
 * an empty map when listing, a failure when setting and success when resetting.
 */
#include "platform/desktop/services/xfconf.h"

namespace desktop::services::xfconf {

namespace {

constexpr const char* kService = "org.xfce.Xfconf";
constexpr const char* kPath = "/org/xfce/Xfconf";
constexpr const char* kInterface = "org.xfce.Xfconf";
constexpr const char* kNotFound = "org.xfce.Xfconf.Error.PropertyNotFound";
constexpr const char* kChannelNotFound = "org.xfce.Xfconf.Error.ChannelNotFound";

// A call that may find nothing: the property (or the whole channel) not being there is no error.
struct Outcome {
  std::optional<Variant> reply;
  bool notFound = false;
};

Result<Outcome> callXfconf(const std::string& method, GVariant* arguments, const char* replyType) {
  auto bus = SessionBusConnection::open();
  if (!bus.ok()) {
    // The arguments arrive floating and no call will consume them, so they are sunk and released
    // here; otherwise they would leak.
    g_variant_unref(g_variant_ref_sink(arguments));
    return bus.error();
  }
  auto reply = bus.value().call(kService, kPath, kInterface, method, arguments, replyType);
  if (reply.ok()) return Outcome{reply.value(), false};
  const std::string& message = reply.error().message;
  // The two cases are recognised by the D-Bus error name inside the message text, so this works
  // only while the message carries that name.
  if (message.find(kNotFound) != std::string::npos ||
      message.find(kChannelNotFound) != std::string::npos) {
    return Outcome{std::nullopt, true};
  }
  Error failure = reply.error();
  failure.message = "Xfce's settings (xfconfd): " + failure.message;
  return failure;
}

}  // namespace

Result<std::optional<Variant>> property(const std::string& channel, const std::string& name) {
  auto outcome =
      callXfconf("GetProperty", g_variant_new("(ss)", channel.c_str(), name.c_str()), "(v)");
  if (!outcome.ok()) return outcome.error();
  if (outcome.value().notFound) return std::optional<Variant>();
  GVariant* inner = nullptr;
  // Takes the value out of its tuple and its variant box, so callers can test its real type
  // directly.
  g_variant_get(outcome.value().reply->get(), "(v)", &inner);
  return std::optional<Variant>(variantOf(inner));
}

Status setProperty(const std::string& channel, const std::string& name, GVariant* value) {
  auto outcome = callXfconf("SetProperty",
                            g_variant_new("(ssv)", channel.c_str(), name.c_str(), value), nullptr);
  if (!outcome.ok()) return outcome.error();
  if (outcome.value().notFound) {
    return Error{ErrorKind::failed, "Xfce's settings did not take " + name + " of " + channel};
  }
  return {};
}

Status resetProperty(const std::string& channel, const std::string& name) {
  // FALSE asks for no recursion: properties below this path keep their values.
  auto outcome = callXfconf("ResetProperty",
                            g_variant_new("(ssb)", channel.c_str(), name.c_str(), FALSE), nullptr);
  if (!outcome.ok()) return outcome.error();
  return {};
}

Result<std::map<std::string, Variant>> properties(const std::string& channel,
                                                  const std::string& base) {
  auto outcome = callXfconf("GetAllProperties",
                            g_variant_new("(ss)", channel.c_str(), base.c_str()), "(a{sv})");
  if (!outcome.ok()) return outcome.error();
  std::map<std::string, Variant> found;
  if (outcome.value().notFound) return found;
  GVariantIter* iter = nullptr;
  const char* name = nullptr;
  GVariant* value = nullptr;
  // In the loop "&s" only borrows the name from the reply, so it is not freed and the map makes
  // its own copy; each value comes with a new reference, passed to variantOf.
  g_variant_get(outcome.value().reply->get(), "(a{sv})", &iter);
  while (g_variant_iter_next(iter, "{&sv}", &name, &value)) found.emplace(name, variantOf(value));
  g_variant_iter_free(iter);
  return found;
}

}  // namespace desktop::services::xfconf
