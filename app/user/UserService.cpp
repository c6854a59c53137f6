/*
 * Loads the user's identity from the core persistence once, in OnInit, and answers later reads
 * from memory. The install date and the new-install flag hold only their defaults until OnInit has
 * run. An id that is generated or set goes to memory and to the store under one key, so the next
 * start finds it again.
 */
#include "app/user/UserService.h"

#include <openssl/evp.h>

#include <array>
#include <cstdint>

#include "engine/platform/DeviceClock.h"
#include "engine/random/Guid.h"
#include "framework/debug/Dbg.h"
#include "framework/persistence/ICorePersistenceService.h"

namespace Tolv::Framework::Services::User {

using Utils::Dbg;

namespace {

std::array<std::uint8_t, 16> Md5(const std::string& text) {
    std::array<std::uint8_t, 16> digest{};
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr);
    return digest;
}

} // namespace

UserService::UserService(Persistence::ICorePersistenceService& persistence)
    : corePersistence(persistence) {
}

void UserService::OnInit() {
    Dbg::Log("Initialization of User Service");
    isNewInstall = !corePersistence.Get(Constants::GDPR_IS_ACCEPTED, false);
    const Engine::DateTime now = Engine::Platform::DeviceClock::Now();
    // Written only when absent, so later starts keep the first date. The single `now` makes the
    // stored date and the fallback below the same moment.
    if (!corePersistence.Has(Constants::INSTALL_DATE)) {
        corePersistence.Set(Constants::INSTALL_DATE, now);
    }
    installDate = corePersistence.Get(Constants::INSTALL_DATE, now);
    userId = corePersistence.Get(Constants::USER_ID_KEY, "");
    if (userId.empty()) {
        GenerateUserId();
    }
    Dbg::Log("User id => " + userId + "  install date => " + Engine::DateTimeToText(installDate) +
             "  is new install => " + (isNewInstall ? "True" : "False"));
}

// Meant for use after OnInit: before it the field is empty even when an id is stored, and a new
// one would replace it.
std::string UserService::GetUserId() {
    if (userId.empty()) {
        GenerateUserId();
    }
    return userId;
}

void UserService::SetUserId(const std::string& id) {
    userId = id;
    corePersistence.Set(Constants::USER_ID_KEY, userId);
}

std::string UserService::UserIdFromGuidText(const std::string& guidText) {
    // With digest bytes 00 to 0f, the reordered array is 03 02 01 00, 05 04, 07 06, then 08 to 0f
    // unchanged.
    const std::array<std::uint8_t, 16> d = Md5(guidText);
    // The digest's first three fields are read little-endian, as a GUID's are in memory.
    const std::array<std::uint8_t, 16> ordered{d[3],  d[2],  d[1],  d[0], d[5],  d[4],
                                               d[7],  d[6],  d[8],  d[9], d[10], d[11],
                                               d[12], d[13], d[14], d[15]};
    return Engine::Guid(ordered).ToString();
}

void UserService::GenerateUserId() {
    userId = UserIdFromGuidText(Engine::Guid::NewGuidText());
    Dbg::Log("Generated user id => " + userId);
    corePersistence.Set(Constants::USER_ID_KEY, userId);
}

} // namespace Tolv::Framework::Services::User
