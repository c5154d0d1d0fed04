#pragma once

#include <utility>

#include "engine/tween/tween_driver.h"

namespace engine {

// A driver that interpolates a value from wherever it is at start to a fixed target. `Access`
// says how the value is read and written:
//   using Value = ...;                       // float, Vec3, Color: has +, - and * float
//   Value read() const;
//   void write(const Value&);
//   Value change(const Value& start, const Value& target) const;  // target - start, or a
//                                                                 // shorter way round
//   float size(const Value& change) const;   // for speed-based durations
//   std::string_view kind() const;            // what the tween animates
template <class Access>
class LerpDriver final : public TweenDriver {
 public:
  using Value = typename Access::Value;

  LerpDriver(Access access, const Value& target) : access_(std::move(access)), target_(target) {}

  void begin() override {
    start_ = access_.read();
    change_ = access_.change(start_, target_);
    // Keep the caller's target bit for bit when the change is the plain difference, so a
    // finished move lands exactly where it was sent.
    end_ = change_ == target_ - start_ ? target_ : start_ + change_;
  }
  float changeSize() const override { return access_.size(change_); }
  void apply(float factor) override {
    if (factor == 1.0f)
      access_.write(end_);
    else
      access_.write(start_ + change_ * factor);
  }
  void shift() override {
    start_ = end_;
    end_ = end_ + change_;
  }
  std::string_view kind() const override { return access_.kind(); }

 private:
  Access access_;
  Value target_;
  Value start_{};
  Value change_{};
  Value end_{};
};

}  // namespace engine
