/*
 * Hands out a single ModelHost, built on the first call.
 */
#include "platform/sim/model_host.h"

namespace sim {

ModelHost& modelHost() {
  static ModelHost host;
  return host;
}

}  // namespace sim
