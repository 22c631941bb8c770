#pragma once
// The least verifier cost libsodium takes, for tests that store and check many passwords: what is
// tested does not depend on the cost, and the program's own would be most of their time.

#include <sodium.h>

#include "shell/VerifierCost.h"

namespace veltrano::test {

inline constexpr VerifierCost kLeastVerifierCost{crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};

}  // namespace veltrano::test
