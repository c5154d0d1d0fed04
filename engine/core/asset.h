#pragma once

#include <string>

#include "engine/core/object.h"

namespace engine {

// Content loaded from a file (a sprite, a sound clip, an animation clip, a texture, a template).
// Assets live in the asset store for the whole run, so references to them stay valid across
// scene loads; scene files name them by path.
class Asset : public Object {
 public:
  const std::string& path() const { return path_; }
  const std::string& name() const { return name_; }
  void setIdentity(std::string path, std::string name) {
    path_ = std::move(path);
    name_ = std::move(name);
  }

 private:
  std::string path_;
  std::string name_;
};

}  // namespace engine
