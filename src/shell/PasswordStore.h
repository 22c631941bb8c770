#pragma once
// The logon password in the per-user settings store: section "Passwords", key "Logon Password"
// holds an Argon2id verifier of the password (libsodium's crypto_pwhash_str), never the password
// itself; the empty text means no password.

#include <string>
#include <string_view>

#include "common/Result.h"
#include "common/SettingsStore.h"
#include "shell/VerifierCost.h"

namespace veltrano {

inline constexpr std::string_view kPasswordSection = "Passwords";
inline constexpr std::string_view kPasswordKey = "Logon Password";

// The verifier of `password` made at `cost` ("" for the empty password); an error when hashing
// fails (out of memory).
Result<std::string> MakePasswordVerifier(std::string_view password, const VerifierCost& cost);
// Stores the verifier of `password` made at `cost` ("" stores the empty text). Error when hashing
// fails (out of memory) or the store cannot be written; the store then keeps its old verifier.
Status StorePasswordVerifier(SettingsStore& settings, std::string_view password, const VerifierCost& cost);
// The stored verifier; "" when none is stored.
std::string ReadPasswordVerifier(const SettingsStore& settings);
// True when `typed` is exactly the password `verifier` was made from (case and blanks count);
// the empty verifier takes only the empty password.
bool PasswordMatches(std::string_view verifier, std::string_view typed);

}  // namespace veltrano
