/*
 * Passes main-thread checks to the installed host contract, and does nothing while none is
 * installed.
 */
#include "platform/model/main_thread_check.h"

#include "platform/model/host_contract.h"

namespace mac::model {

void checkMainThread(const char* call) {
  if (::model::HostContract* contract = ::model::installedHostContract()) {
    contract->checkMainThread(call);
  }
}

}  // namespace mac::model
