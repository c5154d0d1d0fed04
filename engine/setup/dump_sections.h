#pragma once

namespace engine {

// What a run's state dump shows beyond objects and their fields: each collider's world bounds
// ("colliderBounds"), each animator's state and time ("animator"), the tweens running on each
// object ("tweens": kind and time left) and the events raised during the run ("events").
// Registered once for the whole program; calling again is harmless.
void registerEngineDumpSections();

}  // namespace engine
