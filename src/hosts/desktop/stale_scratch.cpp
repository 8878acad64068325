#include "hosts/desktop/stale_scratch.h"

#include <dirent.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace dribo::desktop {
namespace {

namespace fs = std::filesystem;

constexpr auto kStaleAge = std::chrono::minutes(10);

/// Whether the process that named the folder `name` is gone (a name with no id counts as gone).
bool OwnerGone(std::string_view name) {
  name.remove_prefix(std::string_view(kScratchPrefix).size());
  pid_t pid = 0;
  const auto read = std::from_chars(name.data(), name.data() + name.size(), pid);
  if (read.ec != std::errc() || pid <= 0) return true;
  if (pid == ::getpid()) return false;
  return ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

fs::path ScratchBase() {
  std::error_code error;
  const fs::path base = fs::temp_directory_path(error);
  return error ? fs::path(".") : base;
}

void RemoveStaleScratchFolders(const fs::path& base) {
  // The names are read with readdir and only those with the prefix looked at further: a shared
  // temporary folder can hold tens of thousands of entries, and this runs before every start.
  DIR* folder = ::opendir(base.c_str());
  if (folder == nullptr) return;
  const auto oldest = fs::file_time_type::clock::now() - kStaleAge;
  std::vector<fs::path> stale;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(kScratchPrefix)) continue;
    if (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN) continue;
    const fs::path path = base / name;
    std::error_code ignored;
    if (!fs::is_directory(fs::symlink_status(path, ignored))) continue;
    const auto written = fs::last_write_time(path, ignored);
    if (ignored || written >= oldest || !OwnerGone(name)) continue;
    stale.push_back(path);
  }
  ::closedir(folder);
  for (const fs::path& path : stale) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
}

}  // namespace dribo::desktop
