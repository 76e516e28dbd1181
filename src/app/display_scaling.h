#pragma once

namespace velunor {

// Chooses how the windows scale on dense screens; runs before the application
// object exists.
void configureDisplayScaling();

}  // namespace velunor
