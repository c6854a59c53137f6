#pragma once
// The castle's numbers: a castle of level L holds L x 100 strikes before it rises a level.

class CastleExtensions {
public:
    class Constants {
    public:
        static constexpr int STRIKES_PER_LEVEL = 100;
    };

    CastleExtensions() = delete;

    static double GetCastleHealth(int level) {
        return static_cast<double>(level) * Constants::STRIKES_PER_LEVEL;
    }
};
