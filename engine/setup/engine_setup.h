#pragma once

namespace engine {

// Makes every engine component type known by name (so scene files can name them) and registers
// the asset loaders and animation bindings. Call once at start-up; calling again is harmless.
void registerEngineModules();

}  // namespace engine
