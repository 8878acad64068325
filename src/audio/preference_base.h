// PreferenceBase: typed reads of the preferences store with a default for a missing key, and
// writes that are saved before they return. Static only; keeps no copy of any value. The store is
// the engine's Preferences, bound by the application object for its life.
#pragma once

#include <string_view>

namespace engine {
class Engine;
class Preferences;
}  // namespace engine

namespace dribo {

class PreferenceBase {
 public:
  PreferenceBase() = delete;

  /// Makes `engine`'s Preferences the store every call reads and writes (nullptr unbinds); the
  /// store itself is made on first use. The application object binds its engine when it wakes
  /// and unbinds it when it goes.
  static void Bind(engine::Engine* engine) { engine_ = engine; }

  /// Stores `v` under `key`, then saves the store.
  static void PutInt(std::string_view key, int v);
  /// The integer under `key`, or `dv` when the store has none there.
  static int GetInt(std::string_view key, int dv = 0);
  /// Stores `v` under `key`, then saves the store.
  static void PutFloat(std::string_view key, float v);
  /// The float under `key`, or `dv` when the store has none there.
  static float GetFloat(std::string_view key, float dv = 0.0f);

 private:
  /// The bound store; nullptr (after a failed debug check) before the application object binds it.
  static engine::Preferences* Store();

  static inline engine::Engine* engine_ = nullptr;
};

}  // namespace dribo
