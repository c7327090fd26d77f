/*
 * Holds the installed host contract as an atomic pointer that does not own it. A later install
 * replaces the earlier one, and hostContract aborts while there is none.
 */
#include "platform/model/host_contract.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace model {
namespace {

std::atomic<HostContract*> installed = nullptr;

}  // namespace

void installHostContract(HostContract& contract) {
  installed = &contract;
}

HostContract* installedHostContract() {
  return installed.load();
}

HostContract& hostContract() {
  HostContract* contract = installed.load();
  if (!contract) {
    std::fputs("no host installed: the host installs its contract before the model is used\n",
               stderr);
    std::abort();
  }
  return *contract;
}

}  // namespace model
