/*
 * Turns reports of game events into saved quest progress and, once a target is met, into
 * completion requests. A report passes through ForEachPlaying, where the quest's clear type
 * decides how its Value is read and whether the count moves; the new count is saved before
 * OnQuestCompelete is called, so a refused request loses no progress. An accepted request runs
 * IE_QuestClear, directly or after a pre-clear story, and ends in a silent clear or a popup.
 * Hand-in quests keep no count: IsQuestClear compares their Value with current holdings, and
 * OnRemoveQuestItem reads the same tokens to take the goods.
 */
#include "core/QuestTrigger.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "core/GameSaveData.h"
#include "core/TableData.h"
#include "engine/scene/Registry.h"
#include "engine/store/Text.h"
#include "screens/UIGameHUD.h"
#include "screens/UIQuest.h"
#include "story/UIStory.h"

ENGINE_COMPONENT(QuestTrigger);

QuestTrigger* QuestTrigger::instance = nullptr;
std::function<std::optional<ServiceGrade>()> QuestTrigger::cafeServiceGrade;

namespace {

constexpr float kAskDelay = 2.0f;             // most completions wait this long
constexpr float kServiceAskDelay = 0.0f;      // cafe quests clear at once
constexpr float kMultyTriggerClearDelay = 0.5f;  // step sent by a quest's own clear
constexpr float kMultyTriggerDelay = 2.1f;       // step sent by anything else

using Tokens = std::vector<std::string>;

Tokens TokensOf(std::string_view value) { return engine::Split(value, ";"); }
int Number(std::string_view text) { return engine::ParseInt(text); }

// Counts come from callers and saves; sums are taken wide so that a large
// count cannot wrap the progress around.
int ClampToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }
// The cap bounds the result only from above: progress 8 plus 5 with target 10 gives 10, and a
// saved 12 comes back down to 10. Because the sum is formed in 64 bits, INT_MAX plus 1 is still a
// correct number when the cap is applied.
int AddCapped(int value, int64_t n, int cap) { return ClampToInt(std::min<int64_t>(int64_t{value} + n, cap)); }
// Stops at INT_MAX and not at a quest's target, so progress written through this can run past the
// target. Callers therefore compare with >= and not with ==.
int AddOne(int value) { return AddCapped(value, 1, INT_MAX); }

bool Ready() { return TableData::instance && GameSaveData::instance; }

int Progress(int questId) { return Number(GameSaveData::instance->GetQuestProgressValue(questId)); }

void WriteProgress(int questId, int progress) {
    GameSaveData::instance->SetQuestProgressValue(questId, std::to_string(progress));
}

// Calls `fn` with the row of every quest in progress, in list order; quests
// without a row are passed over. The ids are taken first, so nothing a step
// sets off can disturb the walk.
template <class Fn>
void ForEachPlaying(Fn&& fn) {
    // Returning early from `fn` ends the step for one quest, not the walk. A quest that starts
    // during the walk is not in `ids` and is first seen by the next report.
    std::vector<int> ids;
    for (const QuestInfo& q : GameSaveData::instance->GetPlayingQuest()) ids.push_back(q.QuestID);
    for (int id : ids) {
        // Asked again for each id, because the step of an earlier quest may have ended this one
        // since the ids were copied.
        if (!GameSaveData::instance->IsPlayingQuest(id)) continue;
        if (const QuestRow* row = TableData::instance->GetQuestFromID(id)) fn(*row);
    }
}

bool AnyPlaying(std::initializer_list<QuestClearType> types) {
    bool found = false;
    ForEachPlaying([&](const QuestRow& row) {
        if (std::find(types.begin(), types.end(), row.ClearType) != types.end()) found = true;
    });
    return found;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return engine::ToLower(a) == engine::ToLower(b); }

}  // namespace

void QuestTrigger::Awake() { instance = this; }

void QuestTrigger::OnDestroy() {
    // When the next tracker wakes before this one is destroyed, `instance` already points to the
    // newer one and must be left alone.
    if (instance == this) instance = nullptr;
}

void QuestTrigger::RefreshQuestLine() const {
    if (UIGameHUD::instance) UIGameHUD::instance->RefreshQuest(false);
}

// ---------------------------------------------------------------- items and currencies

