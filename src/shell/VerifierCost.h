#pragma once
// What making, and so checking, a logon password's verifier costs.

#include <cstddef>

namespace veltrano {

// Argon2id's passes (`ops`) over `memory` bytes. The code that makes verifiers is given the cost;
// checking a typed password costs what its stored verifier was made with.
struct VerifierCost {
    unsigned long long ops;
    std::size_t memory;
};

// The program's own cost, libsodium's interactive limits: every verifier the program stores is made
// at it, and a logon renews one stored at any other cost.
inline constexpr VerifierCost kProgramVerifierCost{2, std::size_t{64} << 20};

}  // namespace veltrano
