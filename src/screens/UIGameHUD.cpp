#include "screens/UIGameHUD.h"

UIGameHUD* UIGameHUD::instance = nullptr;

void UIGameHUD::OnUpdateUserCondition() {}
void UIGameHUD::AnimationUserCondition(int) {}
void UIGameHUD::AddRandomCharacterForestEnergy(int) {}
void UIGameHUD::RefreshQuest(bool) {}
void UIGameHUD::RefreshForestEnergy() {}
void UIGameHUD::RefreshWood() {}
void UIGameHUD::RefreshSilverCoin() {}