void QuestTrigger::OnAddItem(int itemId, int count) {
    if (!Ready()) return;
    bool refresh = false;
    ForEachPlaying([&](const QuestRow& row) {
        switch (row.ClearType) {
            // With Value "12;5", saved progress 3 and a gain of 4 of item 12, the sum 7 is capped
            // to 5, "5" is saved and completion is requested. Further gains of the item keep 5 and
            // request again, which gives a request dropped during a dialogue another chance.
            case QuestClearType::GainItem: {
                Tokens t = TokensOf(row.Value);
                if (t.size() < 2) return;
                int wanted = Number(t[0]);  // 0: any item
                if (wanted != 0 && wanted != itemId) return;
                int target = Number(t[1]);
                int progress = AddCapped(Progress(row.ID), count, target);
                WriteProgress(row.ID, progress);
                refresh = true;
                if (progress >= target) OnQuestCompelete(row.ID, kAskDelay, false);
                return;
            }
            case QuestClearType::MultiGainItem: {
                // Each listed id counts once, remembered by its marker; the count gained plays no part.
                Tokens ids = TokensOf(row.Value);
                // The target is the length of the list: "4;7;9" needs 3. Progress is read once and
                // carried in the local through the loop, so it must be raised there before each
                // write.
                int target = static_cast<int>(ids.size());
                int progress = Progress(row.ID);
                for (const std::string& id : ids) {
                    if (Number(id) != itemId) continue;
                    std::string marker = "@" + id;
                    if (GameSaveData::instance->HasQuestEventValue(row.ID, marker)) continue;
                    progress = AddCapped(progress, 1, target);
                    WriteProgress(row.ID, progress);
                    AddQuestEventValue(row.ID, marker);
                    refresh = true;
                    if (progress >= target) OnQuestCompelete(row.ID, kAskDelay, false);
                }
                // A full set asks again at every gain, so a refused request is not lost.
                if (progress == target) OnQuestCompelete(row.ID, kAskDelay, false);
                return;
            }
            // These types save no progress. IsQuestClear looks at the items held at that moment,
            // so a gain only has to redraw the quest line.
            case QuestClearType::GiveItem:
            case QuestClearType::MultiGiveItem:
            case QuestClearType::BuyEdwardShopItem: refresh = true; return;
            default: return;
        }
    });
    if (refresh) RefreshQuestLine();
}

// Writes no progress: a GainItem quest counts what came in, not what is still held, so using up an
// item does not set it back.
void QuestTrigger::OnRemoveItem(int, int) {
    if (!Ready()) return;
    if (AnyPlaying({QuestClearType::GiveItem})) RefreshQuestLine();
}

// Quests of `gain` add `amount` up to their Value and ask once they reach it;
// a quest of `handIn` in progress only refreshes the quest line.
void QuestTrigger::AddAmount(QuestClearType gain, int amount, std::optional<QuestClearType> handIn) {
    if (!Ready()) return;
    bool refresh = false;
    ForEachPlaying([&](const QuestRow& row) {
        // No return here, so one walk serves both kinds of quest. The hand-in kind has nothing to
        // save, since its check reads the current holdings.
        if (handIn && row.ClearType == *handIn) refresh = true;
        if (row.ClearType != gain) return;
        int target = Number(row.Value);
        int progress = AddCapped(Progress(row.ID), amount, target);
        WriteProgress(row.ID, progress);
        refresh = true;
        if (progress >= target) OnQuestCompelete(row.ID, kAskDelay, false);
    });
    if (refresh) RefreshQuestLine();
}

void QuestTrigger::OnAddSilver(int amount) { AddAmount(QuestClearType::GainSilver, amount, std::nullopt); }

void QuestTrigger::OnAddWood(int amount) { AddAmount(QuestClearType::GainWood, amount, QuestClearType::GiveWood); }

// ---------------------------------------------------------------- food

void QuestTrigger::OnEatFood(int foodId) {
    if (!Ready()) return;
    ForEachPlaying([&](const QuestRow& row) {
        if (row.ClearType != QuestClearType::EatFood) return;
        Tokens t = TokensOf(row.Value);
        if (t.size() < 2) return;
        int wanted = Number(t[0]);  // 0: any dish
        if (wanted != 0 && wanted != foodId) return;
        // Not capped, unlike item gains: with Value "0;3" the third dish saves "3" and requests
        // completion, and a fourth would save "4" and request again.
        int progress = AddOne(Progress(row.ID));
        WriteProgress(row.ID, progress);
        if (progress >= Number(t[1])) OnQuestCompelete(row.ID, kAskDelay, false);
    });
    RefreshQuestLine();
}

