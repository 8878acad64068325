// ActivityStack: the live activities in creation order and the current one. Each resume pauses
// every other live activity that is not finishing, so only one is active at a time.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace dribo {

class Activity;

class ActivityStack : public engine::Component {
 public:
  ~ActivityStack() override;

  /// The stack; set when the component is created.
  static ActivityStack* Instance() { return instance_; }

  /// The activity most recently created or resumed.
  engine::Ref<Activity> current;
  /// Live activities in the order in which they were created.
  std::vector<engine::Ref<Activity>> stack;

  void OnActivityCreate(Activity& ctx);
  void OnActivityResume(Activity& ctx);
  void OnActivityPause(Activity& ctx);
  void OnActivityFinish(Activity& ctx);
  void OnActivityDestroy(Activity& ctx);

  void Awake() override;

 private:
  static ActivityStack* instance_;
};

}  // namespace dribo
