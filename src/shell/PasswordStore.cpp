#include "shell/PasswordStore.h"

#include <sodium.h>

namespace veltrano {
namespace {

bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

VerifierCost g_cost = VerifierCost::Interactive;

}  // namespace

void SetVerifierCost(VerifierCost cost) {
    g_cost = cost;
}

Result<std::string> MakePasswordVerifier(std::string_view password) {
    if (password.empty()) return std::string();
    char verifier[crypto_pwhash_STRBYTES];
    const bool minimal = g_cost == VerifierCost::Minimal;
    const unsigned long long ops = minimal ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t memory = minimal ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (!SodiumReady() || crypto_pwhash_str(verifier, password.data(), password.size(), ops, memory) != 0)
        return Error{0, "The password could not be stored: not enough memory to protect it."};
    return std::string(verifier);
}

Status StorePasswordVerifier(SettingsStore& settings, std::string_view password) {
    auto verifier = MakePasswordVerifier(password);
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

}  // namespace veltrano