void QuestTrigger::OnCookingFood(int foodId) {
    if (!Ready()) return;
    const FoodItemRow* dish = TableData::instance->GetFoodItemTable(foodId);
    if (!dish) return;
    bool refresh = false;
    ForEachPlaying([&](const QuestRow& row) {
        int target = 0;
        if (row.ClearType == QuestClearType::CookingFood) {
            target = Number(row.Value);
        } else if (row.ClearType == QuestClearType::CookingFoodGrade) {
            // The first token is the lowest grade that counts and the second is how many dishes
            // are needed. With "2;3", a dish of grade 1 leaves the quest untouched, while grades 2
            // and above each add one towards 3.
            Tokens t = TokensOf(row.Value);
            if (t.size() < 2 || static_cast<int>(dish->Grade) < Number(t[0])) return;
            target = Number(t[1]);
        } else {
            return;
        }
        int progress = AddCapped(Progress(row.ID), 1, target);
        WriteProgress(row.ID, progress);
        refresh = true;
        if (progress >= target) OnQuestCompelete(row.ID, kAskDelay, false);
    });
    if (refresh) RefreshQuestLine();
}

// Quests of `type` whose whole Value is a count: one more, and ask at the count.
void QuestTrigger::CountOne(QuestClearType type) {
    if (!Ready()) return;
    bool refresh = false;
    ForEachPlaying([&](const QuestRow& row) {
        if (row.ClearType != type) return;
        int progress = AddOne(Progress(row.ID));
        WriteProgress(row.ID, progress);
        refresh = true;
        if (progress >= Number(row.Value)) OnQuestCompelete(row.ID, kAskDelay, false);
    });
    if (refresh) RefreshQuestLine();
}

void QuestTrigger::OnFoundNewRecipe() { CountOne(QuestClearType::GainRecipe); }

// ---------------------------------------------------------------- cafe

void QuestTrigger::OnCustomerServiceEnd(CharacterType, bool invited, bool& cleared) {
    // Reset before the Ready check, so the caller gets a defined answer even when the handler
    // returns at once.
    cleared = false;
    if (!Ready()) return;
    // Fetched once before the walk, so every ServingFoodGrade quest is judged by the same service.
    // An empty answer stops only that type; the waiting and invitation quests still count.
    std::optional<ServiceGrade> grade = cafeServiceGrade ? cafeServiceGrade() : std::nullopt;
    bool refresh = false;
    ForEachPlaying([&](const QuestRow& row) {
        int target = 0;
        switch (row.ClearType) {
            case QuestClearType::WaitCustomer: target = Number(row.Value); break;
            case QuestClearType::InviteCustomer:
                if (!invited) return;
                target = Number(row.Value);
                break;
            // The token order is the reverse of CookingFoodGrade: count first, lowest grade
            // second. "5;3" asks for five services of grade 3 or better.
            case QuestClearType::ServingFoodGrade: {
                Tokens t = TokensOf(row.Value);
                if (!grade || t.size() < 2) return;
                if (static_cast<int>(*grade) < Number(t[1])) return;
                target = Number(t[0]);
                break;
            }
            default: return;
        }
        int progress = AddOne(Progress(row.ID));
        WriteProgress(row.ID, progress);
        refresh = true;
        if (progress >= target) {
            OnQuestCompelete(row.ID, kServiceAskDelay, false);
            // Records that a request was made, not that it was accepted: OnQuestCompelete returns
            // nothing, and it may have dropped the request.
            cleared = true;
        }
    });
    if (refresh) RefreshQuestLine();
}

void QuestTrigger::OnCustomerFindFavor() { CountOne(QuestClearType::FindFavorFood); }

// ---------------------------------------------------------------- ingredients and big catches

void QuestTrigger::OnGainBigIngredient(IngredientType type) {
    if (!Ready()) return;
    const std::string& name = engine::EnumName(type);
    bool refresh = false;
    ForEachPlaying([&](const QuestRow& row) {
        if (row.ClearType != QuestClearType::GainBigIngredient) return;
        Tokens t = TokensOf(row.Value);
        if (t.size() < 2 || !EqualsIgnoreCase(t[0], name)) return;
        int target = Number(t[1]);
        // The cap matters beyond the display: GetActorClearQuest looks for progress exactly equal
        // to the target, so a surplus catch saved as 4 of 3 would hide the quest from its
        // townsperson.
        int progress = AddCapped(Progress(row.ID), 1, target);
        WriteProgress(row.ID, progress);
        refresh = true;
        // A third token naming a townsperson leaves the quest to that talk.
        bool isNumber = false;
        // Only a third token that parses to a number above 0 lets the catch itself request
        // completion. With two tokens, a name or a 0, progress is saved and the quest waits to be
        // handed in.
        int third = t.size() >= 3 ? engine::ParseInt(t[2], &isNumber) : 0;
        if (!isNumber || third <= 0) return;
        if (progress >= target && row.ID != prevClearQuestID) {
            // Stored before the request and whatever becomes of it, so a dropped request is not
            // repeated by the next catch. There is one slot, shared with OnAddIngredient, and it
            // holds only the latest quest.
            prevClearQuestID = row.ID;
            OnQuestCompelete(row.ID, kAskDelay, false);
        }
    });
    if (refresh) RefreshQuestLine();
}

