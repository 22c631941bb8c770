#pragma once
// The logon password in the per-user settings store: section "Passwords", key "Logon Password"
// holds an Argon2id verifier of the password (libsodium's crypto_pwhash_str), never the password
// itself; the empty text means no password.

#include <string>
#include <string_view>

#include "common/Result.h"
#include "common/SettingsStore.h"

namespace veltrano {

inline constexpr std::string_view kPasswordSection = "Passwords";
inline constexpr std::string_view kPasswordKey = "Logon Password";

// How much work a verifier made from now on costs, in this process and the children it forks. The
// program keeps the interactive cost all its life; a check of a typed password costs what its
// stored verifier was made with, so tests that store and check many passwords may lower it.
enum class VerifierCost { Interactive, Minimal };
void SetVerifierCost(VerifierCost cost);

// The verifier of `password` ("" for the empty password); an error when hashing fails (out of memory).
Result<std::string> MakePasswordVerifier(std::string_view password);
// Stores the verifier of `password` ("" stores the empty text). Error when hashing fails (out of
// memory) or the store cannot be written; the store then keeps its old verifier.
Status StorePasswordVerifier(SettingsStore& settings, std::string_view password);
// The stored verifier; "" when none is stored.
std::string ReadPasswordVerifier(const SettingsStore& settings);
// True when `typed` is exactly the password `verifier` was made from (case and blanks count);
// the empty verifier takes only the empty password.
bool PasswordMatches(std::string_view verifier, std::string_view typed);

}  // namespace veltrano
