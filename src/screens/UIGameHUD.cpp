#include "screens/UIGameHUD.h"

UIGameHUD* UIGameHUD::instance = nullptr;

void UIGameHUD::OnUpdateUserCondition() {}
void UIGameHUD::AnimationUserCondition(int) {}
void UIGameHUD::AddRandomCharacterForestEnergy(int) {}
void UIGameHUD::OnEnterScene(SceneType) {}
void UIGameHUD::OnFadeScreen(float, float, float) {}
void UIGameHUD::OnFadeScreenWhite(float, float, float) {}
void UIGameHUD::RefreshQuest(bool) {}
void UIGameHUD::RefreshForestEnergy() {}
void UIGameHUD::RefreshWood() {}
void UIGameHUD::RefreshSilverCoin() {}
