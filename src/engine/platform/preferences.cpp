/*
 * Keeps ints and floats in values_ and every other JSON value in foreign_, so that a save can
 * merge both back into one object. Reads, writes and Save all pass through EnsureLoaded, which
 * fills the two maps from the file once; SetFile and SetPath only arm another load, and that load
 * discards whatever was in memory. A file that fails to load goes through Reject, whose result
 * decides whether Save may write at all. Save picks the fast text merge of WriteFile and falls
 * back to WriteFileWithin when the text is too big.
 */
#include "engine/platform/preferences.h"

#include <SDL_error.h>
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/app_info.h"
#include "engine/platform/detail/prefs_json.h"

namespace engine {
namespace {

using Json = prefs_json::Json;

constexpr std::size_t kSkippedNamesShown = 5;

/// The first few of `names`, and how many more there are.
std::string ShortList(const std::vector<std::string>& names) {
  std::string list;
  for (std::size_t i = 0; i < names.size() && i < kSkippedNamesShown; ++i) {
    list += (i == 0 ? "" : ", ") + names[i];
  }
  // Seven names give the first five, then " and 2 more".
  if (names.size() > kSkippedNamesShown) {
    list += " and " + std::to_string(names.size() - kSkippedNamesShown) + " more";
  }
  return list;
}

/// Why a JSON value is not one the store holds, or empty when it is.
std::string ForeignReason(const Json& value) {
  if (value.is_number_integer()) {
    // Unsigned values are compared as unsigned: 18446744073709551615 read as int64 would turn into
    // -1 and pass for a valid int.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <=
                                static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                value.get<std::int64_t>() <= std::numeric_limits<int>::max();
    return fits ? std::string() : "integer out of range";
  }
  if (value.is_number_float()) {
    // The check runs after narrowing, since 1e39 is finite as a double but infinite as a float;
    // such a number stays foreign and keeps its value in the file.
    return std::isfinite(static_cast<float>(value.get<double>())) ? std::string()
                                                                  : "number out of range";
  }
  return value.type_name();
}

}  // namespace

// Holds the foreign values and a cache of their serialized text, so repeated saves need not
// serialize them again. Changes must go through Clear, Put or Erase, which mark the cache stale.
struct Preferences::Foreign {
  Json values = Json::object();
  /// Each value as its file member, in key order; made again after `values` changed.
  std::vector<std::pair<std::string, std::string>> members;
  bool membersStale = true;