void QuestTrigger::OnAddIngredient(IngredientType type, int count) {
    if (!Ready()) return;
    bool refresh = false;
    ForEachPlaying([&](const QuestRow& row) {
        if (row.ClearType == QuestClearType::GiveIngredient) refresh = true;
        if (row.ClearType != QuestClearType::GainIngredient) return;
        Tokens t = TokensOf(row.Value);
        // The ingredient is matched by its enum number here, while OnGainBigIngredient matches by
        // name. For "4;10", progress 7 and a gain of 5 of ingredient 4 save 10, not 12.
        if (t.size() < 2 || Number(t[0]) != static_cast<int>(type)) return;
        int target = Number(t[1]);
        int progress = AddCapped(Progress(row.ID), count, target);
        WriteProgress(row.ID, progress);
        refresh = true;
        if (progress >= target && row.ID != prevClearQuestID) {
            prevClearQuestID = row.ID;
            OnQuestCompelete(row.ID, kAskDelay, false);
        }
    });
    if (refresh) RefreshQuestLine();
}

void QuestTrigger::OnRemoveIngredient(IngredientType, int) {
    if (!Ready()) return;
    if (AnyPlaying({QuestClearType::GainIngredient, QuestClearType::GiveIngredient})) RefreshQuestLine();
}

// ---------------------------------------------------------------- scenes and story codes

void QuestTrigger::OnChangeScene(SceneType scene) {
    if (!Ready()) return;
    const std::string& name = engine::EnumName(scene);
    ForEachPlaying([&](const QuestRow& row) {
        // The scene name must match exactly, including case. Nothing is saved for this type, so a
        // request dropped by an open dialogue or popup leaves no trace in the progress; entering
        // the scene again makes a new one.
        if (row.ClearType == QuestClearType::MoveLocation && row.Value == name)
            OnQuestCompelete(row.ID, kAskDelay, false);
    });
}

void QuestTrigger::OnTriggerActivated(std::string_view code, TriggerSource source, float delay) {
    if (!Ready()) return;
    // Empty lines of a story text arrive as empty codes; they name no event,
    // and the substring test below would otherwise count them everywhere.
    if (code.empty()) return;
    ForEachPlaying([&](const QuestRow& row) {
        if (row.ClearType == QuestClearType::StoryTrigger) {
            if (row.Value == code) OnQuestCompelete(row.ID, delay, true);
            return;
        }
        if (row.ClearType != QuestClearType::MultyTrigger) return;
        // The codes are the lines of Value; any report found inside it counts, again when repeated.
        if (row.Value.find(code) == std::string::npos) return;
        std::string text = GameSaveData::instance->GetQuestProgressValue(row.ID);
        bool isNumber = false;
        int progress = engine::ParseInt(text, &isNumber);
        // Empty text is a quest not yet counted and starts from 0. Other text that is no number is
        // left as it stands, and the quest does not advance.
        if (!text.empty() && !isNumber) return;
        progress = AddOne(progress);
        WriteProgress(row.ID, progress);
        RefreshQuestLine();
        int target = static_cast<int>(engine::Split(row.Value, "\n").size());
        // The caller's `delay` serves StoryTrigger quests only; here the source picks the wait.
        // Both kinds are forced, because story codes can arrive while the talk box is still
        // showing, and an unforced request would then be dropped.
        if (progress >= target)
            OnQuestCompelete(row.ID, source == TriggerSource::QuestClear ? kMultyTriggerClearDelay : kMultyTriggerDelay,
                             true);
    });
}

// ---------------------------------------------------------------- queries

