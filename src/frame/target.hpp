// The target that a source builds its vector code for (kit/target.hpp): the
// kit, and the tag through which code over the kit finds the rules of this
// target. Included inside the AVX2 region by a source compiled for AVX2,
// after the kit; as the baseline (sse2) elsewhere.
#pragma once

#include "frame/classes.hpp"
#include "kit/sse2.hpp"
#include "kit/target.hpp"

namespace bitfcns::KIT_TARGET {

using Kit = kit::KIT_TARGET::Lanes;

// A rule is found by ruleOf(functor, TypeTag<T>{}, Target{}), declared
// beside the rule in this target's namespace: a value whose call maps one
// register of Kit (two for the two-operand loop) to one, lane j of T's width
// being the result for lane j.
struct Target {};

template <class F, class T>
concept HasRule = requires(const F& f) { ruleOf(f, TypeTag<T>{}, Target{}); };

// The rule of functor f for lanes of T: its ruleOf, or, for a functor that
// works on 128-bit registers itself (the baseline only), its own call.
template <class T, class F>
auto ruleFor(const F& f) noexcept {
    if constexpr (HasRule<F, T>) return ruleOf(f, TypeTag<T>{}, Target{});
    else return [f](auto... v) { return f(TypeTag<T>{}, v...); };
}

}  // namespace bitfcns::KIT_TARGET
