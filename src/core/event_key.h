// EventKey: the key of an event on the bus, made from any enumeration or integer value. Two keys
// are equal when they have the same type and the same value, so EventMgr::EventType::DotReset and
// the plain number 5 are different keys. A key writes itself as text for the bus's messages: an
// enumeration with an EventKeyName(value) function found next to it by its name, others as numbers.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace dribo {

class EventKey {
 public:
  template <class T>
  requires std::is_enum_v<T> || std::is_integral_v<T> EventKey(
      T value)  // NOLINT(google-explicit-constructor): keys are passed as plain values
      : kind_(&typeid(T)), value_(static_cast<std::int64_t>(value)), text_(&TextOf<T>) {}

  /// The key as text: the enumerator's name, or the number.
  std::string Text() const { return text_(value_); }

  bool operator==(const EventKey& other) const {
    return value_ == other.value_ && *kind_ == *other.kind_;
  }
  bool operator<(const EventKey& other) const {
    if (*kind_ != *other.kind_) return kind_->before(*other.kind_);
    return value_ < other.value_;
  }

 private:
  template <class T>
  static std::string TextOf(std::int64_t value) {
    const T typed = static_cast<T>(value);
    if constexpr (requires { EventKeyName(typed); }) {
      return std::string(EventKeyName(typed));
    } else if constexpr (std::is_enum_v<T>) {
      return std::to_string(static_cast<std::underlying_type_t<T>>(typed));
    } else if constexpr (std::is_same_v<T, bool>) {
      return typed ? "True" : "False";
    } else {
      return std::to_string(typed);
    }
  }

  const std::type_info* kind_;
  std::int64_t value_;
  std::string (*text_)(std::int64_t);
};

}  // namespace dribo