  void Clear() {
    values = Json::object();
    membersStale = true;
  }
  void Put(const std::string& key, Json value) {
    values[key] = std::move(value);
    membersStale = true;
  }
  void Erase(std::string_view key) {
    if (values.empty()) return;
    // Erasing an absent key leaves a valid cache valid, and a cache that was already stale stays
    // stale.
    membersStale = values.erase(std::string(key)) > 0 || membersStale;
  }
  const std::vector<std::pair<std::string, std::string>>& Members() {
    if (membersStale) {
      members.clear();
      for (const auto& [key, value] : values.items()) {
        members.emplace_back(key, prefs_json::Member(key, value));
      }
      membersStale = false;
    }
    return members;
  }
};

Preferences::Preferences(Engine& engine)
    : log_(engine.GetLog()), foreign_(std::make_unique<Foreign>()) {}

Preferences::~Preferences() = default;

std::filesystem::path Preferences::DefaultPath() {
  const std::string organization(app_info::kDataOrganization);
  const std::string application(app_info::kDataApplication);
#ifdef __EMSCRIPTEN__
  // SDL's data folder in the browser build is /libsdl whatever the environment says; a set
  // XDG_DATA_HOME (tests under node) is followed as SDL follows it on a desktop.
  if (const char* home = std::getenv("XDG_DATA_HOME"); home != nullptr && *home != '\0') {
    const std::filesystem::path folder = std::filesystem::path(home) / organization / application;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder / kFileName;
  }
#endif
  // SDL hands over ownership of this string, so it is copied into a path before SDL_free.
  char* folder = SDL_GetPrefPath(organization.c_str(), application.c_str());
  if (folder == nullptr) return {};
  std::filesystem::path path(folder);
  SDL_free(folder);
  return path / kFileName;
}

void Preferences::SetPath(const std::filesystem::path& path) {
  // SetFile clears diskPath_, so the path has to be assigned after it.
  SetFile(MakeDiskPreferencesFile(path));
  diskPath_ = path;
}

void Preferences::SetFile(std::unique_ptr<PreferencesFile> file) {
  if (!file) {
    log_.Warning("Preferences: SetFile(nullptr) refused; the values stay in {}", FileName());
    return;
  }
  file_ = std::move(file);
  diskPath_.clear();
  defaultFile_ = false;
  // The old values stay in values_ until the next EnsureLoaded clears them; anything not saved to
  // the previous file by then is gone.
  loaded_ = false;
  lastSaveFailure_.clear();
}

std::string Preferences::FileName() const {
  return file_ ? file_->Name() : std::string();
}

std::filesystem::path Preferences::Folder() const {
  // Before the first load diskPath_ is still empty, so the default location is worked out here
  // without triggering a load.
  const std::filesystem::path path = defaultFile_ ? DefaultPath() : diskPath_;
  if (path.empty()) return {};
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

bool Preferences::HasKey(std::string_view key) {
  return Find(key) != nullptr;
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
  const Value* value = Find(key);
  if (value == nullptr) return defaultValue;
  if (const int* stored = std::get_if<int>(value)) return *stored;
  // Floats hold every integer up to 2^24 exactly; beyond, only whole numbers anyway.
  const float real = std::get<float>(*value);
  constexpr float kIntLimit = 2147483648.0f;  // 2^31
  // The range test must precede the cast, which is undefined for values an int cannot hold. 3.0
  // reads as 3, while 2.5, 2^31, NaN and the infinities fall through to the default.
  if (std::trunc(real) == real && real >= -kIntLimit && real < kIntLimit) {
    return static_cast<int>(real);
  }
  // insert reports true only for a new key, which limits the warning to one; Store and a reload
  // forget the key, so a new value can be reported again.
  if (misfits_.insert(std::string(key)).second) {
    log_.Warning("Preferences: {} in {} holds {}, not an integer the store can hold; read as {}",
                 key, FileName(), real, defaultValue);
  }
  return defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
  const Value* value = Find(key);
  if (value == nullptr) return defaultValue;
  if (const int* stored = std::get_if<int>(value)) return static_cast<float>(*stored);
  return std::get<float>(*value);
}

void Preferences::SetInt(std::string_view key, int value) {
  // Loading first matters: a load that came after the store would clear the new value.
  EnsureLoaded();
  Store(key, value);
}

void Preferences::Store(std::string_view key, Value value) {
  // A key lives in values_ or in foreign_, not both; otherwise WriteFile would emit it twice.
  foreign_->Erase(key);
  if (const auto misfit = misfits_.find(key); misfit != misfits_.end()) misfits_.erase(misfit);
  if (const auto found = values_.find(key); found != values_.end()) {
    found->second = value;
  } else {
    values_.emplace(std::string(key), value);
  }
}

void Preferences::SetFloat(std::string_view key, float value) {
  EnsureLoaded();
  if (!std::isfinite(value)) {
    log_.Warning("Preferences: {} = {} cannot go into the file; it lasts for this run only", key,
                 value);
  }
  Store(key, value);
}

bool Preferences::Save() {
  EnsureLoaded();
  // file_ is null here only when the default folder lookup came back empty.
  if (!file_) {
    return SaveFailed("Preferences: not saved: there is no user data folder to keep them in");
  }
  if (keepDamagedFile_) {
    return SaveFailed(
        fmt::format("Preferences: not saved: {} holds a damaged file that is kept for inspection",
                    file_->Name()));
  }
  if (!WriteFile()) return SaveFailed(saveFailure_);
  if (!lastSaveFailure_.empty()) {
    log_.Info("Preferences: {} saved again", file_->Name());
    lastSaveFailure_.clear();
  }
  if (onSaved_) onSaved_();
  return true;
}

// Merges two sequences sorted by key: with own keys a and c and foreign key b, the file lists a,
// b, c.
bool Preferences::WriteFile() {
  // Almost always everything fits: the file's text is written into bytes_, whose storage stays
  // from one save to the next.
  bytes_.clear();
  bytes_ += '{';
  const auto& foreign = foreign_->Members();
  auto other = foreign.begin();
  bool first = true;
  const auto separate = [&] {
    // exchange returns the old flag, so the first member gets no comma and later ones do.
    if (!std::exchange(first, false)) bytes_ += ',';
  };
  for (const auto& [key, value] : values_) {
    for (; other != foreign.end() && other->first < key; ++other) {
      separate();
      bytes_ += other->second;
    }
    if (const int* number = std::get_if<int>(&value)) {
      separate();
      prefs_json::AppendKey(bytes_, key);
      // A non-finite float matches neither branch, and since separate() is called inside them it
      // leaves no stray comma.
      prefs_json::AppendInt(bytes_, *number);
    } else if (const float real = std::get<float>(value); std::isfinite(real)) {
      separate();
      prefs_json::AppendKey(bytes_, key);
      prefs_json::AppendFloat(bytes_, real);
    }
  }
  // Foreign keys that sort after the last own key are still pending here.
  for (; other != foreign.end(); ++other) {
    separate();
    bytes_ += other->second;
  }
  bytes_ += "}\n";
  if (bytes_.size() > kMaxFileBytes) return WriteFileWithin();
  return Replace(bytes_);
}

bool Preferences::Replace(std::string_view bytes) {
  const PreferencesFile::Outcome outcome = file_->Replace(bytes);
  if (outcome.ok) return true;
  saveFailure_ = fmt::format("Preferences: could not save {}: {}; the values stay in memory",
                             file_->Name(), outcome.detail);
  return false;
}

// Slower path that builds a JSON object of the store's own values and lets prefs_json::Write
// choose which foreign values to leave out.
bool Preferences::WriteFileWithin() {
  Json known = Json::object();
  for (const auto& [key, value] : values_) {
    if (const int* number = std::get_if<int>(&value)) {
      known[key] = *number;
    } else if (const float real = std::get<float>(value); std::isfinite(real)) {
      known[key] = static_cast<double>(real);  // exact: a float converts to double losslessly
    }
  }
  const prefs_json::Written written = prefs_json::Write(known, foreign_->values, kMaxFileBytes);
  if (!written.fits) {
    saveFailure_ = fmt::format(
        "Preferences: not saved: {} values are too large for {} (over {} bytes); the old "
        "file stays and the values stay in memory",
        values_.size(), file_->Name(), kMaxFileBytes);
    return false;
  }
  if (!written.dropped.empty()) {
    // Dropped values leave memory too, so the next save does not have to drop them and warn again.
    for (const std::string& key : written.dropped) foreign_->Erase(key);
    log_.Warning(
        "Preferences: {} would grow past {} bytes; left out {} value(s) of other types to stay "
        "within it: {}",
        file_->Name(), kMaxFileBytes, written.dropped.size(), ShortList(written.dropped));
  }
  return Replace(written.bytes);
}

bool Preferences::SaveFailed(std::string line) {
  // The comparison needs the previous line, so it comes before the move that overwrites it.
  if (line != lastSaveFailure_) log_.Error("{}", line);
  lastSaveFailure_ = std::move(line);
  return false;
}

Preferences::Value* Preferences::Find(std::string_view key) {
  EnsureLoaded();
  const auto found = values_.find(key);
  return found == values_.end() ? nullptr : &found->second;
}

void Preferences::EnsureLoaded() {
  if (loaded_) return;
  // Set before the attempt, so a failed load is not retried, or logged again, on every access.
  loaded_ = true;
  values_.clear();
  foreign_->Clear();
  misfits_.clear();
  keepDamagedFile_ = false;
  if (defaultFile_) {
    // Cleared even if no folder is found: file_ then stays null, values work in memory and Save
    // reports the failure.
    defaultFile_ = false;
    const std::filesystem::path path = DefaultPath();
    if (path.empty()) {
      log_.Error(
          "Preferences: the system has no user data folder ({}); values last for this run only",
          SDL_GetError());
      return;
    }
    file_ = MakeDiskPreferencesFile(path);
    diskPath_ = path;
  }
  if (file_) Load();
}

void Preferences::Load() {
  PreferencesFile::ReadResult read = file_->Read(kMaxFileBytes);
  switch (read.status) {
    case PreferencesFile::ReadStatus::kMissing:
      // A missing file is a normal first run: the store stays empty and the next Save creates it.
      return;
    case PreferencesFile::ReadStatus::kFailed:
      Reject(read.detail);
      return;
    case PreferencesFile::ReadStatus::kFound:
      Parse(read.bytes);
      return;
  }
}

void Preferences::Parse(const std::string& bytes) {
  if (bytes.empty()) {
    Reject("is empty");
    return;
  }
  prefs_json::Parsed parsed = prefs_json::Parse(bytes);
  if (!parsed.document) {
    Reject(parsed.error);
    return;
  }
  Json& document = *parsed.document;
  if (!document.is_object()) {
    Reject(std::string("holds a JSON ") + document.type_name() + ", not an object");
    return;
  }
  std::vector<std::string> skipped;
  for (auto& [key, value] : document.items()) {
    // The reason is taken before the value is moved into foreign_, and an empty one guarantees
    // that the narrowing casts below stay in range.
    const std::string reason = ForeignReason(value);
    if (!reason.empty()) {
      skipped.push_back(key);
      skipped.back().append(" (").append(reason).append(")");
      foreign_->Put(key, std::move(value));
    } else if (value.is_number_integer()) {
      // The JSON spelling decides the type: 7 is stored as an int, 7.0 as a float.
      values_.emplace(key, static_cast<int>(value.get<std::int64_t>()));
    } else {
      values_.emplace(key, static_cast<float>(value.get<double>()));
    }
  }
  if (skipped.empty()) return;
  log_.Warning(
      "Preferences: {} has {} value(s) that are neither integers nor floats, skipped and "
      "kept in the file as they are: {}",
      file_->Name(), skipped.size(), ShortList(skipped));
}

void Preferences::Reject(const std::string& reason) {
  values_.clear();
  foreign_->Clear();
  // If the damaged file was moved away, Save may write a new one; if not, Save refuses until
  // SetFile or SetPath leads to a new load.
  keepDamagedFile_ = !SetAsideDamaged(*file_, log_, "Preferences", reason, "no stored values");
}

}  // namespace engine
