#pragma once

// Declaring a component's public fields: one declaration serves the scene loader, the state
// dump and any inspector. Include this where a type's describe() is defined.

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/object.h"
#include "engine/core/type_info.h"
#include "engine/io/json_file.h"
#include "engine/math/color.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace engine {

class GameObject;
class Transform;

// Scene-editor presentation of a field.
struct FieldOptions {
  std::optional<float> min;  // value range, for numbers
  std::optional<float> max;
  bool hidden = false;  // public to code, not shown in the editor
  std::string tooltip;
};

// What a loader offers to field readers: resolving references and reporting problems.
class FieldReadContext {
 public:
  virtual ~FieldReadContext() = default;
  // A reference to an object, transform or component of the scene, or a template. Returns null
  // (after reporting) when it cannot be resolved; JSON null means "none" and is not an error.
  virtual Object* resolveObject(const nlohmann::json& value, const std::type_info& wanted) = 0;
  // An asset by path (sprite, clip, animation clip, texture).
  virtual Object* resolveAsset(const nlohmann::json& value, const std::type_info& wanted) = 0;
  virtual void error(const std::string& message) = 0;
};

// What a writer (the state dump, a scene saver) offers to field writers.
class FieldWriteContext {
 public:
  virtual ~FieldWriteContext() = default;
  virtual nlohmann::json objectRef(const Object* object) = 0;
  virtual nlohmann::json assetRef(const Object* asset) = 0;
};

struct FieldInfo {
  std::string name;
  std::string kind;          // "bool", "int", "float", "string", "vec2", ..., "list<float>"
  std::string heading;       // editor heading(s) shown above this field, one a line, if any
  bool spaceBefore = false;  // editor gap above this field
  FieldOptions options;
  std::function<bool(Component&, const nlohmann::json&, FieldReadContext&)> read;
  std::function<nlohmann::json(const Component&, FieldWriteContext&)> write;
  // Every reference the field holds, for checks that nothing keeps a destroyed object: the
  // visitor gets each reference's life block (null for none) and its place in the list (-1 for
  // a field that is not a list). Empty for fields that hold no references.
  using ReferenceVisitor = std::function<void(const LifeBlock* block, int index)>;
  std::function<void(const Component&, const ReferenceVisitor&)> references;
};

// Which references a field type holds (FieldInfo::references): none, unless specialised.
template <class M>
struct FieldReferences {
  static constexpr bool kHolds = false;
  static void visit(const M&, const FieldInfo::ReferenceVisitor&, int) {}
};
template <class T>
struct FieldReferences<Ref<T>> {
  static constexpr bool kHolds = !std::is_base_of_v<Asset, T>;  // assets outlive scenes
  static void visit(const Ref<T>& r, const FieldInfo::ReferenceVisitor& v, int index) {
    if constexpr (kHolds) v(r.block().get(), index);
  }
};
template <class M>
struct FieldReferences<std::vector<M>> {
  static constexpr bool kHolds = FieldReferences<M>::kHolds;
  static void visit(const std::vector<M>& list, const FieldInfo::ReferenceVisitor& v, int) {
    for (size_t i = 0; i < list.size(); ++i) FieldReferences<M>::visit(list[i], v, int(i));
  }
};

// The error for a number no float can hold.
inline constexpr const char* kNotAFloat = "number too large for a float (at most about 3.4e38)";

// How one C++ field type reads from and writes to a scene file. Specialise for new kinds.
template <class M, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static std::string kind() { return "bool"; }
  static bool read(bool& out, const nlohmann::json& j, FieldReadContext& ctx) {
    if (!j.is_boolean()) return ctx.error("expected true or false"), false;
    out = j.get<bool>();
    return true;
  }
  static nlohmann::json write(const bool& v, FieldWriteContext&) { return v; }
};

template <>
struct FieldCodec<int> {
  static std::string kind() { return "int"; }
  static bool read(int& out, const nlohmann::json& j, FieldReadContext& ctx) {
    if (!j.is_number_integer()) return ctx.error("expected a whole number"), false;
    auto v = j.get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return ctx.error("number out of 32-bit range"), false;
    out = int(v);
    return true;
  }
  static nlohmann::json write(const int& v, FieldWriteContext&) { return v; }
};

