// Linked into every test binary: each test process gets its own empty user data folder
// (XDG_DATA_HOME, which SDL_GetPrefPath follows), so stored preferences never reach the real
// user's folder and never leak from one test into another. Removed when the process ends.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

class FreshDataHome {
 public:
  FreshDataHome() {
    std::error_code error;
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / "dribo-data-XXXXXX").string();
    if (error || mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    setenv("XDG_DATA_HOME", folder_.c_str(), 1);
  }
  ~FreshDataHome() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  FreshDataHome(const FreshDataHome&) = delete;
  FreshDataHome& operator=(const FreshDataHome&) = delete;

 private:
  std::string folder_;
};

const FreshDataHome freshDataHome;

}  // namespace
