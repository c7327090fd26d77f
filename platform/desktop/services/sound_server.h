#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/services/result.h"

// The desktop's sound server, through PulseAudio's client library (PipeWire's pulse server
// speaks the same protocol). Every call waits at most the timeout for the server; a server that
// is not there, goes away or stops answering gives an error, and the next call connects anew.

namespace desktop::services {

struct PulseConnection;

// An output device of the sound server.
struct Sink {
  std::uint32_t index;      // the server's id for it, stable while the sink exists
  std::string name;         // the server's name for it, e.g. "alsa_output.pci-0000_00_1f.3"
  std::string description;  // what a person sees, e.g. "Built-in Audio"
  bool muted;
};

class SoundServer {
 public:
  // CLIENT_NAME is how the server lists this client.
  explicit SoundServer(std::string clientName,
                       std::chrono::milliseconds timeout = std::chrono::seconds(2));
  ~SoundServer();
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;

  // Every sink, in the server's order.
  Result<std::vector<Sink>> sinks();
  Result<Sink> sink(std::uint32_t index);
  // The index of the sink that plays what has no sink of its own.
  Result<std::uint32_t> defaultSink();

  Result<bool> isSinkMuted(std::uint32_t index);
  // PulseAudio mutes every sink in software when it has no mute of its own, so a sink that is
  // there can always be muted.
  Result<bool> isSinkMuteSettable(std::uint32_t index);
  Status setSinkMuted(std::uint32_t index, bool muted);

  // The default source's volume in percent of its normal level (its loudest channel), 0 to 100.
  Result<int> defaultSourceVolume();
  // Sets the default source's volume, keeping the balance between its channels.
  Status setDefaultSourceVolume(int percent);

 private:
  Status connect();

  std::string clientName_;
  std::chrono::milliseconds timeout_;
  std::unique_ptr<PulseConnection> connection_;
};

}  // namespace desktop::services
