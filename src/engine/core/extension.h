// EngineExtension: a service that lives beside the engine for its whole life (physics world,
// drawing lists, audio, preferences, input state...). Modules define their own; Engine::Get<T>()
// makes one on first use from the engine and hands out the same one afterwards. Extensions are
// destroyed after the scene, newest first, so components may still reach them while they go.
#pragma once

namespace engine {

class EngineExtension {
 public:
  virtual ~EngineExtension() = default;

 protected:
  EngineExtension() = default;
  EngineExtension(const EngineExtension&) = delete;
  EngineExtension& operator=(const EngineExtension&) = delete;
};

namespace detail {
/// One address per extension type, used as its key (no RTTI lookups on the hot path).
template <class T>
struct ExtensionKey {
  static constexpr char tag = 0;
};
}  // namespace detail

}  // namespace engine
