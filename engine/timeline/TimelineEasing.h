#pragma once
#include <string_view>

namespace pc {

// Eased progress for a tweened span: t in 0..1, `name` as in the library file
// ("none", "quadIn", ... "elasticInOut"); an unknown name is linear.
double timelineEase(std::string_view name, double t);

}  // namespace pc
