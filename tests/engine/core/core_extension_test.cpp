// Engine extensions: one per type, made on first use, and still there while the scene goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/extension.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"

namespace {

struct Guestbook : engine::EngineExtension {
  explicit Guestbook(engine::Engine&) {}
  std::vector<std::string>* afterlife = nullptr;
  void Sign(const std::string& name) {
    if (afterlife) afterlife->push_back(name);
  }
  ~Guestbook() override {
    if (afterlife) afterlife->push_back("guestbook");
  }
};

struct Other : engine::EngineExtension {
  explicit Other(engine::Engine&) {}
};

// Signs the guestbook extension as it is freed (a body leaving its physics world does the same).
struct Leaver : engine::Component {
  ~Leaver() override { GetEngine().Get<Guestbook>().Sign(GetNode().Name()); }
};

TEST(EngineExtension, OneInstancePerTypeMadeOnFirstUse) {
  engine::Engine eng;
  EXPECT_EQ(eng.Find<Guestbook>(), nullptr);
  Guestbook& first = eng.Get<Guestbook>();
  EXPECT_EQ(&eng.Get<Guestbook>(), &first);
  EXPECT_EQ(eng.Find<Guestbook>(), &first);
  EXPECT_EQ(eng.Find<Other>(), nullptr) << "types do not share a slot";
  EXPECT_NE(static_cast<void*>(&eng.Get<Other>()), static_cast<void*>(&first));
}

TEST(EngineExtension, OutlivesTheSceneItsComponentsReach) {
  std::vector<std::string> order;
  {
    engine::Engine eng;
    Guestbook& guestbook = eng.Get<Guestbook>();
    eng.GetScene().CreateNode("leaver")->AddComponent<Leaver>();
    eng.Frame(0.02f);
    guestbook.afterlife = &order;
    struct Last : engine::EngineExtension {
      explicit Last(engine::Engine&) {}
      std::vector<std::string>* order = nullptr;
      ~Last() override { order->push_back("last"); }
    };
    eng.Get<Last>().order = &order;
  }
  // The scene went first (the leaver signed), then the extensions, newest first.
  EXPECT_EQ(order, (std::vector<std::string>{"leaver", "last", "guestbook"}));
}

TEST(NodeLayer, KeptByCopiesAndRefusedOutsideTheRange) {
  engine::Engine eng;
  engine::Node* node = eng.GetScene().CreateNode("ball");
  node->SetLayer(9);
  node->SetLayer(32);
  node->SetLayer(-1);
  EXPECT_EQ(node->Layer(), 9);
  EXPECT_EQ(eng.GetScene().Instantiate(*node)->Layer(), 9);
}

}  // namespace
