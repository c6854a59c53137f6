/*
 * Keeps the shop visit's metrics in step with the popup's life. OnBeforeAppear starts a new visit,
 * OnAfterAppear adds the source and reports the opening, and OnUpdate then adds up the time. All
 * three work on the one shared record, which the first step creates if needed.
 */
#include "screens/shop/ShopPopup.h"

#include "data_model/generated/Contexts.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentMethods.h"
#include "engine/scene/ComponentRegistry.h"
#include "screens/shop/ShopMetrics.h"
#include "screens/shop/ShopServices.h"

using namespace DataModel;

void ShopPopup::OnBeforeAppear() {
    ShopMetrics::Change([](PlayerMetricsData& metrics) {
        ++metrics.shopOpenIndex;
        metrics.shopDuration = 0;
        metrics.shopLastSelectedItem.clear();
    });
}

void ShopPopup::OnAfterAppear() {
    const std::string source = Properties() ? Properties()->source : std::string();
    // Written before the event goes out so that it carries this visit's source; without properties
    // the source is emptied, not left from the last visit.
    ShopMetrics::Change([&source](PlayerMetricsData& metrics) { metrics.shopSource = source; });
    if (AnalyticsHandlerService* analytics = ShopServices::AnalyticsHandler()) {
        analytics->SendIAPFunnelEvent("shop_open");
    }
}

void ShopPopup::OnUpdate() {
    if (!IsActive()) {
        return;
    }
    // In place: a replacement every frame would announce a change nobody listens to.
    MetaContext& meta = Contexts::sharedInstance().meta();
    // Without a record the frame's time is not counted; none is created here.
    if (PlayerMetricsComponent* metrics = meta.playerMetrics()) {
        metrics->data.shopDuration += static_cast<float>(Engine::Time::DeltaTime());
    }
}

void ShopPopup::RegisterType() {
    auto builder = Engine::ComponentRegistry::Instance().Register<ShopPopup>("ShopPopup");
    RegisterFrameFields(builder);
    Engine::ComponentMethods::Instance().Register<ShopPopup>("Close", &ShopPopup::Close);
}
