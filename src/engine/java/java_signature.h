// JNI method signatures built from C++ types at compile time, so a call's signature always matches
// the arguments it passes: JavaSignature<void, std::string, std::int64_t, bool>() is
// "(Ljava/lang/String;JZ)V". The types a call may take and what they become in Java:
//   std::string, std::string_view, const char*   String
//   std::int32_t                                 int      (a plain int literal)
//   std::int64_t                                 long
//   bool                                         boolean
//   std::vector<std::string>                     String[]
// Results: void or bool. Any other type fails to compile. Needs nothing of the engine.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine::java {

/// The Java type of C++ type `T`; only the specialisations below exist.
template <class T>
struct JavaType;

template <>
struct JavaType<std::string> {
  static constexpr std::string_view kCode = "Ljava/lang/String;";
};
template <>
struct JavaType<std::string_view> : JavaType<std::string> {};
template <>
struct JavaType<const char*> : JavaType<std::string> {};
template <>
struct JavaType<char*> : JavaType<std::string> {};  // what a literal decays to under const T&
template <>
struct JavaType<std::int32_t> {
  static constexpr std::string_view kCode = "I";
};
template <>
struct JavaType<std::int64_t> {
  static constexpr std::string_view kCode = "J";
};
template <>
struct JavaType<bool> {
  static constexpr std::string_view kCode = "Z";
};
template <>
struct JavaType<std::vector<std::string>> {
  static constexpr std::string_view kCode = "[Ljava/lang/String;";
};
template <>
struct JavaType<void> {
  static constexpr std::string_view kCode = "V";
};

/// The type an argument is passed as: references, const and arrays of char dropped.
template <class T>
using JavaArgument = std::decay_t<T>;

namespace detail {

template <class R, class... Args>
struct Signature {
  static constexpr std::size_t kSize =
      2 + (JavaType<Args>::kCode.size() + ... + 0) + JavaType<R>::kCode.size();
  static constexpr std::array<char, kSize + 1> kChars = [] {
    std::array<char, kSize + 1> out{};
    std::size_t at = 0;
    auto put = [&](std::string_view code) {
      for (char c : code) out[at++] = c;
    };
    out[at++] = '(';
    (put(JavaType<Args>::kCode), ...);
    out[at++] = ')';
    put(JavaType<R>::kCode);
    return out;
  }();
};

}  // namespace detail

/// The JNI signature of a static method taking `Args` and returning `R`, NUL-terminated; lives for
/// the whole program.
template <class R, class... Args>
constexpr std::string_view JavaSignature() {
  using S = detail::Signature<R, JavaArgument<Args>...>;
  return {S::kChars.data(), S::kSize};
}

}  // namespace engine::java