bool QuestTrigger::IsQuestClear(const QuestRow* row) const {
    if (!row || !GameSaveData::instance) return false;
    const GameSaveData& save = *GameSaveData::instance;
    Tokens t = TokensOf(row->Value);
    // Reads state and changes nothing, so it may be called at any time. Token positions must stay
    // in step with OnRemoveQuestItem: for GiveItem "12;5" this asks for at least 5 of item 12, and
    // that method takes exactly 5. Types that complete through their own reports fall to the
    // default and are never offered for hand-in.
    switch (row->ClearType) {
        case QuestClearType::GiveItem: return t.size() >= 2 && save.GetItemCount(Number(t[0])) >= Number(t[1]);
        case QuestClearType::ForestEnergy:
        case QuestClearType::GiveEnergy: return save.GetForestEnergy() >= Number(t[0]);
        case QuestClearType::GiveWood: return save.GetWoodCount() >= Number(t[0]);
        case QuestClearType::GainBigIngredient: return t.size() >= 2 && Progress(row->ID) >= Number(t[1]);
        case QuestClearType::TriggerCount: return Progress(row->ID) >= Number(t[0]);
        case QuestClearType::MultiGiveItem:
            return std::all_of(t.begin(), t.end(),
                               [&](const std::string& id) { return save.GetItemCount(Number(id)) >= 1; });
        case QuestClearType::DiscoverFavorFood: return save.GetDiscoveredFavorCount() >= Number(t[0]);
        case QuestClearType::BuyEdwardShopItem: return save.GetItemCount(Number(t[0])) >= 1;
        default: return false;
    }
}

std::vector<const QuestRow*> QuestTrigger::GetClearQuest() const {
    std::vector<const QuestRow*> rows;
    if (!Ready()) return rows;
    ForEachPlaying([&](const QuestRow& row) {
        // The pointers refer to the rows TableData handed out, not to copies; the caller does not
        // own them.
        if (IsQuestClear(&row)) rows.push_back(&row);
    });
    return rows;
}

const QuestRow* QuestTrigger::GetActorClearQuest(CharacterType type) const {
    if (!Ready()) return nullptr;
    if (const NpcQuestRow* npcQuest = TableData::instance->GetPlayingNpcQuestData(type)) {
        const QuestRow* row = TableData::instance->GetQuestFromID(npcQuest->QuestID);
        // An NPC quest that cannot be handed in yet does not end the search: the townsperson may
        // still be wanted by a talk or big-catch quest below.
        if (row && IsQuestClear(row)) return row;
    }
    const std::string& name = engine::EnumName(type);
    const std::string lowerName = engine::ToLower(name);
    const QuestRow* found = nullptr;
    ForEachPlaying([&](const QuestRow& row) {
        if (found) return;
        if (row.ClearType == QuestClearType::TalkNpc) {
            // Compared with the lower-cased name, so Value must itself be lower case to match. The
            // big-catch name further down is compared without regard to case.
            if (row.Value == lowerName) found = &row;
            return;
        }
        if (row.ClearType != QuestClearType::GainBigIngredient) return;
        // A big-catch quest that has reached its target and waits for this townsperson.
        Tokens t = TokensOf(row.Value);
        if (t.size() < 3 || !EqualsIgnoreCase(t[2], name)) return;
        bool progressIsNumber = false, targetIsNumber = false;
        int progress = engine::ParseInt(GameSaveData::instance->GetQuestProgressValue(row.ID), &progressIsNumber);
        int target = engine::ParseInt(t[1], &targetIsNumber);
        if (progressIsNumber && targetIsNumber && progress > 0 && progress == target) found = &row;
    });
    return found;
}

void QuestTrigger::AddQuestEventValue(int questId, std::string_view marker) {
    GameSaveData* save = GameSaveData::instance;
    // The in-progress test has to come first, because the next line dereferences the quest's save
    // entry. Markers are joined without a separator: "@4" followed by "@9" is stored as "@4@9".
    if (!save || !save->IsPlayingQuest(questId) || save->HasQuestEventValue(questId, marker)) return;
    save->SetQuestEventValue(questId, save->GetPlayingQuest(questId)->EventValue + std::string(marker));
}

// ---------------------------------------------------------------- completion

namespace {

constexpr float kAfterPreClearWithCodes = 2.5f;  // the last line's codes run first
constexpr float kAfterPreClear = 1.0f;

bool IsPlaying(int questId) { return GameSaveData::instance && GameSaveData::instance->IsPlayingQuest(questId); }

}  // namespace

