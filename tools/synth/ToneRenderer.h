#pragma once

#include <vector>

#include "tools/synth/ToneDefinition.h"

namespace pc {

// Renders single tones into sample buffers.
class ToneRenderer {
  public:
    explicit ToneRenderer(int rate) : rate_(rate) {}

    // Samples of the tone from its start until its release ends (unscaled by
    // anything outside the tone; its own gain is applied).
    std::vector<double> render(const ToneDefinition& tone) const;

    // Envelope level of the tone at time t after its start.
    static double envelope(const ToneDefinition& tone, double t);

  private:
    int rate_;
};

}  // namespace pc
