// Aiming: the drag area that passes the player's gestures to the launcher, the guide that turns
// towards the aim and stretches with the drag, the angle-vector conversions and the arrow hint.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_events.h"

namespace engine {
class Image;
}

namespace dribo {

class DriboActivity;

/// The touch surface over the field.
class DriboDrag : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IDragHandler,
                  public engine::IPointerUpHandler {
 public:
  void OnCreate(DriboActivity& game);
  void OnTouchStart(const engine::PointerEventData& event);
  void OnTouchMove(const engine::PointerEventData& event);
  void OnTouchEnd(const engine::PointerEventData& event);

  void OnPointerDown(const engine::PointerEventData& event) override { OnTouchStart(event); }
  void OnDrag(const engine::PointerEventData& event) override { OnTouchMove(event); }
  void OnPointerUp(const engine::PointerEventData& event) override { OnTouchEnd(event); }

 private:
  engine::Ref<DriboActivity> game;
  bool isDown = false;
};

/// The aiming guide at the launcher; it sits on the guide's own node.
class ShootLine : public engine::Component {
 public:
  /// The guide (this component's node): its z rotation is the aim.
  engine::Ref<engine::Node> line;
  /// The row of dots; its uniform scale is the guide's length.
  engine::Ref<engine::Node> balls;

  void OnTouchMove(engine::Vec3 worldPos);
  void UpdateEmitter(float rot, float height);
  void ShowLine();
  void HideLine();

 private:
  static engine::Vec2 GetVector(engine::Vec3 pos);
};

struct Utils {
  /// The unit vector at `degree` degrees counter-clockwise from +x.
  static engine::Vec2 xAxleDTV(float degree);
  /// The direction of `vec` in degrees, in [0, 360).
  static float xAxleVTD(engine::Vec2 vec);
};

/// An endlessly cycling hint over a row of arrow images, on real time.
class TipArrow : public engine::Component {
 public:
  /// Sprite names of the frames (the first three are used).
  std::vector<std::string> ico;
  std::vector<engine::Ref<engine::Image>> img;

  void Start() override;

 private:
  std::int32_t seq = 0;
};

}  // namespace dribo
