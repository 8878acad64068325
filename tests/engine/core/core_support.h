// Helpers shared by the engine core tests: a trace that components and fake backends write their
// steps into, probe components with optional hooks per step, and a fixture with a quiet,
// capturing log.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/systems.h"

namespace core_test {

using Trace = std::vector<std::string>;

/// Records every step as "<tag>.<Step>" and then runs the hook set for that step, if any.
class Probe : public engine::Component {
 public:
  using Hook = std::function<void(Probe&)>;

  Probe(Trace& trace, std::string tag) : trace_(&trace), tag_(std::move(tag)) {}

  Hook onAwake, onEnable, onDisable, onStart, onUpdate, onLateUpdate, onFixedUpdate, onDestroy;

  void Awake() override { Step("Awake", onAwake); }
  void OnEnable() override { Step("OnEnable", onEnable); }
  void OnDisable() override { Step("OnDisable", onDisable); }
  void Start() override { Step("Start", onStart); }
  void Update() override { Step("Update", onUpdate); }
  void LateUpdate() override { Step("LateUpdate", onLateUpdate); }
  void FixedUpdate() override { Step("FixedUpdate", onFixedUpdate); }
  void OnDestroy() override { Step("OnDestroy", onDestroy); }

  const std::string& Tag() const { return tag_; }
  Trace& GetTrace() const { return *trace_; }

 private:
  void Step(const char* step, const Hook& hook) {
    trace_->push_back(tag_ + "." + step);
    if (hook) hook(*this);
  }

  Trace* trace_;
  std::string tag_;
};

/// Like Probe, but without per-frame steps: it records creation, activation and destruction only,
/// which keeps traces short where frames are not the point.
class LifeProbe : public engine::Component {
 public:
  using Hook = std::function<void(LifeProbe&)>;

  LifeProbe(Trace& trace, std::string tag) : trace_(&trace), tag_(std::move(tag)) {}

  Hook onAwake, onStart, onDestroy;

  void Awake() override { Step("Awake", onAwake); }
  void OnEnable() override { Step("OnEnable", {}); }
  void OnDisable() override { Step("OnDisable", {}); }
  void Start() override { Step("Start", onStart); }
  void OnDestroy() override { Step("OnDestroy", onDestroy); }

 private:
  void Step(const char* step, const Hook& hook) {
    trace_->push_back(tag_ + "." + step);
    if (hook) hook(*this);
  }

  Trace* trace_;
  std::string tag_;
};

class TraceInput : public engine::InputSystem {
 public:
  explicit TraceInput(Trace& trace) : trace_(trace) {}
  void Poll() override { trace_.push_back("input"); }

 private:
  Trace& trace_;
};

class TracePhysics : public engine::PhysicsSystem {
 public:
  explicit TracePhysics(Trace& trace) : trace_(trace) {}
  void Step(float seconds) override {
    trace_.push_back("physics");
    steps.push_back(seconds);
  }
  std::vector<float> steps;

 private:
  Trace& trace_;
};

class TraceRender : public engine::RenderSystem {
 public:
  explicit TraceRender(Trace& trace) : trace_(trace) {}
  void Draw() override { trace_.push_back("draw"); }

 private:
  Trace& trace_;
};

/// Entries of `trace` equal to `line`.
inline int CountOf(const Trace& trace, std::string_view line) {
  return static_cast<int>(std::count(trace.begin(), trace.end(), line));
}

/// Entries of `trace` that start with `prefix`, in order.
inline Trace Only(const Trace& trace, std::string_view prefix) {
  Trace out;
  for (const std::string& line : trace) {
    if (line.starts_with(prefix)) out.push_back(line);
  }
  return out;
}

/// An engine whose log keeps every entry and prints nothing, and a trace that outlives it.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    eng.GetLog().SetCapture(true);
    eng.GetLog().SetEcho(false);
  }

  /// Texts of the captured log entries at `level`.
  std::vector<std::string> LogTexts(engine::LogLevel level) {
    std::vector<std::string> out;
    for (const engine::LogEntry& entry : eng.GetLog().Entries()) {
      if (entry.level == level) out.push_back(entry.text);
    }
    return out;
  }

  /// True when an entry at `level` contains `part`.
  bool Logged(engine::LogLevel level, std::string_view part) {
    for (const std::string& text : LogTexts(level)) {
      if (text.find(part) != std::string::npos) return true;
    }
    return false;
  }

  /// Runs `count` frames of `seconds` each.
  void Frames(int count, float seconds = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i) eng.Frame(seconds);
  }

  Trace trace;
  engine::Engine eng;
  engine::Scene& scene = eng.GetScene();
};

}  // namespace core_test
