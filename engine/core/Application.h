#pragma once

#include <string>

namespace Engine {

/// What the program knows about itself: product name, bundle id, version and build number, and
/// the frame rate and multi-touch wishes of the game. The first read fills the names from the
/// core settings asset ("TolvCoreSettings": "product_name", "bundle_id", "version",
/// "buildNumber"); fields the asset lacks keep their defaults. Setters exist for tests and tools.
class Application {
public:
    struct Info {
        std::string productName = "Tolv Town";
        std::string bundleId = "com.tolv.town";
        std::string version = "1.0.0";
        std::string buildNumber;
    };

    static const Info& GetInfo();
    static void SetInfo(Info info);
    /// Reads the asset again at the next GetInfo.
    static void Reload();

    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
};

} // namespace Engine
