#pragma once
// What the table queries read of the save: the forest level, cleared and
// running quests, story flags and the language. The save manager answers
// these; TableData::gameState points at whichever object does (none while
// there is no save manager, and then the queries give their empty answers).
#include <string>
#include <string_view>

class TableGameState {
public:
    virtual ~TableGameState() = default;

    virtual int GetForestLevel() const = 0;
    virtual bool IsClearQuest(int questId) const = 0;
    // A quest list: true when every entry that is a number is a cleared quest
    // (entries that are not numbers are skipped; an empty text is true).
    virtual bool IsClearQuest(std::string_view questList) const = 0;
    virtual bool IsPlayingQuest(int questId) const = 0;
    virtual bool IsPlayingOrClearQuest(int questId) const = 0;
    // True when a recorded story flag's member name equals `name` exactly.
    virtual bool IsClearSpecialEvent(std::string_view name) const = 0;
    // The options record's language code: "KR", "EN", "JP", "CH" or "SP".
    virtual std::string GetCurrentLanguage() const = 0;
};
