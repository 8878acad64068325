/*
 * Drives the lifecycle of the listed activities from their own notifications. A resume pauses the
 * others, a finish resumes the neighbour below when the top one ends, and a destroy removes the
 * entry.
 */
#include "app/activity_stack.h"

#include <algorithm>

#include "app/activity.h"
#include "engine/core/engine.h"
#include "engine/core/type_name.h"

namespace dribo {

void ActivityStack::OnActivityCreate(Activity& ctx) {
  stack.emplace_back(&ctx);
  GetEngine().GetLog().Info("OnActivityCreate  {}   {}  Length: {}", engine::Describe(ctx), Key(),
                            stack.size());
}

void ActivityStack::OnActivityResume(Activity& ctx) {
  // Pausing one may resume or finish another; walk a snapshot of the list as it is now.
  const std::vector<engine::Ref<Activity>> live = stack;
  for (const engine::Ref<Activity>& ref : live) {
    Activity* activity = ref.Get();
    if (activity != nullptr && activity != &ctx && !activity->Finishing()) activity->OnPause();
  }
}

void ActivityStack::OnActivityPause(Activity& /*ctx*/) {}

void ActivityStack::OnActivityFinish(Activity& ctx) {
  // With A below B, finishing B resumes A, while finishing A resumes nothing. B is still listed at
  // this point, since only OnActivityDestroy erases it, so its neighbour sits at size() - 2.
  if (stack.size() >= 2 && stack.back() == &ctx) {
    if (Activity* below = stack[stack.size() - 2].Get()) below->OnResume();
  }
}

void ActivityStack::OnActivityDestroy(Activity& ctx) {
  const auto it = std::find_if(stack.begin(), stack.end(),
                               [&](const engine::Ref<Activity>& ref) { return ref == &ctx; });
  if (it != stack.end()) stack.erase(it);
}

}  // namespace dribo
