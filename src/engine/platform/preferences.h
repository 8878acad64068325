// Preferences: the persistent store of integers and floats by key that survives restarts. The
// values live in memory and in one JSON file, "prefs.json" in the user's data folder for this app
// (SDL_GetPrefPath with the organisation and app names of app_info.h), read on first use.
// Save replaces the file atomically: a crash at any moment leaves the old or the new values.
// A file that cannot be read or is damaged (not JSON, not an object, values nested more than 64
// levels deep, larger than kMaxFileBytes) gives an empty store and one error line; it is kept
// beside the new one for inspection, never overwritten. Values of a type the store does not hold
// (texts, lists, numbers out of range...) are skipped with a warning and written back as they
// were. Saves write compact JSON and never more than kMaxFileBytes: values of other types are
// left out first (largest first, with a warning), and a save of too many of the store's own
// values fails rather than write a file the next start would refuse. A save that keeps failing
// logs its error once, again when the reason changes, and one line when it works again.
// Needs the engine's log.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "engine/core/extension.h"
#include "engine/platform/preferences_file.h"

namespace engine {

class Engine;
class Log;

class Preferences final : public EngineExtension {
 public:
  static constexpr std::string_view kFileName = "prefs.json";
  /// Larger files are refused before they are read.
  static constexpr std::size_t kMaxFileBytes = std::size_t{1024} * 1024;

  /// Uses DefaultPath(); nothing is read until the first call.
  explicit Preferences(Engine& engine);
  ~Preferences() override;

  /// "prefs.json" in the user's data folder for this app (created if missing); empty when the
  /// system has no such folder.
  static std::filesystem::path DefaultPath();

  /// Keeps the values in the file at `path` from now on; they are read from it on next use.
  void SetPath(const std::filesystem::path& path);
  /// The same with any medium (tests, hosts with their own storage); nullptr is refused.
  void SetFile(std::unique_ptr<PreferencesFile> file);
  /// Where the values are kept, for messages ("" before the default file is looked up, or when
  /// the system has no data folder).
  std::string FileName() const;
  /// The folder of the file the values are kept in, for files that belong beside it (the default
  /// folder when no file was chosen yet); empty when they are kept on another medium or the
  /// system has no data folder.
  std::filesystem::path Folder() const;

  /// Whether `key` holds a value of either type.
  bool HasKey(std::string_view key);
  /// The integer under `key`, or the float under it when that is a whole number in range;
  /// `defaultValue` when it is absent or does not fit (with one warning per key and load).
  int GetInt(std::string_view key, int defaultValue = 0);
  /// The float under `key`, or the integer under it as the nearest float; `defaultValue` when
  /// it is absent.
  float GetFloat(std::string_view key, float defaultValue = 0.0f);
  /// Stores `value` under `key` in memory (replacing a value of either type); Save keeps it.
  void SetInt(std::string_view key, int value);
  /// As SetInt; a NaN or infinite value cannot go into the file and lasts for this run only.
  void SetFloat(std::string_view key, float value);
  /// Writes every value to the file. On failure keeps the values in memory and returns false,
  /// with one error line unless the last save failed for the same reason.
  bool Save();
  /// Called after every save that reached the file: for a host that keeps the file's folder
  /// elsewhere too (a page writes it back to the browser's storage).
  void SetOnSaved(std::function<void()> onSaved) { onSaved_ = std::move(onSaved); }

 private:
  using Value = std::variant<int, float>;
  struct Foreign;  // values of other JSON types, kept as they were

  void EnsureLoaded();
  void Load();
  void Parse(const std::string& bytes);
  void Reject(const std::string& reason);
  Value* Find(std::string_view key);
  /// Logs `line` as an error unless the last failed save logged it already; returns false.
  bool SaveFailed(std::string line);
  void Store(std::string_view key, Value value);
  /// Writes the values to the file; false with the reason in saveFailure_.
  bool WriteFile();
  /// The same when they do not all fit: values of other types are left out to stay within.
  bool WriteFileWithin();
  bool Replace(std::string_view bytes);

  Log& log_;
  std::unique_ptr<PreferencesFile> file_;
  std::function<void()> onSaved_;
  std::filesystem::path diskPath_;  // the file's path when it is one on disk, else empty
  std::map<std::string, Value, std::less<>> values_;
  std::unique_ptr<Foreign> foreign_;
  std::set<std::string, std::less<>> misfits_;  // keys whose value did not fit a read, reported
  std::string lastSaveFailure_;                 // the error line of the last save, if it failed
  std::string saveFailure_;                     // the error line of this save, if it failed
  std::string bytes_;                           // the file's text, kept for the next save
  bool defaultFile_ = true;  // no file chosen yet: look up DefaultPath() on first use
  bool loaded_ = false;
  bool keepDamagedFile_ = false;  // a damaged file could not be moved aside: never write over it
};

}  // namespace engine
