#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/nrbf_graph.h"
#include "engine/serial/nrbf_types.h"

// A reader of MS-NRBF streams that is safe to point at any bytes. The format names classes and
// libraries in the stream, and readers that turn those names into live objects can be made to
// build anything; this one parses every record into inert data and accepts only the classes
// (with exactly the members) its caller lists. Every length and count is checked against the
// bytes that remain before anything is allocated, nesting and totals are bounded, and any fault
// rejects the whole stream with one message naming the byte where it was found.
namespace engine::nrbf {

struct MemberSchema {
  std::string name;
  DeclaredType type;  // a Class type with an empty library accepts the class from any library
};

struct ClassSchema {
  std::string name;            // the full type name, as in the stream
  std::string library;         // simple name the class must come from; empty accepts any library
  bool systemLibrary = false;  // written with the System... class records instead
  std::vector<MemberSchema> members;
};

struct Schema {
  std::vector<ClassSchema> classes;
};

// Policy bounds on what one stream may make the reader hold.
struct Limits {
  int maxDepth = 64;  // top-level objects are at depth 1, each inline class one deeper
  size_t maxRecords = size_t(1) << 22;
  size_t maxObjects = size_t(1) << 20;  // class, string and array objects
  size_t maxItems = size_t(1) << 22;    // member values and array items, nulls included
  size_t maxStringBytes = size_t(64) << 20;
};

// Told about every record as it is read: where it starts and a one-line description.
using RecordListener = std::function<void(size_t offset, const std::string& description)>;

struct ReadResult {
  std::optional<Graph> graph;
  std::string error;         // "byte 17: ..." when there is no graph
  size_t end = 0;            // bytes up to and including the MessageEnd record
  size_t trailingBytes = 0;  // bytes after MessageEnd, never parsed

  explicit operator bool() const { return graph.has_value(); }
};

ReadResult read(std::string_view bytes, const Schema& schema, const Limits& limits = {},
                const RecordListener& listener = {});

}  // namespace engine::nrbf
