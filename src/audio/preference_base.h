// PreferenceBase: typed reads of the preferences store with a default for a missing key, and
// writes that are saved before they return. Static only; keeps no copy of any value. The store is
// the engine's Preferences, reached through the application object.
#pragma once

#include <string_view>

namespace engine {
class Preferences;
}  // namespace engine

namespace dribo {

class PreferenceBase {
 public:
  PreferenceBase() = delete;

  /// Stores `v` under `key`, then saves the store.
  static void PutInt(std::string_view key, int v);
  /// The integer under `key`, or `dv` when the store has none there.
  static int GetInt(std::string_view key, int dv = 0);
  /// Stores `v` under `key`, then saves the store.
  static void PutFloat(std::string_view key, float v);
  /// The float under `key`, or `dv` when the store has none there.
  static float GetFloat(std::string_view key, float dv = 0.0f);

 private:
  /// The engine's store; nullptr (after a failed debug check) before the application object is.
  static engine::Preferences* Store();
};

}  // namespace dribo
