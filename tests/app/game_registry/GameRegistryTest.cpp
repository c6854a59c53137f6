/*
 * Brings up the application services and then the game registry as on a first launch, and checks
 * what arrives at the far end: button feedback, currency amounts and events in the attribution
 * file. Consent has to be given and a frame has to pass before the registry is initialised. Sent
 * reads the recorded events back from disk.
 */
#include "app/game_registry/GameRegistry.h"

#include "app/registry/AppServices.h"
#include "data_model/generated/Contexts.h"
#include "data_model/generated/ContextsExtensions.h"
#include "engine/platform/CallRecorder.h"
#include "engine/platform/HapticsSdk.h"
#include "gameplay/config/ConfigManager.h"
#include "tests/app/AppTestSupport.h"
#include "ui_framework/controls/UIButtonFeedback.h"

using namespace DataModel;

namespace {

class GameRegistryTest : public AppTest::AppFixture {
protected:
    GameRegistryTest() {
        Contexts::sharedInstance(std::make_unique<Contexts>());
        // With support switched on, haptics being off in the first test is a matter of settings
        // and not of the device.
        Engine::Platform::HapticsSdk::Instance().SetSupported(true);
    }
    ~GameRegistryTest() override {
        // Torn down in the reverse of the start order, the registry before the application
        // services it was started on.
        GameRegistry::Destroy();
        GameServices::Reset();
        AppServices::Reset();
    }
    /// A first start with consent accepted at once.
    void StartFirstTime() {
        AppServices::Initialize();
        AppServices::Gdpr().SetConsent(true);
        Frame();
        ASSERT_TRUE(AppServices::IsInitialized());
        GameRegistry::Initialize();
    }
    std::vector<Engine::Json> Sent(const std::string& name) const {
        std::vector<Engine::Json> found;
        for (const auto& line : Engine::Platform::CallRecorder::ReadFile(
                 dataFolder.Path() / "platform" / "attribution.jsonl")) {
            // The call is compared first, with a default for lines that lack it, so the name is
            // looked up only on send_event lines.
            if (line.value("call", "") == "send_event" && line["name"] == name) {
                found.push_back(line["values"]);
            }
        }
        return found;
    }
};

TEST_F(GameRegistryTest, ANewInstallStartsWithHapticsOffAndButtonsReachTheHandlers) {
    StartFirstTime();
    EXPECT_FALSE(AppServices::Haptic().IsHapticEnabled());
    auto& sound = Tolv::UISystem::UIButtonFeedback::Sound();
    EXPECT_TRUE(sound.IsReady());
    auto& ftue = Tolv::UISystem::UIButtonFeedback::Ftue();
    EXPECT_EQ(ftue.GetSessionIndex(), 1);
    ftue.SendFTUEEvent("Play_clicked");
    ASSERT_EQ(Sent("ftue").size(), 1U);
    EXPECT_EQ(Sent("ftue")[0]["type"], "Play_clicked");

    // The fixture's destructor calls Destroy again, so a repeated call must do no harm.
    GameRegistry::Destroy();
    EXPECT_FALSE(Tolv::UISystem::UIButtonFeedback::Sound().IsReady()) << "the default again";
}

TEST_F(GameRegistryTest, AShopGrantReachesTheAttributionFileAsTwoShopEarnings) {
    StartFirstTime();
    MetaEntity* gold = Contexts::sharedInstance().meta().CreateEntity();
    gold->AddUniqueId("gold");
    gold->AddCurrency(0.0);
    // The raw string needs the delimiter j because the script contains a closing bracket followed
    // by a quote, which would end a plain raw literal.
    ConfigManager::LoadJsonData(R"j({"gold_pack": {"ShopProductConfig": {"rewardScript":
        "#AddCurrency(\"currency\": \"gold\", \"amount\": 100) #AddCurrency(\"currency\": \"gold\", \"amount\": 50)"}}})j");

    GameRegistry::StoreHandler().GrantProduct("gold_pack");

    EXPECT_DOUBLE_EQ(gold->currency().amount, 150.0);
    const auto earned = Sent("econ_earn");
    // Each AddCurrency call is reported by itself, 100 and then 50, while the funnel event below
    // carries their sum of 150 as one gold item.
    ASSERT_EQ(earned.size(), 2U);
    EXPECT_EQ(earned[0]["type"], "shop");
    EXPECT_EQ(earned[0]["amount"], "100");
    EXPECT_EQ(earned[1]["amount"], "50");
    const auto funnel = Sent("iap_shop_funnel");
    ASSERT_EQ(funnel.size(), 1U);
    EXPECT_EQ(funnel[0]["step"], "success");
    EXPECT_EQ(funnel[0]["items_pl"], "{%Q%gold%Q%:150}");
}

} // namespace
