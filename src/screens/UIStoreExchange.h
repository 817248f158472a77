#pragma once
// The ingredient exchange: four exchange buttons that, for now, answer every
// tap with a caption; no exchange is made.
#include <vector>

#include "core/GameEnums.h"
#include "engine/scene/Component.h"
#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"

namespace engine {
class Object;
class UIPanel;
class UISprite;
}  // namespace engine

class UIStoreExchange : public engine::Component {
public:
    // The scene's exchange; set at creation, cleared when destroyed.
    static UIStoreExchange* instance;

    // Set in the scene.
    engine::Ref<engine::UIPanel> panel;
    std::vector<engine::Ref<engine::Object>> listButtons;  // the four exchange buttons
    engine::Ref<engine::UISprite> bgSprite;

    float buttonDelay = 0;    // scene time of the last accepted opening or closing
    float exchangeDelay = 0;  // scene time of the last accepted exchange tap

    void Awake() override;
    void OnDestroy() override;

    void OnShowUI();
    void OnCloseUI();
    void OnSelectPotato() { ExchangeIngredient(IngredientType::Potato); }
    void OnSelectCarrot() { ExchangeIngredient(IngredientType::Carrot); }
    void OnSelectWheat() { ExchangeIngredient(IngredientType::Wheat); }
    void OnSelectFish() { ExchangeIngredient(IngredientType::Seafood); }
    // No exchange table is loaded: nothing is ever enough.
    bool HasEnoughIngredient(IngredientType type) const { return false; }

    static void Describe(engine::Fields& f);

private:
    void RefreshButtonInfo();
    void ExchangeIngredient(IngredientType type);
    void ShowErrorCaption();
};
