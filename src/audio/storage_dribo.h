// StorageDribo: this game's best score in the preferences store. Static only.
#pragma once

#include <string_view>

#include "audio/preference_util.h"

namespace dribo {

class StorageDribo : public PreferenceUtil {
 public:
  static constexpr std::string_view kScoreBest = "DriboScoreBest";

  StorageDribo() = delete;

  /// The stored best score, or 0.
  static int GetScoreBest();
  /// Stores `value` and saves when it beats the stored best; otherwise writes nothing.
  static void SetScoreBest(int value);
};

}  // namespace dribo
