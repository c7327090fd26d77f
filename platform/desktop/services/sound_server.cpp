#include "platform/desktop/services/sound_server.h"

#include <pulse/pulseaudio.h>

#include <cmath>
#include <functional>
#include <utility>

namespace desktop::services {

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

// One client connection with the main loop it runs on; used from one thread, the caller's.
struct PulseConnection {
  pa_mainloop* loop = pa_mainloop_new();
  pa_context* context;

  explicit PulseConnection(const std::string& clientName)
      : context(pa_context_new(pa_mainloop_get_api(loop), clientName.c_str())) {}
  PulseConnection(const PulseConnection&) = delete;
  PulseConnection& operator=(const PulseConnection&) = delete;
  ~PulseConnection() {
    pa_context_disconnect(context);
    pa_context_unref(context);
    pa_mainloop_free(loop);
  }

  bool ready() const { return pa_context_get_state(context) == PA_CONTEXT_READY; }

  // Runs the loop until DONE holds, the connection fails or the deadline passes.
  void runUntil(const std::function<bool()>& done, Clock::time_point deadline) {
    // The good states include the handshake as well as ready, so the same loop serves connecting
    // and requests. A condition that already holds returns without touching the loop.
    while (!done() && PA_CONTEXT_IS_GOOD(pa_context_get_state(context))) {
      // Worked out again on every turn, so that a stream of unrelated events cannot stretch the
      // wait. The library takes microseconds in an int: 2 s is 2,000,000, and the limit is about
      // 35 minutes.
      auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
      // A negative timeout would tell the library to wait without limit.
      if (left.count() <= 0) return;
      if (pa_mainloop_prepare(loop, static_cast<int>(left.count())) < 0) return;
      // Prepare, poll and dispatch must follow in this order; the callbacks that set the finished
      // flags run during dispatch.
      if (pa_mainloop_poll(loop) < 0 || pa_mainloop_dispatch(loop) < 0) return;
    }
  }
};

namespace {

// Reads the context's latest error code, so it has to be called before another request on that
// context replaces it.
Error serverError(pa_context* context, const std::string& what) {
  int code = pa_context_errno(context);
  ErrorKind kind = code == PA_ERR_NOENTITY ? ErrorKind::notFound : ErrorKind::failed;
  return {kind, what + ": " + pa_strerror(code)};
}

Error noSink(std::uint32_t index) {
  return {ErrorKind::notFound, "no sink " + std::to_string(index)};
}

// Waits for an operation to finish. A server that goes away or does not answer in time ends
// the connection, so that no late answer reaches a finished request.
Status await(std::unique_ptr<PulseConnection>& connection, pa_operation* operation,
             const bool& finished, Clock::time_point deadline) {
  // No operation means that the request was never sent and no callback will come; waiting would
  // only use up the deadline.
  if (!operation) return serverError(connection->context, "the sound server refused the request");
  connection->runUntil([&] { return finished; }, deadline);
  // Taken before the reset below destroys the context; it tells a lost server from a silent one.
  bool ready = connection->ready();
  // The callback holds a pointer into the requester's stack frame. Cancelling keeps it from being
  // called once that frame is gone.
  if (!finished) pa_operation_cancel(operation);
  pa_operation_unref(operation);
  // An answer that arrived counts even if the connection failed right after it.
  if (finished) return {};
  // Leaves the caller's pointer null, so the connection must not be used after a failed wait;
  // connect() makes a new one.
  connection.reset();
  if (!ready) return Error{ErrorKind::unavailable, "the sound server went away"};
  return Error{ErrorKind::timedOut, "the sound server did not answer in time"};
}

// Shared by the list request and the lookups by index and by name; a lookup that finds nothing
// leaves sinks empty.
struct SinkQuery {
  std::vector<Sink> sinks;
  bool finished = false;
  bool failed = false;
};

// Called once per sink with eol 0, then a last time with a positive eol at the end or a negative
// one on error. Two sinks thus make three calls, and the last must not read info.
void onSinkInfo(pa_context*, const pa_sink_info* info, int eol, void* data) {
  auto* query = static_cast<SinkQuery*>(data);
  if (eol != 0) {
    query->failed = eol < 0;
    query->finished = true;
    return;
  }
  // The strings belong to the library and last only for this call, so they are copied. Null
  // becomes an empty string, as std::string cannot be built from null.
  query->sinks.push_back({info->index, info->name ? info->name : "",
                          info->description ? info->description : "", info->mute != 0});
}

struct ServerQuery {
  std::string defaultSink;
  std::string defaultSource;
  bool finished = false;
};

// Comes once, with no end marker. Without info the names stay empty, which the requesters report
// as notFound.
void onServerInfo(pa_context*, const pa_server_info* info, void* data) {
  auto* query = static_cast<ServerQuery*>(data);
  if (info && info->default_sink_name) query->defaultSink = info->default_sink_name;
  if (info && info->default_source_name) query->defaultSource = info->default_source_name;
  query->finished = true;
}

// Takes a deadline rather than a timeout, so that a caller can share one limit between this and
// the request that follows.
Result<ServerQuery> serverInfo(std::unique_ptr<PulseConnection>& connection,
                               Clock::time_point deadline) {
  ServerQuery query;
  Status status =
      await(connection, pa_context_get_server_info(connection->context, onServerInfo, &query),
            query.finished, deadline);
  if (!status.ok()) return status.error();
  return query;
}

struct SourceQuery {
  std::string name;
  pa_cvolume volume{};
  bool found = false;
  bool finished = false;
};

// The end and an error both just finish the query; found tells whether a source came before.
void onSourceInfo(pa_context*, const pa_source_info* info, int eol, void* data) {
  auto* query = static_cast<SourceQuery*>(data);
  if (eol != 0) {
    query->finished = true;
    return;
  }
  query->volume = info->volume;
  query->found = true;
}

// The default source's name and volume.
Result<SourceQuery> defaultSource(std::unique_ptr<PulseConnection>& connection,
                                  Clock::time_point deadline) {
  // The server is asked for the name first, since the volume can only be looked up for a named
  // source.
  auto server = serverInfo(connection, deadline);
  if (!server.ok()) return server.error();
  SourceQuery query;
  query.name = server.value().defaultSource;
  if (query.name.empty()) return Error{ErrorKind::notFound, "no default source"};
  Status status = await(connection,
                        pa_context_get_source_info_by_name(connection->context, query.name.c_str(),
                                                           onSourceInfo, &query),
                        query.finished, deadline);
  if (!status.ok()) return status.error();
  if (!query.found) return Error{ErrorKind::notFound, "no source " + query.name};
  return query;
}

// A refused request is finished but not succeeded; finished alone says only that the server
// replied.
struct Acknowledgement {
  bool succeeded = false;
  bool finished = false;
};

void onSuccess(pa_context*, int success, void* data) {
  auto* acknowledgement = static_cast<Acknowledgement*>(data);
  acknowledgement->succeeded = success != 0;
  acknowledgement->finished = true;
}

// PA_VOLUME_NORM stands for 100 percent. With its value of 65536, 45875 is 69.9997 percent and
// gives 70; cutting off instead of rounding would give 69.
int percentOf(pa_volume_t volume) {
  return static_cast<int>(std::lround(volume * 100.0 / PA_VOLUME_NORM));
}

// The reverse of percentOf: 70 gives 45875. The product is unsigned, so percent must not be
// negative; setDefaultSourceVolume checks that first.
pa_volume_t volumeOf(int percent) {
  return static_cast<pa_volume_t>(std::lround(percent * PA_VOLUME_NORM / 100.0));
}

}  // namespace

SoundServer::SoundServer(std::string clientName, std::chrono::milliseconds timeout)
    : clientName_(std::move(clientName)), timeout_(timeout) {}

// Defined here because destroying the unique_ptr needs the complete PulseConnection, which the
// header only declares.
SoundServer::~SoundServer() = default;

Status SoundServer::connect() {
  if (connection_ && connection_->ready()) return {};
  connection_ = std::make_unique<PulseConnection>(clientName_);
  // The server that the environment or the client configuration names; never start one.
  if (pa_context_connect(connection_->context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
    connection_->runUntil([this] { return connection_->ready(); }, Clock::now() + timeout_);
  }
  if (connection_->ready()) return {};
  pa_context_state_t state = pa_context_get_state(connection_->context);
  Error error =
      PA_CONTEXT_IS_GOOD(state)
          ? Error{ErrorKind::timedOut, "the sound server did not answer in time"}
          : Error{ErrorKind::unavailable, std::string("no sound server: ") +
                                              pa_strerror(pa_context_errno(connection_->context))};
  connection_.reset();
  return error;
}

Result<std::vector<Sink>> SoundServer::sinks() {
  if (Status connected = connect(); !connected.ok()) return connected.error();
  SinkQuery query;
  Status status =
      await(connection_, pa_context_get_sink_info_list(connection_->context, onSinkInfo, &query),
            query.finished, Clock::now() + timeout_);
  if (!status.ok()) return status.error();
  if (query.failed) return serverError(connection_->context, "cannot list the sinks");
  return query.sinks;
}

Result<Sink> SoundServer::sink(std::uint32_t index) {
  if (Status connected = connect(); !connected.ok()) return connected.error();
  SinkQuery query;
  Status status =
      await(connection_,
            pa_context_get_sink_info_by_index(connection_->context, index, onSinkInfo, &query),
            query.finished, Clock::now() + timeout_);
  if (!status.ok()) return status.error();
  if (query.sinks.empty()) return noSink(index);
  return query.sinks.front();
}

// Asks for the default's name, then for the sink of that name, because the server information
// holds no index. Both requests share one deadline.
Result<std::uint32_t> SoundServer::defaultSink() {
  if (Status connected = connect(); !connected.ok()) return connected.error();
  Clock::time_point deadline = Clock::now() + timeout_;
  auto server = serverInfo(connection_, deadline);
  if (!server.ok()) return server.error();
  const std::string& name = server.value().defaultSink;
  if (name.empty()) return Error{ErrorKind::notFound, "no default sink"};
  SinkQuery query;
  Status status = await(
      connection_,
      pa_context_get_sink_info_by_name(connection_->context, name.c_str(), onSinkInfo, &query),
      query.finished, deadline);
  if (!status.ok()) return status.error();
  if (query.sinks.empty()) return Error{ErrorKind::notFound, "no sink " + name};
  return query.sinks.front().index;
}

Result<bool> SoundServer::isSinkMuted(std::uint32_t index) {
  auto found = sink(index);
  if (!found.ok()) return found.error();
  return found.value().muted;
}

Result<bool> SoundServer::isSinkMuteSettable(std::uint32_t index) {
  auto found = sink(index);
  if (!found.ok()) return found.error();
  return true;
}

Status SoundServer::setSinkMuted(std::uint32_t index, bool muted) {
  if (Status connected = connect(); !connected.ok()) return connected;
  Acknowledgement done;
  Status status =
      await(connection_,
            pa_context_set_sink_mute_by_index(connection_->context, index, muted, onSuccess, &done),
            done.finished, Clock::now() + timeout_);
  if (!status.ok()) return status;
  if (!done.succeeded) {
    // A sink that is gone gives the same error here as in sink(); other refusals keep the server's
    // reason.
    if (pa_context_errno(connection_->context) == PA_ERR_NOENTITY) return noSink(index);
    return serverError(connection_->context,
                       "cannot set the mute of sink " + std::to_string(index));
  }
  return {};
}

Result<int> SoundServer::defaultSourceVolume() {
  if (Status connected = connect(); !connected.ok()) return connected.error();
  auto source = defaultSource(connection_, Clock::now() + timeout_);
  if (!source.ok()) return source.error();
  return percentOf(pa_cvolume_max(&source.value().volume));
}

Status SoundServer::setDefaultSourceVolume(int percent) {
  // Checked before connecting, so a wrong value gives the same error whether or not a server is
  // there.
  if (percent < 0 || percent > 100) {
    return Error{ErrorKind::invalidArgument,
                 "volume " + std::to_string(percent) + " is not between 0 and 100"};
  }
  if (Status connected = connect(); !connected.ok()) return connected;
  Clock::time_point deadline = Clock::now() + timeout_;
  auto source = defaultSource(connection_, deadline);
  if (!source.ok()) return source.error();
  pa_cvolume volume = source.value().volume;
  // Brings the loudest channel to the target and the others along in proportion: channels at 80
  // and 40 percent set to 50 become 50 and 25. When all channels are at zero there is no
  // proportion to keep, and all get the target.
  pa_cvolume_scale(&volume, volumeOf(percent));
  Acknowledgement done;
  // Addresses the source by the name just read, so the scaled volume goes to the source it came
  // from even if the default changes in between.
  Status status =
      await(connection_,
            pa_context_set_source_volume_by_name(connection_->context, source.value().name.c_str(),
                                                 &volume, onSuccess, &done),
            done.finished, deadline);
  if (!status.ok()) return status;
  if (!done.succeeded) {
    return serverError(connection_->context, "cannot set the volume of " + source.value().name);
  }
  return {};
}

}  // namespace desktop::services
