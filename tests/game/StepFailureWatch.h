#pragma once
// Fails the running test when a component step ended early. The engine logs a
// failing step and lets the game go on, as a player's game must; in a test that
// would let a broken step pass unseen, so every game fixture holds one of these.

#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"

namespace orchard::game::test {

class StepFailureWatch {
public:
    ~StepFailureWatch() {
        for (const std::string& line : log_.lines())
            if (line.find(" ended early: ") != std::string::npos) ADD_FAILURE() << "a component step failed: " << line;
    }

private:
    platform::LogCapture log_;
};

}  // namespace orchard::game::test
