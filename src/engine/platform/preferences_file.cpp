/*
 * Asks the medium to move its damaged contents aside, logs one error for either result, and
 * returns whether the move worked, which tells the caller if saving there is still allowed.
 */
#include "engine/platform/preferences_file.h"

#include "engine/core/log.h"

namespace engine {

bool SetAsideDamaged(PreferencesFile& file, Log& log, std::string_view what,
                     const std::string& reason, std::string_view fresh) {
  const PreferencesFile::Outcome aside = file.SetAside();
  if (aside.ok) {
    log.Error("{}: {} {}; kept it as {} and started with {}", what, file.Name(), reason,
              aside.detail, fresh);
    return true;
  }
  log.Error(
      "{}: {} {}; it cannot be moved aside ({}), so nothing will be saved over it; started with "
      "{}",
      what, file.Name(), reason, aside.detail, fresh);
  return false;
}

}  // namespace engine
