// Point transforms and projection over 1,000 points, with and without the identity shortcut.
#include <benchmark/benchmark.h>

#include <vector>

#include "qMath/qmath.h"

namespace {

// Times the qMath point routines on one generated set of 1,000 points. The transform benchmarks
// save the shared matrix top with qMthPush, let LoadTop replace it, run the timed loop and restore
// the top with qMthPop, so push and pop must stay paired or one benchmark's matrix leaks into the
// next. Argument 1 selects the identity top or, in Project, the hardware routine.
constexpr int kPoints = 1000;

// The remainders give repeatable values: point 40 is (3 - 18, 7 * 0.5, 5 + 17) = (-15, 3.5, 22).
// Depth runs from 5 to 27, so Project never meets a zero z.
std::vector<Vec3> Points() {
  std::vector<Vec3> pts(kPoints);
  for (int i = 0; i < kPoints; i++) {
    pts[i] = {static_cast<float>(i % 37) - 18.0f, static_cast<float>(i % 11) * 0.5f,
              5.0f + static_cast<float>(i % 23)};
  }
  return pts;
}

// Pushes a top for the benchmark: the identity (flagged) or a general rotation and translation.
void LoadTop(bool identity) {
  // The multiply below combines with the present top, so it has to start from the identity.
  qMthLoadIdentity();
  if (!identity) {
    const Vec3 angles = {0.3f, 1.1f, -0.2f}, move = {4, -2, 30}, scale = {1, 1, 1};
    qMthMultiplyTRS(&angles, &move, &scale);
  }
}

// Works in place, so under the general top each pass transforms the previous pass's output.
void TransformPoints(benchmark::State& state) {
  const bool identity = state.range(0) != 0;
  std::vector<Vec3> pts = Points();
  Matrix3x4 top;
  qMthPush(&top);
  LoadTop(identity);
  for (auto _ : state) {
    qMthTransformPoints(pts.data(), kPoints);
    benchmark::DoNotOptimize(pts.data());
    benchmark::ClobberMemory();
  }
  qMthPop();
  state.SetItemsProcessed(state.iterations() * kPoints);
  state.SetLabel(identity ? "identity top" : "general top");
}
BENCHMARK(TransformPoints)->Arg(1)->Arg(0);

void RotatePointsTo(benchmark::State& state) {
  const bool identity = state.range(0) != 0;
  const std::vector<Vec3> src = Points();
  std::vector<Vec3> dst(kPoints);
  Matrix3x4 top;
  qMthPush(&top);
  LoadTop(identity);
  for (auto _ : state) {
    qMthRotatePointsTo(src.data(), dst.data(), kPoints);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  qMthPop();
  state.SetItemsProcessed(state.iterations() * kPoints);
  state.SetLabel(identity ? "identity top (copy)" : "general top");
}
BENCHMARK(RotatePointsTo)->Arg(1)->Arg(0);

// Model to view, then projection: the per-vertex work of the model renderer.
void TransformAndProject(benchmark::State& state) {
  const bool identity = state.range(0) != 0;
  const std::vector<Vec3> src = Points();
  std::vector<Vec3> view(kPoints), screen(kPoints);
  qMthSetProjection(0, 0, 320, 240, 1.0f, 1.333f, 1.0f, 1000.0f);
  Matrix3x4 top;
  qMthPush(&top);
  LoadTop(identity);
  for (auto _ : state) {
    qMthRotatePointsTo(src.data(), view.data(), kPoints);
    if (!identity) {
      // Must follow the z of the move in LoadTop. The loop is timed too, but only for the general
      // top.
      for (Vec3& v : view) v.z += 30.0f;  // the translation RotatePointsTo leaves out
    }
    qMthProject(view.data(), screen.data(), kPoints);
    benchmark::DoNotOptimize(screen.data());
    benchmark::ClobberMemory();
  }
  qMthPop();
  state.SetItemsProcessed(state.iterations() * kPoints);
  state.SetLabel(identity ? "identity top" : "general top");
}
BENCHMARK(TransformAndProject)->Arg(1)->Arg(0);

void Project(benchmark::State& state) {
  const std::vector<Vec3> src = Points();
  std::vector<Vec3> dst(kPoints);
  qMthSetProjection(0, 0, 320, 240, 1.0f, 1.333f, 1.0f, 1000.0f);
  for (auto _ : state) {
    // Tested inside the timed loop, so both variants pay for it alike.
    if (state.range(0) != 0) {
      qMthProjectHW(src.data(), dst.data(), kPoints);
    } else {
      qMthProject(src.data(), dst.data(), kPoints);
    }
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
  state.SetLabel(state.range(0) != 0 ? "hardware depth" : "software 1/z");
}
BENCHMARK(Project)->Arg(0)->Arg(1);

}  // namespace
