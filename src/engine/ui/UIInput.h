#pragma once
// A text input: a tap selects it, typed text (the window's text events)
// goes in at the caret, Return submits. Its label shows the value.
#include <string>

#include "engine/scene/Event.h"
#include "engine/scene/Registry.h"
#include "engine/ui/UICamera.h"

namespace engine {

class UILabel;

enum class UIKey { Backspace, Delete, Left, Right, Home, End, Return };

class UIInput : public Component, public UIEventHandler {
public:
    Ref<UILabel> label;        // shows the value; default: the label on this object or below
    int characterLimit = 0;    // code points; 0: no limit
    Event onSubmit;            // raised by Return (or Submit) while selected

    // The selected input (receives typing), and the input whose submit handlers run.
    static UIInput* selection;
    static UIInput* current;

    const std::string& value() const { return text; }
    // Replaces the value (cut to the limit); the caret goes to its end.
    void SetValue(std::string v);
    void Clear() { SetValue(""); }
    // Caret position in code points from the start.
    size_t caret() const { return caretPos; }
    bool isSelected() const { return selection == this; }

    void Select(bool on);
    // Typing at the caret (UTF-8 from the window's text events).
    void Insert(std::string_view utf8);
    void OnKey(UIKey key);
    void Submit();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnClick() override { Select(true); }

    static void Describe(Fields& f);

private:
    void Show();
    std::string text;
    size_t caretPos = 0;
};

}  // namespace engine
