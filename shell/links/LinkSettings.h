#pragma once
#include <string>

namespace pc {

// The link-out build settings: the text put in front of every built link, and the plain
// buttons' fixed address. Both are empty in the shipped build.
struct LinkSettings {
    std::string base;
    std::string fixed;

    // The values this build was configured with (PETCARE_LINK_BASE, PETCARE_LINK_FIXED).
    static LinkSettings fromBuild();
};

}  // namespace pc
