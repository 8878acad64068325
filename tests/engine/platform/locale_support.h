// Finds a system locale for tests, building it with localedef when the system has its source but
// not the compiled locale: into the test process's own data folder (XDG_DATA_HOME, made fresh for
// each test process and removed when it ends), so nothing is left behind. Tests skip when neither
// works.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <locale>
#include <stdexcept>
#include <string>
#include <system_error>

namespace platform_test {

inline bool LocaleExists(const std::string& name) {
  try {
    std::locale locale(name.c_str());
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

/// Makes `language` ("de_DE") in UTF-8 usable and returns its name, or "" when it cannot be had.
inline std::string EnsureUtf8Locale(const std::string& language) {
  const std::string name = language + ".UTF-8";
  namespace fs = std::filesystem;
  std::error_code error;
  const char* data = getenv("XDG_DATA_HOME");
  if (data == nullptr || *data == '\0') return "";
  const fs::path folder = fs::path(data) / "locales";
  // Once LOCPATH names our folder, ask only after building: the C library remembers a locale it
  // did not find there for the rest of the process.
  const char* path = getenv("LOCPATH");
  const bool ours = path != nullptr && folder == path;
  if (!ours && LocaleExists(name)) return name;
  fs::create_directories(folder, error);
  const fs::path target = folder / name;
  if (!fs::exists(target / "LC_NUMERIC")) {
    // Built under a private name, then renamed, so parallel tests never see half a locale.
    const fs::path building = folder / (name + ".building-" + std::to_string(getpid()));
    const std::string command =
        "localedef -i " + language + " -f UTF-8 '" + building.string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0 || !fs::exists(building / "LC_NUMERIC")) {
      fs::remove_all(building, error);
      return "";
    }
    fs::rename(building, target, error);
    fs::remove_all(building, error);  // another test got there first
  }
  setenv("LOCPATH", folder.c_str(), 1);
  return LocaleExists(name) ? name : "";
}

}  // namespace platform_test
