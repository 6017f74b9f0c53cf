#pragma once
// Sine and cosine in single precision that give the same bits on every
// compiler, library and machine: a match that turns angles into cells with
// them replays only when each step computes exactly what it computed before,
// which the C library's routines do not promise across versions and builds.
// Plain float arithmetic with a fixed order of operations; the libraries are
// built without contraction (-ffp-contract=off), so no step is fused.

namespace kestrova {

struct SinCos {
    float sin = 0;
    float cos = 1;
};

// Within an ulp or two of the true values for |radians| below 400; further
// out the reduction loses precision, but the answer stays the same bits.
SinCos sincos_f32(float radians);
float sin_f32(float radians);
float cos_f32(float radians);

}  // namespace kestrova
