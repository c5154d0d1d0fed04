#pragma once

namespace game {

// Adds the shared game values to every state dump: {"gameValues": {"DollToBeGenerated":
// ["1f9f8", ...the won dolls' picture names...], "AddCounter": 0, "forRateUsCount": 0}}.
// Registered once.
void registerGameValuesDumpSection();

}  // namespace game
