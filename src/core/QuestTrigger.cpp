#include "core/QuestTrigger.h"

QuestTrigger* QuestTrigger::instance = nullptr;

void QuestTrigger::OnAddItem(int, int) {}
void QuestTrigger::OnRemoveItem(int, int) {}
void QuestTrigger::OnAddSilver(int) {}
void QuestTrigger::OnAddWood(int) {}
void QuestTrigger::OnChangeScene(SceneType) {}
void QuestTrigger::OnCustomerFindFavor() {}
