/*
 * Turns a password into the text "scheme$iterations$salt$hash" and checks a password against such
 * text. Hash draws a fresh random salt and derives with the fixed iteration count. Verify splits
 * the stored text and reruns Derive with the iterations and salt written there, then compares the
 * results in constant time. Salt and hash are carried through TMime encoding.
 */
#include "TPassword.h"

#include "TMime.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <stdexcept>
#include <vector>

namespace {

constexpr const char* kScheme = "pbkdf2-sha256";
constexpr int kIterations = 50000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

// PBKDF2-HMAC-SHA256 of password and salt, giving kHashBytes raw bytes; throws when the password
// length does not fit OpenSSL's int or the library reports failure.
std::string Derive(std::string_view password, const std::string& salt, int iterations)
{
    std::string out(kHashBytes, '\0');
    if (password.size() > INT_MAX ||
        PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), kHashBytes,
                          reinterpret_cast<unsigned char*>(out.data())) != 1)
        throw std::runtime_error("password hashing failed");
    return out;
}

} // namespace

std::string TPassword::Hash(std::string_view password)
{
    std::string salt(kSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes) != 1)
        throw std::runtime_error("no random bytes for a password salt");
    return std::string(kScheme) + '$' + std::to_string(kIterations) + '$' + TMime::Encode(salt) + '$' +
           TMime::Encode(Derive(password, salt, kIterations));
}

bool TPassword::Verify(std::string_view password, const std::string& stored)
{
    // scheme$iterations$salt$hash
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = stored.find('$', from);
        parts.push_back(stored.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            break;
        from = at + 1;
    }
    if (parts.size() != 4 || parts[0] != kScheme)
        return false;
    // std::stoi and TMime::Decode throw on bad fields; catching turns any malformed stored text
    // into a plain mismatch.
    try {
        const int iterations = std::stoi(parts[1]);
        const std::string expected = TMime::Decode(parts[3]);
        if (iterations <= 0 || expected.size() != static_cast<std::size_t>(kHashBytes))
            return false;
        const std::string actual = Derive(password, TMime::Decode(parts[2]), iterations);
        // Compares in time that does not depend on where bytes differ; the size check above keeps
        // the kHashBytes read of expected in range.
        return CRYPTO_memcmp(actual.data(), expected.data(), kHashBytes) == 0;
    } catch (const std::exception&) {
        return false;
    }
}
