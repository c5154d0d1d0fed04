#include "engine/render/picture_header.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/text/float_chars.h"

namespace engine {
namespace {

// The root <svg> element sits near the top, after at most an XML declaration, a doctype and
// a comment or two; editors' metadata comes after it.
constexpr size_t kHeadBytes = 64 * 1024;

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

// Far past any texture a device can hold: a longer side is a broken header. It also keeps
// sizes finite and inside the int range the renderer turns them into.
constexpr float kLongestSide = 1 << 20;  // pixels

bool usableSide(float side) {
  return side > 0 && side <= kLongestSide;
}

uint32_t bigEndian32(std::string_view bytes, size_t at) {
  auto b = [&](size_t i) { return uint32_t(uint8_t(bytes[at + i])); };
  return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

std::optional<PictureSize> pngSize(std::string_view head) {
  // Signature, then the IHDR chunk: length (4), type (4), width (4), height (4).
  constexpr size_t kIhdrEnd = 8 + 4 + 4 + 8;
  if (head.size() < kIhdrEnd || head.substr(4 + 8, 4) != "IHDR") return std::nullopt;
  uint32_t w = bigEndian32(head, 16), h = bigEndian32(head, 20);
  if (!usableSide(float(w)) || !usableSide(float(h))) return std::nullopt;
  return PictureSize{float(w), float(h)};
}

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Value of attribute `name` inside one tag's text; none when absent.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
  size_t i = 0;
  while (i < tag.size()) {
    while (i < tag.size() && isSpace(tag[i])) ++i;
    size_t nameStart = i;
    while (i < tag.size() && tag[i] != '=' && !isSpace(tag[i])) ++i;
    std::string_view attrName = tag.substr(nameStart, i - nameStart);
    while (i < tag.size() && isSpace(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != '=') {
      if (i == nameStart) ++i;  // stray character; step over it
      continue;
    }
    ++i;
    while (i < tag.size() && isSpace(tag[i])) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
    char quote = tag[i++];
    size_t valueEnd = tag.find(quote, i);
    if (valueEnd == std::string_view::npos) return std::nullopt;
    std::string_view value = tag.substr(i, valueEnd - i);
    i = valueEnd + 1;
    if (attrName == name) return value;
  }
  return std::nullopt;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// A usable length in pixels ("36", "36.5", "36px"); none for other units or percentages.
std::optional<float> pixelLength(std::string_view text) {
  text = trimmed(text);
  float v = 0;
  auto [end, ec] = floatFromChars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || !usableSide(v)) return std::nullopt;
  std::string_view unit = trimmed(std::string_view(end, size_t(text.data() + text.size() - end)));
  if (!unit.empty() && unit != "px") return std::nullopt;
  return v;
}

std::optional<PictureSize> viewBoxSize(std::string_view text) {
  float v[4];
  const char* p = text.data();
  const char* end = text.data() + text.size();
  for (float& f : v) {
    while (p < end && (isSpace(*p) || *p == ',')) ++p;
    auto [next, ec] = floatFromChars(p, end, f);
    if (ec != std::errc()) return std::nullopt;
    p = next;
  }
  if (!usableSide(v[2]) || !usableSide(v[3])) return std::nullopt;
  return PictureSize{v[2], v[3]};
}

std::optional<PictureSize> svgSize(std::string_view head) {
  size_t at = 0;
  for (;;) {
    at = head.find("<svg", at);
    if (at == std::string_view::npos || at + 4 >= head.size()) return std::nullopt;
    char after = head[at + 4];
    if (isSpace(after) || after == '>' || after == '/') break;
    at += 4;  // e.g. "<svgfoo"
  }
  size_t tagEnd = head.find('>', at);
  if (tagEnd == std::string_view::npos) return std::nullopt;
  std::string_view tag = head.substr(at + 4, tagEnd - at - 4);
  auto w = attribute(tag, "width"), h = attribute(tag, "height");
  if (w && h) {
    auto pw = pixelLength(*w), ph = pixelLength(*h);
    if (pw && ph) return PictureSize{*pw, *ph};
  }
  if (auto box = attribute(tag, "viewBox")) return viewBoxSize(*box);
  return std::nullopt;
}

}  // namespace

std::optional<PictureSize> pictureSizeFromBytes(std::string_view head) {
  if (head.substr(0, kPngSignature.size()) == kPngSignature) return pngSize(head);
  return svgSize(head);
}

std::optional<PictureSize> readPictureSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string head(kHeadBytes, '\0');
  in.read(head.data(), std::streamsize(head.size()));
  head.resize(size_t(in.gcount()));
  return pictureSizeFromBytes(head);
}

}  // namespace engine
