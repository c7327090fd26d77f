#include "presentation/do_not_disturb.h"

void enableDoNotDisturb() {}
void disableDoNotDisturb() {}
