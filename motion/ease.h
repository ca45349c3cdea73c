// Easing curves: the twenty named progress curves that shape every motion, their enumeration
// and the read-only table that holds one ready-made curve per name.
//
// A curve maps the normalised time t (0 at the start of a motion, 1 at its end) to a progress
// factor in single precision. Curves are pure and keep no state; inputs outside 0..1 go
// through the same formulas, and nothing clamps what a curve returns (the back and elastic
// curves overshoot).
//
// The table is filled once, during static initialisation of this library, in declaration
// order, and never changes afterwards. The composite curves (the Out and InOut forms built on
// an In form, ElasticIn and ElasticInOut) call the table entries they are built from at every
// evaluation. Entries are always found by name: the table lists ElasticOut before
// ElasticOut1, the reverse of their enumeration values. Motions that name their curve with an
// EaseType evaluate the same formulas inline (curve_formulas.h), with the entries' values bit
// for bit.
#pragma once

#include <cstdint>
#include <functional>

namespace motion {

// A curve: takes t, returns the progress factor. Callers may pass curves of their own.
using Easer = std::function<float(float)>;

enum class EaseType : std::int32_t {
    Linear = 0,
    QuadIn = 1,
    QuadOut = 2,
    QuadInOut = 3,
    CubeIn = 4,
    CubeOut = 5,
    CubeInOut = 6,
    BackIn = 7,
    BackOut = 8,
    BackInOut = 9,
    ExpoIn = 10,
    ExpoOut = 11,
    ExpoInOut = 12,
    SineIn = 13,
    SineOut = 14,
    SineInOut = 15,
    ElasticIn = 16,
    ElasticOut1 = 17,
    ElasticOut = 18,
    ElasticInOut = 19,
};

class Ease {
public:
    Ease() = delete;

    static const Easer Linear;
    static const Easer QuadIn;
    static const Easer QuadOut;
    static const Easer QuadInOut;
    static const Easer CubeIn;
    static const Easer CubeOut;
    static const Easer CubeInOut;
    static const Easer BackIn;
    static const Easer BackOut;
    static const Easer BackInOut;
    static const Easer ExpoIn;
    static const Easer ExpoOut;
    static const Easer ExpoInOut;
    static const Easer SineIn;
    static const Easer SineOut;
    static const Easer SineInOut;
    static const Easer ElasticIn;
    static const Easer ElasticOut;
    static const Easer ElasticOut1;
    static const Easer ElasticInOut;

    // The table entry named like `type`; Linear for 0 and for every value outside 1..19.
    // Never fails, allocates nothing.
    [[nodiscard]] static const Easer& FromType(EaseType type);
};

}  // namespace motion
