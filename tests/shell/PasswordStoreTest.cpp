#include <gtest/gtest.h>
#include <sodium.h>

#include <string>

#include "shell/PasswordStore.h"
#include "support/LeastVerifierCost.h"

namespace veltrano {
namespace {

// An Argon2i verifier, as libsodium's older default made them.
std::string Argon2iVerifier(const std::string& password) {
    char verifier[crypto_pwhash_STRBYTES];
    EXPECT_EQ(crypto_pwhash_str_alg(verifier, password.data(), password.size(), crypto_pwhash_argon2i_OPSLIMIT_MIN,
                                    crypto_pwhash_argon2i_MEMLIMIT_MIN, crypto_pwhash_ALG_ARGON2I13),
              0);
    return verifier;
}

// Renewal replaces only a verifier that the given password matches: the store may have changed
// since the logon checked it, and a text that is no verifier is no password at all.
TEST(PasswordStore, RenewalStoresAVerifierOnlyOfThePasswordTheStoredOneHolds) {
    const auto least = [](const std::string& password) {
        return MakePasswordVerifier(password, test::kLeastVerifierCost).value();
    };
    struct Case {
        const char* name;
        std::string stored;
        const char* password;
        bool renewed;
    };
    const Case cases[] = {
        {"made by another method", Argon2iVerifier("tide pool"), "tide pool", true},
        {"of another password", least("new key"), "tide pool", false},
        {"not a verifier", "tide pool", "tide pool", false},
        {"no password", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySettingsStore settings;
        ASSERT_TRUE(settings.set(kPasswordSection, kPasswordKey, c.stored));
        ASSERT_TRUE(RenewPasswordVerifier(settings, c.password, test::kLeastVerifierCost));
        const std::string now = ReadPasswordVerifier(settings);
        EXPECT_EQ(now != c.stored, c.renewed);
        if (c.renewed) {
            EXPECT_FALSE(VerifierNeedsRenewal(now, test::kLeastVerifierCost));
            EXPECT_TRUE(PasswordMatches(now, c.password));
        }
    }
}

}  // namespace
}  // namespace veltrano
