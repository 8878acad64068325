// The disk medium of the preferences store (POSIX: Linux, Android).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <system_error>
#include <utility>

#include "engine/platform/preferences_file.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporaryInfix = ".tmp-";
constexpr std::string_view kSetAsideInfix = ".bad-";
constexpr auto kStaleTemporaryAge = std::chrono::minutes(10);
constexpr int kSetAsideAttempts = 100;

std::string ErrorText(int error) {
  return std::system_category().message(error);
}

/// Closes a descriptor when it goes.
class UniqueFd {
 public:
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  int Get() const { return fd_; }
  /// Closes the one held, if any, and holds `fd`.
  void Reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  /// Closes now and reports the close's own result (a late write error shows up here).
  bool Close() {
    const int fd = std::exchange(fd_, -1);
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

fs::path FolderOf(const fs::path& path) {
  return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

/// Makes the folder's list of names durable (a rename is only safe after this).
bool FlushFolder(const fs::path& folder, int& error) {
  UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() < 0) {
    error = errno;
    return false;
  }
  // Some file systems cannot flush a folder at all; they have nothing more to make durable.
  if (::fsync(fd.Get()) != 0 && errno != EINVAL) {
    error = errno;
    return false;
  }
  return true;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::string LocalStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return "00000000-000000";
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

class DiskPreferencesFile final : public PreferencesFile {
 public:
  explicit DiskPreferencesFile(fs::path path)
      : path_(std::move(path)),
        folder_(FolderOf(path_)),
        temporaryPattern_(path_.string() + std::string(kTemporaryInfix) + "XXXXXX") {}

  std::string Name() const override { return path_.string(); }

  ReadResult Read(std::size_t maxBytes) override {
    RemoveStaleTemporaries();
    UniqueFd fd(::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0) {
      if (errno == ENOENT || errno == ENOTDIR) return {ReadStatus::kMissing, {}, {}};
      return Failed("cannot be opened: " + ErrorText(errno));
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) return Failed("cannot be examined: " + ErrorText(errno));
    if (S_ISDIR(info.st_mode)) return Failed("is a folder, not a file");
    if (!S_ISREG(info.st_mode)) return Failed("is not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
      return TooLarge(info.st_size, maxBytes);

    ReadResult result{ReadStatus::kFound, {}, {}};
    result.bytes.resize(maxBytes + 1);  // one byte more shows a file that grew meanwhile
    std::size_t total = 0;
    while (total < result.bytes.size()) {
      const ssize_t got =
          ::read(fd.Get(), result.bytes.data() + total, result.bytes.size() - total);
      if (got < 0) {
        if (errno == EINTR) continue;
        return Failed("cannot be read: " + ErrorText(errno));
      }
      if (got == 0) break;
      total += static_cast<std::size_t>(got);
    }
    if (total > maxBytes) return TooLarge(static_cast<off_t>(total), maxBytes);
    result.bytes.resize(total);
    return result;
  }

  Outcome Replace(std::string_view bytes) override {
    // Every name is made once: a save that works allocates nothing.
    temporary_.assign(temporaryPattern_);
    UniqueFd fd(::mkstemp(temporary_.data()));
    if (fd.Get() < 0 && errno == ENOENT) {
      std::error_code ignored;
      fs::create_directories(folder_, ignored);  // a failure shows up as the temporary file's
      temporary_.assign(temporaryPattern_);
      fd.Reset(::mkstemp(temporary_.data()));
    }
    if (fd.Get() < 0) {
      return {false,
              "cannot create a temporary file in " + folder_.string() + ": " + ErrorText(errno)};
    }
    // The same failure reads the same each time (no temporary name in it), so that a save that
    // keeps failing is reported once.
    const auto fail = [&](const char* what) {
      const int error = errno;
      ::unlink(temporary_.c_str());
      return Outcome{false, std::string(what) + ": " + ErrorText(error)};
    };
    if (!WriteAll(fd.Get(), bytes)) return fail("cannot write the temporary file beside it");
    if (::fsync(fd.Get()) != 0) return fail("cannot flush the temporary file beside it");
    if (!fd.Close()) return fail("cannot close the temporary file beside it");
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
      return fail("cannot rename the temporary file over it");
    }
    int error = 0;
    if (!FlushFolder(folder_, error)) {
      return {false, "written, but the folder " + folder_.string() +
                         " cannot be flushed, so a crash may lose it: " + ErrorText(error)};
    }
    return {true, {}};
  }

  Outcome SetAside() override {
    const std::string stamp = LocalStamp();
    for (int attempt = 1; attempt <= kSetAsideAttempts; ++attempt) {
      std::string candidate = path_.string();
      candidate += kSetAsideInfix;
      candidate += stamp;
      if (attempt > 1) candidate += "-" + std::to_string(attempt);
      if (::link(path_.c_str(), candidate.c_str()) == 0) {
        if (::unlink(path_.c_str()) != 0) {
          const int error = errno;
          ::unlink(candidate.c_str());
          return {false, "cannot remove it: " + ErrorText(error)};
        }
        return Done(candidate);
      }
      if (errno == EEXIST) continue;
      // No hard link possible (a folder, or a file system without them): rename it, but only
      // to a free name.
      struct stat info {};
      if (::lstat(candidate.c_str(), &info) == 0) continue;
      if (::rename(path_.c_str(), candidate.c_str()) == 0) return Done(candidate);
      return {false, ErrorText(errno)};
    }
    return {false, "every name tried beside it is taken"};
  }

 private:
  static ReadResult Failed(std::string detail) {
    return {ReadStatus::kFailed, {}, std::move(detail)};
  }
  static ReadResult TooLarge(off_t size, std::size_t maxBytes) {
    return Failed("is too large (" + std::to_string(size) + " bytes; the limit is " +
                  std::to_string(maxBytes) + ")");
  }

  Outcome Done(const std::string& keptAs) {
    int ignored = 0;
    FlushFolder(folder_, ignored);
    return {true, keptAs};
  }

  void RemoveStaleTemporaries() {
    if (tidied_) return;
    tidied_ = true;
    const std::string prefix = path_.filename().string() + std::string(kTemporaryInfix);
    const auto oldest = fs::file_time_type::clock::now() - kStaleTemporaryAge;
    std::error_code error;
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
      if (!it->path().filename().string().starts_with(prefix)) continue;
      std::error_code ignored;
      const auto written = fs::last_write_time(it->path(), ignored);
      if (!ignored && written < oldest) fs::remove(it->path(), ignored);
    }
  }

  fs::path path_;
  fs::path folder_;
  std::string temporaryPattern_;  // mkstemp's pattern beside the file
  std::string temporary_;         // this save's temporary file, made from the pattern
  bool tidied_ = false;
};

}  // namespace

std::unique_ptr<PreferencesFile> MakeDiskPreferencesFile(std::filesystem::path path) {
  return std::make_unique<DiskPreferencesFile>(std::move(path));
}

}  // namespace engine
