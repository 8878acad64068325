// PreferencesFile: the medium under the preferences store, one blob of bytes that is read whole
// and replaced whole. The disk one keeps it in a file and replaces it atomically; tests bring
// their own. Needs the engine's log only to report a damaged file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Log;

class PreferencesFile {
 public:
  enum class ReadStatus {
    kFound,    // `bytes` holds the whole contents
    kMissing,  // nothing stored yet
    kFailed,   // there is something, but it cannot be read (`detail` says why)
  };
  struct ReadResult {
    ReadStatus status = ReadStatus::kMissing;
    std::string bytes;
    std::string detail;
  };
  struct Outcome {
    bool ok = false;
    std::string detail;  // on failure the reason; on success what the call made, if anything
  };

  virtual ~PreferencesFile() = default;

  /// Where the values live, for log lines (a path).
  virtual std::string Name() const = 0;
  /// Reads the whole contents; more than `maxBytes` fails without reading them.
  virtual ReadResult Read(std::size_t maxBytes) = 0;
  /// Replaces the contents with `bytes` so that, whatever happens meanwhile (a crash, a power
  /// cut), a later Read finds the old or the new contents, never a mix.
  virtual Outcome Replace(std::string_view bytes) = 0;
  /// Moves the current contents aside under a new name (never over another file), so that they
  /// stay for inspection; `detail` is the new name on success.
  virtual Outcome SetAside() = 0;
};

/// Moves the damaged contents of `file` aside and says so in one error line, beginning with `what`
/// ("Preferences") and ending with what the caller starts with instead (`fresh`, "no stored
/// values"). When they cannot be moved the line says that nothing will be saved over them, and the
/// result is false: the caller must then never Replace them.
bool SetAsideDamaged(PreferencesFile& file, Log& log, std::string_view what,
                     const std::string& reason, std::string_view fresh);

/// The file at `path`. Replace writes a temporary file beside it, flushes it to the device, renames
/// it over the old one and flushes the folder. Read also removes temporary files that saves left
/// behind when the process died (only those older than ten minutes, so a running save is safe).
std::unique_ptr<PreferencesFile> MakeDiskPreferencesFile(std::filesystem::path path);

}  // namespace engine
