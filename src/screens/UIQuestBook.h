#pragma once
// The quest book: a scrolling list of every quest of the quest table, each row
// with the quest's icon, name and description. Opened and closed only by
// buttons bound in the scene. Rows are cloned from the scene's row, named by
// index ("00", "01", ...), never destroyed and refilled at every opening.
#include <map>

#include "engine/scene/Component.h"
#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"

namespace engine {
class Object;
class UIGrid;
class UIPanel;
class UIScrollView;
}  // namespace engine
struct QuestRow;

// One row of the book.
struct QuestBookSlot {
    const QuestRow* questInfo = nullptr;  // the quest shown; none for a spare row
    engine::Ref<engine::Object> slotObject;
};

class UIQuestBook : public engine::Component {
public:
    // The scene's quest book; set at creation, cleared when destroyed.
    static UIQuestBook* instance;

    // Set in the scene.
    engine::Ref<engine::UIScrollView> scrollView;  // the list
    engine::Ref<engine::UIGrid> grid;              // the rows' parent inside the list
    engine::Ref<engine::UIPanel> panel;            // the book; inactive at start
    engine::Ref<engine::Object> scrollItem;        // row 0 and the template of the others: "icon", "name", "desc"

    std::map<int, QuestBookSlot> dicAnimalSlotInfo;  // the rows by index

    void Awake() override;
    void Start() override;  // registers the scene's row and ten spare ones
    void OnDestroy() override;

    // Switches world taps off, refills the rows and fades the book in.
    void OnShowUI();
    // Switches world taps on and fades the book out.
    void OnCloseUI();
    void ChangeScrollViewDepth(int depth);

    static void Describe(engine::Fields& f);

private:
    void AddScrollItem(engine::Object* item);
    void SetQuestSlotInfo(int index, const QuestRow* row);
    void RefreshQuestSlot();
    void RefreshQuestSlot(int index);
    void ResetAllSlotInfo();
    void ResetQuestSlot(int index);
};
