#pragma once
// The caps of the three currencies, read by the save manager and the HUD's
// forest-energy gain.

class GameLimits {
public:
    static constexpr int MaxForestEnergy = 5000;  // forest energy
    static constexpr int MaxSilverCoin = 200;     // silver coins
    static constexpr int MaxWood = 200;           // wood
};
