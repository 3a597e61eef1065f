#pragma once
#include <string>
#include <vector>

#include "field/influence_field.h"

namespace wb {

// The "Kernel" choices of the influence field. None of them touches the field itself:
// it takes the new kernels at the next territory count.

// "None": both kernels zero, the start-up state.
void useZeroKernels(InfluenceField& field);

// The distance-decay kernel of an n x n board: a stone at (x, y) gives 2^-d at a field
// point at grid distance d = |x - i| + |y - j| up to 4, and 0 beyond.
std::vector<double> distanceDecayKernel(int n);
// "Distance decay": distanceDecayKernel(19) and distanceDecayKernel(9).
void useDistanceDecayKernels(InfluenceField& field);

// "Load...": kernel19 from path19 and kernel9 from path9, raw little-endian doubles,
// exactly 19^4 and 9^4 of them, all finite. Returns "" when both were taken; otherwise
// a message text saying what was wrong, with the kernels unchanged.
std::string loadKernels(InfluenceField& field, const std::string& path19, const std::string& path9);
// Writes the two kernels in the layout loadKernels reads. False when a file cannot be
// written.
bool saveKernels(const InfluenceField& field, const std::string& path19, const std::string& path9);

}  // namespace wb
