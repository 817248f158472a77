#include "screens/UIGameHUD.h"

UIGameHUD* UIGameHUD::instance = nullptr;

void UIGameHUD::OnUpdateUserCondition() {}
void UIGameHUD::AnimationUserCondition(int) {}
void UIGameHUD::AddRandomCharacterForestEnergy(int) {}
