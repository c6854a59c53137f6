/*
 * Checks how the user id is derived from a GUID, and which user data survives when the service
 * starts again over the same in-memory store. Restarts are imitated within one test, with stored
 * keys changed between them.
 */
#include "app/user/UserService.h"

#include <regex>

#include "framework/persistence/CorePersistenceService.h"
#include "tests/app/AppTestSupport.h"

namespace {

using Engine::Platform::DeviceClock;
using Tolv::Framework::Services::User::UserService;

class UserServiceTest : public AppTest::AppFixture {
protected:
    // Replaces only the service and keeps core, so stored values carry over while the service's
    // own state is lost. A reference from an earlier call dangles afterwards.
    UserService& Start() {
        service = std::make_unique<UserService>(core);
        service->OnInit();
        return *service;
    }

    AppTest::MemoryPersistence store;
    Tolv::Framework::Services::Persistence::CorePersistenceService core{store};
    std::unique_ptr<UserService> service;
};

// The first three fields are reversed byte by byte: 9f89c84a becomes 4ac8899f, 559f becomes 9f55
// and 5736 becomes 3657. The last eight bytes keep their order.
TEST_F(UserServiceTest, TheIdIsADigestOfAGuidReadWithLittleEndianFields) {
    // The MD5 digest of the nil GUID's text is 9f89c84a 559f 5736 36a4 7ff8daed0d33.
    EXPECT_EQ(UserService::UserIdFromGuidText("00000000-0000-0000-0000-000000000000"),
              "4ac8899f-9f55-3657-36a4-7ff8daed0d33");
}

TEST_F(UserServiceTest, IdAndInstallDateAreKeptAcrossStartsAndANewInstallLastsUntilConsent) {
    const std::string firstId = Start().GetUserId();
    EXPECT_TRUE(std::regex_match(firstId, std::regex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}")));
    EXPECT_TRUE(service->IsNewInstall());
    const Engine::DateTime installed = service->GetInstallTime();
    EXPECT_EQ(installed, AppTest::FixedInstant());

    // Moves the clock on, so an install date written again at the next start would differ.
    DeviceClock::Advance(std::chrono::hours(30));
    core.Set("is_accepted", true);
    EXPECT_EQ(Start().GetUserId(), firstId);
    EXPECT_EQ(service->GetInstallTime(), installed) << "written once";
    EXPECT_FALSE(service->IsNewInstall());

    // An empty stored id counts as none: the next start makes a new one and saves it under the
    // same key.
    core.Set("user_id_key", std::string());
    const std::string replaced = Start().GetUserId();
    EXPECT_EQ(replaced.size(), 36U);
    EXPECT_NE(replaced, firstId);
    EXPECT_EQ(core.Get("user_id_key", ""), replaced);
}

} // namespace
