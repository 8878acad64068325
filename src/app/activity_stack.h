// ActivityStack: the live activities in creation order and the current one. Each resume pauses
// every other live activity that is not finishing, so only one is active at a time.
#pragma once

#include <vector>

#include "core/mono_singleton.h"
#include "engine/core/ref.h"

namespace dribo {

class Activity;

/// The stack is reached through Instance(); the last one created is the one in use.
class ActivityStack : public MonoSingleton<ActivityStack, SingletonPolicy::kLastWins> {
 public:
  /// The activity most recently created or resumed.
  engine::Ref<Activity> current;
  /// Live activities in the order in which they were created.
  std::vector<engine::Ref<Activity>> stack;

  void OnActivityCreate(Activity& ctx);
  void OnActivityResume(Activity& ctx);
  void OnActivityPause(Activity& ctx);
  void OnActivityFinish(Activity& ctx);
  void OnActivityDestroy(Activity& ctx);
};

}  // namespace dribo
