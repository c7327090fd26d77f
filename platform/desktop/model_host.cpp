/*
 * Builds the ModelHost on first use; later calls share it.
 */
#include "platform/desktop/model_host.h"

namespace desktop {

ModelHost& modelHost() {
  static ModelHost host;
  return host;
}

}  // namespace desktop
