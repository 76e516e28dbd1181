#include "app/display_scaling.h"

namespace velunor {

void configureDisplayScaling() {}

}  // namespace velunor
