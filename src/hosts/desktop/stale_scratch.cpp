#include "hosts/desktop/stale_scratch.h"

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <string>
#include <string_view>
#include <system_error>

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
  const auto oldest = fs::file_time_type::clock::now() - kStaleAge;
  std::error_code error;
  for (fs::directory_iterator it(base, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(kScratchPrefix)) continue;
    std::error_code ignored;
    if (!it->is_directory(ignored) || it->is_symlink(ignored)) continue;
    const auto written = fs::last_write_time(it->path(), ignored);
    if (ignored || written >= oldest || !OwnerGone(name)) continue;
    fs::remove_all(it->path(), ignored);
  }
}

}  // namespace dribo::desktop
