// Callback: a listener of the event bus, identified by its target object and the operation it
// calls. Two callbacks made separately for the same object and member function (or for the same
// free function) are equal, so a component removes its listener by making a fresh callback for
// itself. A callback is a small value: making, copying and calling one never allocates.
//
// Targets that are engine objects (components, nodes) are held through a weak handle: once the
// object is destroyed the callback does nothing. Make such callbacks from Awake or later, when the
// component is attached and registered. Plain objects are held by pointer and must outlive their
// listeners.
#pragma once

#include <concepts>
#include <cstring>
#include <initializer_list>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>

#include "engine/core/assert.h"
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {
class Engine;
}

namespace dribo {

namespace detail {

template <class... T>
struct TypeList {};

/// "Callback<bool>" for the given argument types; names the signatures in the bus's messages.
std::string CallbackTypeName(std::initializer_list<const std::type_info*> arguments);

/// The signature of a listener list: the exact argument types of its callbacks.
struct Signature {
  const std::type_info* type;  // of void(Args...)
  std::string (*name)();

  bool operator==(const Signature& other) const { return *type == *other.type; }
};

template <class... Args>
std::string SignatureName() {
  return CallbackTypeName({&typeid(Args)...});
}

template <class... Args>
inline constexpr Signature kSignatureOf{&typeid(void(Args...)), &SignatureName<Args...>};

/// The type-erased content of a callback; the bus keeps lists of these.
struct CallbackData {
  static constexpr std::size_t kOperationSize = 4 * sizeof(void*);

  engine::Ref<engine::Object> engineTarget;  // set for engine objects
  void* target = nullptr;                    // the object called (nullptr: a free function)
  engine::Engine* owner = nullptr;           // engine of an engine-object target
  const std::type_info* operationType = nullptr;
  alignas(void*) unsigned char operation[kOperationSize] = {};
  bool (*operationEqual)(const unsigned char*, const unsigned char*) = nullptr;
  void (*invoke)(const CallbackData&, const void* arguments) = nullptr;

  /// Same target object and same operation.
  bool SameAs(const CallbackData& other) const {
    return target == other.target && engineTarget.Id() == other.engineTarget.Id() &&
           *operationType == *other.operationType && operationEqual(operation, other.operation);
  }
};

template <class Op>
bool OperationEqual(const unsigned char* a, const unsigned char* b) {
  Op opA;
  Op opB;
  std::memcpy(&opA, a, sizeof(Op));
  std::memcpy(&opB, b, sizeof(Op));
  return opA == opB;
}

template <class Op>
Op LoadOperation(const CallbackData& data) {
  Op op;
  std::memcpy(&op, data.operation, sizeof(Op));
  return op;
}

template <class Op>
void StoreOperation(CallbackData& data, Op op) {
  static_assert(sizeof(Op) <= CallbackData::kOperationSize, "operation pointer too large");
  static_assert(std::is_trivially_copyable_v<Op>);
  std::memcpy(data.operation, &op, sizeof(Op));
  data.operationType = &typeid(Op);
  data.operationEqual = &OperationEqual<Op>;
}

/// The engine an engine object belongs to, or nullptr for a plain object or an unregistered one.
template <class Obj>
engine::Engine* OwnerOf(Obj* object) {
  if constexpr (std::derived_from<Obj, engine::Object>) {
    if (object == nullptr) return nullptr;
    ENGINE_ASSERT(object->Registry() != nullptr);  // made before the object was registered
    if (object->Registry() == nullptr) return nullptr;
    if constexpr (std::derived_from<Obj, engine::Component>) return &object->GetEngine();
    if constexpr (std::derived_from<Obj, engine::Node>) return &object->GetScene().GetEngine();
  }
  return nullptr;
}

template <class Obj>
Obj* TargetOf(const CallbackData& data) {
  if constexpr (std::derived_from<Obj, engine::Object>) {
    return static_cast<Obj*>(data.engineTarget.Get());
  } else {
    return static_cast<Obj*>(data.target);
  }
}

template <class Obj, class Op, class... Args>
void InvokeMember(const CallbackData& data, const void* arguments) {
  Obj* object = TargetOf<Obj>(data);
  if (object == nullptr) return;  // destroyed (or never given)
  const Op op = LoadOperation<Op>(data);
  const auto& pack = *static_cast<const std::tuple<const Args&...>*>(arguments);
  std::apply([&](const Args&... a) { (object->*op)(a...); }, pack);
}

template <class Op, class... Args>
void InvokeFunction(const CallbackData& data, const void* arguments) {
  const Op op = LoadOperation<Op>(data);
  if (op == nullptr) return;
  const auto& pack = *static_cast<const std::tuple<const Args&...>*>(arguments);
  std::apply([&](const Args&... a) { op(a...); }, pack);
}

}  // namespace detail

template <class... Args>
class Callback {
  static_assert((std::is_same_v<Args, std::decay_t<Args>> && ...),
                "a callback's arguments are plain value types");

 public:
  /// Calls `op` on `object`; `op` may take its arguments by value or by const reference.
  template <class Obj, class C, class... P>
  Callback(Obj* object, void (C::*op)(P...)) {
    Bind<Obj, C, P...>(object, op);
  }
  template <class Obj, class C, class... P>
  Callback(Obj* object, void (C::*op)(P...) const) {
    Bind<Obj, C, P...>(object, op);
  }
  /// Calls the free (or static member) function `fn`.
  template <class... P>
  Callback(void (*fn)(P...)) {
    static_assert(kTakes<P...>, "the function's parameters must be the callback's arguments");
    ENGINE_ASSERT(fn != nullptr);
    detail::StoreOperation(data_, fn);
    data_.invoke = &detail::InvokeFunction<void (*)(P...), Args...>;
  }

  /// Calls the operation now; nothing when the target is gone.
  void operator()(const Args&... args) const {
    const std::tuple<const Args&...> pack(args...);
    data_.invoke(data_, &pack);
  }

  /// Same target object and same operation.
  bool operator==(const Callback& other) const { return data_.SameAs(other.data_); }

  const detail::CallbackData& Data() const { return data_; }

 private:
  /// Parameters P, taken by value or by const reference, are exactly Args.
  template <class... P>
  static constexpr bool kTakes =
      std::is_same_v<detail::TypeList<std::decay_t<P>...>, detail::TypeList<Args...>>;

  template <class Obj, class C, class... P, class Op>
  void Bind(Obj* object, Op op) {
    static_assert(std::derived_from<Obj, C>, "the object must have the operation");
    static_assert(kTakes<P...>, "the operation's parameters must be the callback's arguments");
    ENGINE_ASSERT(object != nullptr && op != nullptr);
    data_.target = object;
    if constexpr (std::derived_from<Obj, engine::Object>) data_.engineTarget = object;
    data_.owner = detail::OwnerOf(object);
    detail::StoreOperation(data_, op);
    data_.invoke = &detail::InvokeMember<Obj, Op, Args...>;
  }

  detail::CallbackData data_;
};

template <class Obj, class C, class... P>
Callback(Obj*, void (C::*)(P...)) -> Callback<std::decay_t<P>...>;
template <class Obj, class C, class... P>
Callback(Obj*, void (C::*)(P...) const) -> Callback<std::decay_t<P>...>;
template <class... P>
Callback(void (*)(P...)) -> Callback<std::decay_t<P>...>;

}  // namespace dribo
