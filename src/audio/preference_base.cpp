/*
 * Gives typed access to the bound engine's preferences, with every call going through Store().
 * Without a bound engine, writes do nothing and reads give the default.
 */
#include "audio/preference_base.h"

#include "engine/core/assert.h"
#include "engine/core/engine.h"
#include "engine/platform/preferences.h"

namespace dribo {

engine::Preferences* PreferenceBase::Store() {
  ENGINE_ASSERT(engine_ != nullptr);
  return engine_ ? &engine_->Get<engine::Preferences>() : nullptr;
}

void PreferenceBase::PutInt(std::string_view key, int v) {
  if (engine::Preferences* store = Store()) {
    store->SetInt(key, v);
    store->Save();
  }
}

int PreferenceBase::GetInt(std::string_view key, int dv) {
  engine::Preferences* store = Store();
  // The key is checked first, so a missing key gives `dv` here, whatever the store does with its
  // own default.
  return store && store->HasKey(key) ? store->GetInt(key, dv) : dv;
}

void PreferenceBase::PutFloat(std::string_view key, float v) {
  if (engine::Preferences* store = Store()) {
    store->SetFloat(key, v);
    store->Save();
  }
}

float PreferenceBase::GetFloat(std::string_view key, float dv) {
  engine::Preferences* store = Store();
  return store && store->HasKey(key) ? store->GetFloat(key, dv) : dv;
}

}  // namespace dribo
