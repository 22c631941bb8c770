#include "shell/PasswordStore.h"

#include <sodium.h>

namespace veltrano {
namespace {

static_assert(kProgramVerifierCost.ops == crypto_pwhash_OPSLIMIT_INTERACTIVE &&
                  kProgramVerifierCost.memory == crypto_pwhash_MEMLIMIT_INTERACTIVE,
              "the program's verifier cost is libsodium's interactive limits");

bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace

Result<std::string> MakePasswordVerifier(std::string_view password, const VerifierCost& cost) {
    if (password.empty()) return std::string();
    char verifier[crypto_pwhash_STRBYTES];
    if (!SodiumReady() || crypto_pwhash_str(verifier, password.data(), password.size(), cost.ops, cost.memory) != 0)
        return Error{0, "The password could not be stored: not enough memory to protect it."};
    return std::string(verifier);
}

Status StorePasswordVerifier(SettingsStore& settings, std::string_view password, const VerifierCost& cost) {
    auto verifier = MakePasswordVerifier(password, cost);
    if (!verifier) return verifier.error();
    return settings.set(kPasswordSection, kPasswordKey, *verifier);
}

std::string ReadPasswordVerifier(const SettingsStore& settings) {
    return settings.get(kPasswordSection, kPasswordKey);
}

bool PasswordMatches(std::string_view verifier, std::string_view typed) {
    if (verifier.empty()) return typed.empty();
    if (!SodiumReady()) return false;
    const std::string v(verifier);  // crypto_pwhash_str_verify reads a NUL-terminated text
    return crypto_pwhash_str_verify(v.c_str(), typed.data(), typed.size()) == 0;
}

bool VerifierNeedsRenewal(std::string_view verifier, const VerifierCost& cost) {
    if (verifier.empty() || !SodiumReady()) return false;
    const std::string v(verifier);
    // 1 for another cost; -1 for a text that is no Argon2id verifier (an Argon2i one), which only
    // a match with the password shows to be a verifier at all.
    return crypto_pwhash_str_needs_rehash(v.c_str(), cost.ops, cost.memory) != 0;
}

Status RenewPasswordVerifier(SettingsStore& settings, std::string_view password, const VerifierCost& cost) {
    // The store is read again here rather than trusted from the logon: only a verifier of the
    // password it holds now may replace it.
    const std::string stored = ReadPasswordVerifier(settings);
    if (!VerifierNeedsRenewal(stored, cost) || !PasswordMatches(stored, password)) return Ok();
    return StorePasswordVerifier(settings, password, cost);
}

}  // namespace veltrano
