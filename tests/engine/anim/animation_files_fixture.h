#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/anim/animation_assets.h"
#include "engine/core/asset_store.h"
#include "tests/support/scratch_folder.h"

namespace engine {

// A content folder of its own per test, removed afterwards; the store is pointed at it and
// knows the animation loaders.
class AnimationFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AssetStore::instance().setContentRoot(content_.path());
    registerAnimationAssetLoaders();
  }
  void TearDown() override {
    AssetStore::instance().clear();
    AssetStore::instance().setContentRoot(previousRoot_);
  }
  void write(const std::string& relative, const std::string& text) {
    content_.write(relative, text);
  }

 private:
  ScratchFolder content_;
  std::filesystem::path previousRoot_ = AssetStore::instance().contentRoot();
};

}  // namespace engine