template <>
struct FieldCodec<float> {
  static std::string kind() { return "float"; }
  static bool read(float& out, const nlohmann::json& j, FieldReadContext& ctx) {
    if (!j.is_number()) return ctx.error("expected a number"), false;
    if (!readFiniteFloat(j, out)) return ctx.error(kNotAFloat), false;
    return true;
  }
  static nlohmann::json write(const float& v, FieldWriteContext&) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static std::string kind() { return "string"; }
  static bool read(std::string& out, const nlohmann::json& j, FieldReadContext& ctx) {
    if (!j.is_string()) return ctx.error("expected a string"), false;
    out = j.get<std::string>();
    return true;
  }
  static nlohmann::json write(const std::string& v, FieldWriteContext&) { return v; }
};

namespace detail {
template <size_t N>
bool readFloats(float* out, size_t minCount, const nlohmann::json& j, FieldReadContext& ctx) {
  if (!j.is_array() || j.size() < minCount || j.size() > N) {
    ctx.error("expected an array of " + std::to_string(minCount == N ? N : minCount) +
              (minCount == N ? "" : " to " + std::to_string(N)) + " numbers");
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return ctx.error("expected numbers in the array"), false;
    if (!readFiniteFloat(j[i], out[i])) return ctx.error(kNotAFloat), false;
  }
  return true;
}
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
  static std::string kind() { return "vec2"; }
  static bool read(Vec2& out, const nlohmann::json& j, FieldReadContext& ctx) {
    float v[2] = {0, 0};
    if (!detail::readFloats<2>(v, 2, j, ctx)) return false;
    out = {v[0], v[1]};
    return true;
  }
  static nlohmann::json write(const Vec2& v, FieldWriteContext&) { return {v.x, v.y}; }
};

template <>
struct FieldCodec<Vec3> {
  static std::string kind() { return "vec3"; }
  static bool read(Vec3& out, const nlohmann::json& j, FieldReadContext& ctx) {
    float v[3] = {0, 0, 0};
    if (!detail::readFloats<3>(v, 2, j, ctx)) return false;
    out = {v[0], v[1], v[2]};
    return true;
  }
  static nlohmann::json write(const Vec3& v, FieldWriteContext&) { return {v.x, v.y, v.z}; }
};

template <>
struct FieldCodec<Color> {
  static std::string kind() { return "color"; }
  static bool read(Color& out, const nlohmann::json& j, FieldReadContext& ctx) {
    if (j.is_string()) {
      if (Color::parseHex(j.get<std::string>().c_str(), out)) return true;
      return ctx.error("expected a colour like \"#ff8800\" or [r, g, b, a]"), false;
    }
    float v[4] = {1, 1, 1, 1};
    if (!detail::readFloats<4>(v, 3, j, ctx)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
  }
  static nlohmann::json write(const Color& c, FieldWriteContext&) { return {c.r, c.g, c.b, c.a}; }
};

// Rotations as euler degrees [x, y, z], or one number for a z rotation.
template <>
struct FieldCodec<Quat> {
  static std::string kind() { return "rotation"; }
  static bool read(Quat& out, const nlohmann::json& j, FieldReadContext& ctx) {
    if (j.is_number()) {
      float degrees = 0;
      if (!readFiniteFloat(j, degrees)) return ctx.error(kNotAFloat), false;
      out = Quat::rotationZ(degrees);
      return true;
    }
    float v[3] = {0, 0, 0};
    if (!detail::readFloats<3>(v, 3, j, ctx)) return false;
    out = Quat::euler(v[0], v[1], v[2]);
    return true;
  }
  static nlohmann::json write(const Quat& q, FieldWriteContext&) {
    Vec3 e = q.eulerAngles();
    return {e.x, e.y, e.z};
  }
};

// Enumerations are written as their integer value.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string kind() { return "enum"; }
  static bool read(E& out, const nlohmann::json& j, FieldReadContext& ctx) {
    if (!j.is_number_integer())
      return ctx.error("expected an enumeration value (a whole number)"), false;
    out = static_cast<E>(j.get<int>());
    return true;
  }
  static nlohmann::json write(const E& v, FieldWriteContext&) { return int(v); }
};

