#pragma once

#include <gio/gio.h>

#include <cstdint>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/desktop/services/bus_service.h"

// What KDE Plasma's shell serves on the session bus, for tests where plasmashell cannot run: its
// notification service's inhibitions (org.freedesktop.Notifications Inhibit, UnInhibit and
// Inhibited), which, like Plasma's, end when the connection that asked leaves the bus; and its
// scripting (org.kde.PlasmaShell.evaluateScript), which keeps every script and answers a
// script that prints with the text it is given.
class FakePlasma {
 public:
  explicit FakePlasma(const std::string& busAddress);
  ~FakePlasma();
  FakePlasma(const FakePlasma&) = delete;
  FakePlasma& operator=(const FakePlasma&) = delete;

  // The connections that hold an inhibition, by cookie.
  std::map<std::uint32_t, std::string> inhibitions() const;
  std::vector<std::string> scripts() const;
  void answerPrintingScriptsWith(const std::string& output);

 private:
  void serve(const std::string& busAddress, std::promise<std::string>& started);

  mutable std::mutex mutex_;
  std::map<std::uint32_t, std::string> inhibitions_;
  std::uint32_t lastCookie_ = 0;
  std::vector<std::string> scripts_;
  std::string printed_;
  desktop::services::LoopThread thread_;  // last: it ends before what it uses
};
