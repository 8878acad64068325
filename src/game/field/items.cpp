#include "game/field/items.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/device_number_format.h"
#include "engine/platform/shared_random.h"
#include "engine/render/color.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "game/balls/dribo_dot.h"
#include "game/field/block_feedback.h"
#include "game/flow/dribo_activity.h"
#include "game/flow/dribo_table.h"
#include "game/flow/play_data.h"
#include "game/flow/res_dribo.h"

namespace dribo {

namespace {

constexpr engine::Color kTextLight{1.0f, 1.0f, 1.0f, 1.0f};

/// The ball a collider belongs to: the ball component sits on the node of its body.
DriboDot* BallOf(const engine::Collider& collider) {
  if (auto* dot = collider.GetNode().GetComponent<DriboDot>()) return dot;
  if (engine::Rigidbody2D* body = collider.AttachedRigidbody()) {
    return body->GetNode().GetComponent<DriboDot>();
  }
  return nullptr;
}

template <class T>
void Forget(std::vector<engine::Ref<T>>& list, const T& item) {
  std::erase_if(list, [&item](const engine::Ref<T>& ref) { return ref == &item; });
}

/// The burst effect of a block, chosen by the shape word in its node's name.
engine::Node* BurstEffectFor(const std::string& name, const ResDribo& res) {
  if (name.find("ItemBlockCircle") != std::string::npos) return res.fxCircle.Get();
  if (name.find("ItemBlockPolygon") != std::string::npos) return res.fxPolygon.Get();
  if (name.find("ItemBlockSquare") != std::string::npos) return res.fxSquare.Get();
  if (name.find("ItemBlockTriangle") != std::string::npos) return res.fxTriangle.Get();
  return nullptr;
}

}  // namespace

void ItemBase::GotoTarget(engine::Vec2 colRow, engine::Vec2 /*newPos*/) {
  mColRow = colRow;
}

// --- blocks --------------------------------------------------------------------------------------

void ItemBlock::Awake() {
  engine::Node& node = GetNode();
  sprite = node.GetComponent<engine::SpriteRenderer>();
  txtLife = node.GetComponentInChildren<engine::TextLabel>();
  if (const engine::TextLabel* label = txtLife.Get()) textDark_ = label->color;
  // This draw is one of the row's random draws, between the template and the hit points.
  const int angle = GetEngine().Get<engine::SharedRandom>().Range(-180, 180);
  node.SetLocalRotation(static_cast<float>(angle));
  // The number stays upright whatever the block's angle.
  if (engine::TextLabel* label = txtLife.Get()) label->GetNode().SetRotation(0.0f);
}

void ItemBlock::SetHP(std::int32_t value) {
  hp = value;
  if (engine::TextLabel* label = txtLife.Get()) {
    label->SetText(HPText(hp, GetEngine().Get<engine::DeviceNumberFormat>().Conventions()));
  }
  const engine::Color color = GetColorByHP(hp);
  if (engine::SpriteRenderer* look = sprite.Get()) look->color = color;
  // The number in whichever of the dark ink and white reads better on this colour.
  if (engine::TextLabel* label = txtLife.Get()) {
    label->color = engine::ReadableOn(color, textDark_, kTextLight);
  }
}

std::string ItemBlock::HPText(std::int32_t value, const engine::NumberConventions& conventions) {
  if (value <= 999) return std::to_string(value);
  if (value <= 999'999) {
    return engine::FormatN1(static_cast<float>(value) / 1000.0f, conventions) + "K";
  }
  // Rows never make more than millions; anything beyond still reads in millions.
  return engine::FormatN1(static_cast<float>(value) / 1000000.0f, conventions) + "M";
}

engine::Color ItemBlock::GetColorByHP(std::int32_t number) {
  const float n = static_cast<float>(number);
  float hue = 1.0f;
  if (number <= 9) {
    hue = engine::Lerp(0.11f, 0.20833333f, n / 10.0f);
  } else if (number <= 19) {
    hue = engine::Lerp(0.25277779f, 0.5f, (n - 10.0f) / 10.0f);
  } else if (number <= 49) {
    hue = engine::Lerp(0.5277778f, 0.6388889f, (n - 20.0f) / 30.0f);
  } else if (number <= 149) {
    hue = engine::Lerp(0.75f, 1.0f, (n - 50.0f) / 100.0f);
  }
  return engine::ColorFromHsv(hue, 1.0f, 1.0f);
}

void ItemBlock::OnCollisionEnter(const engine::Collision& collision) {
  const DriboDot* ball = collision.collider ? BallOf(*collision.collider) : nullptr;
  if (ball == nullptr) return;
  DriboActivity* game = DriboActivity::Instance();
  // Once the game is decided the score stands: balls resting against a block that crossed the
  // line take nothing off it.
  if (game != nullptr && !game->isPlaying) return;
  // The score grows by what was actually taken off, never by more than the block had.
  const std::int32_t taken = std::min(ball->attack, hp);
  burstColor_ = GetColorByHP(hp);
  SetHP(hp - taken);
  PlayHitFeedback(*this);
  if (game != nullptr && game->table) {
    game->table->AddScore(taken);
  } else {
    GetEngine().GetLog().Warning("ItemBlock: no score display to add {} to", taken);
  }
  if (hp == 0) ItemBlast(*this);
}

void ItemBlock::ItemBlast(ItemBlock& item) {
  engine::Node& node = item.GetNode();
  engine::Scene& scene = item.GetScene();
  const engine::Vec3 where = node.Position();
  scene.Destroy(node);
  Forget(PlayData::Instance().blocks, item);
  if (item.burstColor_.a <= 0.0f) item.burstColor_ = GetColorByHP(item.hp);

  const ResDribo* res = ResDribo::Instance();
  engine::Node* effect = res != nullptr ? BurstEffectFor(node.Name(), *res) : nullptr;
  if (effect == nullptr) return;
  // At the top of the scene, not under the field: the effect outlives the block.
  engine::Node* burst = scene.Instantiate(*effect, nullptr);
  TintBurst(*burst, item.burstColor_);
  burst->SetActive(true);
  burst->SetPosition(where);
}

// --- pickups -------------------------------------------------------------------------------------

void ItemBallProps::OnUsed() {
  GetScene().Destroy(GetNode());
  Forget(PlayData::Instance().props, *this);
}

void ItemBallPlus::OnTriggerEnter(engine::Collider& other) {
  DriboDot* ball = BallOf(other);
  if (ball == nullptr) return;
  ball->Plus();
  OnUsed();
}

void ItemBallLarge::OnTriggerEnter(engine::Collider& other) {
  DriboDot* ball = BallOf(other);
  if (ball == nullptr) return;
  if (ball->isLarge) {
    ball->SetSmall();
    ball->Plus();
  } else {
    ball->SetLarge();
  }
  OnUsed();
}

// --- walls ---------------------------------------------------------------------------------------

void WallBottom::OnTriggerEnter(engine::Collider& other) {
  if (DriboDot* ball = BallOf(other)) ball->ResetToRaise();
}

}  // namespace dribo
