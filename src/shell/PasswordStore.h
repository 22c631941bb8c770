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
// True when `verifier` was made at another cost than `cost`, or by another method (libsodium's
// crypto_pwhash_str_needs_rehash); never for the empty verifier, which holds no password.
bool VerifierNeedsRenewal(std::string_view verifier, const VerifierCost& cost);
// Stores a new verifier of `password` made at `cost` when the stored one needs renewal and
// `password` matches it, so that a verifier stored at another cost (by an older build, or with a
// settings file carried over) is neither kept weak nor, when stronger, slows every logon past the
// program's own cost. Ok with nothing written when there is nothing
// to renew or `password` is not the stored one. Error when hashing fails or the store cannot be
// written; the store then keeps its old verifier, which still takes `password`.
Status RenewPasswordVerifier(SettingsStore& settings, std::string_view password, const VerifierCost& cost);

}  // namespace veltrano
