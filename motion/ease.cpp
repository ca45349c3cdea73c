/*
 * Fills the table of ready-made curves and gives two ways to reach a curve by its enumeration
 * value. FromType hands out the callable entry, while valueOf computes a number straight from the
 * formulas without touching the table. Composite entries must not be evaluated before this file's
 * static initialisation is done, since the entries they call may not exist yet.
 */
#include "motion/ease.h"

#include "motion/curve_formulas.h"

namespace motion {

using curves::inOut;
using curves::outOf;

// Declaration order. The direct curves are the formulas themselves; each composite entry calls
// the entries it is built from, by name, at every evaluation.
const Easer Ease::Linear = curves::linear;
const Easer Ease::QuadIn = curves::quadIn;
const Easer Ease::QuadOut = [](float t) { return outOf(Ease::QuadIn, t); };
// The halves meet at 0.5: t = 0.25 gives 0.5 * QuadIn(0.5) = 0.125, and t = 0.75 gives 0.5 *
// QuadOut(0.5) + 0.5 = 0.875.
const Easer Ease::QuadInOut = [](float t) { return inOut(Ease::QuadIn, Ease::QuadOut, t); };
const Easer Ease::CubeIn = curves::cubeIn;
const Easer Ease::CubeOut = [](float t) { return outOf(Ease::CubeIn, t); };
const Easer Ease::CubeInOut = [](float t) { return inOut(Ease::CubeIn, Ease::CubeOut, t); };
const Easer Ease::BackIn = curves::backIn;
const Easer Ease::BackOut = [](float t) { return outOf(Ease::BackIn, t); };
const Easer Ease::BackInOut = [](float t) { return inOut(Ease::BackIn, Ease::BackOut, t); };
// Starts at 2^-10, about 0.001, rather than 0, so ExpoOut ends at about 0.999; a motion reaches
// its target exactly only through its final write.
const Easer Ease::ExpoIn = curves::expoIn;
const Easer Ease::ExpoOut = [](float t) { return outOf(Ease::ExpoIn, t); };
const Easer Ease::ExpoInOut = [](float t) { return inOut(Ease::ExpoIn, Ease::ExpoOut, t); };
const Easer Ease::SineIn = curves::sineIn;
const Easer Ease::SineOut = curves::sineOut;
const Easer Ease::SineInOut = curves::sineInOut;
// Can name ElasticOut before its definition below because the lambda looks the entry up when
// called, not while the table is being filled.
const Easer Ease::ElasticIn = [](float t) { return outOf(Ease::ElasticOut, t); };
const Easer Ease::ElasticOut = curves::elasticOut;
const Easer Ease::ElasticOut1 = curves::elasticOut1;
const Easer Ease::ElasticInOut = [](float t) { return inOut(Ease::ElasticIn, Ease::ElasticOut, t); };

float curves::valueOf(EaseType type, float t) { return evaluate(type, t); }

const Easer& Ease::FromType(EaseType type) {
    switch (type) {
        case EaseType::QuadIn: return QuadIn;
        case EaseType::QuadOut: return QuadOut;
        case EaseType::QuadInOut: return QuadInOut;
        case EaseType::CubeIn: return CubeIn;
        case EaseType::CubeOut: return CubeOut;
        case EaseType::CubeInOut: return CubeInOut;
        case EaseType::BackIn: return BackIn;
        case EaseType::BackOut: return BackOut;
        case EaseType::BackInOut: return BackInOut;
        case EaseType::ExpoIn: return ExpoIn;
        case EaseType::ExpoOut: return ExpoOut;
        case EaseType::ExpoInOut: return ExpoInOut;
        case EaseType::SineIn: return SineIn;
        case EaseType::SineOut: return SineOut;
        case EaseType::SineInOut: return SineInOut;
        case EaseType::ElasticIn: return ElasticIn;
        case EaseType::ElasticOut1: return ElasticOut1;
        case EaseType::ElasticOut: return ElasticOut;
        case EaseType::ElasticInOut: return ElasticInOut;
        case EaseType::Linear: break;
    }
    // Placed after the switch so that Linear and values outside the enumeration both end here.
    return Linear;
}

}  // namespace motion
