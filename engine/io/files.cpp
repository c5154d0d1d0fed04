/*
 * Reads files whole or up to a limit, and replaces them atomically. writeWholeFile() fills a
 * temporary file in the target's folder, syncs it and renames it over the target, then adds the
 * path to a mutex-guarded list that writtenFiles() copies out. A writer killed midway leaves its
 * temporary file behind, and removeStaleTemporaryFiles() recognises such files by name and age.
 * moveAside() and childPath() deal with names: one keeps an existing file under a new name, the
 * other accepts only a plain name inside a folder.
 */
#include "engine/io/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>

#include "engine/io/storage_sync.h"

namespace engine {
namespace {

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // write() may take only part of the data: if it takes 4 of 10 bytes, the view shrinks to the
    // other 6 and the loop goes on. A signal arriving first is no failure, so EINTR retries.
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(size_t(n));
  }
  return true;
}

bool fsyncRetrying(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Makes the rename itself durable; without it a power cut can bring back the old directory entry.
bool syncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = fsyncRetrying(fd);
  ::close(fd);
  return ok;
}

}  // namespace

bool fileExists(const std::filesystem::path& path) {
  std::error_code error;
  // The error_code overload turns a missing or unreachable path into false instead of an
  // exception.
  return std::filesystem::is_regular_file(path, error);
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
  if (!fileExists(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

LimitedRead readFileAtMost(const std::filesystem::path& path, size_t maxBytes) {
  LimitedRead result;
  if (!fileExists(path)) return result;
  std::ifstream in(path, std::ios::binary);
  if (!in) return result;
  std::string bytes;
  constexpr size_t kChunk = 64 * 1024;
  std::string chunk(kChunk, '\0');
  while (in) {
    in.read(chunk.data(), std::streamsize(kChunk));
    bytes.append(chunk.data(), size_t(in.gcount()));
    // Checked after each chunk, so a huge file costs at most one chunk beyond the limit. With a
    // limit of 100 KiB, reading stops at 128 KiB. A file of exactly maxBytes is accepted.
    if (bytes.size() > maxBytes) {
      result.tooLarge = true;
      return result;
    }
  }
  // The last short read sets the eof and fail bits, which is the normal end; only the bad bit
  // means a read error.
  if (in.bad()) return result;
  result.bytes = std::move(bytes);
  return result;
}

// Units are used for exact multiples only, so nothing is rounded: 2048 gives "2 KiB", 1536 gives
// "1536 bytes".
std::string byteSizeText(size_t bytes) {
  constexpr size_t kKiB = 1024, kMiB = 1024 * 1024;
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

namespace {

// A function-local static is built on first use, so the order in which other globals are
// initialised does not matter.
std::mutex& writtenMutex() {
  static std::mutex m;
  return m;
}

std::vector<std::filesystem::path>& writtenList() {
  static std::vector<std::filesystem::path> list;
  return list;
}

void recordWritten(const std::filesystem::path& path) {
  std::lock_guard lock(writtenMutex());
  // Repeated writes of one path are listed repeatedly.
  writtenList().push_back(path);
}

}  // namespace

bool writeWholeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path folder = path.parent_path();
  // A bare file name has no parent. The temporary file must sit in the target's own folder because
  // rename cannot cross file systems.
  if (folder.empty()) folder = ".";
  // A hidden name that differs from every target, unique per writer (mkstemp uses O_EXCL), so
  // two writers never share a temporary file and a leftover one is never read as the target.
  std::string pattern = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) return false;
  // The contents must reach the disk before the rename, or a power cut could leave the target's
  // name on an incomplete file.
  bool ok = writeAll(fd, bytes) && fsyncRetrying(fd);
  // close() stands on the left so that it runs even after a failed write; its own error counts
  // too.
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(pattern.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(pattern.c_str());
    return false;
  }
  // The new file is in place; a failed folder sync only weakens durability, not atomicity.
  syncFolder(folder);
  recordWritten(path);
  persistWrittenFiles();
  return true;
}

namespace {

// ".NAME.tmp-XXXXXX" as writeWholeFile makes it: mkstemp fills the six places with letters and
// digits.
bool isOurTemporaryName(const std::string& name) {
  constexpr std::string_view kMark = ".tmp-";
  constexpr size_t kRandom = 6;
  // The shortest match has 13 characters, such as ".a.tmp-Ab12Cd", where the mark starts at index
  // 2. The check also keeps the unsigned subtraction below from wrapping.
  if (name.size() < 1 + 1 + kMark.size() + kRandom || name[0] != '.') return false;
  const size_t mark = name.size() - kRandom - kMark.size();
  if (name.compare(mark, kMark.size(), kMark) != 0) return false;
  return std::all_of(name.end() - kRandom, name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

}  // namespace

size_t removeStaleTemporaryFiles(const std::filesystem::path& folder, std::chrono::seconds minAge) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) return 0;
  const auto now = fs::file_time_type::clock::now();
  size_t removed = 0;
  for (; it != fs::directory_iterator(); it.increment(error)) {
    if (error) break;
    const fs::path& path = it->path();
    if (!isOurTemporaryName(path.filename().string())) continue;
    std::error_code statError;
    // The status is that of the entry itself, so a symbolic link with a matching name is left
    // alone.
    if (!fs::is_regular_file(fs::symlink_status(path, statError))) continue;
    const auto changed = fs::last_write_time(path, statError);
    if (statError) continue;
    // Either way round: a clock set back must not make a dead writer's file look fresh for ever.
    const auto age = now > changed ? now - changed : changed - now;
    // A young file may belong to a writer still at work. One exactly minAge old is kept.
    if (age <= minAge) continue;
    if (fs::remove(path, statError)) ++removed;
  }
  return removed;
}

std::vector<std::filesystem::path> writtenFiles() {
  std::lock_guard lock(writtenMutex());
  return writtenList();
}

void clearWrittenFiles() {
  std::lock_guard lock(writtenMutex());
  writtenList().clear();
}

MovedAside moveAside(const std::filesystem::path& path, std::string_view suffix, int places) {
  std::error_code error;
  // With suffix ".bad" and three places, save.json tries save.json.bad, save.json.bad.2 and
  // save.json.bad.3. A failed rename ends the search at once; only a taken name moves on to the
  // next.
  for (int place = 1; place <= places; ++place) {
    std::filesystem::path aside = path;
    aside += std::string(suffix);
    if (place > 1) aside += "." + std::to_string(place);
    // A rename replaces what is there: a copy kept earlier is passed over.
    if (std::filesystem::exists(std::filesystem::symlink_status(aside, error))) continue;
    std::filesystem::rename(path, aside, error);
    if (error) return {std::nullopt, error.message()};
    return {aside, {}};
  }
  return {std::nullopt, "every place beside it is taken"};
}

std::optional<std::filesystem::path> childPath(const std::filesystem::path& base,
                                               std::string_view fileName) {
  if (fileName.empty() || fileName == ".") return std::nullopt;
  // Refuses two dots anywhere, so a name like "a..b" is turned down as well.
  if (fileName.find("..") != std::string_view::npos) return std::nullopt;
  // The explicit length 3 keeps the null character in the set. A slash would allow subfolders, and
  // a leading one would make the join below discard base.
  if (fileName.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
    return std::nullopt;
  }
  return base / std::filesystem::path(std::string(fileName));
}

}  // namespace engine