void QuestTrigger::OnQuestCompelete(int questId, float delay, bool forced) {
    // Logged ahead of all checks, so the list also holds requests that are dropped below. Nothing
    // in this class replays them; a dropped quest depends on a later report to ask again.
    completeRequests.push_back({questId, delay, forced});
    if (!TableData::instance) return;
    // Every game scene has both; a request made without them is dropped.
    if (!UIStory::instance || !UIQuest::instance) return;
    // `forced` lifts this one check only; an open quest popup still stops a forced request.
    if (!forced && UIStory::instance->IsTalking()) return;
    if (UIQuest::instance->IsShowPopup()) return;
    // A quest already cleared (or dropped) must not clear and hand in again.
    if (!IsPlaying(questId)) return;
    const QuestRow* row = TableData::instance->GetQuestFromID(questId);
    if (row && row->PreClearStory > 0) {
        // The clear continues in OnPreClearStoryEnded once the story is over, so no routine may be
        // started here; otherwise the quest could clear while its story is still playing.
        UIStory::instance->OnQuestPreClearStory(row);
        return;
    }
    StartRoutine(IE_QuestClear(questId, delay));
}

void QuestTrigger::OnPreClearStoryEnded(int questId, const StoryRow* last) {
    const bool sendsCodes = last && !last->StoryTrigger.empty();
    // Goes straight to the routine without the dialogue and popup checks of OnQuestCompelete. The
    // routine tests for itself whether the quest is still in progress.
    StartRoutine(IE_QuestClear(questId, sendsCodes ? kAfterPreClearWithCodes : kAfterPreClear));
}

engine::Routine QuestTrigger::IE_QuestClear(int questId, float delay) {
    const QuestRow* row = TableData::instance ? TableData::instance->GetQuestFromID(questId) : nullptr;
    if (!row) co_return;
    // Keeps repeated requests from starting a second wait for the same quest. The id is not reset
    // when the routine ends; it stays until another quest's clear begins, which is why the quest
    // is checked again after the wait.
    if (completingQuestID == questId) co_return;  // the quest whose clear began last
    if (!IsPlaying(questId)) co_return;
    completingQuestID = questId;
    if (!UIQuest::instance) co_return;
    UIQuest::instance->EnableButtonLock(true);
    // The two delays add up: a request of 2.0 s on a row with a ClearDelay of 1.5 waits 3.5 s. The
    // quest and the UI can both change during the wait, so each is tested again before use.
    co_await engine::Wait(delay + row->ClearDelay);
    // Cleared meanwhile, by an earlier routine of the same quest: nothing more.
    if (!IsPlaying(questId)) {
        // An open popup keeps the buttons locked; releasing them here would undo the lock beneath
        // it.
        if (UIQuest::instance && !UIQuest::instance->IsShowPopup()) UIQuest::instance->EnableButtonLock(false);
        co_return;
    }
    if (!UIQuest::instance) co_return;
    if (row->ClearDialog == ClearDialogType::Hide) {
        // The silent path takes the hand-in, clears the quest and then unlocks the buttons. The
        // popup path does none of these here, so the lock is still on when the popup is asked to
        // show.
        OnRemoveQuestItem(questId);
        UIQuest::instance->OnClearQuest(questId);
        UIQuest::instance->EnableButtonLock(false);
    } else {
        UIQuest::instance->OnShowClearPopup(questId);
    }
}

void QuestTrigger::OnRemoveQuestItem(int questId) {
    if (!Ready()) return;
    const QuestRow* row = TableData::instance->GetQuestFromID(questId);
    if (!row) return;
    GameSaveData& save = *GameSaveData::instance;
    Tokens t = TokensOf(row->Value);
    // Does not test whether the quest is in progress or whether the holdings suffice, so callers
    // must call it once per clear. Types outside this list, BuyEdwardShopItem among them, leave
    // the player's holdings as they are.
    switch (row->ClearType) {
        case QuestClearType::GiveItem:
            if (t.size() >= 2) save.RemoveItem(Number(t[0]), Number(t[1]));
            break;
        case QuestClearType::ForestEnergy:
        case QuestClearType::GiveEnergy:
            save.OnUseForestEnergy(Number(t[0]));
            if (UIGameHUD::instance) UIGameHUD::instance->RefreshForestEnergy();
            break;
        case QuestClearType::GiveWood:
            save.OnUseWood(Number(t[0]));
            if (UIGameHUD::instance) UIGameHUD::instance->RefreshWood();
            break;
        case QuestClearType::MultiGiveItem:
            // Takes one of each listed item, matching the check in IsQuestClear that at least one
            // of each is held.
            for (const std::string& id : t) save.RemoveItem(Number(id), 1);
            break;
        default: break;
    }
}