// References: assets by path, scene objects, transforms and components by id, templates.
template <class T>
struct FieldCodec<Ref<T>> {
  static std::string kind() {
    if constexpr (std::is_base_of_v<Asset, T>)
      return "asset";
    else if constexpr (std::is_same_v<T, GameObject>)
      return "object";
    else if constexpr (std::is_same_v<T, Transform>)
      return "transform";
    else
      return "component";
  }
  static bool read(Ref<T>& out, const nlohmann::json& j, FieldReadContext& ctx) {
    if (j.is_null()) {
      out = nullptr;
      return true;
    }
    Object* o = std::is_base_of_v<Asset, T> ? ctx.resolveAsset(j, typeid(T))
                                            : ctx.resolveObject(j, typeid(T));
    if (!o) return false;
    T* t = dynamic_cast<T*>(o);
    if (!t) return ctx.error("reference is of the wrong kind"), false;
    out = Ref<T>(t);
    return true;
  }
  static nlohmann::json write(const Ref<T>& r, FieldWriteContext& ctx) {
    if (!r) return nullptr;
    if constexpr (std::is_base_of_v<Asset, T>)
      return ctx.assetRef(r.get());
    else
      return ctx.objectRef(r.get());
  }
};

template <class M>
struct FieldCodec<std::vector<M>> {
  static std::string kind() { return "list<" + FieldCodec<M>::kind() + ">"; }
  static bool read(std::vector<M>& out, const nlohmann::json& j, FieldReadContext& ctx) {
    if (!j.is_array()) return ctx.error("expected a list"), false;
    std::vector<M> items(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      if (!FieldCodec<M>::read(items[i], j[i], ctx)) return false;
    }
    out = std::move(items);
    return true;
  }
  static nlohmann::json write(const std::vector<M>& v, FieldWriteContext& ctx) {
    nlohmann::json a = nlohmann::json::array();
    for (const M& m : v) a.push_back(FieldCodec<M>::write(m, ctx));
    return a;
  }
};

// Declares fields on a component type, in declaration order:
//   static void describe(TypeBuilder<Door>& t) {
//     fields(t).heading("Motion").field("speed", &Door::speed, {.min = 0, .max = 10})
//              .space().field("target", &Door::target);
//   }
template <class T>
class FieldDeclarer {
 public:
  explicit FieldDeclarer(TypeBuilder<T>& b) : builder_(b) {}

  // Two headings above one field stack, one line each.
  FieldDeclarer& heading(std::string text) {
    heading_ = heading_.empty() ? std::move(text) : heading_ + "\n" + text;
    return *this;
  }
  FieldDeclarer& space() {
    space_ = true;
    return *this;
  }
  template <class M, class Owner>
  FieldDeclarer& field(const std::string& name, M Owner::*member, FieldOptions options = {}) {
    static_assert(std::is_base_of_v<Owner, T>);
    auto info = std::make_shared<FieldInfo>();
    info->name = name;
    info->kind = FieldCodec<M>::kind();
    info->heading = std::exchange(heading_, {});
    info->spaceBefore = std::exchange(space_, false);
    info->options = std::move(options);
    info->read = [member, opts = info->options](Component& c, const nlohmann::json& j,
                                                FieldReadContext& ctx) {
      M value{};
      if (!FieldCodec<M>::read(value, j, ctx)) return false;
      if constexpr (std::is_arithmetic_v<M> && !std::is_same_v<M, bool>) {
        if ((opts.min && value < *opts.min) || (opts.max && value > *opts.max)) {
          ctx.error("value out of its range");
          return false;
        }
      }
      static_cast<T&>(c).*member = std::move(value);
      return true;
    };
    info->write = [member](const Component& c, FieldWriteContext& ctx) {
      return FieldCodec<M>::write(static_cast<const T&>(c).*member, ctx);
    };
    if constexpr (FieldReferences<M>::kHolds) {
      info->references = [member](const Component& c, const FieldInfo::ReferenceVisitor& v) {
        FieldReferences<M>::visit(static_cast<const T&>(c).*member, v, -1);
      };
    }
    auto& fields = builder_.info().fields;
    std::erase_if(fields,
                  [&](const auto& f) { return f->name == name; });  // redeclared in a subtype
    fields.push_back(std::move(info));
    return *this;
  }

 private:
  TypeBuilder<T>& builder_;
  std::string heading_;
  bool space_ = false;
};

template <class T>
FieldDeclarer<T> fields(TypeBuilder<T>& b) {
  return FieldDeclarer<T>(b);
}

}  // namespace engine
